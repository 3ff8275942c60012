// Windows: Qt input becomes queued WMHI events; the main-thread pump; changes
// from other threads; custom gadgets drawn by the host widget.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QHelpEvent>
#include <QToolTip>
#include <atomic>
#include <cstdio>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "gui_fixture.h"
#include "platform/devices/input.h"
#include "platform/exec/exec.h"
#include "platform/intuition/intuitext.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/keymap.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"

using namespace intuition;

namespace {

// Feeds synthetic Qt events to a window holding one custom gadget and checks what the program
// reads back through WM_HANDLEINPUT, the IDCMP hook and the gadget's instance data. OpenWindow
// builds the class, box and window for its tests, and BoxDispatcher counts renders and activations
// and records levels, so both ends of a path can be seen. Results must be drained: Drain runs Qt,
// Flush then empties the queue, and FlushUntil repeats that for results that come later. Tests
// without the fixture cover waiting on the main thread, changes queued by worker threads, and
// public screens.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Attributes of the box class alone. The level can be given at creation, set later and read back;
// the least side is read only at creation.
constexpr Tag BOX_Level = utility::TAG_USER + 0x200001;
constexpr Tag BOX_MinSide = utility::TAG_USER + 0x200002;  // the least width and height it needs

// A gadget that paints its box in pen 3 with a pen-2 frame, answers a click
// with a gadget-up whose code is its level, and tells of level changes.
struct BoxData {
    LONG level;
    // Not owned: it is the test's vector, taken from the class's cl_UserData at OM_NEW. OM_SET
    // tests it for null, so a class without a history can be used too.
    std::vector<LONG>* history;
    int renders;
    IPTR goActive;  // the answer to GM_GOACTIVE
    int inactivations;
    int activations;
    Window* activeIn;  // the GadgetInfo's window at the last GM_GOACTIVE
    bool activeWithEvent;
    // Zero keeps the fixed sizes of GM_DOMAIN; any other value replaces both the nominal and the
    // minimum size with a square of that side.
    WORD minSide;
};

IPTR BoxDispatcher(Class* cl, Object* o, Msg msg) {
    // For OM_NEW the object does not exist yet, so this pointer means nothing there; that case
    // takes its data from the object the superclass returns.
    auto* d = static_cast<BoxData*>(INST_DATA(cl, o));
    switch (msg->MethodID) {
    case OM_NEW: {
        // The superclass makes the object. When it fails, the null goes back to the caller and no
        // field is touched.
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (obj) {
            auto* nd = static_cast<BoxData*>(INST_DATA(cl, obj));
            nd->level = static_cast<LONG>(utility::GetTagData(BOX_Level, 0, reinterpret_cast<opSet*>(msg)->ops_AttrList));
            // The vector's address is copied now, so cl_UserData has to be set before the first
            // NewObject of the class.
            nd->history = reinterpret_cast<std::vector<LONG>*>(cl->cl_UserData);
            nd->renders = 0;
            // By default a click ends at once and gives a gadget-up; tests change this field to
            // try other answers.
            nd->goActive = GMR_NOREUSE | GMR_VERIFY;
            nd->inactivations = 0;
            nd->activations = 0;
            nd->activeIn = nullptr;
            nd->activeWithEvent = false;
            nd->minSide = static_cast<WORD>(
                utility::GetTagData(BOX_MinSide, 0, reinterpret_cast<opSet*>(msg)->ops_AttrList));
        }
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE: {
        // The superclass takes its own attributes first, and its result is kept so that a level
        // change only adds to it.
        IPTR r = DoSuperMethodA(cl, o, msg);
        auto* ops = reinterpret_cast<opSet*>(msg);
        // The new level is not compared with the old one: setting 5 over 5 is recorded and
        // notified again. A call without BOX_Level leaves the history alone.
        if (const TagItem* t = utility::FindTagItem(BOX_Level, ops->ops_AttrList)) {
            d->level = static_cast<LONG>(t->ti_Data);
            if (d->history) d->history->push_back(d->level);
            // Tells the gadget's target, if it has one, of the new level. GA_ID goes along so that
            // the receiver can tell which gadget changed.
            NotifyAttrs(o, ops->ops_GInfo, 0, BOX_Level, d->level, GA_ID, reinterpret_cast<Gadget*>(o)->GadgetID,
                        utility::TAG_END);
            // A result above zero tells the caller that something changed which may need a redraw.
            ++r;
        }
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        // The comma expression stores the level first and then returns TRUE, the sign that the
        // attribute is known.
        if (m->opg_AttrID == BOX_Level) return *m->opg_Storage = static_cast<IPTR>(d->level), TRUE;
        return DoSuperMethodA(cl, o, msg);
    }
    case GM_DOMAIN: {
        auto* m = reinterpret_cast<gpDomain*>(msg);
        // Each later line overrides the one before: 60 by 40 in general, 30 by 20 when the minimum
        // is asked, and the square of minSide for every question when that is set. With minSide
        // 3000 even the minimum is 3000 by 3000.
        m->gpd_Domain = IBox{0, 0, 60, 40};
        if (m->gpd_Which == GDOMAIN_MINIMUM) m->gpd_Domain = IBox{0, 0, 30, 20};
        if (d->minSide) m->gpd_Domain = IBox{0, 0, d->minSide, d->minSide};
        return TRUE;
    }
    case GM_RENDER: {
        auto* m = reinterpret_cast<gpRender*>(msg);
        auto* g = reinterpret_cast<Gadget*>(o);
        graphics::RastPort* rp = m->gpr_RPort;
        graphics::SetAPen(rp, 3);
        // The corners of RectFill are inclusive, hence the -1: a gadget 60 wide at left edge 10
        // fills columns 10 to 69. The coordinates are the window's, so the gadget's own edges are
        // added.
        graphics::RectFill(rp, g->LeftEdge, g->TopEdge, g->LeftEdge + g->Width - 1, g->TopEdge + g->Height - 1);
        graphics::SetAPen(rp, 2);
        // Drawn after the fill, which would otherwise cover it. The line runs along the top edge
        // only, so the other three sides stay in pen 3.
        graphics::Move(rp, g->LeftEdge, g->TopEdge);
        graphics::Draw(rp, g->LeftEdge + g->Width - 1, g->TopEdge);
        ++d->renders;
        return 0;
    }
    case GM_GOACTIVE: {
        // The level is handed over as the termination code, which is how a click on a box of level
        // 5 ends as a gadget-up with code 5.
        auto* m = reinterpret_cast<gpInput*>(msg);
        *m->gpi_Termination = d->level;
        ++d->activations;
        d->activeIn = m->gpi_GInfo ? m->gpi_GInfo->gi_Window : nullptr;
        d->activeWithEvent = m->gpi_IEvent != nullptr;
        return d->goActive;
    }
    case GM_GOINACTIVE: ++d->inactivations; return 0;
    case GM_HANDLESCROLL: {
        auto* m = reinterpret_cast<gpScroll*>(msg);
        // ie_Y carries wheel steps, positive towards the user: a Qt turn of -240 comes as 2 and
        // takes level 5 to 7.
        d->level += m->gps_IEvent->ie_Y;
        *m->gps_Result = d->level;
        return GMR_SCROLL_HANDLED;
    }
    case GM_QUERY: {
        auto* m = reinterpret_cast<gpQuery*>(msg);
        // Static because only the pointer is handed back and the text is read after this call
        // returns. The next query overwrites it.
        static char hint[32];
        std::snprintf(hint, sizeof(hint), "at %d,%d", m->gpq_IEvent->ie_X, m->gpq_IEvent->ie_Y);
        *m->gpq_Data = hint;
        return GMR_QUERY_ANSWERED;
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

struct OpenWindow : ::testing::Test {
    void SetUp() override {
        boxClass = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(BoxData), 0);
        SetDispatcher(boxClass, &BoxDispatcher);
        // Must come before the box is made, since OM_NEW copies this pointer into the instance.
        boxClass->cl_UserData = reinterpret_cast<IPTR>(&history);
        box = NewObject(boxClass, nullptr, GA_ID, 7, GA_RelVerify, TRUE, BOX_Level, 5, utility::TAG_END);
        hookHook.h_Entry = &RecordHook;
        // Leads RecordHook, a static function, back to the fixture whose fields it fills.
        hookHook.h_Data = this;
        // The window takes over the box through WINDOW_Layout. The hook is asked for gadget
        // updates and wheel messages, the two classes that RecordHook looks into.
        winObj = NewObject(nullptr, "window.class", WA_Title, "Test", WINDOW_GadgetHelp, TRUE, WA_Width, 200, WA_Height, 150,
                           WINDOW_Layout, box, WINDOW_IconifyGadget, TRUE, WINDOW_IDCMPHook, &hookHook,
                           WINDOW_IDCMPHookBits, IDCMP_IDCMPUPDATE | IDCMP_EXTENDEDMOUSE, utility::TAG_END);
        ASSERT_NE(winObj, nullptr);
        win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
        ASSERT_NE(win, nullptr);
        Drain();  // activation, size and move records of the opening
        Flush();
    }
    void TearDown() override {
        DisposeObject(winObj);  // also the gadget
        // FreeClass refuses while instances exist, so this also checks that the window took its
        // gadget along. A test that makes a further box outside a window must dispose of it
        // itself.
        EXPECT_TRUE(FreeClass(boxClass));
    }
    // Notes each message's class and reads IAddress by that class: a tag list for an update, wheel
    // data for the extended mouse. Reading it as the wrong type would be undefined, so new classes
    // need their own branch.
    static IPTR RecordHook(utility::Hook* h, APTR, APTR message) {
        auto* self = static_cast<OpenWindow*>(h->h_Data);
        auto* m = static_cast<IntuiMessage*>(message);
        self->hooked.push_back(m->Class);
        if (m->Class == IDCMP_IDCMPUPDATE) {
            // When the list has no BOX_Level, the default ~0u becomes -1 as a LONG, the same value
            // updateLevel starts with.
            self->updateLevel = static_cast<LONG>(utility::GetTagData(BOX_Level, ~0u, static_cast<TagItem*>(m->IAddress)));
        }
        if (m->Class == IDCMP_EXTENDEDMOUSE) self->wheelY = static_cast<IntuiWheelData*>(m->IAddress)->WheelY;
        return 0;
    }
    void Drain() {
        // Several rounds, since handling one event can post others that only a later round
        // delivers.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Every WMHI result now queued.
    std::vector<std::pair<ULONG, UWORD>> Flush() {
        Drain();
        std::vector<std::pair<ULONG, UWORD>> out;
        UWORD code = 0;
        // WM_HANDLEINPUT takes one result from the queue per call and writes its code beside it;
        // WMHI_LASTMSG marks the end and is not kept.
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            out.emplace_back(r, code);
        }
        return out;
    }
    // The results read as the program's loop reads them, until count came
    // (kept keys are given one at a time, each once the one before was taken).
    std::vector<std::pair<ULONG, UWORD>> FlushUntil(size_t count) {
        std::vector<std::pair<ULONG, UWORD>> out;
        // The deadline ends the wait when results are missing, so fewer than count may come back.
        // More may come as well, because each Flush is added whole. Callers therefore check the
        // size before they index.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
            // Releases of raw keys, marked by IECODE_UP in the code, are left out: N pressed and
            // released counts as one result, not two.
            for (auto& e : Flush())
                if ((e.first & WMHI_CLASSMASK) != WMHI_RAWKEY || !(e.second & IECODE_UP)) out.push_back(e);
            if (out.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return out;
    }
    QWidget* Top() { return WindowWidget(win); }
    // Looked up anew at each call, since the view lives only while the window is open: after
    // WM_CLOSE ObjectView gives null and this must not be called.
    QWidget* BoxWidget() { return ObjectView(box)->widget(); }

    std::vector<LONG> history;
    std::vector<ULONG> hooked;
    LONG updateLevel = -1;
    WORD wheelY = 0;
    utility::Hook hookHook;
    Class* boxClass = nullptr;
    Object* box = nullptr;
    Object* winObj = nullptr;
    Window* win = nullptr;
};

}  // namespace

TEST_F(OpenWindow, KeysBecomeRawKeysWithQualifiers) {
    // Each row gives a Qt key with its modifiers and the raw code and exact qualifier expected.
    // Qt's modifiers do not tell left from right, and the left-hand qualifier is expected for
    // Shift, Alt and Meta.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        UWORD raw;
        UWORD qualifier;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0x20, 0},
        {Qt::Key_T, Qt::ControlModifier, 0x14, IEQUALIFIER_CONTROL},
        {Qt::Key_Return, Qt::ShiftModifier, 0x44, IEQUALIFIER_LSHIFT},
        {Qt::Key_Escape, Qt::NoModifier, 0x45, 0},
        {Qt::Key_Backspace, Qt::AltModifier, 0x41, IEQUALIFIER_LALT},
        {Qt::Key_F1, Qt::MetaModifier, 0x50, IEQUALIFIER_LCOMMAND},
        {Qt::Key_Up, Qt::NoModifier, 0x4C, 0},
        {Qt::Key_Home, Qt::NoModifier, 0x70, 0},
        {Qt::Key_5, Qt::KeypadModifier, 0x2E, IEQUALIFIER_NUMERICPAD},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x43, IEQUALIFIER_NUMERICPAD},
    };
    // Press and release are both sent before anything is read, so two records wait in the window's
    // own queue. GetIntuiMessage takes them directly, without the window object. A gives 0x20,
    // then 0x20 with the IECODE_UP bit.
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods);
        QCoreApplication::sendEvent(Top(), &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.mods);
        QCoreApplication::sendEvent(Top(), &release);
        IntuiMessage m;
        ASSERT_TRUE(GetIntuiMessage(win, &m)) << c.key;
        EXPECT_EQ(m.Class, IDCMP_RAWKEY);
        EXPECT_EQ(m.Code, c.raw) << c.key;
        EXPECT_EQ(m.Qualifier, c.qualifier) << c.key;
        ASSERT_TRUE(GetIntuiMessage(win, &m));
        EXPECT_EQ(m.Code, c.raw | IECODE_UP) << c.key;
    }
    // And through the window object.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(Top(), &press);
    // Only a press was sent, so exactly one result is due: the class in the high bits joined with
    // the raw code, and the same raw code as the separate code.
    auto events = Flush();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, WMHI_RAWKEY | 0x46);
    EXPECT_EQ(events[0].second, 0x46);
}

