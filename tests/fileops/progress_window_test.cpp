// The progress window: Cancel, the close gadget and Esc are seen at the next setter, gauges are
// clamped, and closing is harmless however often it happens.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QKeyEvent>

#include <chrono>
#include <cstring>
#include <functional>

#include "fileops_fixture.h"
#include "progress_window_user.h"
#include "browse/browse_services.h"
#include "fileops/cut_copy.h"
#include "fileops/paste.h"
#include "fileops/paste_internal.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "platform/gadgets/fuelgauge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_requesters.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"

namespace {

class ProgressWindowTest : public FileopsTree {
protected:
    void ShowFix() {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
    }
};

LONG Gauge1() {
    IPTR level = 999;
    intuition::GetAttr(gadgets::FUELGAUGE_Level, ProgressObjects[5], &level);
    return LONG(level);
}

TEST_F(ProgressWindowTest, GaugesAreClampedAndAMissingSecondGaugeIsPassedOver) {
    ASSERT_EQ(ProgressWindowReq("Discovering items...", "", "", "", FALSE, FALSE), 1);
    struct Case {
        LONG percent, shown;
    } cases[] = {{150, 100}, {-5, 0}, {42, 42}};
    for (const Case& c : cases) {
        ProgressWindowLevel(1, c.percent);
        ProgressWindowShowNow();
        EXPECT_EQ(Gauge1(), c.shown) << c.percent;
    }
    ProgressWindowLevel(2, 50);  // a one-gauge window has no gauge 2
    ProgressWindowShowNow();
    EXPECT_EQ(Gauge1(), 42);
    EXPECT_EQ(ProgDone, 0);
}

// Levels set in quick succession are drawn at a pace; the last one set is on
// show when the operation has finished, and Cancel is seen at every setter.
TEST_F(ProgressWindowTest, QuickLevelsWaitTheirTurnButTheLastIsShownAtTheEnd) {
    ProgressCloseDelayMs = 200;
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowOnScreen();
    const auto start = std::chrono::steady_clock::now();
    ProgressWindowLevel(1, 10);  // the first change shows at once
    EXPECT_EQ(Gauge1(), 10);
    ProgressWindowLevel(1, 20);
    ProgressWindowText(1, "2 items");
    if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(90)) {
        EXPECT_EQ(Gauge1(), 10);  // a slower machine may already be past the pause
    }
    intuition::QueueScriptedWindowAnswer(ProgressWindow, intuition::ScriptedAnswer{6, "", false});
    ProgressWindowLevel(1, 30);
    EXPECT_EQ(ProgDone, 1);
    ProgressWindowCloseWhenSeen();
    EXPECT_EQ(Gauge1(), 30);
    CloseFinishedProgressWindow();
    ProgDone = 0;
}

TEST_F(ProgressWindowTest, CancelTheCloseGadgetAndEscAreSeenAtTheNextSetter) {
    enum class Way { Cancel, CloseGadget, Esc };
    for (Way way : {Way::Cancel, Way::CloseGadget, Way::Esc}) {
        ProgDone = 0;
        ASSERT_EQ(ProgressWindowReq("", "", "", "", TRUE, FALSE), 1);
        ProgressWindowOnScreen();
        if (way == Way::Esc) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            QCoreApplication::sendEvent(intuition::WindowWidget(ProgressWindow), &esc);
        } else {
            intuition::QueueScriptedWindowAnswer(ProgressWindow,
                                                 intuition::ScriptedAnswer{6, "", way == Way::CloseGadget});
        }
        EXPECT_EQ(ProgDone, 0);  // nothing runs between two setters
        ProgressWindowText(2, "Pasting items...");
        EXPECT_EQ(ProgDone, 1) << int(way);
        EXPECT_NE(ProgressWindow, nullptr);  // the operation decides when to stop
        ProgressWindowClose();
    }
}

