// The Aminet list against a loopback server: the index fetched and cached,
// the full index browsed two levels down into records and rows, a readme.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host_text.h"
#include "repository_list_fixture.h"
#include "app/app_services.h"
#include "doubles/doubles.h"
#include "fileops/progress_window.h"
#include "listing/byte_units.h"
#include "online/aminet_browser.h"
#include "online/online_services.h"
#include "platform/asl/asl.h"
#include "platform/dos/examine.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "platform/intuition/scripted.h"

namespace {

// Drives the Aminet list against a loopback server. AminetListFiles fetches an index and caches it
// on T:, Browse turns the cache into records and rows, and AminetDownload or
// AminetListFilesPreview then works on those. WhichAminet chooses the full index (1) or the recent
// one (0) and must be set before listing. Requester answers are queued before the call that asks
// for them, and the counts of server requests and recorded requests show what was really fetched
// or asked. An index has a header line, then one file per line with its fields parted by "@".
const std::string kRawIndex =
    "header\n"
    "1700000000@biz/dbase@Base.lha@12345@@@@A database\n"
    "1700000001@biz/dbase@More.lha@1@@@@Word\n"
    "1700000002@biz/misc@Misc.lha@2@@@@\n"
    "1700000003@util/arc@lha.lha@3@@@@Archiver\n";

// The base class gets the variable that points the code at the server and the names of both cache
// files. Both index addresses answer with kRawIndex; a test that needs another index gives a new
// answer for the same address before it lists.
class AminetBrowserTest : public RepositoryListTest<struct AminetNode> {
protected:
    AminetBrowserTest() : RepositoryListTest("ORVANE_AMINET_HOST", {"T:OVx_AMIFULL", "T:OVx_AMIRECENT"}) {}

    void SetUp() override {
        RepositoryListTest::SetUp();
        server_.Answer("/info/adt/ADT_LOCAL", "HTTP/1.0 200 OK\r\n\r\n" + kRawIndex);
        server_.Answer("/info/adt/ADT_RECENT_7", "HTTP/1.0 200 OK\r\n\r\n" + kRawIndex);
    }
    void Browse(const char* path) {
        // AminetBrowser gets the global buffer itself and may rewrite it: "biz/" comes back as
        // "biz".
        std::snprintf(AminetBrowsePath, sizeof AminetBrowsePath, "%s", path);
        AminetBrowser(AminetBrowsePath);
    }
    // Leaves "Base.lha" and "More.lha" selected with one index request made. An ASSERT in here
    // ends only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void SelectBothDbaseFiles() {
        WhichAminet = 1;
        ASSERT_TRUE(AminetListFiles(""));
        Browse("biz/dbase/");
        ASSERT_EQ(RowCount(), 2);
        SelectAllRows();
    }
};

