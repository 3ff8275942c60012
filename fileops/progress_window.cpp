#include "fileops/progress_window.h"

#include <chrono>
#include <string>
#include <thread>

#include "app/app_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_close.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/fuelgauge.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/space.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/requester_window.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

intuition::Window* ProgressWindow = nullptr;
intuition::Object* ProgressObjects[7] = {};
WORD ProgDone = 0;
LONG ProgTotal = 0;
LONG ProgComplete = 0;
ULONG ProgressCloseDelayMs = 200;

namespace {

enum : LONG { PW_WINDOW, PW_ROOT, PW_LINE1, PW_LINE2, PW_GAUGE2, PW_GAUGE1, PW_CANCEL };
enum : LONG { GID_LINE1 = 2, GID_LINE2 = 3, GID_GAUGE2 = 4, GID_GAUGE1 = 5, GID_CANCEL = 6 };
constexpr UWORD KEY_ESCAPE = 27;

// The gauges and texts are drawn at most every 100 ms: a paste of small files
// sets them far more often than anyone can read them, and drawing them costs
// as much as copying a file. What is set meanwhile waits, and goes on show at
// the next setter after the pause, when the operation has finished, or when
// it asks a question over the window. Cancel is looked at every time.
constexpr auto kShowEvery = std::chrono::milliseconds(100);

struct Waiting {
    LONG level[2] = {-1, -1};  // -1: none waits
    std::string text[2];
    bool textWaits[2] = {};
    std::chrono::steady_clock::time_point lastShown;
};
Waiting waiting;

// When the GUI's events were last handled by a poll of a progress window.
std::chrono::steady_clock::time_point lastGuiEvents;

// The level each gauge shows or will show, so that a paste of many small
// files does not set the same level again for every file.
LONG givenLevel[2] = {-1, -1};

Object* TextLine(LONG id, CONST_STRPTR label, CONST_STRPTR value) {
    if (!InfoDataClass) return nullptr;
    return NewObject(InfoDataClass, nullptr, GA_ID, id, INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE,
                     INFODATA_Lines, 1, INFODATA_CutText, TRUE, INFODATA_PickLine, 0, INFODATA_Label,
                     label ? label : "", INFODATA_Value, value ? value : "", utility::TAG_END);
}

Object* Gauge(LONG id) {
    return NewObject(FuelGaugeClass(), nullptr, GA_ID, id, FUELGAUGE_Min, 0, FUELGAUGE_Max, 100, FUELGAUGE_Level, 0,
                     FUELGAUGE_Percent, TRUE, FUELGAUGE_Ticks, 0, utility::TAG_END);
}

Object* Spacer() {
    return NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE, utility::TAG_END);
}

Object* MakeWindow(CONST_STRPTR label1, CONST_STRPTR text1, CONST_STRPTR text2, BOOL twoGauges,
                   BOOL cancelDisabled) {
    Object* line1 = ProgressObjects[PW_LINE1] = TextLine(GID_LINE1, label1, text1);
    Object* line2 = ProgressObjects[PW_LINE2] = TextLine(GID_LINE2, "", text2);
    Object* gauge2 = ProgressObjects[PW_GAUGE2] = twoGauges ? Gauge(GID_GAUGE2) : nullptr;
    Object* gauge1 = ProgressObjects[PW_GAUGE1] = Gauge(GID_GAUGE1);
    Object* cancel = ProgressObjects[PW_CANCEL] =
        NewObject(ButtonClass(), nullptr, GA_ID, GID_CANCEL, GA_RelVerify, TRUE, GA_Disabled, cancelDisabled,
                  GA_Text, Vek_LocaleString(MSG_FO_CANCEL), utility::TAG_END);
    Object* space1 = Spacer();
    Object* space2 = twoGauges ? Spacer() : nullptr;
    if (!line1 || !line2 || (twoGauges && (!gauge2 || !space2)) || !gauge1 || !cancel || !space1) {
        for (Object* o : {line1, line2, gauge2, gauge1, cancel, space1, space2}) DisposeObject(o);
        return nullptr;
    }
    Object* inner = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, line1,
                              LAYOUT_AddChild, line2, LAYOUT_AddChild, space1, CHILD_MinWidth, 4, CHILD_MinHeight, 4,
                              utility::TAG_END);
    if (twoGauges)
        SetAttrs(inner, LAYOUT_AddChild, gauge2, CHILD_MinWidth, 400, LAYOUT_AddChild, space2, CHILD_MinHeight, 4,
                 utility::TAG_END);
    SetAttrs(inner, LAYOUT_AddChild, gauge1, CHILD_MinWidth, 400, utility::TAG_END);
    Object* group = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
                              BVS_GROUP, LAYOUT_AddChild, inner, utility::TAG_END);
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_HorizAlignment,
                            LALIGN_CENTER, LAYOUT_AddChild, cancel, CHILD_WeightedWidth, 0, utility::TAG_END);
    Object* root = ProgressObjects[PW_ROOT] =
        NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, group,
                  LAYOUT_AddChild, row, CHILD_WeightedHeight, 0, utility::TAG_END);
    if (!root) return nullptr;
    return NewRequesterWindow(root, {.minWidth = 400});
}

