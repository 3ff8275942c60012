// Copies in own-screen mode on one X server without a window manager: the
// first copy's window stands above its full-screen screen, a second copy
// shows its window on that screen instead of covering it with one of its
// own. The screen stays while any copy is on it, whichever quits first, and
// goes with the last; a copy whose screen's process died, or that finds no
// screen to lock, carries on on a screen of its own.
#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

constexpr int kMainWindowWidth = 300;  // wider than any icon's window

class OwnScreen : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (!desktop_.Connected()) GTEST_SKIP() << "needs an X server (run under own-x-server)";
        WritePreferences("<key>OpenOnOwnScreen</key><bool>true</bool>");
    }

    pid_t Start() {
        StartCopy();
        return copies_.back()->Pid();
    }
    bool FullScreen(xcb_window_t window) {
        const Box box = desktop_.BoxOf(window), root = desktop_.RootBox();
        return box.x == 0 && box.y == 0 && box.width == root.width && box.height == root.height;
    }
    // The process's full-screen window, waited for (at most 60 s); 0 when none.
    xcb_window_t WaitForScreenOf(pid_t pid, int seconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            for (auto [window, owner] : desktop_.Stacking())
                if (owner == pid && FullScreen(window)) return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return 0;
    }
    // The process's main window: shown, wide, not full-screen (at most 60 s).
    xcb_window_t WaitForMainWindowOf(pid_t pid) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            for (auto [window, owner] : desktop_.Stacking())
                if (owner == pid && !FullScreen(window) && desktop_.BoxOf(window).width >= kMainWindowWidth)
                    return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return 0;
    }
    // Whether `upper` covers `lower` where they meet, waited for (at most
    // 60 s): a screen brought to the front is raised before its windows.
    bool Above(xcb_window_t upper, xcb_window_t lower) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!AboveNow(upper, lower) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return AboveNow(upper, lower);
    }
    bool AboveNow(xcb_window_t upper, xcb_window_t lower) {
        int at = 0, upperAt = -1, lowerAt = -1;
        for (auto [window, owner] : desktop_.Stacking()) {
            if (window == upper) upperAt = at;
            if (window == lower) lowerAt = at;
            ++at;
        }
        return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
    }
    bool Shown(xcb_window_t window) {
        for (auto [shown, owner] : desktop_.Stacking())
            if (shown == window) return true;
        return false;
    }
    // The process's main window once it is transient for `screen` (at most 60 s); 0 when not.
    xcb_window_t WaitForMainWindowOn(pid_t pid, xcb_window_t screen) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        xcb_window_t window = 0;
        while (!(window = WaitForMainWindowOf(pid)) || desktop_.TransientFor(window) != screen) {
            if (std::chrono::steady_clock::now() > deadline) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return window;
    }
    bool Inside(xcb_window_t window, xcb_window_t screen) {
        const Box w = desktop_.BoxOf(window), s = desktop_.BoxOf(screen);
        return w.x >= s.x && w.y >= s.y && w.x + w.width <= s.x + s.width && w.y + w.height <= s.y + s.height;
    }

    XDesktop desktop_;
};

TEST_F(OwnScreen, ASecondCopyShowsItsWindowOnTheFirstCopysScreen) {
    const pid_t first = Start();
    const xcb_window_t screen = WaitForScreenOf(first);
    ASSERT_NE(screen, 0u) << "the first copy opens its screen";
    const xcb_window_t firstWindow = WaitForMainWindowOf(first);
    ASSERT_NE(firstWindow, 0u);
    EXPECT_TRUE(Above(firstWindow, screen)) << "the window is not hidden under its own screen";
    EXPECT_EQ(desktop_.TransientFor(firstWindow), screen);

    const pid_t second = Start();
    const xcb_window_t secondWindow = WaitForMainWindowOf(second);
    ASSERT_NE(secondWindow, 0u);
    EXPECT_EQ(WaitForScreenOf(second, 0), 0u) << "the second copy opened a screen of its own";
    EXPECT_EQ(desktop_.TransientFor(secondWindow), screen);
    EXPECT_TRUE(Above(secondWindow, screen));
    EXPECT_TRUE(Above(firstWindow, screen)) << "the first copy's window went under its screen";
    EXPECT_TRUE(Inside(secondWindow, screen));


    // The copy that opened the screen quits: its window goes, the screen
    // stays for the other copy, which carries on there.
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_TRUE(desktop_.WaitUntilHidden(firstWindow));
    EXPECT_EQ(Ask1("GETCURRENTPATH", "ORVANE.2").rfind("0 <", 0), 0u);
    EXPECT_TRUE(Shown(screen));
    EXPECT_EQ(desktop_.TransientFor(secondWindow), screen);
    EXPECT_EQ(WaitForScreenOf(second, 0), 0u) << "the second copy moved to a screen of its own";
    EXPECT_EQ(copies_[0]->TryWait(), -2) << "the screen went with the process that opened it";

    // A copy started now joins the same screen (it takes the free number 1).
    StartCopyAs("ORVANE.1");
    const pid_t third = copies_.back()->Pid();
    EXPECT_NE(WaitForMainWindowOn(third, screen), 0u);
    EXPECT_EQ(WaitForScreenOf(third, 0), 0u);

    // The screen goes with the last copy on it, and so does its process.
    EXPECT_EQ(Ask1("QUIT", "ORVANE.2"), "0 <>");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_EQ(Ask1("GETCURRENTPATH", "ORVANE.1").rfind("0 <", 0), 0u);
    EXPECT_TRUE(Shown(screen));
    EXPECT_EQ(Ask1("QUIT", "ORVANE.1"), "0 <>");
    EXPECT_EQ(WaitForExit(3), 0) << Log();
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_TRUE(desktop_.WaitUntilHidden(screen));
    EXPECT_EQ(TimesLogged("visitor"), 0u) << Log();
}

