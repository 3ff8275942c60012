// The ARexx commands for the main window and the other copies, sent by real
// scripts through rx: nothing without a window, placing and sizing read back
// from the window, zooming, new copies started with one argument per path,
// and resident mode.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program_paths.h"
#include "app/window_geometry.h"
#include "arexx_host_fixture.h"
#include "content_lists.h"
#include "listing/drawer_reading.h"
#include "browse/browse_services.h"
#include "browse/tabs.h"
#include "browse/tabs_node.h"
#include "support/generic_list.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/namespace.h"
#include "platform/intuition/screen.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Every command of the family, with arguments where it takes them.
const Lines kWindowCommands = {
    "NEWWINDOW PATH=RAM:",  "CLONEWINDOW",      "OPENINNENWWINDOW",       "CLOSEALLBUTTHISWINDOW",
    "OPENWORKBENCHWINDOW",  "CASCADE",          "TILEVERTICALLY",         "TILEHORIZONTALLY",
    "FOURCORNERS",          "CENTERWINDOW",     "34SCREENSIZE",           "58SCREENSIZE",
    "12SCREENSIZE",         "FULLSCREEN",       "MOVEWINDOW X=1 Y=2",     "SIZEWINDOW W=300 H=200",
    "CHANGEWINDOW X=1 Y=2 W=300 H=200",         "WINDOWTOFRONT",          "WINDOWTOBACK",
    "ACTIVATEWINDOW",       "ZOOMWINDOW",       "UNZOOMWINDOW",
};

class ARexxWindowCommands : public ARexxHostTest {
protected:
    void SetUp() override {
        ARexxHostTest::SetUp();
        ActiveScreen = intuition::LockPubScreen(nullptr);
        ASSERT_NE(ActiveScreen, nullptr);
        // New copies start this recorder: it writes each argument it got, NUL-ended.
        received_ = fs::path(paths_.tmp) / "copy-arguments";
        std::ofstream(progDir_ / "Recorder") << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << received_.string()
                                             << "'\n";
        fs::permissions(progDir_ / "Recorder", fs::perms::owner_all);
        std::strcpy(ProgramComplete, "PROGDIR:Recorder");
    }
    void TearDown() override {
        CloseWindow();
        intuition::UnlockPubScreen(nullptr, ActiveScreen);
        ActiveScreen = nullptr;
        ARexxHostTest::TearDown();
    }

    static WindowBox Box() {
        WindowBox box{};
        MainWindowBox(&box);
        return box;
    }

    // The argument lists the recorder got (one per started copy), waiting
    // for the copies to run (seconds on a loaded machine), and a little
    // longer for one too many.
    std::vector<Lines> StartedCopies(size_t expected) {
        std::vector<Lines> copies;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
            copies.clear();
            std::ifstream in(received_, std::ios::binary);
            std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!all.empty()) copies.push_back({});
            for (size_t start = 0, end; start < all.size(); start = end + 1) {
                end = all.find('\0', start);
                copies.back().push_back(all.substr(start, end - start));
            }
            if (copies.size() >= expected && i > 20) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return copies;
    }

    fs::path received_;
};

TEST_F(ARexxWindowCommands, WithoutAWindowNoneActs) {
    EXPECT_EQ(Ask(kWindowCommands), Lines(kWindowCommands.size(), "0 <>"));
    EXPECT_FALSE(fs::exists(received_));
    EXPECT_TRUE(RequesterBodies().empty());
}