TEST_F(OpenWindow, VanillaKeysWhenAsked) {
    SetAttrs(winObj, WA_IDCMP, IDCMP_VANILLAKEY | IDCMP_GADGETUP, utility::TAG_END);
    DoMethod(winObj, WM_CLOSE);
    // The reopened window is a new one to the fixture: win has to be fetched again, because Top()
    // and later calls go through it.
    win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
    ASSERT_NE(win, nullptr);
    Flush();
    // The text given to the event decides its form: Escape and Return carry a character and come
    // as 0x1B and 0x0D.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(Top(), &esc);
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(Top(), &ret);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);  // no character: a raw key
    QCoreApplication::sendEvent(Top(), &up);
    auto events = Flush();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].first, WMHI_VANILLAKEY | 0x1B);
    EXPECT_EQ(events[1].first, WMHI_VANILLAKEY | 0x0D);
    EXPECT_EQ(events[2].first, WMHI_RAWKEY | 0x4C);
}

// The number becomes the gadget ID of the result. The box has ID 7, so a gadget-up with ID 5 can
// only come from the queued answer; a cancel arrives as a close request, and the two keep their
// order.
TEST_F(OpenWindow, ScriptedAnswerBecomesTheWindowsInput) {
    ScriptedAnswer ok;
    ok.number = 5;
    QueueScriptedWindowAnswer(win, ok);
    ScriptedAnswer cancel;
    cancel.cancel = true;
    QueueScriptedWindowAnswer(win, cancel);
    auto events = Flush();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, WMHI_GADGETUP | 5);
    EXPECT_EQ(events[1].first, WMHI_CLOSEWINDOW);
}