TEST_F(AminetBrowserTest, FullIndexIsFetchedOnceAndBrowsedTwoLevelsDown) {
    WhichAminet = 1;
    ASSERT_TRUE(AminetListFiles(""));
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0],
              "GET /info/adt/ADT_LOCAL HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: Orvane\r\n\r\n");
    // The raw download is converted into the cache and then removed.
    EXPECT_EQ(HostText("T:OVx_AMIFULL_RAW"), "<missing>");
    EXPECT_EQ(AminetFiles, 4u);
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Aminet Full|AminetFull|9");

    // The full index's count comes from its cache when browsed; the recent
    // index leaves it.
    AminetFiles = 0;
    Browse("");
    EXPECT_EQ(AminetFiles, 4u);
    EXPECT_EQ(LBLocation, LBL_AMINET);
    // Three index lines lie under "biz", yet it is listed once; the top level shows only the first
    // part of each directory.
    EXPECT_EQ(Records(), (std::vector<std::string>{"[Ami]biz", "[Ami]util"}));
    EXPECT_GT(RowCount(), 0);
    Browse("biz/");
    EXPECT_EQ(AminetLevel, 1u);
    EXPECT_STREQ(AminetBrowsePath, "biz");
    EXPECT_EQ(Records(), (std::vector<std::string>{"[Ami]biz/dbase", "[Ami]biz/misc"}));
    // At the second level the entries are files, and their keys carry the whole path.
    Browse("biz/dbase/");
    ASSERT_EQ(Records(), (std::vector<std::string>{"[Ami]biz/dbase/Base.lha", "[Ami]biz/dbase/More.lha"}));
    auto* base = reinterpret_cast<struct AminetNode*>(ContentList->gl_List.mlh_Head);
    EXPECT_STREQ(base->rn_Directory, "biz/dbase");
    EXPECT_EQ(base->rn_Size, 12345u);
    EXPECT_STREQ(base->rn_Description, "A database");
    EXPECT_NE(base->rn_Date, 0u);

    // Converting says whether there was an index to convert.
    EXPECT_FALSE(AminetProcessFullIndex());
    // Puts a raw index back by hand, so the conversion can be checked without the server.
    const BPTR raw = dos::Open("T:OVx_AMIFULL_RAW", dos::MODE_NEWFILE);
    ASSERT_NE(raw, ZERO);
    dos::Write(raw, kRawIndex.data(), LONG(kRawIndex.size()));
    dos::Close(raw);
    // Cleared first, so the 4 below can only come from this conversion.
    AminetFiles = 0;
    EXPECT_TRUE(AminetProcessFullIndex());
    EXPECT_EQ(AminetFiles, 4u);
    EXPECT_EQ(HostText("T:OVx_AMIFULL_RAW"), "<missing>");

    // The same day the cache serves without a fetch.
    ASSERT_TRUE(AminetListFiles(""));
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_TRUE(intuition::RecordedRequests().empty());
}

TEST_F(AminetBrowserTest, RecentIndexIsFlatAndAReadmeIsFetched) {
    WhichAminet = 0;
    // A value no index here would give, so the check after browsing shows whether the recent list
    // touched the count.
    AminetFiles = 7;
    ASSERT_TRUE(AminetListFiles(""));
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Aminet Recent|AminetRecent|9");
    Browse("");
    // Newest first.
    EXPECT_EQ(Records(), (std::vector<std::string>{"[Ami]util/arc/lha.lha", "[Ami]biz/misc/Misc.lha",
                                                   "[Ami]biz/dbase/More.lha", "[Ami]biz/dbase/Base.lha"}));
    EXPECT_EQ(AminetFiles, 7u);
    // The readme's address is the file's with ".lha" replaced by ".readme".
    server_.Answer("/util/arc/lha.readme", "HTTP/1.0 200 OK\r\n\r\nShort: an archiver");
    // The preview takes its file from this global. It has the same name as the struct, which is
    // why the type is written "struct AminetNode" elsewhere.
    AminetNode = Named("lha.lha");
    AminetListFilesPreview("");
    EXPECT_EQ(HostText(OV_AmiReadMe), "Short: an archiver");
}