// A question a walk asks over its progress window (one per entry) ends as
// cancelled, and the walk with it, when the progress window is closed.
TEST_F(ProgressWindowTest, ClosingItCancelsTheQuestionAskedOverIt) {
    ProgDone = 0;
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowOnScreen();
    QWidget* progress = intuition::WindowWidget(ProgressWindow);
    intuition::QueueScriptedWindowAnswer(ProgressWindow, intuition::ScriptedAnswer{0, "", true});
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    // Were the close not seen, the question would wait for ever: it is
    // closed after a minute, which leaves ProgDone unset.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [progress] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != progress) w->close();
    });
    guard.start(60000);
    RequesterFrame frame;
    frame.fields.push_back({FrameField::INFO, 4, 0, "a.txt"});
    frame.buttons = {{5, MSG_FO_OK, FRAME_OK}};
    const LONG answer = frame.Run();
    intuition::EnableScriptedAnswers(scripted);
    EXPECT_EQ(answer, FRAME_CANCEL);
    EXPECT_EQ(ProgDone, 1);
    ProgressWindowClose();
}

// The walks that ask over their progress window leave it awake (a busy
// window drops its close): closing it, as a user does while the question
// waits, cancels the question and the walk, and nothing is changed.
TEST_F(ProgressWindowTest, ClosingItWhileAWalkAsksEndsTheWalk) {
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<bool()> untouched;
    } cases[] = {
        {"delete of a protected file",
         [&] {
             Write(Fix("p"), "p");
             ASSERT_TRUE(dos::SetProtection("data:Fix/p", dos::FIBF_DELETE));
             ShowFix();
             SelectRows({"p"});
             DeleteFiles(FALSE);
         },
         [&] { return std::filesystem::exists(Fix("p")); }},
        {"rename in search results",
         [&] {
             Write(Fix("r"), "r");
             ShowFix();
             LBLocation = LBL_SEARCH;
             SelectRows({"r"});
             RenameFiles("", "");
             LBLocation = LBL_CONTENT;
         },
         [&] { return std::filesystem::exists(Fix("r")); }},
        {"paste over a file of the same name",
         [&] {
             Write(Fix("A/f"), "new");
             Write(Fix("B/f"), "old");
             ASSERT_TRUE(Scan("data:Fix/A"));
             std::strcpy(CurrentPath, "data:Fix/A");
             SelectRows({"f"});
             CCP_Copy(TRUE, FALSE);
             ASSERT_TRUE(Scan("data:Fix/B"));
             std::strcpy(CurrentPath, "data:Fix/B");
             CCP_Paste();
         },
         [&] { return Read(Fix("B/f")) == "old"; }},
    };
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    for (const Case& c : cases) {
        const ClosedWhileAsked seen = CloseTheProgressWindowWhenAsked(c.run);
        EXPECT_GE(seen.questions, 1) << c.name;
        EXPECT_FALSE(seen.guardFired) << c.name;
        EXPECT_TRUE(c.untouched()) << c.name;
    }
    intuition::EnableScriptedAnswers(scripted);
}

// An open window comes on screen when first needed: at the first poll 200
// ms on, or before a question (any window or requester) opens over it. What
// was set before then is what it shows, and the GUI's events are handled
// meanwhile.
TEST_F(ProgressWindowTest, TheWindowComesOnScreenWhenFirstNeeded) {
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowLevel(1, 40);
    bool handled = false, offScreenWhenHandled = false;
    QTimer::singleShot(0, [&] {
        handled = true;
        offScreenWhenHandled = ProgressWindow == nullptr;
    });
    const auto guard = opened + std::chrono::seconds(10);
    while (!handled && std::chrono::steady_clock::now() < guard) ProgressWindowText(1, "1 item");
    const bool early = std::chrono::steady_clock::now() - opened < std::chrono::milliseconds(150);
    ASSERT_TRUE(handled);
    if (early) {
        EXPECT_TRUE(offScreenWhenHandled);  // a slower machine may already be past the pause
    }
    while (!ProgressWindow && std::chrono::steady_clock::now() < guard) ProgressWindowText(1, "1 item");
    ASSERT_NE(ProgressWindow, nullptr);
    EXPECT_EQ(Gauge1(), 40);
    ProgressWindowClose();

    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    bool onScreenWhenAsked = false;
    const auto previous = intuition::SetUnansweredRequestHandler(
        [&](const intuition::ScriptedRequest&) { onScreenWhenAsked = ProgressWindow != nullptr; });
    ProgramRequest("Could not read.", "_Continue");
    intuition::SetUnansweredRequestHandler(previous);
    EXPECT_TRUE(onScreenWhenAsked);
    ProgressWindowClose();
    EXPECT_FALSE(ProgressWindowOpen());
}

