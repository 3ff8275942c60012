// What a user's desktop does to the program's window on a real X server:
// the window manager's close request (WM_DELETE_WINDOW) and mouse and key
// input through XTEST. There is no window manager under plain Xvfb, so the
// test sends the close request itself, as one would.
#pragma once

#include <sys/types.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

// The question the program asks before it quits, as its log records it.
inline constexpr char kQuitQuestion[] = "Are you sure you want to quit?";

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

class XDesktop {
  public:
    XDesktop() : conn_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(conn_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        pidAtom_ = Atom("_NET_WM_PID");
        protocolsAtom_ = Atom("WM_PROTOCOLS");
        deleteAtom_ = Atom("WM_DELETE_WINDOW");
        ReadKeyboard();
    }
    ~XDesktop() { xcb_disconnect(conn_); }
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    bool Connected() const { return !xcb_connection_has_error(conn_); }

    // The shown top-level window of the process at least minWidth wide (so
    // not its AppIcon or tray icon when asked), 0 when it has none.
    xcb_window_t ShownWindowOf(pid_t pid, int minWidth = 0) {
        ReplyOf<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr));
        if (!tree) return 0;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (PidOf(children[i]) == pid && Viewable(children[i]) && BoxOf(children[i]).width >= minWidth)
                return children[i];
        }
        return 0;
    }
    // Every shown top-level window of the process at least minWidth wide,
    // bottom to top (menus and requesters included).
    std::vector<xcb_window_t> ShownWindowsOf(pid_t pid, int minWidth = 0) {
        std::vector<xcb_window_t> shown;
        ReplyOf<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr));
        if (!tree) return shown;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            if (PidOf(children[i]) == pid && Viewable(children[i]) && BoxOf(children[i]).width >= minWidth)
                shown.push_back(children[i]);
        }
        return shown;
    }
    xcb_window_t WaitForShownWindow(pid_t pid, int seconds = 60, int minWidth = 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (xcb_window_t w = ShownWindowOf(pid, minWidth)) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    // Waits until the process shows more windows than it did (a menu or
    // requester opened by a click) and the topmost is drawn, at most 60 s;
    // whether it did. A menu mapped but not yet drawn may lose keys.
    bool WaitForMoreWindows(pid_t pid, size_t than, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<xcb_window_t> shown = ShownWindowsOf(pid);
            if (shown.size() > than) return !WaitUntilDrawn(shown.back()).empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The window's pixels as the screen shows them; empty when it is gone.
    std::vector<uint8_t> Grab(xcb_window_t window) {
        const Box box = BoxOf(window);
        if (box.width <= 0 || box.height <= 0) return {};
        ReplyOf<xcb_get_image_reply_t> image(xcb_get_image_reply(
            conn_,
            xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(box.width),
                          static_cast<uint16_t>(box.height), ~0u),
            nullptr));
        if (!image) return {};
        const uint8_t* data = xcb_get_image_data(image.get());
        return {data, data + xcb_get_image_data_length(image.get())};
    }
    // Waits (at most 60 s) until the window is drawn and stays the same
    // between two looks 200 ms apart: a loaded machine builds and draws a
    // new window late, and keys sent before it is done can be lost. Gives
    // the settled picture.
    std::vector<uint8_t> WaitUntilDrawn(xcb_window_t window) {
        std::vector<uint8_t> last = Grab(window);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::vector<uint8_t> now = Grab(window);
            if (!now.empty() && now == last && !Blank(now)) return now;
            last = std::move(now);
        }
        return last;
    }
    // Waits (at most 60 s) until the window looks different from the picture;
    // whether it did.
    bool WaitForChange(xcb_window_t window, const std::vector<uint8_t>& before, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<uint8_t> now = Grab(window);
            if (!now.empty() && now != before) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Whether keys typed now reach the window: it holds the input focus, or
    // the focus follows the pointer and the pointer is over it.
    bool TakesKeys(xcb_window_t window) {
        ReplyOf<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
        if (!focus) return false;
        if (focus->focus == window || ParentOf(focus->focus) == window) return true;
        if (focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT) return false;
        ReplyOf<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(conn_, xcb_query_pointer(conn_, root_), nullptr));
        return pointer && pointer->child == window;
    }
    // Where keys go now, for a failure's message.
    std::string FocusReport() {
        ReplyOf<xcb_get_input_focus_reply_t> focus(
            xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
        ReplyOf<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(conn_, xcb_query_pointer(conn_, root_), nullptr));
        if (!focus || !pointer) return "no answer from the X server";
        return "focus " + std::to_string(focus->focus) + " (in " + std::to_string(ParentOf(focus->focus)) +
               "), pointer over " + std::to_string(pointer->child);
    }
    // A new window is ready for keys once it is drawn and takes them (at
    // most 60 s, or the seconds given); whether it is.
    bool WaitUntilReadyForKeys(xcb_window_t window, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!TakesKeys(window) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return TakesKeys(window) && !WaitUntilDrawn(window).empty();
    }

    // The process that shows the window (-1 when it does not say).
    pid_t PidOfWindow(xcb_window_t window) { return PidOf(window); }
    // Keys go to the window under the pointer, as they do before a window
    // takes the focus: a key no one grabs then reaches no window beside it.
    void FocusFollowsPointer() {
        xcb_set_input_focus(conn_, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
        Sync();
    }

    bool Shown(xcb_window_t window) { return Viewable(window); }
    // Every shown top-level window with its process, bottom to top: without
    // a window manager this order is what covers what.
    std::vector<std::pair<xcb_window_t, pid_t>> Stacking() {
        std::vector<std::pair<xcb_window_t, pid_t>> shown;
        ReplyOf<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, root_), nullptr));
        if (!tree) return shown;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (Viewable(children[i])) shown.emplace_back(children[i], PidOf(children[i]));
        return shown;
    }
    // The shown top-level window a click at the point reaches: without a
    // window manager, the topmost one there (0 when none).
    xcb_window_t TopmostAt(int x, int y) {
        xcb_window_t top = 0;
        for (const auto& [window, pid] : Stacking()) {
            const Box box = BoxOf(window);
            if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) top = window;
        }
        return top;
    }
    // Waits (at most 60 s) until a click at the point reaches the window: one
    // the program shows over it for a moment (the progress window stays a
    // little after a paste or delete) takes the click instead; whether it does.
    bool WaitUntilTopmostAt(xcb_window_t window, int x, int y) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (TopmostAt(x, y) != window && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return TopmostAt(x, y) == window;
    }
    // The window the desktop keeps this one above (WM_TRANSIENT_FOR), 0 when none.
    xcb_window_t TransientFor(xcb_window_t window) {
        ReplyOf<xcb_get_property_reply_t> r(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!r || xcb_get_property_value_length(r.get()) != 4) return 0;
        return *static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
    }
    Box RootBox() { return BoxOf(root_); }
    // Waits until the window is no longer shown, at most 60 s; whether it went.
    bool WaitUntilHidden(xcb_window_t window) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Viewable(window) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return !Viewable(window);
    }

    Box BoxOf(xcb_window_t window) {
        Box box;
        ReplyOf<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr));
        ReplyOf<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
            conn_, xcb_translate_coordinates(conn_, window, root_, 0, 0), nullptr));
        if (!g || !t) return box;
        return {t->dst_x, t->dst_y, g->width, g->height};
    }

    // Whether the window asks a window manager to put its frame, title bar
    // and all, at its position (north-west gravity in its size hints) rather
    // than its inside (static gravity).
    bool PlacedByItsFrame(xcb_window_t window) {
        ReplyOf<xcb_get_property_reply_t> hints(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
            nullptr));
        if (!hints || xcb_get_property_value_length(hints.get()) < 18 * 4) return false;
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(hints.get()));
        constexpr uint32_t kWinGravityGiven = 1u << 9, kNorthWest = 1;
        return (values[0] & kWinGravityGiven) && values[17] == kNorthWest;
    }

    // The window manager's answer to the close gadget.
    void RequestClose(xcb_window_t window) {
        xcb_client_message_event_t event;
        std::memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocolsAtom_;
        event.data.data32[0] = deleteAtom_;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        Sync();
    }

    void MoveTo(int x, int y) {
        xcb_test_fake_input(conn_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                            static_cast<int16_t>(y), 0);
        Sync();
    }
    void Click(int x, int y, uint8_t button = 1) {
        MoveTo(x, y);
        for (uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
            xcb_test_fake_input(conn_, type, button, XCB_CURRENT_TIME, root_, 0, 0, 0);
            Sync();
        }
    }
    // The left button held from one place to another, moving in steps as a
    // hand does, so that a drag starts and its target sees it arrive.
    void Drag(int fromX, int fromY, int toX, int toY) {
        MoveTo(fromX, fromY);
        xcb_test_fake_input(conn_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        Sync();
        constexpr int kSteps = 20;
        for (int i = 1; i <= kSteps; ++i) MoveTo(fromX + (toX - fromX) * i / kSteps, fromY + (toY - fromY) * i / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xcb_test_fake_input(conn_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
        Sync();
    }
    // A key by its keysym, with the Super (Amiga) key held when asked.
    void Key(uint32_t keysym, bool withSuper = false) {
        const uint8_t code = codes_.count(keysym) ? codes_[keysym] : 0;
        const uint8_t super = codes_.count(kSuperL) ? codes_[kSuperL] : 0;
        if (withSuper) Fake(XCB_KEY_PRESS, super);
        Fake(XCB_KEY_PRESS, code);
        Fake(XCB_KEY_RELEASE, code);
        if (withSuper) Fake(XCB_KEY_RELEASE, super);
    }

    // A key by its keysym with another held down (Control, Shift ...).
    // Keys typed within one go, as a quick typist's reach the window
    // while it is still busy: nothing is waited for between them.
    template <typename Typing>
    void AtOnce(Typing typing) {
        burst_ = true;
        typing();
        burst_ = false;
        Sync();
    }
    void KeyWith(uint32_t heldKeysym, uint32_t keysym) {
        const uint8_t held = codes_.count(heldKeysym) ? codes_[heldKeysym] : 0;
        const uint8_t code = codes_.count(keysym) ? codes_[keysym] : 0;
        Fake(XCB_KEY_PRESS, held);
        Fake(XCB_KEY_PRESS, code);
        Fake(XCB_KEY_RELEASE, code);
        Fake(XCB_KEY_RELEASE, held);
    }

    static constexpr uint32_t kSuperL = 0xffeb, kUp = 0xff52, kReturn = 0xff0d, kQ = 'q';
    static constexpr uint32_t kDown = 0xff54, kLeft = 0xff51, kRight = 0xff53, kTab = 0xff09, kSpace = ' ', kEscape = 0xff1b;
    static constexpr uint32_t kAltL = 0xffe9;
    static constexpr uint32_t kControlL = 0xffe3;
    static constexpr uint32_t kF2 = 0xffbf, kDelete = 0xffff, kShiftL = 0xffe1, kSuperR = 0xffec;

  private:
    template <typename T>
    using Reply = std::unique_ptr<T, decltype(&std::free)>;
    template <typename T>
    struct ReplyOf : Reply<T> {
        explicit ReplyOf(T* p) : Reply<T>(p, &std::free) {}
    };

    xcb_atom_t Atom(const char* name) {
        ReplyOf<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    pid_t PidOf(xcb_window_t window) {
        ReplyOf<xcb_get_property_reply_t> r(xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!r || xcb_get_property_value_length(r.get()) != 4) return -1;
        return static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(r.get())));
    }
    bool Viewable(xcb_window_t window) {
        ReplyOf<xcb_get_window_attributes_reply_t> r(
            xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, window), nullptr));
        return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    xcb_window_t ParentOf(xcb_window_t window) {
        ReplyOf<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(conn_, xcb_query_tree(conn_, window), nullptr));
        return tree ? tree->parent : xcb_window_t{0};
    }
    // A window mapped but not drawn yet is all one colour.
    static bool Blank(const std::vector<uint8_t>& pixels) {
        for (size_t i = 4; i < pixels.size(); i += 4)
            if (std::memcmp(&pixels[i], &pixels[0], 4) != 0) return false;
        return true;
    }
    void ReadKeyboard() {
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        ReplyOf<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
            conn_, xcb_get_keyboard_mapping(conn_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
        if (!map) return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        const int per = map->keysyms_per_keycode;
        for (int code = setup->min_keycode; code <= setup->max_keycode; ++code) {
            for (int i = 0; i < per; ++i) {
                const xcb_keysym_t s = syms[(code - setup->min_keycode) * per + i];
                if (s && !codes_.count(s)) codes_[s] = static_cast<uint8_t>(code);
            }
        }
    }
    void Fake(uint8_t type, uint8_t code) {
        xcb_test_fake_input(conn_, type, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        if (!burst_) Sync();
    }
    void Sync() {
        xcb_flush(conn_);
        free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }

    xcb_connection_t* conn_;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0, protocolsAtom_ = 0, deleteAtom_ = 0;
    std::map<xcb_keysym_t, uint8_t> codes_;
    bool burst_ = false;
};

}  // namespace e2e
