// The main window's own keys typed on a real X server: Escape quitting the
// copy, and Alt with the cursor keys walking the history.
#include <filesystem>

#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

class MainWindowKeys : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
    }

    // The copy started with its window ready for keys typed now.
    void StartReadyForKeys() {
        StartCopy();
        const xcb_window_t window = desktop_.WaitForShownWindow(copies_.front()->Pid());
        ASSERT_NE(window, 0u) << "the window is not shown";
        const Box box = desktop_.BoxOf(window);
        desktop_.MoveTo(box.x + box.width / 2, box.y + box.height / 2);  // no window manager: keys follow the pointer
        ASSERT_TRUE(desktop_.WaitUntilReadyForKeys(window)) << "the window does not take keys: "
                                                           << desktop_.FocusReport();
    }

    std::string AskUntil(const std::string& command, const std::string& wanted) {
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (answer != wanted && std::chrono::steady_clock::now() < deadline) {
            answer = Ask1(command);
            if (answer != wanted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return answer;
    }

    XDesktop desktop_;
};

TEST_F(MainWindowKeys, EscapeQuitsTheCopyWhenThePreferenceIsOn) {
    WritePreferences("<key>UseCommodity</key><bool>false</bool><key>EscapeToQuit</key><bool>true</bool>");
    std::filesystem::create_directories(home_ + "/Fix/Inner");
    StartReadyForKeys();
    ASSERT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Fix", "CHANGEPATH PATH=Home:Fix/Inner"}),
              (Lines{"0 <>", "0 <>"}));
    desktop_.Key(XDesktop::kEscape);
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(MainWindowKeys, AltWithTheCursorKeysStepsTheHistoryBackAndForward) {
    std::filesystem::create_directories(home_ + "/Fix/Inner");
    StartReadyForKeys();
    ASSERT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Fix", "CHANGEPATH PATH=Home:Fix/Inner"}),
              (Lines{"0 <>", "0 <>"}));
    desktop_.KeyWith(XDesktop::kAltL, XDesktop::kLeft);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "0 <Home:Fix>"), "0 <Home:Fix>") << "Alt+Left goes back";
    desktop_.KeyWith(XDesktop::kAltL, XDesktop::kRight);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "0 <Home:Fix/Inner>"), "0 <Home:Fix/Inner>") << "Alt+Right goes forward";
}

}  // namespace
}  // namespace e2e
