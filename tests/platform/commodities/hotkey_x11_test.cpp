// The global hot key on a real X server (run under xvfb-run): a synthetic
// key press reaches the broker's port; a key another client holds is
// reported once and the broker works on.
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/private_runtime_dir.h"
#include "platform/commodities/commodities.h"
#include "platform/commodities/hotkey_grab.h"
#include "platform/exec/exec.h"

namespace {

using namespace commodities;
using namespace intuition;

// Tests global hot keys against a running X server by pressing keys from a second connection.
// Keyboard looks up key codes and fakes presses through XTEST, or grabs a key to act as a
// competing client. The tests build a broker with a hot key, activate it so that the key is
// grabbed, and then wait on the port for the message. Failure reports collect in gReports, which
// the first test expects empty and the second expects to hold one entry.
std::vector<std::string> gReports;

const bool kSetUp = [] {
    orv_test::UsePrivateRuntimeDir("cxx11");
    SetHotKeyFailureReporter([](const char* text) { gReports.emplace_back(text); });
    return true;
}();

// A second client: finds key codes and presses keys through XTEST.
class Keyboard {
public:
    Keyboard() : conn_(xcb_connect(nullptr, nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(conn_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        // The range of key codes includes both ends, hence the + 1: codes 8 to 255 make 248 rows.
        auto* map = xcb_get_keyboard_mapping_reply(
            conn_, xcb_get_keyboard_mapping(conn_, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1),
            nullptr);
        xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        int per = map->keysyms_per_keycode;
        for (int code = setup->min_keycode; code <= setup->max_keycode; ++code)
            for (int i = 0; i < per; ++i) {
                // The reply is one flat table with per symbols for each key code. With a lowest
                // code of 8 and 7 symbols per code, code 26 starts at (26 - 8) * 7 = 126. Zero
                // means no symbol, and the first key found for a symbol is kept.
                xcb_keysym_t s = syms[(code - setup->min_keycode) * per + i];
                if (s && !symCodes_.count(s)) symCodes_[s] = static_cast<xcb_keycode_t>(code);
            }
        // syms points into this reply, so it can be freed only after the loop.
        std::free(map);
        auto* mods = xcb_get_modifier_mapping_reply(conn_, xcb_get_modifier_mapping(conn_), nullptr);
        xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods);
        // Rows run Shift, Lock, Control, Mod1 to Mod5, so Mod4 has index 6; with 4 codes per row
        // its entries are 24 to 27. Unused places hold 0 and are passed over.
        for (int i = 0; i < mods->keycodes_per_modifier; ++i)  // the fourth modifier row (Mod4)
            if (!mod4_) mod4_ = codes[6 * mods->keycodes_per_modifier + i];
        std::free(mods);
    }
    ~Keyboard() { xcb_disconnect(conn_); }
    // Answers 0 for a symbol no key produces; X key codes start at 8, so 0 cannot be a real one.
    xcb_keycode_t code(xcb_keysym_t sym) { return symCodes_.count(sym) ? symCodes_[sym] : 0; }
    xcb_keycode_t mod4() const { return mod4_; }
    void key(xcb_keycode_t code, bool press) {
        xcb_test_fake_input(conn_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(conn_);
        xcb_aux_sync();
    }
    // The checked request waits for the server's verdict, so on return the grab is either in place
    // or refused.
    bool grab(xcb_keycode_t code, uint16_t mods) {
        auto c = xcb_grab_key_checked(conn_, 1, root_, mods, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* e = xcb_request_check(conn_, c);
        std::free(e);
        return e == nullptr;
    }

private:
    // Asks for something harmless and waits for the answer. The server handles one client's
    // requests in order, so by then it has processed the faked key too.
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }
    xcb_connection_t* conn_;
    xcb_window_t root_ = 0;
    std::map<xcb_keysym_t, xcb_keycode_t> symCodes_;
    xcb_keycode_t mod4_ = 0;
};

// Polls for up to five seconds, because the event travels through the X server before it reaches
// the port. The caller has to answer the message; null means the time ran out.
CxMsg* waitForMessage(exec::MsgPort* port) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        if (exec::Message* m = exec::GetMsg(port)) return reinterpret_cast<CxMsg*>(m);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

CxObj* makeBroker(exec::MsgPort* port) {
    NewBroker nb;
    nb.nb_Name = "Orvane";
    nb.nb_Unique = NBU_UNIQUE | NBU_NOTIFY;
    nb.nb_Flags = COF_SHOW_HIDE;
    nb.nb_Port = port;
    LONG error;
    return CxBroker(&nb, &error);
}

TEST(HotKeyX11, PressedHotKeyReachesTheBrokersPort) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    Keyboard kb;
    ASSERT_NE(kb.mod4(), 0) << "the X server maps a key to Mod4";
    xcb_keycode_t e = kb.code('e');
    ASSERT_NE(e, 0);

    exec::MsgPort* port = exec::CreateMsgPort();
    CxObj* broker = makeBroker(port);
    CxObj* filter = HotKey("rawkey -capslock lcommand e", port, 1);
    AttachCxObj(broker, filter);
    ActivateCxObj(broker, TRUE);
    // Attaching and activating grabs the key; the count follows the state of both the filter and
    // its broker.
    EXPECT_EQ(GrabbedHotKeys(), 1u);
    ActivateCxObj(filter, FALSE);
    EXPECT_EQ(GrabbedHotKeys(), 0u) << "a filter switched off lets its key go";
    ActivateCxObj(filter, TRUE);
    EXPECT_EQ(GrabbedHotKeys(), 1u);
    EXPECT_TRUE(gReports.empty());

    // If this press fired as well, its message would turn up as a second one in the check further
    // down.
    kb.key(e, true);  // E alone is not the hot key
    kb.key(e, false);
    // The modifier goes down before E and comes up after it, so both E events carry Mod4.
    kb.key(kb.mod4(), true);
    kb.key(e, true);
    kb.key(e, false);
    kb.key(kb.mod4(), false);

    CxMsg* msg = waitForMessage(port);
    ASSERT_NE(msg, nullptr) << "the hot key reached the broker";
    EXPECT_EQ(CxMsgType(msg), CXM_IEVENT);
    EXPECT_EQ(CxMsgID(msg), 1);
    ASSERT_NE(CxMsgData(msg), nullptr);
    // The X key code has been turned into the raw key code 0x12 by now, the same one the filter is
    // matched against.
    EXPECT_EQ(CxMsgData(msg)->ie_Code, 0x12);
    EXPECT_TRUE(CxMsgData(msg)->ie_Qualifier & IEQUALIFIER_LCOMMAND);
    exec::ReplyMsg(reinterpret_cast<exec::Message*>(msg));
    // Leaves time for a wrong second message to arrive; checking at once would pass too easily.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(exec::GetMsg(port), nullptr) << "one press, one message (the release does not match)";

    ActivateCxObj(broker, FALSE);
    EXPECT_EQ(GrabbedHotKeys(), 0u) << "a disabled broker lets the key go";
    DeleteCxObjAll(broker);
    exec::DeleteMsgPort(port);
}

TEST(HotKeyX11, KeyHeldByAnotherClientIsReportedOnceAndTheBrokerWorksOn) {
    Keyboard kb;
    xcb_keycode_t f5 = kb.code(0xFFC2);
    ASSERT_NE(f5, 0);
    // Has to happen before the broker is activated: X gives a key and modifier combination to one
    // client at a time, and the later request is refused. kb keeps the grab until its connection
    // closes at the end of the test.
    ASSERT_TRUE(kb.grab(f5, XCB_MOD_MASK_CONTROL));

    exec::MsgPort* port = exec::CreateMsgPort();
    CxObj* broker = makeBroker(port);
    AttachCxObj(broker, HotKey("ctrl f5", port, 1));
    ActivateCxObj(broker, TRUE);
    ActivateCxObj(broker, FALSE);
    // The second activation meets the same refusal, yet the count must remain at one report.
    ActivateCxObj(broker, TRUE);
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_NE(gReports[0].find("another program"), std::string::npos);

    // A hot key that could not be had must not stop commands from reaching the port.
    EXPECT_TRUE(BrokerCommand("Orvane", CXCMD_APPEAR));
    CxMsg* msg = waitForMessage(port);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(CxMsgID(msg), CXCMD_APPEAR);
    exec::ReplyMsg(reinterpret_cast<exec::Message*>(msg));
    DeleteCxObjAll(broker);
    exec::DeleteMsgPort(port);
}

}  // namespace
