// The Preferences window as a user meets it on a real X server: opened from
// the Tools menu with the mouse and keys, one setting changed with the keys,
// then OK or Cancel; what the copy does afterwards and what its file holds
// are looked at, also in a second copy running meanwhile.
#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kQuitQuestion[] = "Are you sure you want to quit?";

class PrefsWindow : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
        prefs_ = tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml";
        fs::create_directories(home_ + "/Icons");
        for (const char* name : {"tool", "tool.info", "notes.txt"}) std::ofstream(home_ + "/Icons/" + name) << name;
    }

    xcb_window_t StartShown(const std::string& host) {
        StartCopyAs(host, {"Home:Icons"});
        const xcb_window_t window = desktop_.WaitForShownWindow(copies_.back()->Pid(), 60, 300);
        EXPECT_NE(window, 0u) << "the window is not shown";
        return window;
    }

    // Waits (at most 60 s) for the condition.
    template <typename F>
    bool WaitFor(F condition) {
        for (int i = 0; i < 1200; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The Tools menu is the third menu left of the first one (Project): it
    // is opened from Project with the cursor keys, and Preferences... is its
    // last item. Gives the Preferences window once it is shown.
    xcb_window_t OpenFromTheMenu(xcb_window_t main, pid_t pid) {
        const Box box = desktop_.BoxOf(main);
        const size_t shown = desktop_.ShownWindowsOf(pid).size();
        desktop_.Click(box.x + 25, box.y + 8);
        EXPECT_TRUE(desktop_.WaitForMoreWindows(pid, shown)) << "no menu opened";
        for (uint32_t key : {XDesktop::kLeft, XDesktop::kLeft, XDesktop::kLeft, XDesktop::kUp, XDesktop::kReturn})
            desktop_.Key(key);
        xcb_window_t prefs = 0;
        EXPECT_TRUE(WaitFor([&] {
            for (xcb_window_t w : desktop_.ShownWindowsOf(pid, 300))
                if (w != main && desktop_.BoxOf(w).height > 300) prefs = w;
            return prefs != 0;
        })) << "the Preferences window is not shown";
        // No window manager: the keys go to the window under the pointer.
        const Box at = desktop_.BoxOf(prefs);
        desktop_.MoveTo(at.x + at.width / 2, std::max(at.y, 0) + 200);
        // A loaded machine builds and draws the pages late; keys sent before
        // the window has the focus go to the main window.
        EXPECT_TRUE(desktop_.WaitUntilReadyForKeys(prefs)) << "the Preferences window does not take keys";
        return prefs;
    }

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
    // A key sent while a loaded machine is still building the window can be
    // lost before the window takes keys: a window still open after a while
    // gets the key once more.
    void Press(char mnemonic, xcb_window_t prefs) {
        const auto closed = [&] { return !desktop_.Shown(prefs); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            desktop_.KeyWith(XDesktop::kAltL, static_cast<uint32_t>(mnemonic));
            for (int i = 0; i < 300 && !closed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (closed()) return;
        }
        EXPECT_TRUE(WaitFor(closed)) << "the window stays open";
    }

    // "true", "false" or "" for a flag the file does not hold.
    std::string FlagInFile(const std::string& key) {
        const std::string text = File(prefs_);
        const size_t at = text.find("<key>" + key + "</key>");
        if (at == std::string::npos) return "";
        const size_t value = text.find('<', text.find("</key>", at) + 6);
        return text.compare(value, 6, "<true/") == 0 || text.compare(value, 10, "<bool>true") == 0 ? "true" : "false";
    }

    std::string EntriesOfIconsDrawer(const std::string& host) {
        return Ask(host, {"CHANGEPATH PATH=Home:Icons", "GETNUMENTRIES"}).back();
    }

    size_t QuestionsAsked() { return TimesLogged(kQuitQuestion); }

    XDesktop desktop_;
    std::string prefs_;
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
