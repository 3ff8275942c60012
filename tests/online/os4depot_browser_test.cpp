// The OS4Depot list against a loopback server: both indexes in their own
// formats, the full one browsed two levels down, a readme at its "_lha"
// address, a download with its address as filenote and a failed fetch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "host_text.h"
#include "doubles/doubles.h"
#include "repository_list_fixture.h"
#include "online/online_services.h"
#include "platform/dos/examine.h"
#include "platform/dos/namespace.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"

namespace {

// Drives the OS4Depot list end to end through shared globals. WhichOS4Depot picks the full (1) or
// recent (0) index, OS4DepotListFiles fetches it into a file in T:, and OS4DepotBrowser turns that
// file into the records of ContentList. Preview and download then work on what was listed, so each
// test has to list before it browses and browse before it reads a readme or downloads. The
// server's answers and the requester answers must be in place before the call that uses them.
const std::string kRecentIndex =
    "h1\nh2\nh3\nh4\n"
    "game/puzzle Foo.LHA 2048 20190102-13.45 1.2  A puzzle game\n"
    "util/misc Bar.zip 10 20200304-05.06 0.1\n";

// Six header lines here against four in the recent index. Two drawers under game, and two files in
// one of them, let the test see that a drawer is listed once however many files it holds.
const std::string kFullIndex =
    "h1\nh2\nh3\nh4\nh5\nh6\n"
    "game/puzzle Foo.LHA 2048 20190102-13.45 1.2  A puzzle game\n"
    "game/puzzle Two.lha 1 20190102-13.46 2.0  Word\n"
    "game/shoot Bang.lha 3 20190102-13.47 1.0  Loud\n"
    "noblank\n"
    "util/misc Bar.zip 10 20200304-05.06 0.1\n";

// The word struct is needed because a variable also named OS4DepotNode, set in the readme test,
// hides the type.
class OS4DepotBrowserTest : public RepositoryListTest<struct OS4DepotNode> {
protected:
    OS4DepotBrowserTest() : RepositoryListTest("ORVANE_OS4DEPOT_HOST", {"T:OVx_OS4FULL", "T:OVx_OS4RECENT"}) {}

    void SetUp() override {
        RepositoryListTest::SetUp();
        std::snprintf(OV_OS4ReadMe, sizeof OV_OS4ReadMe, "T:OV1_OS4README");
        // Both indexes are answered for every test; a test wanting another outcome answers the
        // same path again before it lists.
        server_.Answer("/share/FULLINDEX.readme", "HTTP/1.0 200 OK\r\n\r\n" + kFullIndex);
        server_.Answer("/share/RECENT.readme", "HTTP/1.0 200 OK\r\n\r\n" + kRecentIndex);
    }
    // Goes through the global path buffer, as the browser is handed that buffer itself. An empty
    // path is the top level, and a drawer path ends in a slash.
    void Browse(const char* path) {
        std::snprintf(OS4DepotBrowsePath, sizeof OS4DepotBrowsePath, "%s", path);
        OS4DepotBrowser(OS4DepotBrowsePath);
    }
};

TEST_F(OS4DepotBrowserTest, FullIndexIsConvertedAndBrowsedTwoLevelsDown) {
    WhichOS4Depot = 1;
    ASSERT_TRUE(OS4DepotListFiles(""));
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0],
              "GET /share/FULLINDEX.readme HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: Orvane\r\n\r\n");
    // The index as downloaded is only an intermediate file and must be gone once it is converted.
    EXPECT_EQ(HostText("T:OVx_OS4FULL_RAW"), "<missing>");
    EXPECT_EQ(OS4DepotFiles, 5u);  // the line without a blank is counted too
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "OS4Depot Full|OS4DepotFull|8");

    Browse("");
    EXPECT_EQ(LBLocation, LBL_OS4DEPOT);
    // Three files lie under game, yet it gives one record; the line without a blank gives none.
    EXPECT_EQ(Records(), (std::vector<std::string>{"[OS4]game", "[OS4]util"}));
    EXPECT_GT(RowCount(), 0);
    Browse("game/");
    EXPECT_EQ(OS4DepotLevel, 1u);
    EXPECT_EQ(Records(), (std::vector<std::string>{"[OS4]game/puzzle", "[OS4]game/shoot"}));
    Browse("game/puzzle/");
    ASSERT_EQ(Records(), (std::vector<std::string>{"[OS4]game/puzzle/Foo.LHA", "[OS4]game/puzzle/Two.lha"}));
    struct OS4DepotNode* foo = Named("Foo.LHA");
    ASSERT_NE(foo, nullptr);
    EXPECT_STREQ(foo->rn_Directory, "game/puzzle");
    EXPECT_EQ(foo->rn_Size, 2048u);
    EXPECT_STREQ(foo->rn_VersionText, "1.2");
    // The two blanks after the version are skipped, while those inside the description stay.
    EXPECT_STREQ(foo->rn_Description, "A puzzle game");
    EXPECT_NE(foo->rn_Date, 0u);
    EXPECT_STREQ(Named("Two.lha")->rn_Description, "Word");
    // Nothing has been asked so far, so the single request counted below comes from the missing
    // drawer.
    EXPECT_TRUE(intuition::RecordedRequests().empty());

    intuition::QueueScriptedNumber(1);
    Browse("game/missing/");
    // The records of game/puzzle must not stay behind when the next drawer is not found.
    EXPECT_TRUE(Records().empty());
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].body, "Drawer does not exist.");
}