// Drawers are rows of their own kind with no size or date; a file's row
// shows its size in units and its upload day in the user's date format, and
// a file dated before 1978 shows no date rather than a wrapped one.
TEST_F(AminetBrowserTest, RowsCarryTheirKindSizeAndDate) {
    // Adds a file stamped 100 seconds after the start of 1970. Amiga dates count from 1978, so
    // this one has no value there and must come out as 0.
    server_.Answer("/info/adt/ADT_LOCAL", "HTTP/1.0 200 OK\r\n\r\n" + kRawIndex + "100@biz/dbase@Old.lha@7@@@@Old\n");
    Locale = locale::OpenLocale(nullptr);
    ASSERT_NE(Locale, nullptr);
    // The doubled percent sign is for snprintf; the format stored is "%Y".
    std::snprintf(Prefs->ActiveDateFormat, sizeof Prefs->ActiveDateFormat, "%%Y");
    WhichAminet = 1;
    ASSERT_TRUE(AminetListFiles(""));
    Browse("biz/");
    for (const char* drawer : {"dbase", "misc"}) {
        const struct AminetNode* record = Named(drawer);
        ASSERT_NE(record, nullptr) << drawer;
        EXPECT_EQ(record->rn_EntryType, 0) << drawer;
        EXPECT_STREQ(record->rn_SizeText, "") << drawer;
        EXPECT_EQ(record->rn_Date, 0u) << drawer;
    }
    Browse("biz/dbase/");
    const struct AminetNode* base = Named("Base.lha");
    const struct AminetNode* more = Named("More.lha");
    const struct AminetNode* old = Named("Old.lha");
    // Closed and cleared before the ASSERT below, which would otherwise leave the global open when
    // it fails. The date texts are already in the records.
    locale::CloseLocale(Locale);
    Locale = nullptr;
    ASSERT_TRUE(base && more && old);
    EXPECT_EQ(base->rn_EntryType, 1);
    BytesToUnit(12345);
    EXPECT_STREQ(base->rn_SizeText, BTUBuffer);
    // The stamps 1700000001 and 1700000000 are one second apart, and the conversion must keep
    // that.
    EXPECT_EQ(more->rn_Date - base->rn_Date, 1u);
    // 1700000000 falls in November 2023, far enough from a new year that the time zone does not
    // matter.
    EXPECT_STREQ(base->rn_DateText, "2023");
    EXPECT_EQ(old->rn_Size, 7u);
    EXPECT_EQ(old->rn_Date, 0u);
    EXPECT_STREQ(old->rn_DateText, "");
}

// A readme that cannot be fetched is said with the server's reason, and the
// readme of the file shown before is not left to stand for it.
TEST_F(AminetBrowserTest, AReadmeThatCannotBeFetchedIsSaidAndNoOtherShown) {
    WhichAminet = 0;
    ASSERT_TRUE(AminetListFiles(""));
    Browse("");
    server_.Answer("/util/arc/lha.readme", "HTTP/1.0 200 OK\r\n\r\nShort: an archiver");
    AminetNode = Named("lha.lha");
    AminetListFilesPreview("");
    // Makes sure that a readme is there to be left behind before the failing fetch is tried.
    ASSERT_EQ(HostText(OV_AmiReadMe), "Short: an archiver");
    server_.Answer("/biz/dbase/Base.readme", "HTTP/1.0 404 Not Found\r\n\r\n");
    AminetNode = Named("Base.lha");
    // Answers the requester that reports the failure.
    intuition::QueueScriptedNumber(1);
    AminetListFilesPreview("");
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].body, "Could not read ReadMe.\n\n404 Not Found");
    // The earlier text must be gone too, or "Base.lha" would seem to have the readme of "lha.lha".
    EXPECT_EQ(HostText(OV_AmiReadMe), "<missing>");
    // The first 28 characters reach just past the path, to the "H" of "HTTP", so a longer path
    // would not match.
    EXPECT_EQ(server_.Requests().back().substr(0, 28), "GET /biz/dbase/Base.readme H");
}

TEST_F(AminetBrowserTest, AFailedFetchIsShownAndNothingIsListed) {
    WhichAminet = 1;
    server_.Answer("/info/adt/ADT_LOCAL", "HTTP/1.0 503 Service Unavailable\r\n\r\n");
    intuition::QueueScriptedNumber(1);
    EXPECT_FALSE(AminetListFiles(""));
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Could not download index file.\n\n503 Service Unavailable");
    // Browsing without a cache raises a report of its own, which needs its own answer.
    intuition::QueueScriptedNumber(1);
    Browse("");
    // Read anew, because the copy taken above does not hold this second request.
    EXPECT_EQ(intuition::RecordedRequests().back().body, "Could not read index contents.");
}

