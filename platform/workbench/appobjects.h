// AppIcons, AppMenu items and AppWindows. On this desktop an AppIcon is an
// icon in the system tray (a small stand-in window where there is no tray),
// the AppMenu items are the entries of the tray icon's menu, and an
// AppWindow takes files dropped on it from any file manager. Each sends
// AppMessages to the port it was added with.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "platform/icon/icon.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"
#include "platform/workbench/appmessage.h"

namespace workbench {

struct AppIcon;
struct AppMenuItem;
struct AppWindow;

// text is the icon's label (copied); diskObj gives its image and must stay
// valid until the icon is removed (nullptr: the program's window icon).
// The lock is accepted; this desktop has no drawer behind an AppIcon.
// nullptr (ERROR_REQUIRED_ARG_MISSING) without a port or text.
AppIcon* AddAppIconA(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port, BPTR lock,
                     icon::DiskObject* diskObj, const utility::TagItem* tags);
AppIcon* AddAppIcon(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port, BPTR lock,
                    icon::DiskObject* diskObj, std::initializer_list<utility::TagArg> tags = {});
BOOL RemoveAppIcon(AppIcon* appIcon);

// An entry of the tray menu (text copied).
AppMenuItem* AddAppMenuItemA(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port,
                             const utility::TagItem* tags);
AppMenuItem* AddAppMenuItem(ULONG id, IPTR userData, CONST_STRPTR text, exec::MsgPort* port,
                            std::initializer_list<utility::TagArg> tags = {});
BOOL RemoveAppMenuItem(AppMenuItem* item);

// Files dropped on the open window become AppMessages on port.
AppWindow* AddAppWindowA(ULONG id, IPTR userData, intuition::Window* window, exec::MsgPort* port,
                         const utility::TagItem* tags);
AppWindow* AddAppWindow(ULONG id, IPTR userData, intuition::Window* window, exec::MsgPort* port,
                        std::initializer_list<utility::TagArg> tags = {});
BOOL RemoveAppWindow(AppWindow* appWindow);

// ---- the desktop's side: what the tray, its menu and drops do --------------
// (called by the host's widgets; tests call them directly). Each sends one
// AppMessage and answers FALSE when the object is not (or no longer) added.
// Host paths outside every volume cannot be named and are left out.
BOOL OpenAppIcon(AppIcon* appIcon);
BOOL DropOnAppIcon(AppIcon* appIcon, const std::vector<std::string>& hostPaths);
BOOL PickAppMenuItem(AppMenuItem* item);
BOOL DropOnAppWindow(intuition::Window* window, const std::vector<std::string>& hostPaths, LONG x, LONG y);

// Answered messages still waiting to be freed (tests).
ULONG PendingAppMessages();

}  // namespace workbench
