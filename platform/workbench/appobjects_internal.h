// The App objects' records, shared by the calls and the host's widgets.
#pragma once

#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

#include "platform/workbench/appobjects.h"

namespace workbench {

struct AppIcon {
    ULONG id;
    IPTR userData;
    std::string text;
    exec::MsgPort* port;
    QImage image;  // a copy of the icon's image; null: the program's window icon
    QPoint place;  // where the icon asks to be; (-1, -1): where the desktop puts it
};

struct AppMenuItem {
    ULONG id;
    IPTR userData;
    std::string text;
    exec::MsgPort* port;
};

struct AppWindow {
    ULONG id;
    IPTR userData;
    intuition::Window* window;
    exec::MsgPort* port;
};

namespace detail {

// The host's presences, kept in step on the main thread (tray.cpp). They
// call back through the desktop-side calls, which check that the object is
// still added.
void ShowAppIcon(AppIcon* appIcon, const std::string& label, const QImage& image, QPoint place);
void HideAppIcon(AppIcon* appIcon);
void ShowAppMenu(const std::vector<std::pair<AppMenuItem*, std::string>>& items);

}  // namespace detail
}  // namespace workbench

class QWidget;
class QMenu;
namespace workbench::detail {
// The host's widgets (tests): an AppIcon's stand-in window, the shared
// menu of AppMenu items and the stand-in that holds it without AppIcons.
QWidget* StandInOf(AppIcon* appIcon);
QMenu* AppMenuOfTray();
QWidget* MenuHolderStandIn();
}  // namespace workbench::detail