// Cancel while a new index arrives lists nothing and leaves no index of an
// earlier day to be taken for today's.
TEST_F(AminetBrowserTest, CancelWhileTheIndexArrivesListsNothing) {
    WhichAminet = 0;
    const std::string old = "header\n1600000000@old/x@Old.lha@1@@@@Old\n";
    const BPTR file = dos::Open("T:OVx_AMIRECENT", dos::MODE_NEWFILE);
    ASSERT_NE(file, ZERO);
    dos::Write(file, old.data(), LONG(old.size()));
    dos::Close(file);
    std::string cache;
    ASSERT_TRUE(dos::AmigaToHostPath("T:OVx_AMIRECENT", cache));
    // Dated 48 hours back, the cache cannot count as today's, so a fetch has to be tried.
    std::filesystem::last_write_time(cache, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    doubles::Reset();
    // Makes the progress call fail, which stands for the user pressing Cancel during the transfer.
    doubles::Failing().insert("ProgressWindowLevel");
    EXPECT_FALSE(AminetListFiles(""));
    doubles::Reset();
    // A global that outlives the test, put back so that a later transfer does not start as already
    // cancelled.
    ProgDone = 0;
    // Cancelling is the user's own choice and is not reported as an error.
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    // The old cache must go as well, not only the part that had arrived.
    EXPECT_EQ(HostText("T:OVx_AMIRECENT"), "<missing>");
}

// An index larger than any read or write block keeps every file: the line
// cut at a block's end, one far too long (which ends at its own newline),
// and a last line with no newline.
TEST_F(AminetBrowserTest, ALargeIndexKeepsEveryFile) {
    std::string raw = "header\n";
    constexpr int kMany = 2500;
    for (int i = 0; i < kMany; ++i) {
        char line[128];
        // A line takes 68 to 71 bytes, so the buffer of 128 holds it whole. All 2500 come to about
        // 176,000 bytes, more than the two blocks of 65536 checked for below.
        std::snprintf(line, sizeof line, "1700000000@big/files@F%04d.lha@%d@@@@Description of file number %04d\n", i,
                      i + 1, i);
        raw += line;
    }
    // The description alone is 6000 characters. "After.lha" behind it shows that reading picks up
    // again at the next line.
    raw += "1700000000@big/files@Long.lha@5@@@@" + std::string(6000, 'x') + "\n";
    raw += "1700000000@big/files@After.lha@6@@@@After the long one\n";
    // Has no newline at its end; its size and description are checked below to show that the last
    // line is kept whole.
    raw += "1700000000@big/files@Zlast.lha@9@@@@Last";
    ASSERT_GT(raw.size(), 2 * 65536u);
    server_.Answer("/info/adt/ADT_LOCAL", "HTTP/1.0 200 OK\r\n\r\n" + raw);
    WhichAminet = 1;
    ASSERT_TRUE(AminetListFiles(""));
    // The 2500 numbered files and the three added by hand make 2503.
    EXPECT_EQ(AminetFiles, uint32_t(kMany + 3));
    Browse("big/files/");
    const std::vector<std::string> keys = Records();
    ASSERT_EQ(keys.size(), size_t(kMany + 3));
    // Samples the first, one in the middle and the last of the numbered files.
    for (int i : {0, 700, kMany - 1}) {
        char key[64];
        std::snprintf(key, sizeof key, "[Ami]big/files/F%04d.lha", i);
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
    for (const char* name : {"Long.lha", "After.lha", "Zlast.lha"}) ASSERT_NE(Named(name), nullptr) << name;
    EXPECT_EQ(Named("Long.lha")->rn_Size, 5u);
    EXPECT_STREQ(Named("After.lha")->rn_Description, "After the long one");
    EXPECT_EQ(Named("Zlast.lha")->rn_Size, 9u);
    EXPECT_STREQ(Named("Zlast.lha")->rn_Description, "Last");
    // Sizes were written as the number plus one, so file 700 has 701.
    EXPECT_EQ(Named("F0700.lha")->rn_Size, 701u);
}

// The cache serves only the day it was fetched: one fetched on this day a
// year ago is fetched anew.
TEST_F(AminetBrowserTest, ACacheFromThisDayAYearAgoIsFetchedAgain) {
    // The first listing creates the cache whose date is moved back below.
    WhichAminet = 0;
    ASSERT_TRUE(AminetListFiles(""));
    ASSERT_EQ(server_.Requests().size(), 1u);
    std::string cache;
    ASSERT_TRUE(dos::AmigaToHostPath("T:OVx_AMIRECENT", cache));
    const std::time_t now = std::time(nullptr);
    std::tm then{};
    localtime_r(&now, &then);
    then.tm_year -= 1;
    // Lets mktime work out whether daylight saving applied on that day; the value copied from
    // today may be wrong for it.
    then.tm_isdst = -1;
    std::tm check{};
    const std::time_t yearAgo = std::mktime(&then);
    localtime_r(&yearAgo, &check);
    std::tm today{};
    localtime_r(&now, &today);
    // The test needs the same day number in both years, the case where comparing day numbers alone
    // would take the old cache for today's. Around a leap year they can differ: 1 March is day 60
    // in 2024 but 59 in 2023, counted from 0.
    if (check.tm_yday != today.tm_yday) GTEST_SKIP() << "this day has no twin in the year before";
    const auto delta = std::chrono::seconds(now - yearAgo);
    // Moves the file back by exactly the span between the two dates, counted from its own time.
    std::filesystem::last_write_time(cache, std::filesystem::last_write_time(cache) - delta);
    ASSERT_TRUE(AminetListFiles(""));
    EXPECT_EQ(server_.Requests().size(), 2u);
}

// Without its progress window (which says so itself) no index is fetched
// and the list is not opened.
TEST_F(AminetBrowserTest, NoIndexIsFetchedWithoutItsProgressWindow) {
    for (UWORD which : {0, 1}) {
        WhichAminet = which;
        // Reset at the end of each pass empties this set, so it is filled again for the second
        // index.
        doubles::Failing().insert("ProgressWindowReq");
        EXPECT_FALSE(AminetListFiles("")) << which;
        doubles::Reset();
    }
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(AminetBrowserTest, SelectedFilesAreDownloadedWithTheirAddressAsFilenote) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads/");
    // Only "Base.lha" exists beforehand, so exactly one replace question is expected.
    std::ofstream(root_ + "/home/user/Downloads/Base.lha") << "kept";
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\n\r\nbase archive");
    server_.Answer("/biz/dbase/More.lha", "HTTP/1.0 200 OK\r\n\r\nmore archive");
    intuition::QueueScriptedNumber(3);  // Skip the file that exists
    AminetDownload();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Base.lha\n\nalready exists.  Replace it?");
    EXPECT_EQ(HostText("Home:Downloads/Base.lha"), "kept");
    // Skip applies to the one file; the run goes on to the next.
    EXPECT_EQ(HostText("Home:Downloads/More.lha"), "more archive");
    dos::ExamineData* facts = dos::ExamineObjectTags({{dos::EX_StringNameInput, "Home:Downloads/More.lha"}});
    ASSERT_NE(facts, nullptr);
    // The filenote holds the full address the file came from.
    EXPECT_STREQ(facts->Comment, server_.Url("/biz/dbase/More.lha").c_str());
    // The examine data belongs to the caller and is freed under the type it was made with.
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, facts);
}

// All at the first replace question replaces every file without asking
// again, and each file downloaded is no longer selected.
TEST_F(AminetBrowserTest, AllReplacesEveryFileAskingOnceAndLeavesThemUnselected) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads/");
    std::ofstream(root_ + "/home/user/Downloads/Base.lha") << "old";
    // With both files there beforehand, a second question would show up in the count of requests.
    std::ofstream(root_ + "/home/user/Downloads/More.lha") << "old too";
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\n\r\nbase archive");
    server_.Answer("/biz/dbase/More.lha", "HTTP/1.0 200 OK\r\n\r\nmore archive");
    // A single answer is queued for two files that exist.
    intuition::QueueScriptedNumber(2);  // All
    AminetDownload();
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].buttons, (std::vector<std::string>{"OK", "All", "Skip", "Cancel"}));
    EXPECT_EQ(HostText("Home:Downloads/Base.lha"), "base archive");
    EXPECT_EQ(HostText("Home:Downloads/More.lha"), "more archive");
    // Clearing the mark in the record shows which files are done.
    EXPECT_EQ(Named("Base.lha")->rn_Selected, 0);
    EXPECT_EQ(Named("More.lha")->rn_Selected, 0);
}

