// The Preferences window's own menu on a real X server: Save as... onto a
// file that is there asks first; refused, the file stays as it was and the
// window stays open; allowed, the file is written with the settings (the
// plain controls' edits are not copied by Save as...) and the copy uses it.
// A window left with Escape writes nothing.
#include "e2e/desktop/prefs_window_session.h"

namespace e2e {
namespace {

class PrefsWindowFiles : public PrefsWindowSession {
  protected:
    // The window's menu (its only title, top left): Save as... is the
    // second item.
    void PickSaveAs(xcb_window_t prefs, pid_t pid) {
        const Box box = desktop_.BoxOf(prefs);
        const size_t shown = desktop_.ShownWindowsOf(pid).size();
        desktop_.Click(box.x + 45, box.y + 8);
        EXPECT_TRUE(desktop_.WaitForMoreWindows(pid, shown)) << "no menu opened";
        for (uint32_t key : {XDesktop::kDown, XDesktop::kDown, XDesktop::kReturn}) desktop_.Key(key);
    }
    // On the Operation page, "Warn before quitting" is the eighth stop.
    void SwitchWarnBeforeQuitting(xcb_window_t prefs) {
        for (int i = 0; i < 8; ++i) desktop_.Key(XDesktop::kTab);
        const std::vector<uint8_t> before = desktop_.WaitUntilDrawn(prefs);
        desktop_.Key(XDesktop::kSpace);
        EXPECT_TRUE(desktop_.WaitForChange(prefs, before)) << "Space switches nothing";
    }
    size_t ReplaceQuestions() { return TimesLogged("Other.xml"); }
    bool WrittenByTheCopy(const std::string& path) { return File(path).find("<key>VerifyQuit</key>") != std::string::npos; }
};

TEST_F(PrefsWindowFiles, SaveAsOntoAFileThatIsThereAsksFirst) {
    const std::string other = tmp_ + "/system/Prefs/Env-Archive/Orvane/Other.xml";
    const std::string chosen = "text:ENVARC:Orvane/Other.xml";
    QueueAnswers({chosen, "0", chosen, "1"});  // refused, then allowed
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const std::string kept = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pobjects version=\"1.0\"><dict></dict></pobjects>\n";
    std::ofstream(other) << kept;
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    SwitchWarnBeforeQuitting(prefs);

    PickSaveAs(prefs, pid);
    EXPECT_TRUE(WaitFor([&] { return ReplaceQuestions() == 1; })) << Log();
    EXPECT_TRUE(desktop_.Shown(prefs)) << "refused: the window stays";
    EXPECT_EQ(File(other), kept);

    desktop_.MoveTo(desktop_.BoxOf(prefs).x + 400, desktop_.BoxOf(prefs).y + 300);
    desktop_.WaitUntilReadyForKeys(prefs);
    PickSaveAs(prefs, pid);
    EXPECT_TRUE(desktop_.WaitUntilHidden(prefs)) << Log();
    EXPECT_EQ(ReplaceQuestions(), 2u) << Log();
    EXPECT_EQ(Ask1("GETCURRENTPATH").rfind("0 <", 0), 0u);
    EXPECT_TRUE(WaitFor([&] { return WrittenByTheCopy(other); })) << File(other);
    // Later saves go to the file chosen.
    std::filesystem::remove(other);
    EXPECT_EQ(Ask1("SAVEPREFS"), "0 <>");
    EXPECT_TRUE(WaitFor([&] { return WrittenByTheCopy(other); })) << "SAVEPREFS wrote elsewhere";
    EXPECT_EQ(TimesLogged("UNANSWERED"), 0u) << Log();
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The copy reads the file again but does not write it: a key of a later
// version and the file's own layout stay byte for byte, also through a quit
// without saving.
TEST_F(PrefsWindowFiles, EscapeLeavesTheFileAsItWas) {
    WritePreferences("<key>VerifyQuit</key><bool>false</bool><key>KeyOfALaterVersion</key><string>kept</string>");
    const std::string before = File(prefs_);
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    desktop_.Key(XDesktop::kEscape);
    EXPECT_TRUE(desktop_.WaitUntilHidden(prefs)) << "Escape left the window open";
    // The copy answers once its window is rebuilt.
    EXPECT_EQ(Ask1("GETCURRENTPATH").rfind("0 <", 0), 0u);
    EXPECT_EQ(File(prefs_), before);
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(File(prefs_), before);
    EXPECT_EQ(TimesLogged("UNANSWERED"), 0u) << Log();
}

}  // namespace
}  // namespace e2e
