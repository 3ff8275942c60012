// requester.class in scripted mode: each request is recorded and answered
// from the queue; button numbering.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "gui_env.h"
#include "tests/common/scripted_guard.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

// Sends requests through Ask and compares the number that comes back with a queued script or with
// the button a timer clicks. The scripted switch, the answer queue and the record outlive a single
// test, so this fixture resets them before and after. Scripted tests queue their answers first and
// read RecordedRequests afterwards. The Requester tests turn scripts off, and RM_OPENREQ then
// blocks until a button is chosen, so their timer has to be started before the call.
class Scripted : public testing::Test {
protected:
    void SetUp() override {
        ResetScriptedAnswers();
        EnableScriptedAnswers(true);
    }
    void TearDown() override {
        EnableScriptedAnswers(false);
        ResetScriptedAnswers();
    }
};

// Makes a requester, opens it over the given parent or none, disposes of it and returns the number
// of the chosen button. In scripted mode it returns at once; otherwise it waits in the requester's
// own loop.
LONG Ask(const char* buttons, IPTR image = REQIMAGE_QUESTION, Window* parent = nullptr) {
    Object* r = NewObject(RequesterClass(), nullptr, REQ_TitleText, "Orvane", REQ_Type, REQTYPE_INFO, REQ_Image, image,
                          Tag(REQ_Dummy + 0x0B), 0, REQ_BodyText, "Delete 3 files?", Tag(REQ_Dummy + 0x0A), 50,
                          REQ_GadgetText, buttons, Tag(REQ_Dummy + 0x0F), TRUE, TAG_END);
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // number.
    EXPECT_NE(r, nullptr);
    LONG answer = static_cast<LONG>(DoMethod(r, RM_OPENREQ, nullptr, parent, nullptr));
    DisposeObject(r);
    return answer;
}

TEST(RequesterAnswer, ButtonsFromTheLeftAndZeroForTheLast) {
    struct Case {
        int index, count;
        // Buttons count from 1 at the left and the last one is 0: three buttons give 1, 2, 0. A
        // single button is also the last, so it gives 0.
        LONG want;
    } cases[] = {{0, 1, 0}, {0, 2, 1}, {1, 2, 0}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}};
    for (const Case& c : cases) EXPECT_EQ(RequesterAnswer(c.index, c.count), c.want) << c.index << "/" << c.count;
}

TEST_F(Scripted, RecordsAndAnswersEachRequest) {
    // Answers are used in the order they were queued: 2 goes to the first request, where it means
    // Skip, and 0 to the second.
    QueueScriptedNumber(2);
    QueueScriptedNumber(0);
    EXPECT_EQ(Ask("_OK|_Skip|_Cancel"), 2);
    EXPECT_EQ(Ask("_Continue"), 0);
    auto rec = RecordedRequests();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].kind, "requester");
    EXPECT_EQ(rec[0].title, "Orvane");
    EXPECT_EQ(rec[0].body, "Delete 3 files?");
    // The record holds the plain names, without the bars between them and the underscores that
    // mark the shortcut keys.
    EXPECT_EQ(rec[0].buttons, (std::vector<std::string>{"OK", "Skip", "Cancel"}));
    EXPECT_TRUE(rec[0].answered);
}

TEST_F(Scripted, NoAnswerQueuedFailsAtOnceWithTheRightmost) {
    // Has to exist before the request is made, as it counts the requests that find the queue
    // empty.
    testing_support::ExpectUnansweredRequests unanswered;
    EXPECT_EQ(Ask("_Delete|_Cancel"), 0);
    EXPECT_EQ(unanswered.count(), 1);
    auto rec = RecordedRequests();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FALSE(rec[0].answered);
}

TEST_F(Scripted, CancelAnswerIsTheRightmost) {
    ScriptedAnswer a;
    // No number is set: cancel alone leads to the rightmost button, here No, and so to 0.
    a.cancel = true;
    QueueScriptedAnswer(a);
    EXPECT_EQ(Ask("_Yes|_No"), 0);
}

