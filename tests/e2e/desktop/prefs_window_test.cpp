// The Preferences window as a user meets it on a real X server: opened from
// the Tools menu with the mouse and keys, one setting changed with the keys,
// then OK or Cancel; what the copy does afterwards and what its file holds
// are looked at, also in a second copy running meanwhile.
#include "e2e/desktop/prefs_window_session.h"

namespace e2e {
namespace {

class PrefsWindow : public PrefsWindowSession {
  protected:
    // The category list has the keys when the window opens: Down steps to
    // the Icons page (5), Tab reaches its first check box "Process .info
    // files automatically", Space switches it.
    void SwitchProcessInfoFiles(xcb_window_t prefs) {
        const std::vector<uint8_t> first = desktop_.WaitUntilDrawn(prefs);
        for (int i = 0; i < 5; ++i) desktop_.Key(XDesktop::kDown);
        EXPECT_TRUE(desktop_.WaitForChange(prefs, first)) << "Down shows no other page";
        desktop_.Key(XDesktop::kTab);
        SwitchFocusedBox(prefs);
    }
    // On the Operation page, "Warn before quitting" is the eighth stop.
    void SwitchWarnBeforeQuitting(xcb_window_t prefs) {
        for (int i = 0; i < 8; ++i) desktop_.Key(XDesktop::kTab);
        SwitchFocusedBox(prefs);
    }
    // Space on the focused check box: the box is seen to change.
    void SwitchFocusedBox(xcb_window_t prefs) {
        const std::vector<uint8_t> before = desktop_.WaitUntilDrawn(prefs);
        desktop_.Key(XDesktop::kSpace);
        EXPECT_TRUE(desktop_.WaitForChange(prefs, before)) << "Space switches nothing";
    }
    std::string EntriesOfIconsDrawer(const std::string& host) {
        return Ask(host, {"CHANGEPATH PATH=Home:Icons", "GETNUMENTRIES"}).back();
    }

    size_t QuestionsAsked() { return TimesLogged(kQuitQuestion); }
};

TEST_F(PrefsWindow, OkAppliesTheChangeAndSavesIt) {
    QueueAnswers({"0", "1"});  // the quit question: Cancel, then Quit
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    SwitchWarnBeforeQuitting(prefs);
    Press('o', prefs);
    // The copy rebuilds its window with the setting and saves it.
    EXPECT_EQ(Ask1("GETCURRENTPATH").rfind("0 <", 0), 0u);
    EXPECT_TRUE(WaitFor([&] { return FlagInFile("VerifyQuit") == "true"; })) << File(prefs_);
    const xcb_window_t rebuilt = desktop_.WaitForShownWindow(pid, 60, 300);
    ASSERT_NE(rebuilt, 0u);
    desktop_.RequestClose(rebuilt);
    EXPECT_TRUE(WaitFor([&] { return QuestionsAsked() == 1; })) << Log();
    EXPECT_EQ(WaitForExit(1, 1), -1) << "Cancel to the question keeps the copy";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(PrefsWindow, CancelChangesNothing) {
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const std::string merged = EntriesOfIconsDrawer("ORVANE.1");
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    SwitchProcessInfoFiles(prefs);
    Press('c', prefs);
    EXPECT_EQ(EntriesOfIconsDrawer("ORVANE.1"), merged);
    EXPECT_NE(FlagInFile("ProcessInfoFiles"), "false");
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(FlagInFile("ProcessInfoFiles"), "true") << "the quit saved the settings as they were";
}

TEST_F(PrefsWindow, AnotherCopyTakesTheChangeAndNeitherLosesIt) {
    StartShown("ORVANE.1");
    // The second copy's window lies over the first one's: its menu is used.
    const xcb_window_t main = StartShown("ORVANE.2");
    const std::string merged = EntriesOfIconsDrawer("ORVANE.1");
    const xcb_window_t prefs = OpenFromTheMenu(main, copies_.back()->Pid());
    SwitchProcessInfoFiles(prefs);
    Press('o', prefs);
    EXPECT_EQ(Ask1("GETCURRENTPATH", "ORVANE.2").rfind("0 <", 0), 0u);
    // The first copy reads the saved file without a restart.
    std::string separate;
    EXPECT_TRUE(WaitFor([&] { return (separate = EntriesOfIconsDrawer("ORVANE.1")) != merged; })) << merged;
    EXPECT_EQ(EntriesOfIconsDrawer("ORVANE.2"), separate);
    // Each quits saving its settings: the change stays whichever quits last.
    Ask1("QUIT", "ORVANE.2");
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    Ask1("QUIT", "ORVANE.1");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(FlagInFile("ProcessInfoFiles"), "false") << File(prefs_);
}

}  // namespace
}  // namespace e2e