// Nothing selected is said and nothing fetched; selected drawers are no
// files to download.
TEST_F(AminetBrowserTest, NothingSelectedIsSaidAndDrawersAreNotDownloaded) {
    WhichAminet = 1;
    ASSERT_TRUE(AminetListFiles(""));
    // At this level there are only the drawers "dbase" and "misc", so selecting all rows selects
    // no file.
    Browse("biz/");
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads");
    intuition::QueueScriptedNumber(1);
    AminetDownload();
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].body, "No files selected.");
    SelectAllRows();
    AminetDownload();
    // Still the one request from the first call: with drawers selected, the command neither
    // complains nor downloads.
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(server_.Requests().size(), 1u);  // the index alone
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/home/user/Downloads"), {}), 0);
}

// Cancel while a file arrives ends the run there: no part of it is left
// and the files after it are not fetched.
TEST_F(AminetBrowserTest, CancelWhileAFileArrivesEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads");
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\n\r\nbase archive");
    server_.Answer("/biz/dbase/More.lha", "HTTP/1.0 200 OK\r\n\r\nmore archive");
    doubles::Reset();
    // Comes after the Reset, which would empty the set again, and after the index was listed,
    // which needs its progress calls to succeed.
    doubles::Failing().insert("ProgressWindowLevel");
    AminetDownload();
    doubles::Reset();
    ProgDone = 0;
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    // "Base.lha" may have been asked for before Cancel took effect; "More.lha" must not have been.
    for (const std::string& request : server_.Requests())
        EXPECT_EQ(request.find("More.lha"), std::string::npos) << "the run went on after Cancel";
    // An empty drawer shows that neither a finished file nor a part under some other name was
    // left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/home/user/Downloads"), {}), 0);
    EXPECT_EQ(Named("Base.lha")->rn_Selected, 1) << "a file not downloaded was unselected";
}

