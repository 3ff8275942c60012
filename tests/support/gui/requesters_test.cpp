// Requesters through the scripted answers, the busy-pointer nesting count,
// and DOS error reports.
#include <gtest/gtest.h>

#include <string>

#include "gui_env.h"
#include "platform/dos/errors.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/requesters.h"

using namespace intuition;

namespace {

// Checks the requesters and the busy pointer without a user. Answers are queued before each
// request, the helper under test takes one and returns it, and the recorded title, body and
// buttons are compared afterwards. The block count and the busy state are read from the window
// object itself, which lets the tests show that nested blocking and the pointer shown during a
// requester are kept apart.
class Requesters : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScriptedAnswers();
        EnableScriptedAnswers(true);
        Vek_AutoLockWindow = FALSE;
        windowObject_ = NewObject(WindowClass(), nullptr, WA_Title, "Test", WA_Width, 200, WA_Height, 100,
                                  utility::TAG_END);
        ASSERT_NE(windowObject_, nullptr);
    }
    void TearDown() override {
        // Needed because googletest runs TearDown even when an assertion in SetUp has failed.
        if (windowObject_) DisposeObject(windowObject_);
        ResetScriptedAnswers();
        Vek_AutoLockWindow = FALSE;
    }
    Window* Open() {
        auto* win = reinterpret_cast<Window*>(DoMethod(windowObject_, WM_OPEN));
        EXPECT_NE(win, nullptr);
        return win;
    }
    // The nesting count is kept in the window object's user data, so that attribute is not free
    // for other uses.
    IPTR Count() { return Attr(WINDOW_UserData); }
    IPTR Busy() { return Attr(WA_BusyPointer); }
    IPTR Attr(utility::Tag tag) {
        // Stays in place if the attribute is not answered, and then matches none of the expected
        // counts or states.
        IPTR v = 0xDEAD;
        GetAttr(tag, windowObject_, &v);
        return v;
    }
    std::string LastBody() {
        auto requests = RecordedRequests();
        return requests.empty() ? std::string("<none>") : requests.back().body;
    }

    Object* windowObject_ = nullptr;
};

TEST_F(Requesters, BlockWindowNestsItsCount) {
    // Mode 1 adds one, 0 takes one away but does not go below zero, -1 clears the count at once,
    // and other modes such as 7 and 2 change nothing. Example: three times 1 gives 3, then -1
    // gives 0 and the pointer goes off. The pointer is busy exactly while the count is above zero.
    struct Step {
        LONG mode;
        IPTR count;
        IPTR busy;
    } steps[] = {{1, 1, 1}, {1, 2, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 1},
                 {1, 3, 1}, {-1, 0, 0}, {7, 0, 0}, {1, 1, 1}, {2, 1, 1}, {0, 0, 0}};
    int i = 0;
    for (const Step& s : steps) {
        Vek_BlockWindow(windowObject_, s.mode);
        EXPECT_EQ(Count(), s.count) << "step " << i;
        EXPECT_EQ(Busy(), s.busy) << "step " << i;
        ++i;
    }
    Vek_BlockWindow(nullptr, 1);  // nothing to do
}

TEST_F(Requesters, ButtonsAnswerFromTheLeftAndTheRightmostAnswersZero) {
    // With three buttons the answers from left to right are 1, 2 and 0.
    for (LONG answer : {1, 2, 0}) {
        QueueScriptedNumber(answer);
        EXPECT_EQ(Vek_EasyRequest(windowObject_, nullptr, "Orvane", 4, 0, "Overwrite %s?", "_OK|_Skip|_Cancel",
                                  "file.txt"),
                  answer);
    }
    auto last = RecordedRequests().back();
    EXPECT_EQ(last.title, "Orvane");
    EXPECT_EQ(last.body, "Overwrite file.txt?");
    // The bars separate the buttons, and the underscores that mark the shortcut keys are not part
    // of the recorded labels.
    EXPECT_EQ(last.buttons, (std::vector<std::string>{"OK", "Skip", "Cancel"}));
    // A single button is also the rightmost one, so it answers 0.
    QueueScriptedNumber(0);
    EXPECT_EQ(Vek_EasyRequest(windowObject_, nullptr, "Orvane", 1, 0, "%s", "_OK", "Done."), 0);
}