TEST_F(OpenWindow, ClickOnACustomGadgetGivesItsGadgetUp) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // No release is needed: the box answers the press with an end code, so the gadget-up is
    // already due.
    QCoreApplication::sendEvent(BoxWidget(), &press);
    auto events = Flush();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, WMHI_GADGETUP | 7);
    EXPECT_EQ(events[0].second, 5);  // the termination code
}

// Any end code ends the activation at once with GM_GOINACTIVE; with
// GMR_VERIFY (also alone) a gadget-up follows.
TEST_F(OpenWindow, EndCodesOfGoActiveEndTheActivation) {
    struct Case {
        IPTR answer;
        bool gadgetUp;
    };
    const Case cases[] = {{GMR_NOREUSE | GMR_VERIFY, true}, {GMR_VERIFY, true}, {GMR_NOREUSE, false},
                          {GMR_REUSE, false}};
    auto* d = static_cast<BoxData*>(INST_DATA(boxClass, box));
    for (const Case& c : cases) {
        d->goActive = c.answer;
        // The count is set back in each pass, so that 1 always means this press alone.
        d->inactivations = 0;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(BoxWidget(), &press);
        // Checked before Flush on purpose: the activation has to end while the press is being
        // delivered, not when the program reads its input.
        EXPECT_EQ(d->inactivations, 1) << c.answer;
        auto events = Flush();
        ASSERT_EQ(events.size(), c.gadgetUp ? 1u : 0u) << c.answer;
        if (c.gadgetUp) {
            EXPECT_EQ(events[0].first, WMHI_GADGETUP | 7);
        }
        // A late release finds no active gadget, so it may neither send a second GM_GOINACTIVE nor
        // give another gadget-up.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(BoxWidget(), &release);
        EXPECT_EQ(d->inactivations, 1) << c.answer;  // nothing left to end
        EXPECT_TRUE(Flush().empty()) << c.answer;
    }
}