TEST_F(OwnScreen, ACopyWhoseScreensProcessDiedMovesToAScreenOfItsOwn) {
    const pid_t first = Start();
    const xcb_window_t screen = WaitForScreenOf(first);
    ASSERT_NE(screen, 0u);
    const pid_t second = Start();
    ASSERT_NE(WaitForMainWindowOn(second, screen), 0u);

    copies_[0]->Kill(SIGKILL);
    const xcb_window_t newScreen = WaitForScreenOf(second);
    ASSERT_NE(newScreen, 0u) << Log();
    const xcb_window_t movedWindow = WaitForMainWindowOn(second, newScreen);
    ASSERT_NE(movedWindow, 0u);
    EXPECT_TRUE(Above(movedWindow, newScreen));
    EXPECT_EQ(Ask1("GETCURRENTPATH", "ORVANE.2").rfind("0 <", 0), 0u);
    EXPECT_EQ(Ask1("QUIT", "ORVANE.2"), "0 <>");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_TRUE(desktop_.WaitUntilHidden(newScreen));
}

// The copy that opened the screen moves to the desktop and runs on: the
// screen stays for the other copy, and closes when that copy has gone.
TEST_F(OwnScreen, AScreenLeftByItsOpenerClosesWhenTheOtherCopyQuits) {
    const pid_t first = Start();
    const xcb_window_t screen = WaitForScreenOf(first);
    ASSERT_NE(screen, 0u);
    const pid_t second = Start();
    const xcb_window_t secondWindow = WaitForMainWindowOn(second, screen);
    ASSERT_NE(secondWindow, 0u);

    WritePreferences("<key>OpenOnOwnScreen</key><bool>false</bool>");
    EXPECT_EQ(Ask1("LOADPREFS"), "0 <>");
    EXPECT_NE(WaitForMainWindowOn(first, 0), 0u) << "the opener's window is not on the desktop";
    EXPECT_TRUE(Shown(screen));
    EXPECT_EQ(desktop_.TransientFor(secondWindow), screen);
    EXPECT_EQ(Ask1("GETCURRENTPATH", "ORVANE.2").rfind("0 <", 0), 0u);

    EXPECT_EQ(Ask1("QUIT", "ORVANE.2"), "0 <>");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_TRUE(desktop_.WaitUntilHidden(screen)) << "the empty screen covers the desktop";
    EXPECT_EQ(Ask1("GETCURRENTPATH").rfind("0 <", 0), 0u);
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A copy that finds no screen of the program to lock (the other copy is on
// the desktop) opens one of its own instead of ending.
TEST_F(OwnScreen, ACopyWithNoScreenToLockOpensItsOwn) {
    WritePreferences("<key>OpenOnOwnScreen</key><bool>false</bool>");
    const pid_t first = Start();
    ASSERT_NE(WaitForMainWindowOf(first), 0u);
    WritePreferences("<key>OpenOnOwnScreen</key><bool>true</bool>");
    const pid_t second = Start();
    const xcb_window_t screen = WaitForScreenOf(second);
    ASSERT_NE(screen, 0u) << Log();
    EXPECT_NE(WaitForMainWindowOn(second, screen), 0u);
    EXPECT_EQ(WaitForScreenOf(first, 0), 0u);
    EXPECT_EQ(TimesLogged("Could not lock public screen"), 0u) << Log();
    EXPECT_EQ(Ask1("QUIT", "ORVANE.2"), "0 <>");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_TRUE(desktop_.WaitUntilHidden(screen));
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