TEST_F(Requesters, OutsideTextIsShownAsItStands) {
    QueueScriptedNumber(0);
    // The percent signs are in the argument and not in the format. They must come out unchanged,
    // which holds only if the finished text is not formatted a second time.
    Vek_EasyRequest(windowObject_, nullptr, "Orvane", 3, 0, "Cannot open \"%s\".", "_OK", "100%s %n.txt");
    EXPECT_EQ(LastBody(), "Cannot open \"100%s %n.txt\".");
}

TEST_F(Requesters, ALongBodyIsCutTo2047Bytes) {
    std::string text(3000, 'x');
    QueueScriptedNumber(0);
    Vek_EasyRequest(windowObject_, nullptr, "Orvane", 1, 0, "%s", "_OK", text.c_str());
    EXPECT_EQ(LastBody().size(), 2047u);
    // A character is never split at the cut.
    std::string wide = std::string(2046, 'x') + "\xC3\xA4";
    QueueScriptedNumber(0);
    Vek_EasyRequest(windowObject_, nullptr, "Orvane", 1, 0, "%s", "_OK", wide.c_str());
    // The last character takes two bytes, which makes 2048. A cut at 2047 would leave its first
    // byte alone, so the whole character is dropped and 2046 bytes remain.
    EXPECT_EQ(LastBody(), std::string(2046, 'x'));
}

TEST_F(Requesters, TheParentShowsTheBusyPointerOnlyWhenAskedAndItGoesOffAfter) {
    Window* win = Open();
    // Blocked twice, so the count is 2 while the pointer is simply on.
    Vek_BlockWindow(windowObject_, 1);
    Vek_BlockWindow(windowObject_, 1);
    QueueScriptedNumber(0);
    Vek_EasyRequest(windowObject_, win, "Orvane", 1, 0, "%s", "_OK", "a");
    EXPECT_EQ(Busy(), 1u) << "without AutoLockWindow the pointer is not touched";

    Vek_AutoLockWindow = TRUE;
    QueueScriptedNumber(0);
    Vek_EasyRequest(windowObject_, nullptr, "Orvane", 1, 0, "%s", "_OK", "b");
    EXPECT_EQ(Busy(), 1u) << "without a window the pointer is not touched";
    QueueScriptedNumber(0);
    Vek_EasyRequest(windowObject_, win, "Orvane", 1, 0, "%s", "_OK", "c");
    // The requester switches the pointer off when it ends, even though the window is still blocked
    // twice.
    EXPECT_EQ(Busy(), 0u);
    EXPECT_EQ(Count(), 2u) << "the requester leaves the count alone";
    // Taking one block away leaves 1, and the pointer is set again from that count.
    Vek_BlockWindow(windowObject_, 0);
    EXPECT_EQ(Busy(), 1u);
    EXPECT_EQ(Count(), 1u);
    Vek_BlockWindow(windowObject_, -1);
    DoMethod(windowObject_, WM_CLOSE);
}

TEST_F(Requesters, IOErrorPutsTheDosErrorTextUnderTheMessage) {
    char fault[256] = "";
    // The expected text is fetched from DOS, so the test does not depend on its wording. The check
    // below makes sure there is a text to compare.
    dos::Fault(dos::ERROR_OBJECT_NOT_FOUND, nullptr, fault, 255);
    ASSERT_NE(fault[0], '\0');
    QueueScriptedNumber(1);
    EXPECT_EQ(Vek_IOError(windowObject_, nullptr, "Orvane", 3, 0, dos::ERROR_OBJECT_NOT_FOUND,
                          "Could not read \"%s\".", "_Continue|_Abort", "50%d.txt"),
              1);
    EXPECT_EQ(LastBody(), std::string("Could not read \"50%d.txt\".\n\n") + fault);

    std::string longName(1500, 'n');
    QueueScriptedNumber(0);
    Vek_IOError(windowObject_, nullptr, "Orvane", 3, 0, dos::ERROR_OBJECT_NOT_FOUND, "%s", "_OK", longName.c_str());
    // The message is cut to 1023 bytes, and with a name this long no error text follows it.
    EXPECT_EQ(LastBody(), std::string(1023, 'n'));

    QueueScriptedNumber(0);
    Vek_IOError(windowObject_, nullptr, "Orvane", 2, 0, 0, "DOS error message:", "_OK");
    // A search from the end limited to position 0 tests for a beginning. The message and the blank
    // line must be there even for error code 0; what follows is left open.
    EXPECT_EQ(LastBody().rfind("DOS error message:\n\n", 0), 0u);
}

}  // namespace