// The program activates a gadget: a shown one through its view, one not
// shown with the window's GadgetInfo; neither with an input event.
TEST_F(OpenWindow, ActivateGadgetShownOrNot) {
    auto* d = static_cast<BoxData*>(INST_DATA(boxClass, box));
    // The null third argument is the requester. The box answers as it does for a click, so
    // activation, end and gadget-up all follow from this one call.
    EXPECT_TRUE(ActivateGadget(reinterpret_cast<Gadget*>(box), win, nullptr));
    EXPECT_EQ(d->activations, 1);
    EXPECT_EQ(d->activeIn, win);
    EXPECT_FALSE(d->activeWithEvent);
    EXPECT_EQ(d->inactivations, 1);  // its answer ended the activation...
    auto events = Flush();
    ASSERT_EQ(events.size(), 1u);  // ...with a gadget-up
    EXPECT_EQ(events[0].first, WMHI_GADGETUP | 7);

    // This box is never put into a layout, so it has no view; the window passed to ActivateGadget
    // is its only link to one.
    Object* hidden = NewObject(boxClass, nullptr, GA_ID, 8, BOX_Level, 2, utility::TAG_END);
    ASSERT_NE(hidden, nullptr);
    auto* h = static_cast<BoxData*>(INST_DATA(boxClass, hidden));
    EXPECT_TRUE(ActivateGadget(reinterpret_cast<Gadget*>(hidden), win, nullptr));
    EXPECT_EQ(h->activations, 1);
    EXPECT_EQ(h->activeIn, win);
    EXPECT_FALSE(h->activeWithEvent);
    // Without a window or without a gadget the call is refused, and the count staying at 1 shows
    // that no GM_GOACTIVE was sent.
    EXPECT_FALSE(ActivateGadget(reinterpret_cast<Gadget*>(hidden), nullptr, nullptr));
    EXPECT_FALSE(ActivateGadget(nullptr, win, nullptr));
    EXPECT_EQ(h->activations, 1);
    // No window owns this box, and left alive it would make FreeClass fail in TearDown.
    DisposeObject(hidden);
}

