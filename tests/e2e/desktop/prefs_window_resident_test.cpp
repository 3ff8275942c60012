// Resident mode and its hot key changed in the Preferences window of a copy
// on a real X server: the new hot key is taken at once and the old one is
// let go; resident mode switched on beside another copy closes that copy
// and restarts this one resident, with the settings saved before.
#include <signal.h>

#include <fstream>

#include "e2e/desktop/prefs_window_session.h"

namespace e2e {
namespace {

constexpr uint32_t kE = 'e', kF = 'f';
constexpr char kComputer[] = "0 <Computer>", kIcons[] = "0 <Home:Icons>";
// Where the Operation page's controls lie in the Preferences window.
constexpr int kCommodityBoxX = 157, kCommodityBoxY = 67, kRecordX = 430, kRecordY = 90;

class PrefsWindowResident : public PrefsWindowSession {
  protected:
    void TearDown() override {
        if (restarted_ > 0) ::kill(restarted_, SIGKILL);
        PrefsWindowSession::TearDown();
    }

    xcb_window_t StartResidentShown(const std::string& host) {
        StartCopyAs(host, {"DO_OPEN_WINDOW"});
        const xcb_window_t window = desktop_.WaitForShownWindow(copies_.back()->Pid(), 60, 300);
        EXPECT_NE(window, 0u) << "the window is not shown";
        return window;
    }

    std::string AskUntil(const std::string& command, const std::string& wanted, int seconds = 60,
                         const std::string& host = "ORVANE.1") {
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (answer != wanted && std::chrono::steady_clock::now() < deadline) {
            answer = Ask1(command, host);
            if (answer != wanted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return answer;
    }

    // The copy's tab shows Home:Icons, then the hot key is pressed until a
    // new tab opens (a copy grabs its key a moment after it answers).
    bool HotKeyOpensATab(uint32_t key, const std::string& host = "ORVANE.1") {
        Ask1("CHANGEPATH PATH=Home:Icons", host);
        if (AskUntil("GETCURRENTPATH", kIcons, 60, host) != kIcons) return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            desktop_.Key(key, true);
            if (AskUntil("GETCURRENTPATH", kComputer, 1, host) == kComputer) return true;
        }
        return false;
    }

    // Keys not grabbed go to the bare screen beside the window.
    void KeysToNoWindow(xcb_window_t main) {
        desktop_.FocusFollowsPointer();
        const Box box = desktop_.BoxOf(main);
        constexpr int kX = 1275, kY = 795;
        ASSERT_TRUE(kX >= box.x + box.width || kY >= box.y + box.height) << "the window covers the screen";
        desktop_.MoveTo(kX, kY);
    }

    // Whether a process that is not this test's child has ended.
    static bool Ended(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string pidText, name, state;
        return !(stat >> pidText >> name >> state) || state == "Z" || state == "X";
    }

    // A copy of this test's home that the test did not start, 0 when none runs.
    pid_t StartedByACopy() {
        const std::string mark = "ORVANE_HOME=" + home_;
        const std::filesystem::path program = std::filesystem::canonical(PROGRAM_PATH);
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") != std::string::npos) continue;
            const pid_t pid = std::stoi(name);
            bool ours = false;
            for (const auto& copy : copies_) ours = ours || copy->Pid() == pid;
            if (ours || Ended(pid)) continue;
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path() / "exe", error) != program || error) continue;
            if (File("/proc/" + name + "/environ").find(mark + '\0') != std::string::npos) return pid;
        }
        return 0;
    }

    pid_t restarted_ = 0;
};

TEST_F(PrefsWindowResident, ANewHotKeyTakesOverFromTheOldOne) {
    WritePreferences("<key>UseCommodity</key><bool>true</bool>");
    QueueAnswers({"text:lcommand f", "8"});  // the key recorder: the new key, then OK
    const xcb_window_t main = StartResidentShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    ASSERT_TRUE(HotKeyOpensATab(kE)) << "the old hot key works before the change";

    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    ClickIn(prefs, kRecordX, kRecordY, pid);
    ClickOk(prefs);
    EXPECT_TRUE(WaitFor([&] { return ValueInFile("HotKey") == "lcommand f"; })) << File(prefs_);
    const xcb_window_t rebuilt = desktop_.WaitForShownWindow(pid, 60, 300);
    ASSERT_NE(rebuilt, 0u);
    KeysToNoWindow(rebuilt);

    Ask1("CHANGEPATH PATH=Home:Icons");
    ASSERT_EQ(AskUntil("GETCURRENTPATH", kIcons), kIcons);
    desktop_.Key(kF, true);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", kComputer), kComputer) << "the new hot key alone opens a tab";
    Ask1("CLOSETAB");
    ASSERT_EQ(AskUntil("GETCURRENTPATH", kIcons), kIcons);

    // The old key first, then the new one: both come the same way and in
    // order, so once the new key's tab is there an old key's would be too.
    desktop_.Key(kE, true);
    desktop_.Key(kF, true);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", kComputer), kComputer) << "the new hot key opens a tab";
    Ask1("CLOSETAB");
    EXPECT_EQ(AskUntil("GETCURRENTPATH", kIcons), kIcons) << "the old hot key opened no tab before it";
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(PrefsWindowResident, SwitchedOnBesideAnotherCopyItRestartsResident) {
    StartShown("ORVANE.1");
    // The second copy's window lies over the first one's: its menu is used.
    const xcb_window_t main = StartShown("ORVANE.2");
    const pid_t pid = copies_.back()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    ClickIn(prefs, kCommodityBoxX, kCommodityBoxY, pid);
    ClickOk(prefs);

    // The other copy is told to quit without saving and this one leaves,
    // with the settings saved before, so the new copy starts with them.
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_EQ(FlagInFile("UseCommodity"), "true") << File(prefs_);

    // The new copy takes the first free number and opens its window ...
    EXPECT_TRUE(WaitFor([&] { return (restarted_ = StartedByACopy()) > 0; })) << "no copy was started again";
    ASSERT_GT(restarted_, 0);
    ASSERT_NE(desktop_.WaitForShownWindow(restarted_, 60, 300), 0u);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", kComputer), kComputer);
    // ... resident: its hot key opens a tab.
    EXPECT_TRUE(HotKeyOpensATab(kE)) << "the restarted copy has no hot key";
    Ask1("QUIT");
    EXPECT_TRUE(WaitFor([&] { return Ended(restarted_); })) << "the restarted copy does not quit";
}

}  // namespace
}  // namespace e2e
