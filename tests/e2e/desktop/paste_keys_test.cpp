// Cut, copy and paste by their keys on a real X server: the keys typed into
// the window under the pointer, the entries chosen and the drawers changed
// by a script, the files looked at afterwards.
#include "e2e/desktop/x_desktop.h"
#include "e2e/file_trees.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class PasteKeys : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
        WriteTree(home_ + "/Src", {{"letter.txt", "Dear reader,\n"}, {"noise.bin", Noise(70000, 3)}});
        fs::create_directories(home_ + "/Dest");
        StartCopy({"Home:Src"});
        const xcb_window_t window = desktop_.WaitForShownWindow(copies_.front()->Pid());
        ASSERT_NE(window, 0u) << "the window is not shown";
        // No window manager: the keys go to the window under the pointer.
        const Box box = desktop_.BoxOf(window);
        desktop_.MoveTo(box.x + box.width / 2, box.y + box.height / 2);
        ASSERT_TRUE(desktop_.WaitUntilReadyForKeys(window)) << "the window does not take keys";
    }
    // Waits (at most 60 s) until the drawer holds the tree.
    Tree WaitForTree(const std::string& drawer, const Tree& expected) {
        Tree now;
        for (int i = 0; i < 1200 && (now = ReadTree(drawer)) != expected; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return now;
    }
    // The progress window stays a moment after a paste; with no window
    // manager a key typed meanwhile goes to it, under the pointer. It comes
    // at the main loop's pass after the paste, which on a busy machine can be
    // after the files are all there: the second of two answers comes only
    // after such a pass ended and its window reached the X server.
    void WaitUntilOnlyTheMainWindowShows() {
        EXPECT_EQ(Ask("ORVANE.1", {"GETCURRENTPATH", "GETCURRENTPATH"}).size(), 2u);
        for (int i = 0; i < 1200 && desktop_.ShownWindowsOf(copies_.front()->Pid()).size() > 1; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(desktop_.ShownWindowsOf(copies_.front()->Pid()).size(), 1u) << "the progress window stays";
    }

    // Types a key and waits (at most 60 s) until the program has written the
    // clipboard anew: a key and the script's next command reach the program
    // on two roads, and the command must not overtake the key.
    void KeyAndWaitForClipboard(char key) {
        const std::string clipboard = orv_test::PrivateRuntimeDir() + "/RAM/Clipboards/42";
        const std::string before = File(clipboard);
        desktop_.KeyWith(XDesktop::kControlL, key);
        for (int i = 0; i < 1200 && File(clipboard) == before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_NE(File(clipboard), before) << "Ctrl+" << key << " wrote no clipboard";
    }

    // Shows the drawer and waits until it is read: the program reads it after
    // answering, with its window blocked, and a key typed then is lost as on
    // any busy window. The next command runs only once that work is done.
    void ChangePathAndSettle(const std::string& path) {
        EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=" + path, "GETCURRENTPATH"}), (Lines{"0 <>", "0 <" + path + ">"}));
    }

    XDesktop desktop_;
};

TEST_F(PasteKeys, CopyThenCutAndPasteByTheirKeys) {
    const Tree source = ReadTree(home_ + "/Src");
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?", "GETNUMFILESSELECTED"}), (Lines{"0 <>", "0 <2>"}));
    KeyAndWaitForClipboard('c');
    ChangePathAndSettle("Home:Dest");
    desktop_.KeyWith(XDesktop::kControlL, 'v');
    EXPECT_EQ(WaitForTree(home_ + "/Dest", source), source);
    EXPECT_EQ(ReadTree(home_ + "/Src"), source);
    WaitUntilOnlyTheMainWindowShows();

    // One of the copies just pasted is cut and pasted into a third drawer.
    fs::create_directories(home_ + "/Moved");
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=letter#?", "GETNUMFILESSELECTED"}), (Lines{"0 <>", "0 <1>"}));
    KeyAndWaitForClipboard('x');
    ChangePathAndSettle("Home:Moved");
    desktop_.KeyWith(XDesktop::kControlL, 'v');
    const Tree moved = {{"letter.txt", source.at("letter.txt")}};
    EXPECT_EQ(WaitForTree(home_ + "/Moved", moved), moved);
    EXPECT_EQ(ReadTree(home_ + "/Dest"), (Tree{{"noise.bin", source.at("noise.bin")}}));
    EXPECT_EQ(Log(), "");
}

// A stored Zip archive of member.txt holding "inside".
const std::string kZip(
    "\x50\x4b\x03\x04\x14\x00\x00\x00\x00\x00\x00\x60\xd3\x4e\xb4\xf2\xfe\xba\x06\x00\x00\x00\x06\x00\x00\x00\x0a"
    "\x00\x00\x00\x6d\x65\x6d\x62\x65\x72\x2e\x74\x78\x74\x69\x6e\x73\x69\x64\x65\x50\x4b\x01\x02\x14\x03\x14\x00"
    "\x00\x00\x00\x00\x00\x60\xd3\x4e\xb4\xf2\xfe\xba\x06\x00\x00\x00\x06\x00\x00\x00\x0a\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x80\x01\x00\x00\x00\x00\x6d\x65\x6d\x62\x65\x72\x2e\x74\x78\x74\x50\x4b\x05\x06\x00\x00"
    "\x00\x00\x01\x00\x01\x00\x38\x00\x00\x00\x2e\x00\x00\x00\x00\x00",
    124);

// Ctrl+C on a member of an archive listing: the user is told that members
// cannot be copied, and the paste after it brings back nothing copied before.
TEST_F(PasteKeys, CopyInAnArchiveListingSaysSoAndLeavesNothingToPaste) {
    std::ofstream(home_ + "/Src/t.zip", std::ios::binary) << kZip;
    ChangePathAndSettle("Home:Src");
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFILE NAME=letter.txt"}), Lines{"0 <>"});
    KeyAndWaitForClipboard('c');
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTNONE", "SELECTFILE NAME=t.zip"}), Lines(2, "0 <>"));
    desktop_.Key(XDesktop::kReturn);
    std::string shown;
    for (int i = 0; i < 1200 && (shown = Ask1("GETCURRENTPATH")) != "0 <Home:Src/t.zip>"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(shown, "0 <Home:Src/t.zip>") << "the archive is not listed";
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL"}), Lines{"0 <>"});
    const std::string clipboard = orv_test::PrivateRuntimeDir() + "/RAM/Clipboards/42";
    desktop_.KeyWith(XDesktop::kControlL, 'c');
    for (int i = 0; i < 1200 && fs::exists(clipboard); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(clipboard)) << "what was copied before is still there to paste";
    EXPECT_EQ(TimesLogged("Members of an archive cannot be cut or copied"), 1u) << Log();
    ChangePathAndSettle("Home:Dest");
    EXPECT_EQ(Ask("ORVANE.1", {"PASTE", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <0>"}));
    EXPECT_TRUE(fs::is_empty(home_ + "/Dest"));
}

}  // namespace
}  // namespace e2e