// Without a script the requester runs its own loop until a button is chosen.
TEST(Requester, ModalLoopAnswersTheClickedButton) {
    EnableScriptedAnswers(false);
    QStringList seen;
    // The timer fires inside the requester's loop, since Ask does not return to the test before a
    // button is chosen. That also keeps the captured list alive while it is used.
    QTimer::singleShot(20, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible()) continue;
            // All the names are gathered before anything is clicked, because the click ends the
            // dialog. The underscore of the gadget text has become Qt's ampersand by now.
            for (auto* b : d->findChildren<QPushButton*>()) seen << b->text();
            for (auto* b : d->findChildren<QPushButton*>()) {
                if (b->text() == "&Skip") b->click();
            }
        }
    });
    EXPECT_EQ(Ask("_OK|_Skip|_Cancel"), 2);
    EXPECT_EQ(seen, (QStringList{"&OK", "&Skip", "&Cancel"}));
}

// Programs put their window to sleep while a requester is open over it; the
// requester itself still takes the clicks.
TEST(Requester, AnswerableOverABusyWindow) {
    EnableScriptedAnswers(false);
    OpenWindow w(NewObject(LayoutClass(), nullptr, LAYOUT_AddChild,
                           NewObject(ButtonClass(), nullptr, GA_ID, 1, GA_Text, "X", TAG_END), TAG_END));
    // Puts the parent to sleep first, so that the requester opens over a window already refusing
    // input.
    SetAttrs(w.object(), WA_BusyPointer, TRUE, TAG_END);
    QTimer::singleShot(20, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(top);
            if (!d || !d->isVisible()) continue;
            for (auto* b : d->findChildren<QPushButton*>()) {
                // Sends mouse press and release events instead of calling click(), which would
                // bypass the event handling that a sleeping window could block.
                if (b->text() == "&Continue") QTest::mouseClick(b, Qt::LeftButton);
            }
        }
    });
    EXPECT_EQ(Ask("_Continue|_Abort", REQIMAGE_WARNING, w.win()), 1);
    SetAttrs(w.object(), WA_BusyPointer, FALSE, TAG_END);
}

// A report of fourteen settings on one line (as the preferences load
// names them) is wrapped: the requester stays within the screen's width
// and shows the whole text.
TEST(Requester, ALongLineWrapsWithinTheScreen) {
    EnableScriptedAnswers(false);
    std::string body = "Error loading prefs file.\n\nThese settings could not be read and now hold their defaults:\n";
    // The names hold no spaces, so the line can break just after the commas. It comes to 436
    // characters: 14 names of 28, 18 digits and 13 separators of two.
    for (int i = 0; i < 14; ++i) body += (i ? ", " : "") + std::string("ThumbnailPreviewWidthSetting") + std::to_string(i);
    // Both stay 0 if the timer finds no dialog, and the check on screenWidth below then fails
    // instead of comparing nothing.
    int width = 0, screenWidth = 0;
    QString shown;
    QTimer::singleShot(20, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(w);
            if (!d || !d->isVisible()) continue;
            // The size is taken with the window frame and before the click, while the dialog is
            // still on the screen.
            width = d->frameGeometry().width();
            screenWidth = d->screen()->availableGeometry().width();
            for (auto* label : d->findChildren<QLabel*>())
                if (!label->text().isEmpty()) shown = label->text();
            for (auto* b : d->findChildren<QPushButton*>()) b->click();
        }
    });
    Object* r = NewObject(RequesterClass(), nullptr, REQ_TitleText, "Orvane", REQ_Type, REQTYPE_INFO, REQ_BodyText,
                          body.c_str(), REQ_GadgetText, "_Continue", TAG_END);
    ASSERT_NE(r, nullptr);
    DoMethod(r, RM_OPENREQ, nullptr, nullptr, nullptr);
    DisposeObject(r);
    ASSERT_GT(screenWidth, 0);
    EXPECT_LE(width, screenWidth);
    // Wrapping has to be left to the label: line breaks put into the text, or a shortened text,
    // would fail here.
    EXPECT_EQ(shown.toStdString(), body);
}

}  // namespace
