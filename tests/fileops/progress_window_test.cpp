// The progress window: Cancel, the close gadget and Esc are seen at the next setter, gauges are
// clamped, and closing is harmless however often it happens.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QKeyEvent>

#include "fileops_fixture.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "platform/gadgets/fuelgauge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"

namespace {

using ProgressWindowTest = FileopsTree;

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
        EXPECT_EQ(Gauge1(), c.shown) << c.percent;
    }
    ProgressWindowLevel(2, 50);  // a one-gauge window has no gauge 2
    EXPECT_EQ(Gauge1(), 42);
    EXPECT_EQ(ProgDone, 0);
}

TEST_F(ProgressWindowTest, CancelTheCloseGadgetAndEscAreSeenAtTheNextSetter) {
    enum class Way { Cancel, CloseGadget, Esc };
    for (Way way : {Way::Cancel, Way::CloseGadget, Way::Esc}) {
        ProgDone = 0;
        ASSERT_EQ(ProgressWindowReq("", "", "", "", TRUE, FALSE), 1);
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

}  // namespace
