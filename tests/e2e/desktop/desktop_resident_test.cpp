// Resident mode on a real X server: the copy waits without a window, its
// global hot key (Amiga-E) opens the window and then new tabs, Escape puts
// it away again, and the AppMenu item of its tray stand-in brings it back.
#include <fstream>

#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

constexpr uint32_t kE = 'e', kEscape = 0xff1b, kDown = 0xff54;

class DesktopResident : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
        const std::string drawer = tmp_ + "/system/Prefs/Env-Archive/Orvane";
        std::filesystem::create_directories(drawer);
        std::filesystem::create_directories(home_ + "/Fix");
        std::ofstream(drawer + "/Orvane.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                 "<pobjects version=\"1.0\"><dict>"
                                                 "<key>UseCommodity</key><bool>true</bool>"
                                                 "<key>EscapeToQuit</key><bool>true</bool>"
                                                 "</dict></pobjects>\n";
    }

    // A resident copy answers its host before it has a window.
    void StartResident() {
        copies_.push_back(std::make_unique<orv_test::RunningProgram>(PROGRAM_PATH, Lines{}));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string answer = PortOpen("ORVANE.1") ? Ask1("GETCURRENTPATH") : "";
            if (answer.rfind("10 ", 0) == 0 || answer.rfind("0 ", 0) == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << "ORVANE.1 did not answer: " << Log();
    }

    std::string AskUntil(const std::string& command, const std::string& wanted, int seconds = 60) {
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (answer != wanted && std::chrono::steady_clock::now() < deadline) {
            answer = Ask1(command);
            if (answer != wanted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return answer;
    }

    void PointInto(xcb_window_t window) {
        const Box box = desktop_.BoxOf(window);
        desktop_.MoveTo(box.x + box.width / 2, box.y + box.height / 2);
    }

    XDesktop desktop_;
};

TEST_F(DesktopResident, HotKeyEscapeAndTheAppMenuItemOpenAndPutAwayTheWindow) {
    StartResident();
    const pid_t pid = copies_.front()->Pid();
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "10 -") << "resident: no window yet";

    // The key is grabbed a moment after the host answers: pressed until it is.
    std::string opened;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (opened != "0 <Computer>" && std::chrono::steady_clock::now() < deadline) {
        desktop_.Key(kE, true);
        opened = AskUntil("GETCURRENTPATH", "0 <Computer>", 1);
    }
    ASSERT_EQ(opened, "0 <Computer>") << "the hot key opens the window";
    ASSERT_EQ(Ask1("CHANGEPATH PATH=Home:Fix"), "0 <>");
    desktop_.Key(kE, true);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "0 <Computer>"), "0 <Computer>") << "with the window open: a new tab";

    // The window, not the tray stand-in beside it.
    const xcb_window_t window = desktop_.WaitForShownWindow(pid, 60, 300);
    ASSERT_NE(window, 0u);
    PointInto(window);  // no window manager: keys go to the window under the pointer
    ASSERT_TRUE(desktop_.WaitUntilReadyForKeys(window)) << "the window does not take keys";
    desktop_.Key(kEscape);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "10 -"), "10 -") << "Escape puts the window away";
    EXPECT_EQ(WaitForExit(1, 1), -1) << "and the copy stays";

    // Without a tray, the stand-in holds the AppMenu item in its menu.
    const xcb_window_t standIn = desktop_.WaitForShownWindow(pid);
    ASSERT_NE(standIn, 0u);
    const Box box = desktop_.BoxOf(standIn);
    const size_t shown = desktop_.ShownWindowsOf(pid).size();
    desktop_.Click(box.x + box.width / 2, box.y + box.height / 2, 3);
    ASSERT_TRUE(desktop_.WaitForMoreWindows(pid, shown)) << "the stand-in's menu opened";
    desktop_.Key(kDown);
    desktop_.Key(XDesktop::kReturn);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "0 <Computer>"), "0 <Computer>") << "the AppMenu item reopens the window";

    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
