// Starting the program again: without resident mode a second copy opens a
// window of its own; in resident mode the second start shows the first
// copy's window and ends without a copy of its own.
#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

constexpr int kMainWindowWidth = 300;  // wider than any icon's window

class SecondStart : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
    }

    void Resident() { WritePreferences("<key>UseCommodity</key><bool>true</bool>"); }

    pid_t Start() {
        copies_.push_back(std::make_unique<orv_test::RunningProgram>(PROGRAM_PATH, Lines{}));
        return copies_.back()->Pid();
    }

    // The host answers, with or without a window.
    bool Answers(const std::string& host) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (PortOpen(host) && Ask1("VERSION", host).rfind("0 <", 0) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    XDesktop desktop_;
};

TEST_F(SecondStart, WithoutResidentModeOpensASecondCopy) {
    const pid_t first = Start();
    ASSERT_TRUE(Answers("ORVANE.1")) << Log();
    const pid_t second = Start();
    ASSERT_TRUE(Answers("ORVANE.2")) << Log();
    EXPECT_NE(desktop_.WaitForShownWindow(first), 0u);
    EXPECT_NE(desktop_.WaitForShownWindow(second), 0u);
    Ask1("QUITALL");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(WaitForExit(2), 0) << Log();
}

TEST_F(SecondStart, InResidentModeShowsTheFirstCopysWindowAndEnds) {
    Resident();
    const pid_t first = Start();
    ASSERT_TRUE(Answers("ORVANE.1")) << Log();
    ASSERT_EQ(desktop_.ShownWindowOf(first, kMainWindowWidth), 0u) << "a resident copy starts without its window";
    Start();
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_NE(desktop_.WaitForShownWindow(first, 60, kMainWindowWidth), 0u) << "the first copy's window is not shown";
    EXPECT_NE(Ask1("VERSION", "ORVANE.2").rfind("0 <", 0), 0u) << "a second copy answers";
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
