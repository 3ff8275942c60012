// Hot-key grabs on the X11 display through xcb.
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/commodities/cx_internal.h"
#include "platform/commodities/hotkey_grab.h"

namespace commodities {

namespace {

using namespace intuition;

// X modifier groups and the qualifier forms each may stand for; the first
// form an IX accepts is the one its events carry.
struct ModGroup {
    uint16_t mask;
    // The order decides which side an event claims: the left key stands first, so an IX that takes
    // either Shift gets IEQUALIFIER_LSHIFT.
    std::vector<UWORD> forms;
};
const ModGroup kGroups[] = {
    {XCB_MOD_MASK_SHIFT, {IEQUALIFIER_LSHIFT, IEQUALIFIER_RSHIFT, IEQUALIFIER_LSHIFT | IEQUALIFIER_RSHIFT}},
    {XCB_MOD_MASK_LOCK, {IEQUALIFIER_CAPSLOCK}},
    {XCB_MOD_MASK_CONTROL, {IEQUALIFIER_CONTROL}},
    {XCB_MOD_MASK_1, {IEQUALIFIER_LALT, IEQUALIFIER_RALT, IEQUALIFIER_LALT | IEQUALIFIER_RALT}},
    {XCB_MOD_MASK_4, {IEQUALIFIER_LCOMMAND, IEQUALIFIER_RCOMMAND, IEQUALIFIER_LCOMMAND | IEQUALIFIER_RCOMMAND}},
};
constexpr uint16_t kNumLock = XCB_MOD_MASK_2;  // never matters

struct GrabKey {
    xcb_keycode_t keycode;
    // Never holds kNumLock: grab and ungrab add it and deliver strips it, so one entry serves both
    // Num Lock states.
    uint16_t mods;
    bool operator<(const GrabKey& o) const { return keycode != o.keycode ? keycode < o.keycode : mods < o.mods; }
};
struct GrabValue {
    UWORD code;       // raw-key code without the release bit
    UWORD qualifier;  // what the event carries
};

std::mutex gLock;  // guards everything below; taken after TreeLock
xcb_connection_t* gConn = nullptr;
xcb_window_t gRoot = 0;
xcb_key_symbols_t* gSyms = nullptr;
bool gUnavailable = false;
// Holds just the combinations the X server granted. A refused one stays out, so the next
// UpdateHotKeyGrabs tries it again.
std::map<GrabKey, GrabValue> gGrabs;
HotKeyFailureReporter gReporter = nullptr;
bool gReported = false;

// Runs with gLock held, so the reporter must not call SetHotKeyFailureReporter or GrabbedHotKeys,
// which take the same lock.
void report(const std::string& text) {
    if (gReported) return;
    gReported = true;
    if (gReporter) gReporter(text.c_str());
    else std::fprintf(stderr, "%s\n", text.c_str());
}

void deliver(const xcb_key_press_event_t* e, bool release) {
    InputEvent ie;
    {
        // The lock covers the lookup only. It is released before RouteInputEvent, so routing may
        // lead to calls that take gLock themselves.
        std::lock_guard guard(gLock);
        // The low eight bits of the state are modifiers, the higher ones mouse buttons. With
        // Command, Num Lock and the first button held, 0x150 becomes 0x40, the form the map's keys
        // have.
        auto it = gGrabs.find({e->detail, static_cast<uint16_t>(e->state & ~kNumLock & 0xFF)});
        if (it == gGrabs.end()) return;
        ie.ie_Class = IECLASS_RAWKEY;
        ie.ie_Code = static_cast<UWORD>(it->second.code | (release ? IECODE_UP_PREFIX : 0));
        ie.ie_Qualifier = it->second.qualifier;
    }
    // X gives the time in milliseconds: 12345 becomes 12 seconds and 345000 microseconds.
    ie.ie_TimeStamp.Seconds = e->time / 1000;
    ie.ie_TimeStamp.Microseconds = (e->time % 1000) * 1000;
    RouteInputEvent(ie);
}

// Takes the connection as an argument, so the thread never reads gConn without the lock. It ends
// when xcb returns null, which means that the connection has failed.
void eventLoop(xcb_connection_t* conn) {
    while (xcb_generic_event_t* ev = xcb_wait_for_event(conn)) {
        // The top bit marks events made with SendEvent; without the mask those would match neither
        // type. Errors of unchecked requests arrive here as type 0 and are only freed.
        uint8_t type = ev->response_type & 0x7F;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE)
            deliver(reinterpret_cast<xcb_key_press_event_t*>(ev), type == XCB_KEY_RELEASE);
        std::free(ev);
    }
}

// Under gLock. The connection lives as long as the process.
bool connect() {
    if (gConn) return true;
    // A failed attempt is final: later updates return here instead of trying the display again.
    if (gUnavailable) return false;
    const char* display = std::getenv("DISPLAY");
    int screenNumber = 0;
    xcb_connection_t* conn = display && *display ? xcb_connect(nullptr, &screenNumber) : nullptr;
    if (!conn || xcb_connection_has_error(conn)) {
        if (conn) xcb_disconnect(conn);
        gUnavailable = true;
        report("The hot key cannot be used: no X11 display can be reached (DISPLAY is " +
               std::string(display && *display ? display : "not set") + "). The commodity runs without it.");
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    gRoot = it.data->root;
    gSyms = xcb_key_symbols_alloc(conn);
    // Set only after gRoot and gSyms, because a gConn that is not null makes later calls skip the
    // whole setup.
    gConn = conn;
    std::thread(eventLoop, conn).detach();
    return true;
}

// The qualifier form under which an IX accepts a set of X modifiers, or
// false when it accepts none.
bool acceptedForm(const IX& ix, uint16_t mods, UWORD& qualifier) {
    std::vector<UWORD> candidates = {0};
    // Each modifier present multiplies the candidates by its forms: Shift with Alt gives 3 x 3 =
    // 9. No modifier leaves the single candidate 0.
    for (const ModGroup& g : kGroups) {
        if (!(mods & g.mask)) continue;
        std::vector<UWORD> next;
        for (UWORD c : candidates)
            for (UWORD f : g.forms) next.push_back(static_cast<UWORD>(c | f));
        candidates = next;
    }
    for (UWORD q : candidates) {
        InputEvent probe;
        probe.ie_Class = IECLASS_RAWKEY;
        probe.ie_Code = ix.ix_Code;
        probe.ie_Qualifier = q;
        if (MatchIX(&probe, &ix)) {
            qualifier = q;
            return true;
        }
    }
    return false;
}

// The grabs one IX needs.
void wantedFor(const IX& ix, std::map<GrabKey, GrabValue>& out) {
    ULONG sym = KeySymOfIX(&ix);
    if (!sym) return;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(gSyms, sym);
    if (!codes) return;
    uint16_t all = 0;
    for (const ModGroup& g : kGroups) all |= g.mask;
    // A symbol may sit on several key codes, and each of them is grabbed. XCB_NO_SYMBOL ends the
    // list, which the caller must free.
    for (xcb_keycode_t* k = codes; *k != XCB_NO_SYMBOL; ++k)
        for (uint16_t mods = 0; mods <= all; ++mods) {
            // The masks add up to 0x4F with gaps at Mod2 and Mod3, so 32 of the 80 values remain.
            // For "-capslock lcommand e" acceptedForm then keeps 0x40 and 0x42.
            if (mods & ~all) continue;
            UWORD qualifier;
            if (acceptedForm(ix, mods, qualifier))
                out.emplace(GrabKey{*k, mods}, GrabValue{static_cast<UWORD>(ix.ix_Code & ~IECODE_UP_PREFIX), qualifier});
        }
    std::free(codes);
}

// X compares a grab's modifiers exactly, so each combination is grabbed with and without Num Lock.
// The checked request waits for the server's answer, which is how a refusal becomes known here.
bool grab(const GrabKey& k) {
    for (uint16_t numLock : {uint16_t(0), kNumLock}) {
        xcb_void_cookie_t c = xcb_grab_key_checked(gConn, 1, gRoot, k.mods | numLock, k.keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* err = xcb_request_check(gConn, c)) {
            std::free(err);
            return false;
        }
    }
    return true;
}

void ungrab(const GrabKey& k) {
    for (uint16_t numLock : {uint16_t(0), kNumLock})
        xcb_ungrab_key(gConn, k.keycode, gRoot, k.mods | numLock);
}

}  // namespace

namespace detail {

void UpdateHotKeyGrabs() {
    // The filters are collected before gLock is taken, which keeps the lock order stated at gLock.
    std::vector<IX> keys;
    for (const CxObj* f : EffectiveFilters())
        if (f->ix.ix_Class == IECLASS_RAWKEY) keys.push_back(f->ix);
    std::lock_guard guard(gLock);
    // Without hot keys and without a connection there is nothing to release, so the display is not
    // opened. With a connection, an empty list goes on and removes the remaining grabs.
    if (keys.empty() && !gConn) return;
    if (!connect()) return;
    std::map<GrabKey, GrabValue> wanted;
    for (const IX& ix : keys) wantedFor(ix, wanted);
    for (auto it = gGrabs.begin(); it != gGrabs.end();) {
        if (wanted.count(it->first)) {
            ++it;
            continue;
        }
        ungrab(it->first);
        it = gGrabs.erase(it);
    }
    bool refused = false;
    for (const auto& [key, value] : wanted) {
        if (gGrabs.count(key)) continue;
        if (grab(key)) gGrabs.emplace(key, value);
        else refused = true;
    }
    // Ungrab requests are only buffered; the flush sends them even when no new grab followed.
    xcb_flush(gConn);
    if (refused) report("The hot key cannot be used: another program holds it. The commodity runs without it.");
}

}  // namespace detail

void SetHotKeyFailureReporter(HotKeyFailureReporter reporter) {
    std::lock_guard guard(gLock);
    gReporter = reporter;
}

ULONG GrabbedHotKeys() {
    std::lock_guard guard(gLock);
    std::map<xcb_keycode_t, bool> keys;
    for (const auto& [key, value] : gGrabs) keys[key.keycode] = true;
    return static_cast<ULONG>(keys.size());
}

}  // namespace commodities
