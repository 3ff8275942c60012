/*
 * Talks to the X server directly over the xcb connection that Qt already holds. Each public
 * function first asks for that connection and does nothing, or answers false or an empty text,
 * when there is none. Windows are matched to processes by their process id property and to each
 * other by the transient-for hint. Changes are flushed at once, while queries wait for the
 * server's reply.
 */
#include "platform/intuition/x11_ties.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace intuition::detail {

namespace {

// Null without a QGuiApplication or when Qt runs on another platform plugin, such as Wayland.
xcb_connection_t* Connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// xcb allocates replies with malloc, so they need free rather than delete.
struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Asks for the atom only if it exists: when nobody has created it, no window can carry the
// property. The length sent is 11, without the closing NUL.
xcb_atom_t PidAtom(xcb_connection_t* c) {
    static const char name[] = "_NET_WM_PID";
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

bool OnXDisplay() { return Connection() != nullptr; }

const char* XDisplayName() {
    const char* name = OnXDisplay() ? std::getenv("DISPLAY") : nullptr;
    return name ? name : "";
}

// The server handles one connection's requests in order, so a reply to this cheap query proves
// that the earlier ones are done.
void SyncXDisplay() {
    if (xcb_connection_t* c = Connection()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

bool XWindowOfProcess(unsigned long xWindow, pid_t pid) {
    xcb_connection_t* c = Connection();
    if (!c || xWindow == 0) return false;
    const xcb_atom_t atom = PidAtom(c);
    if (atom == XCB_ATOM_NONE) return false;
    // A window that is gone answers with an error, which is dropped here
    // rather than reaching Qt's event queue.
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(xWindow), atom, XCB_ATOM_CARDINAL, 0, 1), &error));
    std::free(error);
    // One 32-bit item was asked for; a missing property or one of another type yields length 0.
    if (!r || xcb_get_property_value_length(r.get()) != 4) return false;
    uint32_t owner = 0;
    std::memcpy(&owner, xcb_get_property_value(r.get()), sizeof owner);
    return static_cast<pid_t>(owner) == pid;
}

void SetXTransientFor(QWidget* window, unsigned long xWindow) {
    xcb_connection_t* c = Connection();
    if (!c || !window || xWindow == 0) return;
    const auto over = static_cast<xcb_window_t>(xWindow);
    // winId() creates the native window if there is none yet.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &over);
    xcb_flush(c);
}

void RaiseOthersTransientFor(unsigned long xWindow) {
    xcb_connection_t* c = Connection();
    if (!c || xWindow == 0) return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree) return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    // Bottom to top, each raised in turn: their order stays.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // A child may vanish after the tree was read; its error is freed here and the child
        // skipped.
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c, xcb_get_property(c, 0, children[i], XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), &error));
        std::free(error);
        if (!r || xcb_get_property_value_length(r.get()) != 4) continue;
        xcb_window_t over = 0;
        std::memcpy(&over, xcb_get_property_value(r.get()), sizeof over);
        // Windows of this process are left alone. One that carries no process id counts as foreign
        // and is raised.
        if (over != xWindow || XWindowOfProcess(children[i], ::getpid())) continue;
        xcb_configure_window(c, children[i], XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(c);
}

}  // namespace intuition::detail
