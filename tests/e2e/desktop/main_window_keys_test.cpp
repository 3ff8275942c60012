// The main window's own keys typed on a real X server: Escape quitting the
// copy, Alt with the cursor keys walking the history, and the Return that
// ends a rename in the list.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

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

    // The program has taken every key typed so far: the next pass after the
    // one that read them has answered (a script's command comes before the
    // window's input in a pass).
    void WaitUntilKeysTaken() { EXPECT_EQ(Ask("ORVANE.1", {"GETCURRENTPATH", "GETCURRENTPATH"}).size(), 2u); }

    // Ctrl+C typed, and waited for until the program has written the
    // clipboard anew: every key typed before it has been acted on then.
    void CopyAndWaitForClipboard() {
        const std::string clipboard = orv_test::PrivateRuntimeDir() + "/RAM/Clipboards/42";
        const std::string before = File(clipboard);
        desktop_.KeyWith(XDesktop::kControlL, 'c');
        for (int i = 0; i < 1200 && File(clipboard) == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_NE(File(clipboard), before) << "Ctrl+C wrote no clipboard";
    }

    void Type(const std::string& text) {
        for (char c : text) desktop_.Key(static_cast<unsigned char>(c));
    }

    // F2 on the entry, the text typed over its name (none: left as it
    // was), and Return.
    void RenameInPlace(const std::string& name, const std::string& typed) {
        ASSERT_EQ(Ask("ORVANE.1", {"SELECTNONE", "SELECTFILE NAME=" + name, "GETNUMFILESSELECTED"}),
                  (Lines{"0 <>", "0 <>", "0 <1>"}));
        desktop_.Key(XDesktop::kF2);
        WaitUntilKeysTaken();  // the editor is open before a letter is typed
        Type(typed);
        desktop_.Key(XDesktop::kReturn);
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

// The Return that ends a rename in the list ends it and nothing more: the
// script renamed is not run, with its name changed or left as it was, nor
// is a viewer started on the old name of a picture.
TEST_F(MainWindowKeys, TheReturnThatEndsARenameOpensNothing) {
    const std::string drawer = home_ + "/Run", ran = tmp_ + "/ran";
    std::filesystem::create_directories(drawer);
    std::ofstream(drawer + "/job.sh") << "#!/bin/sh\necho \"$0\" >> '" << ran << "'\n";
    ::chmod((drawer + "/job.sh").c_str(), 0755);
    std::ofstream(drawer + "/photo.png") << "\x89PNG\r\n\x1a\n";
    std::ofstream(tmp_ + "/opener") << "#!/bin/sh\necho \"$1\" >> '" << ran << "'\n";
    ::chmod((tmp_ + "/opener").c_str(), 0755);
    ::setenv("ORVANE_OPENER", (tmp_ + "/opener").c_str(), 1);
    StartReadyForKeys();
    ::unsetenv("ORVANE_OPENER");
    ASSERT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Run", "GETCURRENTPATH"}), (Lines{"0 <>", "0 <Home:Run>"}));

    struct Case {
        const char* name;
        const char* typed;
        const char* after;
    } cases[] = {{"job.sh", "", "job.sh"}, {"job.sh", "task.sh", "task.sh"}, {"photo.png", "holiday.png", "holiday.png"}};
    for (const Case& c : cases) {
        std::filesystem::remove(ran);
        RenameInPlace(c.name, c.typed);
        CopyAndWaitForClipboard();
        EXPECT_TRUE(std::filesystem::exists(drawer + "/" + c.after)) << c.after;
        EXPECT_FALSE(std::filesystem::exists(ran)) << c.name << " -> " << c.after << " was opened: " << File(ran);
    }
    EXPECT_FALSE(std::filesystem::exists(drawer + "/job.sh"));
    EXPECT_FALSE(std::filesystem::exists(drawer + "/photo.png"));
}

// Keys typed while a large drawer is read act on it once it shows, in the
// order typed: Amiga+A selects its entries, a letter selects in it and the
// Shift+Del after deletes that entry.
TEST_F(MainWindowKeys, KeysTypedWhileALargeDrawerIsReadActOnItOnceShown) {
    const std::string big = home_ + "/Big";
    std::filesystem::create_directories(big);
    constexpr int kFiles = 40000;
    for (int i = 0; i < kFiles; ++i) std::ofstream(big + "/f" + std::to_string(i));
    std::ofstream(big + "/zeta.txt") << "zeta";
    StartReadyForKeys();
    auto goToBig = [this] {
        ASSERT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:", "GETCURRENTPATH"}), (Lines{"0 <>", "0 <Home:>"}));
        ASSERT_EQ(Ask1("CHANGEPATH PATH=Home:Big"), "0 <>");  // answered while the drawer is read
    };
    goToBig();
    desktop_.KeyWith(XDesktop::kSuperR, 'a');
    const std::string all = "0 <" + std::to_string(kFiles + 1) + ">";
    EXPECT_EQ(AskUntil("GETNUMENTRIESSELECTED", all), all) << "Amiga+A selects the drawer read";

    goToBig();
    desktop_.Key('z');
    desktop_.KeyWith(XDesktop::kShiftL, XDesktop::kDelete);
    for (int i = 0; i < 1200 && std::filesystem::exists(big + "/zeta.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(big + "/zeta.txt")) << "the letter selected in the drawer read";
    EXPECT_TRUE(std::filesystem::exists(big + "/f0"));
}

// Amiga+N typed while a large drawer is read opens the new-drawer requester
// over that drawer once it shows: the name and the Returns typed after it
// are the requester's (the first ends the field, the second is OK, as when
// typed into the open requester), and the drawer is made in the drawer read.
TEST_F(MainWindowKeys, ARequesterOpenedByAKeyTypedWhileADrawerIsReadTakesTheKeysAfterIt) {
    ::unsetenv("ORVANE_ANSWERS");  // the requester takes the keys typed, as a person's
    const std::string big = home_ + "/Big";
    std::filesystem::create_directories(big);
    for (int i = 0; i < 40000; ++i) std::ofstream(big + "/f" + std::to_string(i));
    // The drawer's icon is made from the default one: without it a requester
    // saying so would stand over the window, holding every script.
    const std::string icons = tmp_ + "/system/Prefs/Env-Archive/Sys";
    std::filesystem::create_directories(icons);
    std::filesystem::copy_file(std::filesystem::path(PROGRAM_PATH).parent_path().parent_path() /
                                   "system/Prefs/Env-Archive/Sys/def_drawer.info",
                               icons + "/def_drawer.info");
    StartReadyForKeys();
    ASSERT_EQ(Ask1("CHANGEPATH PATH=Home:Big"), "0 <>");  // answered while the drawer is read
    desktop_.AtOnce([this] {
        desktop_.KeyWith(XDesktop::kSuperR, 'n');
        Type("made");
        desktop_.Key(XDesktop::kReturn);
        desktop_.Key(XDesktop::kReturn);
    });
    for (int i = 0; i < 1200 && !std::filesystem::is_directory(big + "/made"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::is_directory(big + "/made")) << "no drawer made in the drawer read";
    EXPECT_FALSE(std::filesystem::exists(home_ + "/made"));
    EXPECT_TRUE(std::filesystem::exists(big + "/made.info"));
    // The window answers again once the drawer made is shown (the script's
    // bound is the hang guard).
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Big>") << "no answer after the drawer was made";
}

}  // namespace
}  // namespace e2e
