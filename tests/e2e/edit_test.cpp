// A user edits the entries of a drawer through a script: renames one entry
// and a batch, makes a drawer and a link, sets protection bits and a
// filenote, and deletes; every change is looked at on disk and in the
// program's own counts.
#include <sys/stat.h>
#include <sys/xattr.h>

#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Editing : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        drawer_ = home_ + "/Edit";
        fs::create_directories(drawer_);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "keep.doc"}) std::ofstream(drawer_ + "/" + name) << name;
    }
    void TearDown() override {
        // Drawers a test took the write bit from stay removable.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(drawer_, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, ec);
        fs::permissions(drawer_, fs::perms::owner_all, ec);
        ProgramSession::TearDown();
    }
    // The program's counts of the shown drawer: entries, drawers, files.
    Lines Counts() { return Ask("ORVANE.1", {"GETNUMENTRIES", "GETNUMDRAWERS", "GETNUMFILES"}); }
    Lines Counts(int entries, int drawers, int files) {
        return {"0 <" + std::to_string(entries) + ">", "0 <" + std::to_string(drawers) + ">",
                "0 <" + std::to_string(files) + ">"};
    }
    // Whether the shown list comes to hold that many entries within a bound.
    bool EntriesBecome(int entries) {
        const std::string wanted = "0 <" + std::to_string(entries) + ">";
        for (int i = 0; i < 600; ++i) {
            if (Ask1("GETNUMENTRIES") == wanted) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(drawer_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Attribute(const std::string& path, const char* name) {
        char value[256];
        const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
        return n < 0 ? "" : std::string(value, static_cast<size_t>(n));
    }
    void Open() {
        StartCopy();
        ASSERT_EQ(Ask1("CHANGEPATH PATH=Home:Edit"), "0 <>");
        ASSERT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Edit>");
    }
    std::string drawer_;
};

TEST_F(Editing, RenameNewDrawerAndLinkShowOnDiskAndInTheCounts) {
    // The refused renames tell why, each with a requester answered "Continue".
    QueueAnswers({"1", "1"});
    Open();
    EXPECT_EQ(Ask1("RENAME OLD=a.txt NEW=alpha.txt"), "0 <>");
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha.txt", "b.txt", "c.txt", "keep.doc"}));
    EXPECT_EQ(File(drawer_ + "/alpha.txt"), "a.txt");
    // The shown list has the new name without being read again.
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFILE NAME=alpha.txt", "GETNUMFILESSELECTED", "SELECTNONE",
                               "SELECTFILE NAME=a.txt", "GETNUMFILESSELECTED"}),
              (Lines{"0 <>", "0 <1>", "0 <>", "0 <>", "0 <0>"}));

    // A rename never replaces, and a name with "/" would leave the drawer.
    Ask1("RENAME OLD=b.txt NEW=c.txt");
    Ask1("RENAME OLD=b.txt NEW=Sub/b.txt");
    EXPECT_EQ(File(drawer_ + "/b.txt"), "b.txt");
    EXPECT_EQ(File(drawer_ + "/c.txt"), "c.txt");

    // Every level of a name with "/" is made; only the top one is an entry here.
    EXPECT_EQ(Ask1("NEWDRAWER DRAWER=Docs/2027/Q1"), "0 <>");
    EXPECT_TRUE(fs::is_directory(drawer_ + "/Docs/2027/Q1"));
    EXPECT_EQ(Ask1("MAKELINK NAME=Home:Edit/Link.txt DEST=Home:Edit/alpha.txt TYPE=0"), "0 <>");
    ASSERT_TRUE(fs::is_symlink(drawer_ + "/Link.txt"));
    EXPECT_EQ(File(drawer_ + "/Link.txt"), "a.txt");

    // The link shows up through the drawer's change notification.
    EXPECT_TRUE(EntriesBecome(6));
    EXPECT_EQ(Counts(), Counts(6, 1, 4));  // a link is neither file nor drawer
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(Editing, SmartRenameProtectionAndFilenoteThroughTheirRequesters) {
    QueueAnswers({
        // Smart rename: "Make sequential" with the base name "Note".
        "text:5=3", "text:Note", "text:return",
        // Then "Replace text" of Note-1 by Note-2, which another entry keeps:
        // refused as a whole ("Continue").
        "text:5=4", "text:19=Note-1;22=Note-2", "text:return", "1",
        // Protection of keep.doc: Write and Delete taken away, Script added.
        "text:6=1;10=0;12=0", "text:return",
        // Filenote of keep.doc.
        "text:Read me first", "text:return",
        // One character more than a note may hold.
        "text:" + std::string(80, 'n'), "text:return", "1",
    });
    Open();
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?.txt", "GETNUMFILESSELECTED", "SMARTRENAME"}),
              (Lines{"0 <>", "0 <3>", "0 <>"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Note-1.txt", "Note-2.txt", "Note-3.txt", "keep.doc"}));
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?.txt", "SMARTRENAME"}), (Lines{"0 <>", "0 <>"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Note-1.txt", "Note-2.txt", "Note-3.txt", "keep.doc"}));
    EXPECT_EQ(File(drawer_ + "/Note-1.txt"), "a.txt");
    EXPECT_NE(Log().find("Note-2.txt"), std::string::npos) << Log();

    Ask("ORVANE.1", {"SELECTNONE", "SELECTFILE NAME=keep.doc"});
    EXPECT_EQ(Ask1("GETNUMFILESSELECTED"), "0 <1>");
    EXPECT_EQ(Ask1("PROTECT"), "0 <>");
    struct stat st {};
    ASSERT_EQ(::stat((drawer_ + "/keep.doc").c_str(), &st), 0);
    EXPECT_FALSE(st.st_mode & S_IWUSR);
    EXPECT_TRUE(st.st_mode & S_IRUSR);
    EXPECT_EQ(Attribute(drawer_ + "/keep.doc", "user.amiga.protection"), "0x41");  // script set, delete taken away

    Ask("ORVANE.1", {"SELECTNONE", "SELECTFILE NAME=keep.doc"});
    EXPECT_EQ(Ask1("FILENOTE"), "0 <>");
    EXPECT_EQ(Attribute(drawer_ + "/keep.doc", "user.amiga.comment"), "Read me first");
    // A note longer than the file system takes is refused with the DOS error
    // ("Continue" answered); the note set before stays.
    Ask("ORVANE.1", {"SELECTNONE", "SELECTFILE NAME=keep.doc", "FILENOTE"});
    EXPECT_EQ(Attribute(drawer_ + "/keep.doc", "user.amiga.comment"), "Read me first");
    EXPECT_NE(Log().find("comment is too long"), std::string::npos) << Log();
    EXPECT_EQ(Counts(), Counts(4, 0, 4));
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(Editing, DeleteAsksFirstCancelKeepsAllAndALinkGoesWithoutItsTarget) {
    fs::create_symlink("keep.doc", drawer_ + "/pointer");
    ASSERT_EQ(::setxattr((drawer_ + "/c.txt").c_str(), "user.amiga.protection", "0x01", 4, 0), 0);
    QueueAnswers({"cancel",
                  // OK; c.txt is protected from deletion: "OK" forces it; the
                  // link: "Link only" (gadget 4 both times).
                  "text:return", "4", "4"});
    Open();
    const std::vector<std::string> all{"a.txt", "b.txt", "c.txt", "keep.doc", "pointer"};
    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?.txt", "SELECTFILE NAME=pointer", "DELETE VERIFY"}),
              (Lines{"0 <>", "0 <>", "0 <>"}));
    EXPECT_EQ(Names(), all);
    EXPECT_EQ(Ask1("GETNUMENTRIES"), "0 <5>");

    EXPECT_EQ(Ask("ORVANE.1", {"PATTERN PATTERN=#?.txt", "SELECTFILE NAME=pointer", "GETNUMENTRIESSELECTED",
                               "DELETE VERIFY"}),
              (Lines{"0 <>", "0 <>", "0 <4>", "0 <>"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"keep.doc"}));
    EXPECT_EQ(File(drawer_ + "/keep.doc"), "keep.doc");
    EXPECT_EQ(Counts(), Counts(1, 0, 1));
    EXPECT_EQ(Log().find("UNANSWERED"), std::string::npos) << Log();
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// Protection given to a drawer and everything in it stops at a soft link:
// what the link points to, outside the drawer, keeps its own.
TEST_F(Editing, ProtectionGoesDownADrawerButNotThroughALink) {
    fs::create_directories(drawer_ + "/Box/Inner");
    std::ofstream(drawer_ + "/Box/Inner/deep.txt") << "deep";
    fs::create_symlink("../keep.doc", drawer_ + "/Box/outside");
    // Write taken away, "Recursively descend drawers" on.
    QueueAnswers({"text:10=0;13=1", "text:return"});
    Open();
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Box", "GETNUMDRAWERSSELECTED", "PROTECT"}),
              (Lines{"0 <>", "0 <1>", "0 <>"}));
    for (const char* path : {"/Box", "/Box/Inner", "/Box/Inner/deep.txt"}) {
        struct stat st {};
        ASSERT_EQ(::stat((drawer_ + path).c_str(), &st), 0) << path;
        EXPECT_FALSE(st.st_mode & S_IWUSR) << path;
        EXPECT_TRUE(st.st_mode & S_IRUSR) << path;
    }
    struct stat kept {};
    ASSERT_EQ(::stat((drawer_ + "/keep.doc").c_str(), &kept), 0);
    EXPECT_TRUE(kept.st_mode & S_IWUSR);
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A script sends each command as soon as the one before is answered; what
// follows a change of location must act in the new drawer, never the old.
TEST_F(Editing, CommandsAfterChangePathInOneScriptActInTheNewDrawer) {
    fs::create_directories(home_ + "/Other");
    for (const char* name : {"x1", "x2"}) std::ofstream(home_ + "/Other/" + name) << name;
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Edit", "CHANGEPATH PATH=Home:Other", "PARENT",
                               "CHANGEPATH PATH=Home:Other", "PATTERN PATTERN=#?", "DELETE", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <>", "0 <>", "0 <>", "0 <0>"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "keep.doc"}));
    EXPECT_TRUE(fs::is_empty(home_ + "/Other"));
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
