// Iconify: the window closes and the copy stays reachable from the desktop
// as an AppIcon, an entry of the Tools menu and an icon in the dock, as the
// preferences choose. Icons dropped on the AppIcon (or on the window) are
// copied or moved into the shown drawer. Uniconify is declared in
// app_services.h; the main loop serves AppIconPort and AppMenuPort.
#pragma once

#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "platform/icon/icon.h"
#include "platform/workbench/appmessage.h"
#include "platform/workbench/appobjects.h"

extern workbench::AppIcon* AppIcon;          // nullptr when none
extern icon::DiskObject* DOIcon;             // the AppIcon's imagery
extern BOOL AcceptDD;                        // the AppIcon stands for a drawer and takes drops
extern char AppIconDestDevRoot[128];
extern char AppIconSourcePath[1024];
extern char AppIconSrcDevRoot[128];
extern exec::MsgPort* AppMenuPort;           // nullptr when there is no Tools-menu item
extern ULONG AppMenuSignal;                  // its signal mask; 0 when there is no item
extern workbench::AppMenuItem* AppMenuItem;  // nullptr when none

// Closes the window and sets up the presences; nothing on the program's
// own screen.
void Iconify();
BOOL Iconify_AppIcon();
BOOL Iconify_AppMenu();
BOOL Iconify_AmiDockDocky();
// Serves every message on AppIconPort; TRUE when the AppIcon was opened (the
// copy has uniconified and the loop rebuilds the window).
BOOL AppIconMsg();
// The Tools-menu item "Orvane" (id 0) with its port; TRUE when it exists.
BOOL SetUpAppMenuItem();

// The drop procedure shared by the AppIcon and the window: the dropped
// icons become clipboard records (moved on the same device, else copied) and
// are pasted into CurrentPath, without touching what the user put on the
// clipboard. FALSE when nothing was pasted (the reason has been shown).
BOOL PasteDroppedIcons(const workbench::AppMessage* message);