void Forget() {
    waiting = {};
    ProgressWindow = nullptr;
    for (Object*& o : ProgressObjects) o = nullptr;
}

// The window is made on screen only at the first poll a fifth of a second
// after its opening (as long as a finished one stays on show), before a
// question, or once the operation has answered: an operation over sooner (a
// move of a whole tree in one rename, the delete of thousands of small
// files) does not pay for drawing it, which costs as much as deleting a few
// thousand files, and its full gauge still shows afterwards. Until then the
// setters set the gadgets alone, which draws nothing, and the GUI's events
// are handled as they are with the window on screen.
constexpr auto kFirstPoll = std::chrono::milliseconds(200);
std::chrono::steady_clock::time_point openedAt;

void OpenOnScreen() {
    SetBeforeWindowOpens(nullptr);
    auto* win = reinterpret_cast<Window*>(DoMethod(ProgressObjects[PW_WINDOW], WM_OPEN));
    if (win) {
        ProgressWindow = win;
        return;
    }
    // Runs on without the window, as an operation whose window could not open.
    DisposeObject(ProgressObjects[PW_WINDOW]);
    Forget();
    ProgramRequest(Vek_LocaleString(MSG_FO_NO_WINDOW), Vek_LocaleString(MSG_FO_CONTINUE));
}

void Cancel() {
    ProgDone = 1;
    SetGadgetAttrs(reinterpret_cast<Gadget*>(ProgressObjects[PW_CANCEL]), ProgressWindow, nullptr, GA_Disabled, TRUE,
                   utility::TAG_END);
}

}  // namespace

LONG ProgressWindowReq(CONST_STRPTR label1, CONST_STRPTR, CONST_STRPTR text1, CONST_STRPTR text2, BOOL twoGauges,
                       BOOL cancelDisabled) {
    ProgressWindowClose();
    EnsureGui();
    Object* window = MakeWindow(label1, text1, text2, twoGauges, cancelDisabled);
    if (!window) {
        Forget();
        ProgramRequest(Vek_LocaleString(MSG_FO_NO_WINDOW), Vek_LocaleString(MSG_FO_CONTINUE));
        return -1;
    }
    ProgressObjects[PW_WINDOW] = window;
    waiting = {};
    givenLevel[0] = givenLevel[1] = 0;  // as the gauges are made
    openedAt = lastGuiEvents = std::chrono::steady_clock::now();
    SetBeforeWindowOpens(&OpenOnScreen);  // a question asked before then stands over it
    return 1;
}

bool ProgressWindowOpen() { return ProgressObjects[PW_WINDOW] != nullptr; }

void ProgressWindowOnScreen() {
    if (ProgressWindowOpen() && !ProgressWindow) OpenOnScreen();
}