// Download belongs to the list it is asked from: from another list it does
// nothing.
TEST_F(AminetBrowserTest, DownloadFromAnotherListDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads");
    // The rows stay selected, so only the location can be what holds the download back. It is put
    // back before the checks.
    LBLocation = LBL_OS4DEPOT;
    AminetDownload();
    LBLocation = LBL_AMINET;
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    EXPECT_EQ(server_.Requests().size(), 1u);  // the index alone
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/home/user/Downloads"), {}), 0);
}

TEST_F(AminetBrowserTest, CancelAtTheFirstReplaceQuestionEndsTheRunAndKeepsEveryFile) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads/");
    std::ofstream(root_ + "/home/user/Downloads/Base.lha") << "kept";
    std::ofstream(root_ + "/home/user/Downloads/More.lha") << "kept too";
    // Clears the calls counted while the index was listed, so the count of RinghioMessage below
    // covers the download alone.
    doubles::Reset();
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\n\r\nbase archive");
    server_.Answer("/biz/dbase/More.lha", "HTTP/1.0 200 OK\r\n\r\nmore archive");
    intuition::QueueScriptedNumber(0);  // Cancel
    AminetDownload();
    // One request means that the existing "More.lha" was not asked about.
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u) << "the run went on after Cancel";
    EXPECT_EQ(HostText("Home:Downloads/Base.lha"), "kept");
    EXPECT_EQ(HostText("Home:Downloads/More.lha"), "kept too");
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0) << "a cancelled run was told complete";
}