TEST_F(OpenWindow, ExtraButtonsCloseWheelAndIconify) {
    QMouseEvent middle(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::MiddleButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(BoxWidget(), &middle);
    // Qt's back button is the fourth button here and is reported as FOURTHUP.
    QMouseEvent back(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::BackButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(BoxWidget(), &back);
    // Sent to the top widget, not to the box, which would take the wheel itself. One notch of -120
    // has to reach the hook as a WheelY of 1.
    QWheelEvent wheel(QPointF(3, 3), QPointF(3, 3), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Top(), &wheel);
    Top()->close();
    Top()->showMinimized();
    auto events = Flush();
    std::vector<ULONG> classes;
    for (auto& e : events) {
        // Size, position and activity records depend on the window system and may come at any
        // point, so they are left out before the order is compared.
        if (e.first != WMHI_NEWSIZE && e.first != WMHI_CHANGEWINDOW && e.first != WMHI_INACTIVE &&
            e.first != WMHI_ACTIVE) {
            classes.push_back(e.first);
        }
    }
    // The comparison is exact: the five actions must give five results in the order they were
    // made, with nothing between them.
    EXPECT_EQ(classes, (std::vector<ULONG>{WMHI_MOUSEBUTTONS | MIDDLEUP, WMHI_MOUSEBUTTONS | FOURTHUP, WMHI_EXTMOUSE,
                                           WMHI_CLOSEWINDOW, WMHI_ICONIFY}));
    EXPECT_EQ(wheelY, 1);  // towards the user: a step down
    EXPECT_NE(Top(), nullptr);  // a close request leaves the window to the program
}

TEST_F(OpenWindow, WheelAndHintsGoToTheGadgetUnderThePointer) {
    QWheelEvent wheel(QPointF(3, 3), QPointF(3, 3), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(BoxWidget(), &wheel);
    EXPECT_EQ(static_cast<BoxData*>(INST_DATA(boxClass, box))->level, 5 + 2);  // two notches down
    for (auto& e : Flush()) EXPECT_NE(e.first, WMHI_EXTMOUSE);  // the gadget took it
    auto* g = reinterpret_cast<Gadget*>(box);
    // Local to the box, while the hint is expected in window coordinates: with the box at 8,10 the
    // point 4,6 would read "at 12,16".
    QPoint local(4, 6);
    QHelpEvent help(QEvent::ToolTip, local, BoxWidget()->mapToGlobal(local));
    QCoreApplication::sendEvent(BoxWidget(), &help);
    // The query got window coordinates.
    EXPECT_EQ(QToolTip::text().toStdString(),
              "at " + std::to_string(g->LeftEdge + 4) + "," + std::to_string(g->TopEdge + 6));
}

TEST(ModalLoop, RunsUntilDone) {
    bool done = false;
    // The timer can fire only if ModalLoop itself runs Qt events, so a loop that merely tested the
    // condition would never end.
    QTimer::singleShot(20, [&] { done = true; });
    ModalLoop([&] { return done; });
    EXPECT_TRUE(done);
}

TEST_F(OpenWindow, ProgramChangeReachesTargetsButGivesNoGadgetUp) {
    // From here on the box's notifications go to the window as IDCMP updates. This call has no
    // BOX_Level, so it adds nothing to the history.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(box), win, nullptr, ICA_TARGET, ICTARGET_IDCMP, utility::TAG_END);
    // The path tested: OM_SET stores 9, NotifyAttrs sends it to the target, the window passes
    // IDCMP_IDCMPUPDATE to its hook, and RecordHook reads 9 from the tag list.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(box), win, nullptr, BOX_Level, 9, utility::TAG_END);
    auto events = Flush();
    for (auto& e : events) EXPECT_NE(e.first & WMHI_CLASSMASK, WMHI_GADGETUP);
    // The IDCMP update went to the window's hook with the new level.
    ASSERT_FALSE(hooked.empty());
    EXPECT_EQ(hooked.back(), IDCMP_IDCMPUPDATE);
    EXPECT_EQ(updateLevel, 9);
    EXPECT_EQ(history, (std::vector<LONG>{9}));
}

TEST_F(OpenWindow, BusyWindowHoldsInput) {
    SetAttrs(winObj, WA_BusyPointer, TRUE, utility::TAG_END);
    EXPECT_EQ(Top()->cursor().shape(), Qt::WaitCursor);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Sent to the gadget's widget, not the top one, so holding input has to work for the widgets
    // inside the window as well.
    QCoreApplication::sendEvent(BoxWidget(), &press);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(BoxWidget(), &click);
    EXPECT_TRUE(Flush().empty());
    EXPECT_TRUE(Top()->isEnabled());  // held, not greyed
    SetAttrs(winObj, WA_BusyPointer, FALSE, utility::TAG_END);
    // The same click again, now that the window is free. Its gadget-up is queued during delivery
    // while the kept key is handed over later, which is why the click is expected first.
    QCoreApplication::sendEvent(BoxWidget(), &click);
    auto events = FlushUntil(2);
    ASSERT_EQ(events.size(), 2u) << "the key typed while busy arrives after, the click made then does not";
    EXPECT_EQ(events[0].first, WMHI_GADGETUP | 7);
    EXPECT_EQ(events[1].first, WMHI_RAWKEY | 0x20);
}

// A key typed while the window works (an Escape to quit, say) is not lost,
// and keys keep their order across busy spells.
TEST_F(OpenWindow, KeysTypedWhileBusyArriveInOrderAfter) {
    auto type = [this](int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(Top(), &press);
    };
    SetAttrs(winObj, WA_BusyPointer, TRUE, utility::TAG_END);
    type(Qt::Key_Escape);
    // The Escape is still kept when the second spell begins, so it must be held through that one
    // too and stay ahead of the A.
    SetAttrs(winObj, WA_BusyPointer, FALSE, utility::TAG_END);
    SetAttrs(winObj, WA_BusyPointer, TRUE, utility::TAG_END);  // busy again before the loop ran
    type(Qt::Key_A);
    EXPECT_TRUE(Flush().empty());
    SetAttrs(winObj, WA_BusyPointer, FALSE, utility::TAG_END);
    auto events = FlushUntil(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, WMHI_RAWKEY | 0x45);
    EXPECT_EQ(events[1].first, WMHI_RAWKEY | 0x20);
}

// Kept keys are given one at a time, each once the program has taken the one
// before, to what takes keys by then: a requester that key opened gets the
// keys typed after it. Pointer input goes on while keys are only kept.
TEST_F(OpenWindow, KeptKeysGoOneAtATimeToWhatTakesKeysThen) {
    auto type = [this](int key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(BoxWidget(), &press);
        QCoreApplication::sendEvent(BoxWidget(), &release);
    };
    // Unlike the busy pointer, this holds back keys only: the cursor keeps its shape and the click
    // below gets through.
    SetAttrs(winObj, WINDOW_KeepKeys, TRUE, utility::TAG_END);
    EXPECT_NE(Top()->cursor().shape(), Qt::WaitCursor);
    type(Qt::Key_N, "n");
    type(Qt::Key_X, "x");
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(BoxWidget(), &click);
    auto events = Flush();
    ASSERT_EQ(events.size(), 1u) << "only the click goes on";
    EXPECT_EQ(events[0].first, WMHI_GADGETUP | 7);

    SetAttrs(winObj, WINDOW_KeepKeys, FALSE, utility::TAG_END);
    // Stops once the N has come. Its release is dropped by FlushUntil, so the one result is the
    // press, 0x36.
    events = FlushUntil(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, WMHI_RAWKEY | 0x36);
    // The N opened a requester over the window: the X is typed into its field.
    QWidget requester;
    auto* field = new QLineEdit(&requester);
    // Asking for the id creates the native window; before that windowHandle() would be null and
    // could not be given a transient parent.
    requester.winId();
    requester.windowHandle()->setTransientParent(Top()->windowHandle());
    requester.show();
    field->setFocus();
    // Flush does two things in this loop: it runs Qt and it reads the window's queue, as the
    // program does, so that the next kept key is released.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (field->text().isEmpty() && std::chrono::steady_clock::now() < deadline) Flush();
    // Exactly one x: the key was neither lost nor typed twice.
    EXPECT_EQ(field->text(), "x");
    EXPECT_TRUE(Flush().empty()) << "the X reached the window too";
}

// Idle windows do not wake: ticks come only to an active window that asks for them.
TEST_F(OpenWindow, TicksArriveTenTimesASecondWhileActiveAndAsked) {
    // The activation is sent by hand, so the test does not depend on the window system giving the
    // window focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(Top(), &activate);
    auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < quiet) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (auto& e : Flush()) EXPECT_NE(e.first, WMHI_INTUITICK);
    // Asked for while the window is open, so the ticks have to start without reopening it.
    SetAttrs(winObj, WA_IDCMP, IDCMP_INTUITICKS, utility::TAG_END);
    // Three ticks come, no faster than ten a second: a loaded machine may
    // only make them later.
    auto start = std::chrono::steady_clock::now();
    int ticks = 0;
    while (ticks < 3) {
        // The window's signal is what wakes the program for a tick, so this also checks that a
        // tick raises it.
        exec::Wait(WindowSignalMask(win));
        for (auto& e : Flush()) ticks += e.first == WMHI_INTUITICK;
    }
    // Three ticks have two full gaps between them, about 200 ms at ten a second, as the first may
    // come early. The limit of 150 leaves room for timer inaccuracy.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(Top(), &deactivate);
    Flush();
    // An empty timer whose only use is to wake the loop below: it waits for events, and a window
    // that rightly stays idle would send none.
    QTimer::singleShot(300, [] {});
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < until) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    for (auto& e : Flush()) EXPECT_NE(e.first, WMHI_INTUITICK);
}

TEST_F(OpenWindow, CustomGadgetDrawsItselfThroughTheHostWidget) {
    QWidget* w = BoxWidget();
    EXPECT_EQ(w->sizeHint(), QSize(60, 40));          // GM_DOMAIN nominal
    EXPECT_EQ(w->minimumSizeHint(), QSize(30, 20));   // GM_DOMAIN minimum
    auto* g = reinterpret_cast<Gadget*>(box);
    EXPECT_EQ(g->Width, w->width());
    EXPECT_EQ(g->Height, w->height());
    // Converted to ARGB32 so that pixel() values can be compared with full ARGB constants whatever
    // format the grab has.
    QImage shot = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixel(0, 0), 0xFFFFFFFFu);                       // the pen-2 line along the top
    EXPECT_EQ(shot.pixel(w->width() - 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(3, 3), 0xFF6688BBu);                       // pen 3 fill
    // The bottom right corner has the fill colour, since only the top edge carries the pen-2 line.
    EXPECT_EQ(shot.pixel(w->width() - 1, w->height() - 1), 0xFF6688BBu);
    // Erasing shows the window's own background, as around the gadget.
    graphics::RastPort* rp = ObtainGIRPort(ObjectView(box)->gadgetInfo());
    ASSERT_NE(rp, nullptr);
    // The corners are inclusive, so +9 clears ten by ten pixels, 0 to 9 in the widget: 3,3 lies
    // inside and 10,10 is the first one outside.
    graphics::EraseRect(rp, g->LeftEdge, g->TopEdge, g->LeftEdge + 9, g->TopEdge + 9);
    ReleaseGIRPort(rp);
    // The cleared box can be seen only if grabbing does not send GM_RENDER again, which would fill
    // it anew.
    shot = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shot.pixel(3, 3), w->palette().color(QPalette::Window).rgb());
    EXPECT_EQ(shot.pixel(10, 10), 0xFF6688BBu) << "only the erased box";
    // A redraw through the GadgetInfo reaches the widget.
    int before = static_cast<BoxData*>(INST_DATA(boxClass, box))->renders;
    // The count must rise by exactly one, so a redraw that reaches the gadget twice fails here
    // too.
    DoRender(box, ObjectView(box)->gadgetInfo(), GREDRAW_UPDATE);
    EXPECT_EQ(static_cast<BoxData*>(INST_DATA(boxClass, box))->renders, before + 1);
}

