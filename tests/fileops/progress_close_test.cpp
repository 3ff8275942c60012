// The close of a finished operation's progress window: notes that wait for
// it come each once and in order, only a finished window is closed early,
// and the main loop is woken to put a window still off screen on show.
// The pause is long enough never to run out here: every close comes from
// a call the test makes.
#include <functional>
#include <vector>

#include "fileops_fixture.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "platform/exec/exec.h"

namespace {

class ProgressClose : public FileopsTree {
  protected:
    void SetUp() override {
        FileopsTree::SetUp();
        ProgressCloseDelayMs = 600000;
    }
    void TearDown() override {
        CloseFinishedProgressWindow();
        ProgressCloseDelayMs = 0;
        FileopsTree::TearDown();
    }
    // An operation that has just finished: its window waits for its pause.
    static void Finished() {
        ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
        ProgressWindowCloseWhenSeen();
        ASSERT_TRUE(ProgressClosePending());
    }
};

TEST_F(ProgressClose, NotesPostedWhileOneWaitsComeEachOnceInOrder) {
    Finished();
    std::vector<int> posted;
    PostNoteWhenServed([&] { posted.push_back(1); });
    PostNoteWhenServed([&] { posted.push_back(2); });
    EXPECT_EQ(posted, std::vector<int>{1}) << "the earlier note comes before the later one waits";
    ServeProgressClose();
    EXPECT_EQ(posted, (std::vector<int>{1, 2}));
    ServeProgressClose();
    EXPECT_EQ(posted.size(), 2u);
}

// The early closes are for a finished window only: a running operation's
// window stays whatever calls them (a rebuild, a question).
TEST_F(ProgressClose, ARunningOperationsWindowIsNotClosedEarly) {
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    ProgressWindowOnScreen();
    for (const auto& [what, close] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"before a rebuild", CloseFinishedProgressWindow},
             {"before a question", FinishProgressClose},
             {"at a pass of the main loop", ServeProgressClose}}) {
        close();
        EXPECT_TRUE(ProgressWindowOpen()) << what;
        EXPECT_NE(ProgressWindow, nullptr) << what;
    }
    EXPECT_FALSE(ProgressClosePending());
    ProgressWindowClose();
}

// No window, nothing to close later: no close waits, and a note comes at once.
TEST_F(ProgressClose, WithoutAWindowNothingWaits) {
    ProgressCloseDelayMs = 50;  // waited out at once, as without a timer
    ProgressWindowCloseWhenSeen();
    EXPECT_FALSE(ProgressClosePending());
    int posted = 0;
    PostNoteWhenServed([&] { ++posted; });
    EXPECT_EQ(posted, 1);
}

// A window that finished before it came on screen: the main loop is woken
// at once, and its next pass shows the full gauge.
TEST_F(ProgressClose, AWindowOffScreenWakesTheMainLoop) {
    if (const ULONG left = ProgressCloseSignal()) exec::SetSignal(0, left);  // from an earlier close
    Finished();
    ASSERT_EQ(ProgressWindow, nullptr) << "nothing has put it on screen yet";
    const ULONG signal = ProgressCloseSignal();
    ASSERT_NE(signal, 0u);
    EXPECT_NE(exec::SetSignal(0, signal) & signal, 0u);
    ServeProgressClose();
    EXPECT_NE(ProgressWindow, nullptr);
    EXPECT_TRUE(ProgressClosePending());
}

}  // namespace