TEST_F(AminetBrowserTest, DownloadAsAsksANameForEachFileAndCancelEndsTheRun) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Elsewhere");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Missing/");  // not asked about
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\n\r\nbase archive");
    server_.Answer("/biz/dbase/More.lha", "HTTP/1.0 200 OK\r\n\r\nmore archive");
    doubles::Reset();
    // The file requester is a shared global that the download uses; it has to exist before
    // AminetDownload and is freed and cleared after it.
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    // The answers are used in order: the first file is saved under another drawer and name, the
    // second is cancelled.
    intuition::QueueScriptedAnswer({.text = "Home:Elsewhere/Renamed.lha"});
    intuition::QueueScriptedAnswer({.cancel = true});
    // On only for this call, so that later downloads do not ask for names.
    DownloadAs = TRUE;
    AminetDownload();
    DownloadAs = FALSE;
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, "file");
    EXPECT_EQ(requests[0].title, "Select download path");
    // The missing drawer and the file's own name are only what the requester suggests.
    EXPECT_EQ(requests[0].body, "save file in \"Home:Missing/\" file \"Base.lha\"");
    EXPECT_EQ(requests[1].body, "save file in \"Home:Missing/\" file \"More.lha\"");
    EXPECT_EQ(HostText("Home:Elsewhere/Renamed.lha"), "base archive");
    EXPECT_FALSE(std::filesystem::exists(root_ + "/home/user/Elsewhere/More.lha"));
    EXPECT_EQ(server_.Requests().size(), 2u);  // the index and the one file
    // One message although the run was cancelled, because one file had been saved by then.
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
}