namespace {

bool ReadProgressInput(intuition::Object* windowObject, LONG cancelId) {
    bool cancel = false;
    UWORD code = 0;
    for (ULONG r; (r = static_cast<ULONG>(DoMethod(windowObject, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
        const ULONG kind = r & WMHI_CLASSMASK;
        if (kind == WMHI_CLOSEWINDOW || (kind == WMHI_GADGETUP && LONG(r & WMHI_GADGETMASK) == cancelId) ||
            (kind == WMHI_VANILLAKEY && code == KEY_ESCAPE))
            cancel = true;
    }
    return cancel;
}

}  // namespace

namespace {

// The GUI's events are handled at most every 20 ms: a poll per small file
// would cost more than the file.
void HandleGuiEventsWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastGuiEvents >= std::chrono::milliseconds(20)) {
        ProcessPendingGuiEvents();
        lastGuiEvents = now;
    }
}

}  // namespace

bool TakeProgressInput(intuition::Object* windowObject, LONG cancelId) {
    HandleGuiEventsWhenDue();
    // The window's own input is read each time.
    return ReadProgressInput(windowObject, cancelId);
}

bool ProgressWindowCancelledMeanwhile() {
    ProgressWindowShowNow();
    if (!ProgressWindow || !ReadProgressInput(ProgressObjects[PW_WINDOW], GID_CANCEL)) return false;
    Cancel();
    return true;
}

void ProgressWindowCheckCancel() {
    if (!ProgressWindowOpen()) return;
    if (!ProgressWindow && std::chrono::steady_clock::now() - openedAt >= kFirstPoll) OpenOnScreen();
    if (!ProgressWindow) return HandleGuiEventsWhenDue();
    if (TakeProgressInput(ProgressObjects[PW_WINDOW], GID_CANCEL)) Cancel();
}

namespace {

// What waits goes to the gadgets (drawn when the window is on screen).
void ShowWaiting() {
    for (int i : {0, 1}) {
        if (waiting.level[i] >= 0) {
            SetGadgetAttrs(reinterpret_cast<Gadget*>(ProgressObjects[i == 0 ? PW_GAUGE1 : PW_GAUGE2]), ProgressWindow,
                           nullptr, FUELGAUGE_Level, waiting.level[i], utility::TAG_END);
            waiting.level[i] = -1;
        }
        if (waiting.textWaits[i]) {
            SetGadgetAttrs(reinterpret_cast<Gadget*>(ProgressObjects[i == 0 ? PW_LINE1 : PW_LINE2]), ProgressWindow,
                           nullptr, INFODATA_PickLine, 0, INFODATA_Value, waiting.text[i].c_str(), utility::TAG_END);
            waiting.textWaits[i] = false;
        }
    }
    waiting.lastShown = std::chrono::steady_clock::now();
}

}  // namespace

void ProgressWindowShowNow() {
    ProgressWindowOnScreen();
    ProgressWindowSetWaiting();
}

void ProgressWindowSetWaiting() {
    if (ProgressWindowOpen()) ShowWaiting();
}

namespace {

void ShowWhenDue() {
    if (!ProgressWindow || std::chrono::steady_clock::now() - waiting.lastShown >= kShowEvery) ShowWaiting();
}

}  // namespace

void ProgressWindowLevel(LONG gauge, LONG percent) {
    if (!ProgressWindowOpen()) return;
    const int i = gauge == 1 ? 0 : 1;
    const LONG level = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (ProgressObjects[i == 0 ? PW_GAUGE1 : PW_GAUGE2] && level != givenLevel[i]) {
        waiting.level[i] = givenLevel[i] = level;
        ShowWhenDue();
    }
    ProgressWindowCheckCancel();
}

void ProgressWindowText(LONG line, CONST_STRPTR text) {
    if (!ProgressWindowOpen()) return;
    const int i = line == 1 ? 0 : 1;
    waiting.text[i] = text ? text : "";
    waiting.textWaits[i] = true;
    ShowWhenDue();
    ProgressWindowCheckCancel();
}

void ProgressWindowLabel(LONG line, CONST_STRPTR text) {
    if (!ProgressWindowOpen()) return;
    SetGadgetAttrs(reinterpret_cast<Gadget*>(ProgressObjects[line == 1 ? PW_LINE1 : PW_LINE2]), ProgressWindow,
                   nullptr, INFODATA_PickLine, 0, INFODATA_Label, text ? text : "", utility::TAG_END);
    ShowWaiting();
    // The layout is made anew for the texts as they stand (at the opening
    // when the window is not on screen yet).
    if (ProgressWindow) DoMethod(ProgressObjects[PW_WINDOW], WM_RETHINK);
    ProgressWindowCheckCancel();
}

void ProgressWindowClose() {
    CancelProgressClose();
    SetBeforeWindowOpens(nullptr);
    if (ProgressWindow) DoMethod(ProgressObjects[PW_WINDOW], WM_CLOSE);
    if (ProgressObjects[PW_WINDOW]) DisposeObject(ProgressObjects[PW_WINDOW]);
    Forget();
}

void ProgressWindowDelay() {
    if (ProgressCloseDelayMs) std::this_thread::sleep_for(std::chrono::milliseconds(ProgressCloseDelayMs));
}
