// The Workbench's own calls: enumerating the desktop, opening objects as a
// double-click would, and closing drawer windows.
#pragma once

#include <initializer_list>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace workbench {

// ---- WorkbenchControl ------------------------------------------------------
constexpr utility::Tag WBCTRLA_Dummy = utility::TAG_USER + 0x6000;
// utility::Hook*: called once per desktop object, as
// hook(hook, nullptr, WBItemMessage*). Its answer WBITEM_STOP ends the
// enumeration; any other goes on.
constexpr utility::Tag WBCTRLA_ItemsHook = WBCTRLA_Dummy + 1;

struct WBItemMessage {
    CONST_STRPTR wbim_Name;  // full Amiga name; a disk's volume name without the colon
    UWORD wbim_Type;         // icon::WBDISK .. WBPROJECT, 0 another kind, or a higher icon type
};
constexpr LONG WBITEM_CONTINUE = 2;
constexpr LONG WBITEM_STOP = 3;

// With name nullptr: the desktop's objects, in this order: the disks (one
// per mounted volume), the drawers open as Workbench windows, the objects in
// the root window (the desktop directory) and the left-out icons. With the
// name of a drawer: the objects in that drawer. Icon files themselves are
// not objects; a name's type is its icon's type when it has an icon, else
// drawer, tool (an executable file) or project, and 0 for anything else.
// FALSE with IoErr when the drawer cannot be read.
BOOL WorkbenchControlA(CONST_STRPTR name, const utility::TagItem* tags);
BOOL WorkbenchControl(CONST_STRPTR name, std::initializer_list<utility::TagArg> tags);

// ---- OpenWorkbenchObject ---------------------------------------------------
constexpr utility::Tag WBOPENA_Dummy = utility::TAG_USER + 0x6100;
// BPTR: the drawer of the WBOPENA_ArgName entries after it; alone, the
// drawer itself is an argument. It is also the started program's current
// directory (else the caller's current directory is).
constexpr utility::Tag WBOPENA_ArgLock = WBOPENA_Dummy + 1;
// CONST_STRPTR: one argument. A name of an existing object reaches the
// program as its host path; any other text as it stands.
constexpr utility::Tag WBOPENA_ArgName = WBOPENA_Dummy + 2;

// Opens name as a double-click on its icon would:
// - a disk or drawer: remembered as an open Workbench window and shown by
//   the host's file manager (xdg-open);
// - a program (an executable file, or a command name the host command table
//   knows): started with the arguments;
// - a project: started with its icon's default tool, else handed to the
//   host's opener for its kind of file.
// A name without an object of its own but with an icon ("Game" beside
// "Game.info") is opened through that icon. Nothing passes through a shell:
// the host's WBRun command starts everything from an argument vector. FALSE
// with IoErr when the object does not exist or could not be started.
BOOL OpenWorkbenchObjectA(CONST_STRPTR name, const utility::TagItem* tags);
BOOL OpenWorkbenchObject(CONST_STRPTR name, std::initializer_list<utility::TagArg> tags = {});

// Forgets name as an open Workbench window. The host's file-manager windows
// are not ours to close, so a drawer that is not open counts as closed too.
BOOL CloseWorkbenchObjectA(CONST_STRPTR name, const utility::TagItem* tags);
BOOL CloseWorkbenchObject(CONST_STRPTR name, std::initializer_list<utility::TagArg> tags = {});

}  // namespace workbench