// A minimum size asked smaller than the gadgets need never cuts them.
TEST_F(OpenWindow, MinimumSizeKeepsEveryGadgetWhole) {
    DoMethod(winObj, WM_CLOSE);
    SetAttrs(winObj, WA_MinWidth, 5, WA_MinHeight, 5, utility::TAG_END);
    win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
    ASSERT_NE(win, nullptr);
    // Asks for far less than either limit. The box's minimum of 30 by 20 has to win over both this
    // and the 5 by 5 given above.
    Top()->resize(1, 1);
    Drain();
    EXPECT_GE(BoxWidget()->width(), 30);  // the box's GM_DOMAIN minimum
    EXPECT_GE(BoxWidget()->height(), 20);
}

// A window whose gadgets need more room than the screen has still fits the
// screen, as on the system; the gadgets keep their size and scroll inside.
TEST_F(OpenWindow, GadgetsLargerThanTheScreenScrollInsideAWindowThatFits) {
    // The least side applies to width and height alike, so the gadget asks for 3000 by 3000 even
    // as its minimum.
    Object* big = NewObject(boxClass, nullptr, GA_ID, 8, BOX_MinSide, 3000, utility::TAG_END);
    Object* bigWindow = NewObject(nullptr, "window.class", WA_Title, "Big", WINDOW_Layout, big, utility::TAG_END);
    auto* opened = reinterpret_cast<Window*>(DoMethod(bigWindow, WM_OPEN));
    ASSERT_NE(opened, nullptr);
    Drain();
    // Compared with the screen's own size, not a fixed number, so the check fits whatever display
    // the test runs on.
    EXPECT_LE(opened->Width, opened->WScreen->Width);
    EXPECT_LE(opened->Height, opened->WScreen->Height);
    EXPECT_GE(ObjectView(big)->widget()->width(), 3000) << "the gadget is whole, not squeezed";
    EXPECT_GE(ObjectView(big)->widget()->height(), 3000);
    // Takes the big gadget along, which lets TearDown free the class.
    DisposeObject(bigWindow);
}

// The same when the gadgets come to need that room in an open window (a
// pane switched on): the window does not grow past the screen.
TEST_F(OpenWindow, GadgetsGrownLargerThanTheScreenScrollInsideTheWindow) {
    // The host widget is changed directly, not the gadget, to stand for a need that grows after
    // opening; updateGeometry tells the layout of it.
    BoxWidget()->setMinimumSize(3000, 3000);
    BoxWidget()->updateGeometry();
    Drain();
    EXPECT_LE(win->Width, win->WScreen->Width);
    EXPECT_LE(win->Height, win->WScreen->Height);
    EXPECT_GE(BoxWidget()->width(), 3000) << "the gadget is whole, not squeezed";
}

TEST_F(OpenWindow, ClosingAndReopeningKeepsTheObjects) {
    EXPECT_TRUE(DoMethod(winObj, WM_ISOPEN));
    IPTR mask = 0;
    GetAttr(WINDOW_SigMask, winObj, &mask);
    EXPECT_NE(mask, 0u);
    DoMethod(winObj, WM_CLOSE);
    EXPECT_FALSE(DoMethod(winObj, WM_ISOPEN));
    // Closing removes the Qt side of the gadget, while the box object itself stays and is shown
    // again by the next WM_OPEN.
    EXPECT_EQ(ObjectView(box), nullptr);
    UWORD code;
    // A closed window answers that nothing is left, so a program's input loop ends by itself. The
    // code is not set on purpose and must not be read.
    EXPECT_EQ(DoMethod(winObj, WM_HANDLEINPUT, &code), WMHI_LASTMSG);
    win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
    ASSERT_NE(win, nullptr);
    EXPECT_NE(ObjectView(box), nullptr);
}

// A requester centred on its parent, which a program names by its Window*
// or by the window object it keeps, and tied to it so that a click on the
// parent cannot bury it.
TEST_F(OpenWindow, CentredOnTheReferenceWindowGivenEitherWay) {
    std::vector<std::pair<int, int>> places;
    // One pass with the Window pointer, one with the window object; both must lead to the same
    // reference window.
    for (IPTR ref : {reinterpret_cast<IPTR>(win), reinterpret_cast<IPTR>(winObj)}) {
        Object* child = NewObject(nullptr, "window.class", WA_Title, "Child", WA_Width, 100, WA_Height, 50,
                                  WINDOW_Position, WPOS_CENTERWINDOW, WINDOW_RefWindow, ref, utility::TAG_END);
        auto* opened = reinterpret_cast<Window*>(DoMethod(child, WM_OPEN));
        ASSERT_NE(opened, nullptr);
        Drain();
        // Near the centre: the borders make the two boxes differ a little.
        EXPECT_NEAR(opened->LeftEdge + opened->Width / 2, win->LeftEdge + win->Width / 2, 12);
        EXPECT_NEAR(opened->TopEdge + opened->Height / 2, win->TopEdge + win->Height / 2, 12);
        places.emplace_back(opened->LeftEdge, opened->TopEdge);
        QWindow* over = WindowWidget(win)->windowHandle();
        ASSERT_NE(WindowWidget(opened)->windowHandle(), nullptr);
        EXPECT_EQ(WindowWidget(opened)->windowHandle()->transientParent(), over);
        // Disposed of in each pass, so the second child opens under the same conditions as the
        // first.
        DisposeObject(child);
    }
    // No tolerance here: both ways of naming the parent must give the very same position.
    EXPECT_EQ(places[0], places[1]);
}