TEST_F(ARexxWindowCommands, PlacingAndSizingCommandsMoveTheWindow) {
    OpenWindow();
    ScreenMetrics screen{};
    ASSERT_TRUE(ActiveScreenMetrics(&screen));
    struct Case {
        std::string command;
        WindowBox expected;
    };
    const Case cases[] = {
        {"CHANGEWINDOW X=20 Y=40 W=360 H=240", {20, 40, 360, 240}},
        {"MOVEWINDOW X=30 Y=50", {30, 50, 360, 240}},
        {"SIZEWINDOW W=380 H=260", {30, 50, 380, 260}},
        {"CHANGEWINDOW X=1 Y=2 W=3", {30, 50, 380, 260}},  // one number missing: nothing
        {"MOVEWINDOW X=5", {30, 50, 380, 260}},
        {"SIZEWINDOW H=5", {30, 50, 380, 260}},
        {"CENTERWINDOW", CenteredBox(screen, 380, 260)},
        {"34SCREENSIZE", FractionBox(screen, 3, 4)},
        {"58SCREENSIZE", FractionBox(screen, 5, 8)},
        {"12SCREENSIZE", FractionBox(screen, 1, 2)},
        // Far off an edge, or a number that would wrap in 16 bits: an edge stays on the screen.
        {"CHANGEWINDOW X=20 Y=40 W=360 H=240", {20, 40, 360, 240}},
        {"MOVEWINDOW X=70000 Y=-30", {screen.width - kVisibleEdge, 0, 360, 240}},
        {"CHANGEWINDOW X=0 Y=99999 W=360 H=240", {0, screen.height - kVisibleEdge, 360, 240}},
        {"CHANGEWINDOW X=0 Y=0 W=70000 H=240", {0, 0, screen.width, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(Ask(c.command), "0 <>");
        Settle();
        const WindowBox box = Box();
        EXPECT_EQ(box, c.expected) << box.left << "," << box.top << " " << box.width << "x" << box.height;
    }
    // Far off the left an edge stays on the screen (a window placed left of
    // the screen may come back a frame's width off the number asked).
    EXPECT_EQ(Ask("CHANGEWINDOW X=-5000 Y=40 W=360 H=240"), "0 <>");
    Settle();
    const WindowBox left = Box();
    EXPECT_GE(left.left + left.width, kVisibleEdge);
    EXPECT_LT(left.left + left.width, 2 * kVisibleEdge);
    // Numbers the template refuses.
    EXPECT_EQ(Ask(Lines{"MOVEWINDOW X=left Y=2", "SIZEWINDOW 300 200"}), (Lines{"10 -", "10 -"}));
}

TEST_F(ARexxWindowCommands, NewWindowStartsOneCopyWithEveryPathAsOneArgument) {
    OpenWindow();
    // The recorder is an outside program, so it gets the paths as host paths.
    const std::string hostileName = "we\"ird $(touch pwned) `touch pwned2`";
    fs::create_directories(paths_.home + "/" + hostileName);
    const std::string hostile = "Home:" + hostileName;
    Lines expected;
    for (const std::string& path : {std::string("Home:"), hostile, std::string("SYS:")}) {
        std::string host;
        ASSERT_TRUE(dos::AmigaToHostPath(path.c_str(), host));
        expected.insert(expected.end(), {"PATH", host});
    }
    EXPECT_EQ(Ask(Lines{"NEWWINDOW", "NEWWINDOW Home: " + dos::QuoteArgument(hostile) + " SYS:"}), Lines(2, "0 <>"));
    EXPECT_EQ(StartedCopies(1), std::vector<Lines>{expected});
    EXPECT_FALSE(fs::exists(progDir_ / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
}

// A drawer named without a volume is the one in the shown drawer, as for the
// other commands that take a path; a list name goes as it is.
TEST_F(ARexxWindowCommands, NewWindowFindsADrawerNamedWithoutAVolumeInTheShownDrawer) {
    OpenWindow();
    fs::create_directories(paths_.home + "/Letters/Old Ones");
    BoundedCopy(CurrentPath, "Home:Letters", sizeof CurrentPath);
    LBLocation = LBL_CONTENT;
    std::string host;
    ASSERT_TRUE(dos::AmigaToHostPath("Home:Letters/Old Ones", host));
    EXPECT_EQ(Ask("NEWWINDOW \"Old Ones\" Favorites"), "0 <>");
    EXPECT_EQ(StartedCopies(1), (std::vector<Lines>{{"PATH", host, "PATH", "Favorites"}}));
}

// A clone opens every tab of this window in its order; the "+" tab is none.
TEST_F(ARexxWindowCommands, CloneWindowStartsACopyWithEveryTabsPath) {
    OpenWindow();
    fs::create_directories(paths_.home + "/Letters");
    GenericList* kept = TabsList;
    TabsList = Vek_CreateGenericList();
    ASSERT_NE(TabsList, nullptr);
    Lines expected;
    for (const auto& [path, userData] : {std::pair<std::string, LONG>{"Home:Letters", 7}, {"SYS:", 8}, {"RAM:", PLUS_TAB_USERDATA}}) {
        auto* tab = reinterpret_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
        ASSERT_NE(tab, nullptr);
        BoundedCopy(tab->CurrentPath, path.c_str(), sizeof tab->CurrentPath);
        tab->TabUserData = userData;
        Vek_AddGenericListNode(TabsList, tab, GL_ADD_TAIL);
        if (userData == PLUS_TAB_USERDATA) continue;
        std::string host;
        ASSERT_TRUE(dos::AmigaToHostPath(path.c_str(), host));
        expected.insert(expected.end(), {"PATH", host});
    }
    EXPECT_EQ(Ask("CLONEWINDOW"), "0 <>");
    EXPECT_EQ(StartedCopies(1), std::vector<Lines>{expected});
    Vek_DeleteGenericList(TabsList);
    TabsList = kept;
}

// Each selected drawer of the shown list opens in a copy of its own; a
// selected file opens none.
TEST_F(ARexxWindowCommands, OpenInNewWindowStartsACopyForEachSelectedDrawer) {
    OpenWindow();
    for (const char* drawer : {"Letters/Old Ones", "Letters/New"}) fs::create_directories(paths_.home + "/" + drawer);
    std::ofstream(paths_.home + "/Letters/note.txt") << "n";
    ContentLists lists;
    lists.SetUp();
    BoundedCopy(CurrentPath, "Home:Letters", sizeof CurrentPath);
    ASSERT_TRUE(ScanDrawer());
    lblist2 = nullptr;  // no rows: the records' own marks are the selection
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* record = reinterpret_cast<struct ContentNode*>(n);
        record->cn_Selected = std::string(record->cn_Name) != "New";
    }
    std::string host;
    ASSERT_TRUE(dos::AmigaToHostPath("Home:Letters/Old Ones", host));
    EXPECT_EQ(Ask("OPENINNENWWINDOW"), "0 <>");
    EXPECT_EQ(StartedCopies(1), (std::vector<Lines>{{"PATH", host}}));
    lists.TearDown();
}

TEST_F(ARexxWindowCommands, AListTooLongForANewCopyIsRefusedWithAMessage) {
    OpenWindow();
    const std::string path = "RAM:" + std::string(1000, 'p');
    intuition::QueueScriptedNumber(0);
    EXPECT_EQ(Ask("NEWWINDOW " + path + " " + path + " " + path), "0 <>");
    EXPECT_EQ(RequesterBodies().size(), 1u);
    EXPECT_EQ(StartedCopies(0), std::vector<Lines>{});
}

TEST_F(ARexxWindowCommands, ZoomAndUnzoomEachActOnlyFromTheOtherSize) {
    OpenWindow();
    auto zoomed = [] {
        Settle();
        IPTR window = 0;
        intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
        return intuition::WindowIsZoomed(reinterpret_cast<intuition::Window*>(window)) != FALSE;
    };
    EXPECT_EQ(Ask("UNZOOMWINDOW"), "0 <>");
    EXPECT_FALSE(zoomed());
    EXPECT_EQ(Ask("ZOOMWINDOW"), "0 <>");
    EXPECT_TRUE(zoomed());
    EXPECT_EQ(Ask("ZOOMWINDOW"), "0 <>");
    EXPECT_TRUE(zoomed());
    EXPECT_EQ(Ask("UNZOOMWINDOW"), "0 <>");
    EXPECT_FALSE(zoomed());
    EXPECT_EQ(Ask(Lines {"WINDOWTOFRONT", "WINDOWTOBACK", "ACTIVATEWINDOW", "ACTIVATE"}), Lines(4, "0 <>"));
    EXPECT_EQ(Deferred(), std::vector<LONG> {});  // ACTIVATE with the window open acts at once
}

TEST_F(ARexxWindowCommands, ResidentModeStartsNoCopiesAndQuitAllLeavesTheCopyRunning) {
    OpenWindow();
    Prefs->UseCommodity = TRUE;
    EXPECT_EQ(Ask(Lines {"NEWWINDOW PATH=RAM:", "CLONEWINDOW", "OPENINNENWWINDOW", "QUITALL"}), Lines(4, "0 <>"));
    EXPECT_EQ(StartedCopies(0), std::vector<Lines> {});
    EXPECT_FALSE(done);

    Prefs->UseCommodity = FALSE;
    EXPECT_EQ(Ask("QUITALL"), "0 <>");  // no other copy to wait for
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace app_test