TEST_F(OS4DepotBrowserTest, RecentIndexIsFlatAndTheReadmeIsFetchedFromItsLhaAddress) {
    WhichOS4Depot = 0;
    ASSERT_TRUE(OS4DepotListFiles(""));
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "OS4Depot Recent|OS4DepotRecent|8");
    Browse("");
    // The newest upload first.
    EXPECT_EQ(Records(), (std::vector<std::string>{"[OS4]util/misc/Bar.zip", "[OS4]game/puzzle/Foo.LHA"}));
    // Bar's line ends after its version, so the description must be empty and not take over the
    // version text.
    struct OS4DepotNode* bar = Named("Bar.zip");
    ASSERT_NE(bar, nullptr);
    EXPECT_STREQ(bar->rn_Description, "");
    EXPECT_STREQ(bar->rn_VersionText, "0.1");

    // Foo.LHA has its ending turned into _lha whatever its case, while Bar.zip keeps its whole
    // name before .readme.
    server_.Answer("/share/game/puzzle/Foo_lha.readme", "HTTP/1.0 200 OK\r\n\r\nShort: a puzzle");
    server_.Answer("/share/util/misc/Bar.zip.readme", "HTTP/1.0 200 OK\r\n\r\nShort: a zip");
    // The preview takes its file from this global, not from its argument.
    OS4DepotNode = Named("Foo.LHA");
    OS4DepotListFilesPreview("");
    EXPECT_EQ(HostText(OV_OS4ReadMe), "Short: a puzzle");
    OS4DepotNode = Named("Bar.zip");
    OS4DepotListFilesPreview("");
    // The second readme is shorter than the first and goes to the same file, so the exact match
    // also shows that nothing of the first is left.
    EXPECT_EQ(HostText(OV_OS4ReadMe), "Short: a zip");
}

TEST_F(OS4DepotBrowserTest, AFailedFetchIsShownAndLeavesNoIndex) {
    WhichOS4Depot = 1;
    server_.Answer("/share/FULLINDEX.readme", "HTTP/1.0 404 Not Found\r\n\r\n");
    intuition::QueueScriptedNumber(1);
    EXPECT_FALSE(OS4DepotListFiles(""));
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Could not download index file.\n\n404 Not Found");
    // The failed answer must not leave an index file, or the browse below would find something to
    // read.
    EXPECT_EQ(HostText("T:OVx_OS4FULL"), "<missing>");
    intuition::QueueScriptedNumber(1);
    Browse("");
    // The record of requests still holds the download failure, so the newest one is looked at.
    EXPECT_EQ(intuition::RecordedRequests().back().body, "Could not read index contents.");
}

TEST_F(OS4DepotBrowserTest, SelectedFilesAreDownloadedWithTheirAddressAsFilenote) {
    WhichOS4Depot = 1;
    ASSERT_TRUE(OS4DepotListFiles(""));
    Browse("game/puzzle/");
    // Both rows are files, so selecting all of them selects exactly the two downloads answered
    // below.
    ASSERT_EQ(RowCount(), 2);
    SelectAllRows();
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads/");
    // The bodies differ so that archives saved under each other's names would be noticed.
    server_.Answer("/share/game/puzzle/Foo.LHA", "HTTP/1.0 200 OK\r\n\r\nfoo archive");
    server_.Answer("/share/game/puzzle/Two.lha", "HTTP/1.0 200 OK\r\n\r\ntwo archive");
    OS4DepotDownload();
    EXPECT_EQ(HostText("Home:Downloads/Foo.LHA"), "foo archive");
    EXPECT_EQ(HostText("Home:Downloads/Two.lha"), "two archive");
    dos::ExamineData* facts = dos::ExamineObjectTags({{dos::EX_StringNameInput, "Home:Downloads/Two.lha"}});
    ASSERT_NE(facts, nullptr);
    // The filenote is the full address including the server's host, not just the path asked for.
    EXPECT_STREQ(facts->Comment, server_.Url("/share/game/puzzle/Two.lha").c_str());
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, facts);
}

}  // namespace