TEST_F(ProgressWindowTest, ClosingTwiceAndSettingAfterTheCloseDoNothing) {
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowClose();
    ProgressWindowClose();
    EXPECT_EQ(ProgressWindow, nullptr);
    ProgDone = 0;
    ProgressWindowText(1, "after");
    ProgressWindowLevel(1, 10);
    ProgressWindowLabel(2, "after");
    EXPECT_EQ(ProgDone, 0);
}

// A finished paste or delete answers at once: its full gauge stays on show
// for the pause while the program goes on, and the window closes when the
// pause's request comes back (or at once when another progress window opens).
TEST_F(ProgressWindowTest, AFinishedPasteOrDeleteLeavesTheFullGaugeOnShowWithoutWaiting) {
    ProgressCloseDelayMs = 200;
    const auto closedInTime = [] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ProgressWindow && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            ServeProgressClose();
        }
        return ProgressWindow == nullptr && !ProgressClosePending();
    };
    Write(Fix("letter"), Pattern(70000));
    ShowFix();
    SelectRows({"letter"});
    CCP_Copy(TRUE, FALSE);
    ASSERT_TRUE(Scan("Home:w"));
    std::strcpy(CurrentPath, "Home:w");
    const auto started = std::chrono::steady_clock::now();
    CCP_Paste();
    EXPECT_EQ(Read(HomeHost("w/letter")), Pattern(70000));
    // It answered before its window came on screen, which the next pass does
    // (a slower machine may have polled it on screen already).
    ASSERT_TRUE(ProgressWindowOpen());
    if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(15)) {
        EXPECT_EQ(ProgressWindow, nullptr);
    }
    EXPECT_TRUE(ProgressClosePending());
    ServeProgressClose();
    ASSERT_NE(ProgressWindow, nullptr);
    EXPECT_EQ(Gauge1(), 100);
    EXPECT_TRUE(closedInTime());

    ShowFix();
    SelectRows({"letter"});
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{5});  // the delete's confirmation
    DeleteFiles(TRUE);
    EXPECT_FALSE(Exists(Fix("letter")));
    ASSERT_TRUE(ProgressClosePending());
    // The next operation's window takes its place: the old one goes at once
    // and its pause no longer closes anything.
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    EXPECT_FALSE(ProgressClosePending());
    ServeProgressClose();
    EXPECT_TRUE(ProgressWindowOpen());
    // Before the windows are rebuilt, and at the end, one still on show goes at once.
    ProgressWindowCloseWhenSeen();
    EXPECT_TRUE(ProgressClosePending());
    CloseFinishedProgressWindow();
    EXPECT_FALSE(ProgressWindowOpen());
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_FALSE(ProgressClosePending());

    // Without a pause the window closes before the operation returns.
    ProgressCloseDelayMs = 0;
    ShowFix();
    Write(Fix("note"), "n");
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"note"});
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{5});
    DeleteFiles(TRUE);
    EXPECT_FALSE(Exists(Fix("note")));
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_FALSE(ProgressClosePending());
}

