// Files dropped on windows: a window added with AddAppWindow sends its
// AppMessage to its port; a window.class window made an AppWindow hands it
// to its AppMessage hook (or, without one, to its AppPort).
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/intuition/boopsi.h"
#include "platform/intuition/windowclass.h"
#include "platform/utility/hooks.h"
#include "platform/workbench/appmessage_internal.h"
#include "platform/workbench/appobjects.h"

namespace workbench {

namespace {

void handToWindowObject(intuition::Window* win, intuition::Object* object, const std::vector<std::string>& paths,
                        int x, int y) {
    IPTR hook = 0;
    if (object && intuition::GetAttr(intuition::WINDOW_AppMsgHook, object, &hook) && hook) {
        AppMessage* msg = detail::NewAppMessage(AMTYPE_APPWINDOW, 0, 0, paths, x, y);
        if (!msg) return;
        // The hook runs once the drop has been answered, so that the file
        // manager the files came from is not kept waiting by what it does.
        QPointer<QWidget> widget = intuition::WindowWidget(win);
        QTimer::singleShot(0, qApp, [widget, hook, object, msg] {
            if (widget) utility::CallHookPkt(reinterpret_cast<utility::Hook*>(hook), object, msg);
            detail::FreeAppMessage(msg);
        });
        return;
    }
    if (!win->UserPort) return;
    if (AppMessage* msg = detail::NewAppMessage(AMTYPE_APPWINDOW, 0, 0, paths, x, y))
        detail::SendAppMessage(win->UserPort, msg);
}

void onDrop(intuition::Window* win, intuition::Object* object, const char* const* paths, int count, int x, int y) {
    std::vector<std::string> hostPaths(paths, paths + count);
    if (DropOnAppWindow(win, hostPaths, x, y)) return;
    handToWindowObject(win, object, hostPaths, x, y);
}

struct Registrar {
    Registrar() { intuition::RegisterAppWindowDropHandler(&onDrop); }
} gRegistrar;

}  // namespace

}  // namespace workbench

// Referenced by the library's link options, so that every program linking
// the workbench library also gets the handler above registered.
extern "C" {
int orvane_workbench_drop_anchor = 0;
}