TEST(MainThreadPump, WaitRunsQtAndWakesOnACrossThreadSignal) {
    // -1 asks for any free signal bit, and a negative result means that none was left. The bit is
    // given back at the end.
    BYTE bit = exec::AllocSignal(-1);
    ASSERT_GE(bit, 0);
    // Taken on the main thread before the worker starts, because FindTask(nullptr) in the worker
    // would name the worker instead.
    exec::Task* me = exec::FindTask(nullptr);
    std::atomic<bool> timerRan = false;
    QTimer::singleShot(10, [&] { timerRan = true; });
    // Signals once the timer has run, so a loaded machine cannot deliver the
    // signal before the wait begins; a wait that runs no Qt ends at the deadline.
    std::thread worker([me, bit, &timerRan] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!timerRan && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Sent even when the timer never ran, so that a failing wait still returns and the test
        // reports it instead of hanging.
        exec::Signal(me, 1u << bit);
    });
    auto start = std::chrono::steady_clock::now();
    ULONG got = exec::Wait(1u << bit);
    auto took = std::chrono::steady_clock::now() - start;
    worker.join();
    EXPECT_EQ(got, 1u << bit);
    EXPECT_TRUE(timerRan);  // Qt's timers ran during the wait
    // The worker gives up after 20 seconds, so a wait that ended by the signal stays under 30.
    EXPECT_LT(took, std::chrono::seconds(30));
    exec::FreeSignal(bit);
}

TEST(MainThreadQueue, ChangesFromAWorkerApplyInOrderWithoutBlocking) {
    std::vector<LONG> history;
    Class* cl = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(BoxData), 0);
    SetDispatcher(cl, &BoxDispatcher);
    cl->cl_UserData = reinterpret_cast<IPTR>(&history);
    Object* o = NewObject(cl, nullptr, GA_ID, 1, utility::TAG_END);
    BYTE bit = exec::AllocSignal(-1);
    exec::Task* me = exec::FindTask(nullptr);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        // Two kinds of change take turns, the level and the disabled state, so the order is
        // checked over a mixed queue.
        for (LONG i = 1; i <= 50; ++i) {
            SetGadgetAttrs(reinterpret_cast<Gadget*>(o), nullptr, nullptr, BOX_Level, i, utility::TAG_END);
            SetAttrs(o, GA_Disabled, i % 2, utility::TAG_END);
        }
        returned = true;
        exec::Signal(me, 1u << bit);
    });
    exec::Wait(1u << bit);
    // The lambda refers to locals of this test, so the thread has to end before they go.
    worker.join();
    EXPECT_TRUE(returned);
    // Applies whatever changes are still queued. Only after this are the history and the flags
    // final.
    ProcessMainThreadQueue();
    // Fifty entries for fifty calls: changes to the same attribute are not merged into the last
    // one.
    ASSERT_EQ(history.size(), 50u);
    for (LONG i = 0; i < 50; ++i) EXPECT_EQ(history[i], i + 1);
    EXPECT_FALSE(reinterpret_cast<Gadget*>(o)->Flags & GFLG_DISABLED);  // the last change: 50 % 2
    DisposeObject(o);
    exec::FreeSignal(bit);
    EXPECT_TRUE(FreeClass(cl));
}

TEST(MainThreadQueue, ChangesForADisposedObjectAreDropped) {
    Class* cl = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(BoxData), 0);
    SetDispatcher(cl, &BoxDispatcher);
    Object* o = NewObject(cl, nullptr, utility::TAG_END);
    std::thread worker([o] { SetAttrs(o, BOX_Level, 3, utility::TAG_END); });
    // Joined before the object goes, so the change is certain to have been made earlier than the
    // disposal.
    worker.join();
    DisposeObject(o);
    ProcessMainThreadQueue();  // must not touch the freed object
    EXPECT_TRUE(FreeClass(cl));
}

TEST(PublicScreens, WorkbenchIsTheDefaultAndCountsVisitors) {
    // A null name asks for the default public screen.
    Screen* wb = LockPubScreen(nullptr);
    ASSERT_NE(wb, nullptr);
    // A second lock on the same screen, which makes the visitor count read below 2. The failed
    // lock that follows adds nothing.
    EXPECT_EQ(LockPubScreen("Workbench"), wb);
    EXPECT_EQ(LockPubScreen("NoSuchScreen"), nullptr);
    exec::List* list = LockPubScreenList();
    // The cast works because the list node is the first part of a PubScreenNode. The node may be
    // read only until UnlockPubScreenList.
    auto* psn = reinterpret_cast<PubScreenNode*>(list->lh_Head);
    EXPECT_STREQ(psn->psn_Node.ln_Name, "Workbench");
    EXPECT_EQ(psn->psn_VisitorCount, 2);
    UnlockPubScreenList();
    EXPECT_EQ(PubScreenStatus(wb, PSNF_PRIVATE), 0);  // visitors: cannot become private
    // One unlock for each of the two successful locks.
    UnlockPubScreen(nullptr, wb);
    UnlockPubScreen(nullptr, wb);
    DrawInfo* dri = GetScreenDrawInfo(wb);
    ASSERT_NE(dri, nullptr);
    // The pens are indexes, so the colour is looked up through the screen's colour map before it
    // is compared.
    EXPECT_EQ(graphics::PenARGB(wb->ViewPort.ColorMap, dri->dri_Pens[TEXTPEN]), 0xFF000000u);
    EXPECT_EQ(graphics::PenARGB(wb->ViewPort.ColorMap, dri->dri_Pens[SHINEPEN]), 0xFFFFFFFFu);
    EXPECT_EQ(graphics::PenARGB(wb->ViewPort.ColorMap, dri->dri_Pens[BACKGROUNDPEN]), 0xFFAAAAAAu);
    EXPECT_NE(dri->dri_Font, nullptr);
    FreeScreenDrawInfo(wb, dri);
    IPTR font = 0;
    EXPECT_EQ(GetScreenAttr(wb, SA_Font, &font, sizeof(font)), 0);
    EXPECT_EQ(reinterpret_cast<graphics::TextAttr*>(font), wb->Font);
    ULONG small = 0;
    // A ULONG has four bytes and SA_Font gives a pointer, which does not fit on a 64-bit host; the
    // size argument lets the call refuse instead of writing past the variable.
    EXPECT_EQ(GetScreenAttr(wb, SA_Font, &small, sizeof(small)), -1);  // no half pointers
    ULONG width = 0;
    EXPECT_EQ(GetScreenAttr(wb, SA_Width, &width, sizeof(width)), 0);
    EXPECT_EQ(static_cast<WORD>(width), wb->Width);
}