// A finished operation's note that waits for a count comes at the next pass
// of the main loop, or earlier when another operation's window opens or a
// note of its own is posted; with no finished window on show, at once.
TEST_F(ProgressWindowTest, AWaitingNoteComesBeforeAnythingElseStarts) {
    ProgressCloseDelayMs = 200;
    int posted = 0;
    const auto finishedOperation = [] {
        ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
        ProgressWindowCloseWhenSeen();
        ASSERT_TRUE(ProgressClosePending());
    };
    const std::vector<std::pair<const char*, std::function<void()>>> comings = {
        {"the next pass", [] { ServeProgressClose(); }},
        {"another window", [] { ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1); }},
        {"the window's close before a rebuild", [] { CloseFinishedProgressWindow(); }},
        {"another note", [] { PostWaitingNote(); }},
    };
    for (const auto& [what, coming] : comings) {
        SCOPED_TRACE(what);
        finishedOperation();
        const int before = posted;
        PostNoteWhenServed([&] { ++posted; });
        EXPECT_EQ(posted, before);
        coming();
        EXPECT_EQ(posted, before + 1);
        coming();
        EXPECT_EQ(posted, before + 1) << "once only";
        ProgressWindowClose();
    }
    PostNoteWhenServed([&] { ++posted; });
    EXPECT_EQ(posted, int(comings.size()) + 1);
    ProgressCloseDelayMs = 0;
}

// A walk over the selection ends alike, and a question asked after it
// waits out the pause: it would otherwise stand beside the finished gauge,
// since a requester's own loop does not serve the close.
// A walk that tells of an item stands over that item's name and gauge, not
// over what was on show before its texts got their turn.
// Opens a walk whose second item's name and a gauge level wait their turn,
// asks, and checks the question stood over them.
void ExpectQuestionOverWaitingItem(const std::function<void()>& ask) {
    ASSERT_TRUE(OpenWalk("", "", 2));
    ProgressWindowText(2, "a.zip");
    ProgressWindowShowNow();
    ProgressWindowText(2, "b.zip");  // in the pace's pause: waiting
    ProgressWindowLevel(1, 50);
    std::string shownName;
    LONG shownLevel = -1;
    const auto previous = intuition::SetUnansweredRequestHandler([&](const intuition::ScriptedRequest&) {
        const infodata::Line* line = infodata::FirstLine(infodata::DataOf(InfoDataClass, ProgressObjects[3]));
        shownName = line && line->value ? line->value : "";
        shownLevel = Gauge1();
    });
    ask();
    intuition::SetUnansweredRequestHandler(previous);
    EXPECT_EQ(shownName, "b.zip");
    EXPECT_EQ(shownLevel, 50);
    CloseWalk();
}

TEST_F(ProgressWindowTest, AQuestionStandsOverTheItemItIsAbout) {
    const std::vector<std::pair<const char*, std::function<void()>>> questions = {
        {"walk", [] { TellUser(2, "Failed to convert archive."); }},
        {"paste copy failure",
         [] { paste::CopyFailureRequest("b.zip", dos::ERROR_DISK_FULL, MSG_FO_READ_WRITE, MSG_FO_CONTINUE_ABORT); }},
        {"paste dos error", [] { paste::DosErrorRequest(dos::ERROR_DISK_FULL, MSG_FO_CONTINUE_ABORT); }},
    };
    for (const auto& [what, ask] : questions) {
        SCOPED_TRACE(what);
        ExpectQuestionOverWaitingItem(ask);
    }
}

TEST_F(ProgressWindowTest, AQuestionAfterAFinishedWalkComesAfterItsFullGaugeHasGone) {
    ProgressCloseDelayMs = 200;
    ASSERT_TRUE(OpenWalk("", "", 1));
    CountProgress();
    const auto closed = std::chrono::steady_clock::now();
    CloseWalk();
    ASSERT_TRUE(ProgressWindowOpen());
    EXPECT_TRUE(ProgressClosePending());
    EXPECT_EQ(Gauge1(), 100);
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1});
    TellUser(1, "done");
    EXPECT_GE(std::chrono::steady_clock::now() - closed, std::chrono::milliseconds(200));
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_FALSE(ProgressClosePending());
    ProgressCloseDelayMs = 0;
}

}  // namespace
