// Preferences as a user meets them across restarts: a change saved with
// SAVEPREFS is there at the next start, one quit without saving is not, and
// a damaged preferences file neither stops the program nor is lost.
#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Preferences : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        prefs_ = tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml";
        fs::create_directories(home_ + "/Icons");
        for (const char* name : {"tool", "tool.info", "notes.txt"}) std::ofstream(home_ + "/Icons/" + name) << name;
    }
    // What the shown drawer counts with the icon-file setting in force: the
    // icon files are merged into their entries while it is on.
    std::string EntriesOfIconsDrawer() {
        return Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Icons", "GETNUMENTRIES"}).back();
    }
    void Quit(const std::string& command, size_t copy) {
        Ask1(command);
        ASSERT_EQ(WaitForExit(copy), 0) << Log();
    }
    std::string prefs_;
};

TEST_F(Preferences, ASavedChangeIsKeptAndAnUnsavedOneIsNot) {
    StartCopy();
    const std::string merged = EntriesOfIconsDrawer();
    EXPECT_EQ(Ask1("PROCESSINFOFILES"), "0 <>");
    const std::string separate = EntriesOfIconsDrawer();
    ASSERT_NE(merged, separate);
    EXPECT_EQ(Ask1("SAVEPREFS"), "0 <>");
    Quit("QUITNOSAVE", 1);

    StartCopyAs("ORVANE.1");
    EXPECT_EQ(EntriesOfIconsDrawer(), separate);
    // Changed back but quit without saving: the saved setting stays.
    Ask1("PROCESSINFOFILES");
    EXPECT_EQ(EntriesOfIconsDrawer(), merged);
    Quit("QUITNOSAVE", 2);

    StartCopyAs("ORVANE.1");
    EXPECT_EQ(EntriesOfIconsDrawer(), separate);
    Quit("QUIT", 3);
    EXPECT_EQ(Log(), "");
}

TEST_F(Preferences, ADamagedFileIsKeptAsideAndReportedOnce) {
    fs::create_directories(fs::path(prefs_).parent_path());
    const std::string damaged = "<?xml version=\"1.0\"?>\n<dict><key>ViewStyle</key><integer>2";
    std::ofstream(prefs_) << damaged;
    QueueAnswers({"0"});
    StartCopy();
    EXPECT_EQ(Ask1("GETNUMENTRIES").rfind("0 <", 0), 0u);
    EXPECT_EQ(File(prefs_ + ".bad"), damaged);
    const std::string log = Log();
    EXPECT_NE(log.find("Error loading prefs file."), std::string::npos) << log;
    EXPECT_EQ(log.find("UNANSWERED"), std::string::npos) << log;
    Quit("QUIT", 1);
    // The quit wrote a sound file in its place; the next start has nothing to report.
    EXPECT_NE(File(prefs_).find("SavePrefsOnExit"), std::string::npos);
    StartCopyAs("ORVANE.1");
    Quit("QUIT", 2);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(File(prefs_ + ".bad"), damaged);
}

}  // namespace
}  // namespace e2e