TEST(PublicScreens, OwnScreenIsPrivateUntilOpenedAndNamesAreUnique) {
    Screen* own = OpenScreenTags(nullptr, SA_PubName, "Orvane_1", SA_Title, "Orvane", utility::TAG_END);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(LockPubScreen("Orvane_1"), nullptr);  // still private
    // Status 0 makes the screen public; a result other than zero means the change was made.
    EXPECT_NE(PubScreenStatus(own, 0), 0);
    Screen* locked = LockPubScreen("Orvane_1");
    EXPECT_EQ(locked, own);
    // The name is taken while the first screen is open, so a second one is refused with null.
    EXPECT_EQ(OpenScreenTags(nullptr, SA_PubName, "Orvane_1", utility::TAG_END), nullptr);
    // The refusal must leave the screen whole, as the same pointer is unlocked and closed just
    // after.
    EXPECT_FALSE(CloseScreen(own));  // a visitor is on it
    UnlockPubScreen(nullptr, locked);
    EXPECT_TRUE(CloseScreen(own));
}

// The screen's grey is its own background: a list in a window on the screen
// keeps the colours it has on the desktop.
TEST(PublicScreens, WindowsOnAnOwnScreenLookAsOnTheDesktop) {
    Screen* own = OpenScreenTags(nullptr, SA_PubName, "LOOKS", utility::TAG_END);
    ASSERT_NE(own, nullptr);
    // Puts an empty list over the whole 120 by 120 window and takes the pixel in the middle, which
    // shows the list's own background. The list belongs to the window and goes with it.
    auto listPixel = [](QWidget* window) {
        auto* list = new QListWidget(window);
        window->resize(120, 120);
        list->resize(120, 120);
        return window->grab().toImage().pixel(60, 60);
    };
    // A window of its own although it has a parent: Qt::Window keeps it separate, while the parent
    // ties it to the screen.
    auto* onScreen = new QWidget(OwnScreenWidget(own), Qt::Window);
    QWidget onDesktop(nullptr, Qt::Window);
    EXPECT_EQ(QColor(listPixel(onScreen)).name().toStdString(), QColor(listPixel(&onDesktop)).name().toStdString());
    // Deleted before the screen closes, because its parent is the screen's widget and would delete
    // it too.
    delete onScreen;
    EXPECT_TRUE(CloseScreen(own));
}

TEST_F(OpenWindow, DiskChangesReachEveryWindowAndItsHook) {
    // Replaces the bits the fixture set, so the hook now gets disk changes.
    SetAttrs(winObj, WINDOW_IDCMPHookBits, IDCMP_DISKINSERTED | IDCMP_DISKREMOVED, utility::TAG_END);
    // Broadcast from another thread, as a watcher would do it. The join makes sure the message was
    // sent before the signal is looked at.
    std::thread mountWatcher([] { BroadcastIdcmp(IDCMP_DISKINSERTED, 0); });
    mountWatcher.join();
    // SetSignal(0, 0) changes nothing and returns the signals now up, so the check does not use up
    // the one it looks for.
    EXPECT_NE(exec::SetSignal(0, 0) & WindowSignalMask(win), 0u);  // the window's signal is up
    auto events = Flush();
    EXPECT_TRUE(events.empty());  // served by the hook only
    ASSERT_FALSE(hooked.empty());
    EXPECT_EQ(hooked.back(), IDCMP_DISKINSERTED);
}

// The program reads its input late on a busy host: a key or click carries the
// qualifiers held when it came, whatever is held when it is read.
TEST_F(OpenWindow, InputKeepsTheQualifiersHeldWhenItCame) {
    // The modifiers are passed separately from the key because a key event carries those held
    // before it: Ctrl goes down with none and comes up with Ctrl.
    const auto send = [this](QEvent::Type type, int key, Qt::KeyboardModifiers mods) {
        QKeyEvent event(type, key, mods);
        QCoreApplication::sendEvent(Top(), &event);
    };
    send(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    send(QEvent::KeyPress, Qt::Key_T, Qt::ControlModifier);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QCoreApplication::sendEvent(BoxWidget(), &click);
    send(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    ASSERT_EQ(devices::PeekQualifier() & IEQUALIFIER_CONTROL, 0) << "Ctrl is up when the input is read";
    std::map<ULONG, UWORD> ctrlWith;  // WMHI result -> its Ctrl qualifier
    UWORD code = 0;
    for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
        // The event belongs to the result just taken, so it is read before the next
        // WM_HANDLEINPUT.
        IPTR event = 0;
        ASSERT_TRUE(GetAttr(WINDOW_InputEvent, winObj, &event));
        ctrlWith[r] = reinterpret_cast<const InputEvent*>(event)->ie_Qualifier & IEQUALIFIER_CONTROL;
    }
    // The count is tested first, since operator[] would add a missing result with qualifier 0 and
    // hide that it never came.
    ASSERT_EQ(ctrlWith.count(WMHI_RAWKEY | 0x14), 1u) << "the T";
    EXPECT_EQ(ctrlWith[WMHI_RAWKEY | 0x14], IEQUALIFIER_CONTROL);
    ASSERT_EQ(ctrlWith.count(WMHI_GADGETUP | 7), 1u) << "the click";
    EXPECT_EQ(ctrlWith[WMHI_GADGETUP | 7], IEQUALIFIER_CONTROL);
}

TEST_F(OpenWindow, KeyEventsKeepTheInputDeviceQualifierCurrent) {
    // As the window system sends them: the modifiers held before the key.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(Top(), &press);
    // The press itself carried no modifier, so the bit has to come from the key pressed. Likewise
    // the release still names Ctrl, yet the bit must be gone after it.
    EXPECT_EQ(devices::PeekQualifier() & IEQUALIFIER_CONTROL, IEQUALIFIER_CONTROL);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(Top(), &release);
    EXPECT_EQ(devices::PeekQualifier() & IEQUALIFIER_CONTROL, 0);
    Flush();
}
