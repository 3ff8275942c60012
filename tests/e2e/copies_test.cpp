// Two copies of the program as a user runs them: a second copy opened from
// the first on a drawer of its own, both driven by one script, their
// windows arranged across both copies, and every copy ended by QUITALL.
#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/file_trees.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Box {
    long left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << "," << b.top << "," << b.width << "," << b.height << ")";
}

class Copies : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        fs::create_directories(home_ + "/One");
        fs::create_directories(home_ + "/Two");
        std::ofstream(home_ + "/Two/only-here") << "2";
        // The saved window box is the only place a script can read the
        // window's geometry from.
        prefsFile_ = tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml";
    }
    void TearDown() override {
        // Copies the program started itself are not the harness's to kill.
        for (int n = 2; n <= 4; ++n)
            if (Answers("ORVANE." + std::to_string(n))) Ask("ORVANE." + std::to_string(n), {"QUITNOSAVE"});
        ProgramSession::TearDown();
    }

    bool Answers(const std::string& host) { return Ask(host, {"VERSION"}).front().rfind("0 <", 0) == 0; }
    // Waits (at most 20 s) until the host answers, or has gone when gone is set.
    bool WaitForHost(const std::string& host, bool gone = false) {
        for (int i = 0; i < 1200; ++i) {
            if (Answers(host) != gone) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The window box the copy saves with its preferences.
    Box SavedBox(const std::string& host) {
        if (Ask(host, {"SAVEPREFS"}).front() != "0 <>") return {};
        const std::string xml = Contents(prefsFile_);
        // A plain search: std::regex fails the sanitizer build (a false uninitialised warning).
        auto number = [&](const char* key) {
            const size_t at = xml.find(std::string("<key>") + key + "</key>");
            const size_t value = at == std::string::npos ? at : xml.find("<integer>", at);
            return value == std::string::npos ? -1L : std::stol(xml.substr(value + 9));
        };
        return {number("WindowX"), number("WindowY"), number("WindowWidth"), number("WindowHeight")};
    }
    // Arrangements reach a copy at its next loop step: waits (at most 10 s)
    // for the box.
    Box WaitForBox(const std::string& host, const Box& expected) {
        Box now;
        for (int i = 0; i < 1200 && !((now = SavedBox(host)) == expected); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return now;
    }

    std::string prefsFile_;
};

TEST_F(Copies, NewWindowOpensASecondCopyThatOneScriptDrivesWithTheFirst) {
    StartCopy({"Home:One"});
    // A name a shell would act on reaches the new copy as it stands.
    const std::string odd = "Two $(touch made) & `touch made2`";
    fs::create_directories(home_ + "/" + odd);
    std::ofstream(home_ + "/" + odd + "/only-here") << "2";
    EXPECT_EQ(Ask1("NEWWINDOW PATH=\"Home:" + odd + "\""), "0 <>");
    ASSERT_TRUE(WaitForHost("ORVANE.2")) << Log();
    EXPECT_EQ(Ask("ORVANE.2", {"GETCURRENTPATH", "GETNUMFILES", "VERSION"}),
              (Lines{"0 <Home:" + odd + ">", "0 <1>", Ask1("VERSION")}));
    for (const char* made : {"made", "made2"}) {
        EXPECT_FALSE(fs::exists(fs::current_path() / made)) << made;
        EXPECT_FALSE(fs::exists(fs::path(home_) / made)) << made;
    }
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:One>");

    // What the copies send each other, sent by a script, leaves both serving.
    EXPECT_EQ(Ask("ORVANE.2", {"LOCKGUI", "UNLOCKGUI", "LOADPREFS"}), (Lines{"0 <>", "0 <>", "0 <>"}));
    // The settings are taken in by building the window again, during which
    // a query finds no window (10) on a busy machine.
    std::string path;
    for (int i = 0; i < 1200 && (path = Ask1("GETCURRENTPATH", "ORVANE.2")) == "10 -"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(path, "0 <Home:" + odd + ">");
    EXPECT_EQ(Ask1("NOSUCHCOMMAND", "ORVANE.2"), "10 -");
    EXPECT_EQ(Ask1("PASTESTATUS CE=1"), "0 <>");

    EXPECT_EQ(Ask1("QUITALL"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_TRUE(WaitForHost("ORVANE.2", true));
    EXPECT_EQ(Log(), "");
}

TEST_F(Copies, ACloneKeepsTheTabsAndEachSelectedDrawerOpensInACopyOfItsOwn) {
    StartCopy({"Home:One"});
    EXPECT_EQ(Ask1("OPENNEWTAB PATH=Home:Two"), "0 <>");
    EXPECT_EQ(Ask1("CLONEWINDOW"), "0 <>");
    ASSERT_TRUE(WaitForHost("ORVANE.2")) << Log();
    // Two tabs and no more: a number past the last tab selects the first.
    EXPECT_EQ(Ask("ORVANE.2", {"SWITCHTAB NUM=1", "GETCURRENTPATH", "SWITCHTAB NUM=2", "GETCURRENTPATH",
                               "SWITCHTAB NUM=3", "GETCURRENTPATH"}),
              (Lines{"0 <>", "0 <Home:One>", "0 <>", "0 <Home:Two>", "0 <>", "0 <Home:One>"}));

    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:", "PATTERN PATTERN=(One|Two)", "OPENINNENWWINDOW"}),
              Lines(3, "0 <>"));
    ASSERT_TRUE(WaitForHost("ORVANE.3")) << Log();
    ASSERT_TRUE(WaitForHost("ORVANE.4")) << Log();
    Lines opened = {Ask1("GETCURRENTPATH", "ORVANE.3"), Ask1("GETCURRENTPATH", "ORVANE.4")};
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (Lines{"0 <Home:One>", "0 <Home:Two>"}));

    // The others go; this copy stays.
    EXPECT_EQ(Ask1("CLOSEALLBUTTHISWINDOW"), "0 <>");
    for (const char* other : {"ORVANE.2", "ORVANE.3", "ORVANE.4"}) EXPECT_TRUE(WaitForHost(other, true)) << other;
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:>");
    EXPECT_EQ(Ask1("DEACTIVATE"), "0 <>");  // quits as QUIT does
    EXPECT_EQ(WaitForExit(1), 0);
    EXPECT_EQ(Log(), "");
}

TEST_F(Copies, ArrangementsPlaceTheWindowsOfEveryCopy) {
    WritePreferences("<key>AutosaveWindowPosition</key><bool>true</bool>");
    StartCopy({"Home:One"});
    StartCopy({"Home:Two"});
    StartCopy({"Home:One"});
    // Half the screen, centred, tells the halves of the screen and the title bar.
    EXPECT_EQ(Ask1("12SCREENSIZE"), "0 <>");
    Box half;
    for (int i = 0; i < 1200 && (half = SavedBox("ORVANE.1")).width == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long halfW = half.width, halfU = half.height, T = half.top - halfU + halfU / 2;
    ASSERT_GT(halfW, 0) << half;
    ASSERT_EQ(half.left, halfW - halfW / 2) << half;

    EXPECT_EQ(Ask("ORVANE.2", {"FOURCORNERS"}).front(), "0 <>");
    EXPECT_EQ(WaitForBox("ORVANE.1", {0, T, halfW, halfU}), (Box{0, T, halfW, halfU}));
    EXPECT_EQ(WaitForBox("ORVANE.2", {halfW, T, halfW, halfU}), (Box{halfW, T, halfW, halfU}));
    EXPECT_EQ(WaitForBox("ORVANE.3", {0, T + halfU, halfW, halfU}), (Box{0, T + halfU, halfW, halfU}));

    // The tiles take the whole usable height, or the whole width, the third
    // copy where the first is; all get the same size.
    EXPECT_EQ(Ask1("TILEVERTICALLY"), "0 <>");
    Box left = WaitForBox("ORVANE.1", {0, T, halfW, 2 * halfU});
    EXPECT_EQ(left.height / 2, halfU) << left;
    EXPECT_EQ(left, (Box{0, T, halfW, left.height}));
    EXPECT_EQ(WaitForBox("ORVANE.2", {halfW, T, halfW, left.height}), (Box{halfW, T, halfW, left.height}));
    EXPECT_EQ(WaitForBox("ORVANE.3", left), left);

    EXPECT_EQ(Ask1("TILEHORIZONTALLY"), "0 <>");
    Box top = WaitForBox("ORVANE.1", {0, T, 2 * halfW, halfU});
    EXPECT_EQ(top.width / 2, halfW) << top;
    EXPECT_EQ(top, (Box{0, T, top.width, halfU}));
    EXPECT_EQ(WaitForBox("ORVANE.2", {0, T + halfU, top.width, halfU}), (Box{0, T + halfU, top.width, halfU}));
    EXPECT_EQ(WaitForBox("ORVANE.3", top), top);

    // The cascade leaves the sender where it is and steps the others down
    // from it, in the order the copies are listed.
    EXPECT_EQ(Ask("ORVANE.2", {"CHANGEWINDOW X=100 Y=50 W=640 H=480", "CASCADE"}), Lines(2, "0 <>"));
    EXPECT_EQ(WaitForBox("ORVANE.1", {110, 60, 640, 480}), (Box{110, 60, 640, 480}));
    EXPECT_EQ(WaitForBox("ORVANE.3", {120, 70, 640, 480}), (Box{120, 70, 640, 480}));
    EXPECT_EQ(SavedBox("ORVANE.2"), (Box{100, 50, 640, 480}));

    EXPECT_EQ(Ask("ORVANE.2", {"QUITALL"}).front(), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(WaitForExit(2), 0) << Log();
    EXPECT_EQ(WaitForExit(3), 0) << Log();
}

}  // namespace
}  // namespace e2e