// Names go out percent-encoded: a blank, "?", "#" or "%" stays part of the
// name asked for, and the file is saved under the name itself.
TEST_F(AminetBrowserTest, ANameWithBlanksAndSignsIsAskedForWhole) {
    // In the address a blank becomes %20, "?" %3F, "#" %23 and "%" %25. Sent as they are, "?" and
    // "#" would end the path early.
    const std::string odd = "name with spaces?#100%.lha";
    server_.Answer("/info/adt/ADT_RECENT_7", "HTTP/1.0 200 OK\r\n\r\nheader\n1700000000@t/x@" + odd + "@4@@@@Odd\n");
    const std::string asked = "/t/x/name%20with%20spaces%3F%23100%25.lha";
    server_.Answer(asked, "HTTP/1.0 200 OK\r\n\r\nwhole");
    WhichAminet = 0;
    ASSERT_TRUE(AminetListFiles(""));
    Browse("");
    ASSERT_EQ(RowCount(), 1);
    SelectAllRows();
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads");
    AminetDownload();
    ASSERT_EQ(server_.Requests().size(), 2u);
    EXPECT_EQ(server_.Requests()[1], "GET " + asked + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: Orvane\r\n\r\n");
    // The encoding is for the request only; on disk the name has its blanks and signs again.
    EXPECT_EQ(HostText(("Home:Downloads/" + odd).c_str()), "whole");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/home/user/Downloads"), {}), 1);
}

// A name in the index that would leave the download drawer is refused and
// said so; the other files are downloaded.
TEST_F(AminetBrowserTest, ANameThatLeavesTheDrawerIsNotDownloaded) {
    // The colon makes "Home:Escaped.lha" a full path with a volume of its own, so it would land in
    // the home drawer and not in Downloads.
    server_.Answer("/info/adt/ADT_RECENT_7",
                   "HTTP/1.0 200 OK\r\n\r\nheader\n1700000000@t/x@Home:Escaped.lha@4@@@@Odd\n"
                   "1700000001@t/x@Fine.lha@4@@@@Plain\n");
    // The server would deliver this file, so its absence below cannot come from a failed fetch.
    server_.Answer("/t/x/Home%3AEscaped.lha", "HTTP/1.0 200 OK\r\n\r\nescaped");
    server_.Answer("/t/x/Fine.lha", "HTTP/1.0 200 OK\r\n\r\nfine");
    WhichAminet = 0;
    ASSERT_TRUE(AminetListFiles(""));
    Browse("");
    ASSERT_EQ(RowCount(), 2);
    SelectAllRows();
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads");
    intuition::QueueScriptedNumber(1);
    AminetDownload();
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(intuition::RecordedRequests()[0].body, "Could not download file.");
    EXPECT_EQ(HostText("Home:Downloads/Fine.lha"), "fine");
    EXPECT_FALSE(std::filesystem::exists(root_ + "/home/user/Escaped.lha"));
    // A third request would mean the name was refused only after fetching.
    EXPECT_EQ(server_.Requests().size(), 2u);  // the index and the plain file
}

// A missing download drawer is asked about: Pick New takes the drawer picked,
// Cancel ends the run without downloading.
TEST_F(AminetBrowserTest, AMissingDownloadDrawerCanBePickedAnew) {
    std::filesystem::create_directories(root_ + "/home/user/Picked");
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\n\r\nbase archive");
    server_.Answer("/biz/dbase/More.lha", "HTTP/1.0 200 OK\r\n\r\nmore archive");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Missing/");
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);

    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    intuition::QueueScriptedNumber(0);  // Cancel
    AminetDownload();
    // Not const, because it is filled again after the second run.
    auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Download drawer does not exist.");
    EXPECT_EQ(requests[0].buttons, (std::vector<std::string>{"Pick New", "Cancel"}));
    EXPECT_EQ(server_.Requests().size(), 1u);  // the index alone

    // Drops the requests of the first run, so the two counted below belong to the second one
    // alone.
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    // Lists and selects again; the index comes from the same day's cache.
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    intuition::QueueScriptedNumber(1);  // Pick New
    // The drawer requester follows the question, so its answer is queued second.
    intuition::QueueScriptedAnswer({.text = "Home:Picked"});
    AminetDownload();
    requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].kind, "file");
    EXPECT_EQ(requests[1].title, "Select download path");
    EXPECT_EQ(requests[1].body, "save drawer in \"\" file \"\"");
    EXPECT_EQ(HostText("Home:Picked/Base.lha"), "base archive");
    EXPECT_EQ(HostText("Home:Picked/More.lha"), "more archive");

    // Pick New and then Cancel in the drawer requester downloads nothing.
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    // Counted after the list is set up, so that only requests made by the download itself could
    // change it.
    const size_t fetched = server_.Requests().size();
    intuition::QueueScriptedNumber(1);
    intuition::QueueScriptedAnswer({.cancel = true});
    AminetDownload();
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
    EXPECT_EQ(server_.Requests().size(), fetched);
}

// A download the server cuts short leaves the file that was there, or none,
// and says why.
TEST_F(AminetBrowserTest, ACutDownloadLeavesNoPartUnderTheName) {
    ASSERT_NO_FATAL_FAILURE(SelectBothDbaseFiles());
    std::filesystem::create_directories(root_ + "/home/user/Downloads");
    std::snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:Downloads/");
    std::ofstream(root_ + "/home/user/Downloads/Base.lha") << "kept";
    // Promises 100000 bytes but sends 30000 before closing, which is how the cut is noticed.
    server_.Answer("/biz/dbase/Base.lha", "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(30000, 'b'));
    // The first answer goes to the replace question for "Base.lha", the second to the report of
    // the failed download.
    intuition::QueueScriptedNumber(2);  // All
    intuition::QueueScriptedNumber(1);  // Continue after the failure
    AminetDownload();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body,
              "Could not download file.\n\nThe server closed the connection before the whole file arrived.");
    // Agreeing to replace the file does not give it up: the old content stays until a whole new
    // file has arrived.
    EXPECT_EQ(HostText("Home:Downloads/Base.lha"), "kept");
    // The one entry is the old "Base.lha"; no partial file lies beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/home/user/Downloads"), {}), 1);
}

}  // namespace
