// The update check: the version file, when the automatic check is due, and
// the check against a loopback update server with scripted answers.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <net/if.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "common/file_size_limit.h"
#include "common/private_system_tree.h"
#include "doubles/doubles.h"
#include "loopback_http_server.h"
#include "app/app_services.h"
#include "fileops/progress_window.h"
#include "online/online_services.h"
#include "online/update_check.h"
#include "online/version_file.h"
#include "platform/asl/asl.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "platform/locale/locale.h"
#include "platform/net/net.h"
#include "support/catalog.h"
#include "support/network.h"
#include "support/short_date.h"

// The build facts the application core sets, which its stand-ins lack.
LONG BuildNum = 1000;
char DATE_STRING[15] = "01-Dec-26";

namespace {

using online::LatestRelease;
using online::UpdateStatus;

TEST(VersionFile, ReadsTheFiveLinesBounded) {
    LatestRelease r;
    ASSERT_TRUE(online::ParseVersionFile("2.10\r\n1234\r\n2026-12-01\r\nOrvane.lha\r\nABCDEF\r\nmore\n", r));
    EXPECT_EQ(r.major, 2);
    EXPECT_EQ(r.minor, 10);
    EXPECT_EQ(r.build, 1234);
    EXPECT_EQ(r.date, "2026-12-01");
    EXPECT_EQ(r.archive, "Orvane.lha");
    EXPECT_EQ(r.md5, "ABCDEF");

    ASSERT_TRUE(online::ParseVersionFile("3\n\n\n" + std::string(300, 'n') + "\n" + std::string(100, 'f'), r));
    EXPECT_EQ(r.minor, 0);
    EXPECT_EQ(r.archive.size(), 127u);
    EXPECT_EQ(r.md5.size(), 64u);
    // Numbers of nine digits are read whole, a tenth digit is not read, and
    // the dot is looked for in the first nine characters only.
    struct Numbers {
        const char* lines;
        long major, minor, build;
    };
    for (const Numbers& n : {Numbers{"12345678.987654321\n9876543210\n", 12345678, 987654321, 987654321},
                             Numbers{"123456789.5\n7\n", 123456789, 0, 7}}) {
        ASSERT_TRUE(online::ParseVersionFile(std::string(n.lines) + "\nOrvane.lha\n", r)) << n.lines;
        EXPECT_EQ(r.major, n.major) << n.lines;
        EXPECT_EQ(r.minor, n.minor) << n.lines;
        EXPECT_EQ(r.build, n.build) << n.lines;
    }
    // Without an archive name there is nothing to fetch.
    for (const char* text : {"2.4\n1000\n2026-01-01\n", "2.4\n1000\n2026-01-01\n\nABCDEF\n",
                             "2.4\r\n1000\r\n2026-01-01\r\n\r\nABCDEF\r\n", ""})
        EXPECT_FALSE(online::ParseVersionFile(text, r)) << text;
}

TEST(VersionFile, ComparesMajorMinorAndBuildAsNumbers) {
    struct Case {
        long major, minor, build;
        UpdateStatus status;
    };
    const Case cases[] = {
        {2, 4, 1000, UpdateStatus::Same},  {2, 10, 0, UpdateStatus::Newer}, {3, 0, 0, UpdateStatus::Newer},
        {2, 4, 999, UpdateStatus::Older},  {2, 4, 1001, UpdateStatus::Newer}, {1, 99, 9999, UpdateStatus::Older},
    };
    for (const Case& c : cases) {
        LatestRelease r;
        r.major = c.major, r.minor = c.minor, r.build = c.build;
        EXPECT_EQ(online::CompareRelease(r, 2, 4, 1000), c.status) << c.major << "." << c.minor << " " << c.build;
    }
}

TEST(VersionFile, OnlyPlainNamesMayBeDownloaded) {
    const std::string longest(107, 'x');  // room left for ".info" in a name field of 128
    for (const std::string name : {"Orvane.lha", "Orvane 2.5.lha", "a..b", ".hidden", longest.c_str()})
        EXPECT_TRUE(online::IsSafeDownloadName(name)) << name;
    const std::string tooLong(108, 'x');
    for (const std::string name : {"", ".", "..", "../x", "a/b", "RAM:x", "x:", "a\\b", "a\nb", "a\x1b", tooLong.c_str()})
        EXPECT_FALSE(online::IsSafeDownloadName(name)) << name;
}

// The locale of the program with a short date format of its own for the
// test's life: the release date is shown as the build date is.
class ShortDateFormat {
public:
    explicit ShortDateFormat(const char* format) {
        if (!Locale) Locale = opened_ = locale::OpenLocale(nullptr);
        saved_ = Locale->loc_ShortDateFormat;
        Locale->loc_ShortDateFormat = const_cast<STRPTR>(format);
    }
    ~ShortDateFormat() {
        Locale->loc_ShortDateFormat = saved_;
        if (opened_) locale::CloseLocale(opened_), Locale = nullptr;
    }
    ShortDateFormat(const ShortDateFormat&) = delete;
    ShortDateFormat& operator=(const ShortDateFormat&) = delete;

private:
    locale::Locale* opened_ = nullptr;
    STRPTR saved_ = nullptr;
};

TEST(VersionFile, TheReleaseDateIsShownInTheLocalesShortFormat) {
    const ShortDateFormat format("%d-%b-%y");
    struct Case {
        const char *given, *shown;
    } cases[] = {{"2026-12-01", "01-Dec-26"}, {"1999-02-28", "28-Feb-99"}, {"2026-13-01", "2026-13-01"},
                 {"next week", "next week"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(ShortDateOfYearMonthDay(c.given), c.shown) << c.given;
}

TEST(UpdateDue, FollowsTheIntervalOfTheFrequency) {
    const ULONG now = 2000000000;
    EXPECT_FALSE(UpdateIsDue(now, std::to_string(now - 604800).c_str(), 1));
    EXPECT_TRUE(UpdateIsDue(now, std::to_string(now - 604801).c_str(), 1));
    EXPECT_TRUE(UpdateIsDue(now, (std::to_string(now - 86401) + "\r\n").c_str(), 0));
    EXPECT_FALSE(UpdateIsDue(now, std::to_string(now - 2635200).c_str(), 7));
    EXPECT_TRUE(UpdateIsDue(now, nullptr, 1));
    // A clock never set starts near zero; with no record the check is still due.
    EXPECT_TRUE(UpdateIsDue(1000, nullptr, 1));
    EXPECT_TRUE(UpdateIsDue(now, "", 1));
}

class UpdateCheckTest : public PrivateSystemTree {
protected:
    UpdateCheckTest() : PrivateSystemTree("update") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        ASSERT_NE(server_.Port(), 0);
        setenv("ORVANE_UPDATE_HOST", server_.HostPort().c_str(), 1);
        ASSERT_TRUE(DefaultPrefs());
        snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "Home:");
        DidFakeCheck = TRUE;
        Vek_ComputerOnline = TRUE;
        doubles::Reset();
        ClearAnswers();
        server_.Answer("/downloads/orvane/Orvane-2.5.lha", "HTTP/1.0 200 OK\r\n\r\nthe archive");
        server_.Answer("/downloads/orvane/ChangeLog", "HTTP/1.0 200 OK\r\n\r\n2.5: better");
    }
    void TearDown() override {
        intuition::EnableScriptedAnswers(false);
        unsetenv("ORVANE_UPDATE_HOST");
        FreePrefs();
        PrivateSystemTree::TearDown();
    }
    void Version(const std::string& lines) {
        server_.Answer("/downloads/orvane/latestversion", "HTTP/1.0 200 OK\r\n\r\n" + lines);
    }
    static void Answer(LONG number) { intuition::QueueScriptedNumber(number); }
    static void ClearAnswers() {
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
    }
    static std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const auto& request : intuition::RecordedRequests()) bodies.push_back(request.body);
        return bodies;
    }
    std::string Downloaded() const { return home_ + "/Orvane-2.5.lha"; }

    LoopbackHttpServer server_;
};

// MD5 of "the archive".
constexpr const char* kArchiveMd5 = "b36e1b321d2b400009780be3cc3226a0";

TEST_F(UpdateCheckTest, NewerReleaseShowsTheLogAndDownloadsWithAMatchingHash) {
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    Answer(2);  // Change Log
    Answer(1);  // Update
    Answer(1);  // the hash report
    {
        const ShortDateFormat format("%d-%b-%y");
        CheckLatestVersion(0);
    }
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    // Both dates in the one format the program shows dates in.
    EXPECT_NE(bodies[0].find("Your version: 2.4 Build 1000 (01-Dec-26)"), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[0].find("Latest version: 2.5 Build 1001 (01-Dec-26)"), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[0].find("There is a newer version available."), std::string::npos);
    EXPECT_EQ(doubles::LastArguments()["PreviewText"], "T:OVx_ChangeLog");
    std::ifstream archive(Downloaded());
    std::string content((std::istreambuf_iterator<char>(archive)), {});
    EXPECT_EQ(content, "the archive");
    EXPECT_NE(bodies[2].find("The hashes match."), std::string::npos) << bodies[2];
    EXPECT_NE(bodies[2].find("Home:Orvane-2.5.lha"), std::string::npos) << bodies[2];
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "Download complete.");
}

TEST_F(UpdateCheckTest, AWrongHashIsReportedAndTheArchiveStays) {
    Version("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n00000000000000000000000000000000\n");
    Answer(1);
    Answer(1);
    CheckLatestVersion(0);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[1].find("\033bThe hashes do not match.\033n"), std::string::npos) << bodies[1];
    EXPECT_TRUE(std::filesystem::exists(Downloaded()));
}

// The archive there already (fetched before) is replaced only when the user
// says so: Cancel leaves it and fetches nothing.
TEST_F(UpdateCheckTest, AnArchiveThereAlreadyIsReplacedOnlyWhenTheUserSaysSo) {
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    auto fetchedArchive = [this] {
        for (const std::string& request : server_.Requests())
            if (request.rfind("GET /downloads/orvane/Orvane-2.5.lha ", 0) == 0) return true;
        return false;
    };
    const struct {
        const char* how;
        LONG answer;
        const char* after;
    } cases[] = {{"Cancel", 0, "kept"}, {"Replace", 1, "the archive"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ClearAnswers();
        std::ofstream(Downloaded()) << "kept";
        Answer(1);  // Update
        Answer(c.answer);
        Answer(1);  // the hash report
        CheckLatestVersion(0);
        const auto bodies = Bodies();
        ASSERT_GE(bodies.size(), 2u);
        EXPECT_EQ(bodies[1], "Home:Orvane-2.5.lha\n\nalready exists.  Replace it?");
        EXPECT_EQ(bodies.size(), c.answer ? 3u : 2u);
        std::ifstream archive(Downloaded());
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(archive)), {}), c.after);
        EXPECT_EQ(fetchedArchive(), c.answer != 0);
    }
}

// A missing download drawer may be picked anew and an archive there already
// renamed; Cancel in any of the requesters fetches nothing.
TEST_F(UpdateCheckTest, TheDrawerAndNameOfTheDownloadCanBeChosenAnew) {
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    std::filesystem::create_directories(home_ + "/Picked");
    // A drawer whose path leaves no room for the archive's name.
    std::string deep = "Home:";
    for (char c : {'a', 'b', 'c', 'd', 'e'}) deep += std::string(202, c) + "/";
    std::filesystem::create_directories(home_ + "/" + deep.substr(5));
    const struct {
        const char* how;
        const char* drawer;
        std::vector<intuition::ScriptedAnswer> answers;  // after Update
        const char* written;                             // under Home:, none when empty
    } cases[] = {
        {"missing drawer, Cancel", "Home:Missing/", {{0}}, ""},
        {"missing drawer, Pick New", "Home:Missing/", {{1}, {.text = "Home:Picked"}, {1}}, "Picked/Orvane-2.5.lha"},
        {"missing drawer, Pick New, no drawer", "Home:Missing/", {{1}, {.cancel = true}}, ""},
        {"there already, Rename", "Home:", {{2}, {.text = "Home:Picked/Renamed.lha"}, {1}}, "Picked/Renamed.lha"},
        {"there already, Rename, no name", "Home:", {{2}, {.cancel = true}}, ""},
        {"no room for the name", deep.c_str(), {}, ""},
    };
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ClearAnswers();
        std::filesystem::remove(home_ + "/Picked/Orvane-2.5.lha");
        std::filesystem::remove(home_ + "/Picked/Renamed.lha");
        std::ofstream(Downloaded()) << "kept";
        snprintf(Prefs->DownloadPath, sizeof Prefs->DownloadPath, "%s", c.drawer);
        const size_t fetched = server_.Requests().size();
        Answer(1);  // Update
        for (const auto& answer : c.answers) intuition::QueueScriptedAnswer(answer);
        CheckLatestVersion(0);
        std::ifstream kept(Downloaded());
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "kept");
        if (*c.written) {
            std::ifstream archive(home_ + "/" + c.written);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(archive)), {}), "the archive");
            EXPECT_EQ(server_.Requests().size(), fetched + 2);  // the version file and the archive
        } else {
            EXPECT_EQ(server_.Requests().size(), fetched + 1);
            EXPECT_FALSE(std::filesystem::exists(home_ + "/Picked/Orvane-2.5.lha"));
        }
    }
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

TEST_F(UpdateCheckTest, NamesThatLeaveTheDrawerAreRefused) {
    Version("2.5\n1001\n2026-12-01\n../Orvane-2.5.lha\n\n");
    server_.Answer("/downloads/orvane/../Orvane-2.5.lha", "HTTP/1.0 200 OK\r\n\r\nescaped");
    Answer(1);
    Answer(1);
    CheckLatestVersion(0);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1], "Could not get version information.");
    EXPECT_FALSE(std::filesystem::exists(tmp_ + "/root/Orvane-2.5.lha"));
    EXPECT_EQ(server_.Requests().size(), 1u);
}

// A release older than this build is said so, asked from the menu only; a
// newer one is asked about by the automatic check too, and Cancel there
// downloads nothing.
TEST_F(UpdateCheckTest, AnOlderReleaseIsSaidAndCancelAtANewerOneDownloadsNothing) {
    Version("2.3\n2000\n2026-01-01\nOrvane-2.3.lha\n\n");
    CheckLatestVersion(1);
    EXPECT_TRUE(Bodies().empty());
    Answer(1);
    CheckLatestVersion(0);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find("Status: You are using a newer version."), std::string::npos) << Bodies()[0];
    EXPECT_NE(Bodies()[0].find("Latest version: 2.3 Build 2000"), std::string::npos) << Bodies()[0];

    ClearAnswers();
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    const size_t fetched = server_.Requests().size();
    Answer(0);  // Cancel
    CheckLatestVersion(1);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find("There is a newer version available."), std::string::npos) << Bodies()[0];
    EXPECT_EQ(server_.Requests().size(), fetched + 1);  // the version file alone
    EXPECT_FALSE(std::filesystem::exists(Downloaded()));
}

// A release archive the server cannot give is said with its reason, leaves
// no file and is never told downloaded.
TEST_F(UpdateCheckTest, AnArchiveThatCannotBeDownloadedIsSaidAndLeavesNothing) {
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    server_.Answer("/downloads/orvane/Orvane-2.5.lha", "HTTP/1.0 404 Not Found\r\n\r\n");
    Answer(1);  // Update
    Answer(1);  // the failure
    CheckLatestVersion(0);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1], "Could not download file.\n\n404 Not Found");
    EXPECT_FALSE(std::filesystem::exists(Downloaded()));
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
}

// A download cancelled while it arrives, or made without its progress
// window, is neither told complete nor failed and leaves no archive.
TEST_F(UpdateCheckTest, ACancelledDownloadIsToldNothingAndLeavesNothing) {
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    const struct {
        const char* how;
        const char* failing;
        bool fetched;
    } cases[] = {{"cancelled", "ProgressWindowLevel", true}, {"no progress window", "ProgressWindowReq", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ClearAnswers();
        doubles::Reset();
        doubles::Failing().insert(c.failing);
        const size_t before = server_.Requests().size();
        Answer(1);  // Update
        CheckLatestVersion(0);
        const int told = doubles::CallCount("RinghioMessage");
        doubles::Reset();
        ProgDone = 0;
        EXPECT_EQ(Bodies().size(), 1u);
        EXPECT_EQ(told, 0);
        EXPECT_FALSE(std::filesystem::exists(Downloaded()));
        EXPECT_EQ(server_.Requests().size(), before + (c.fetched ? 2 : 1));
    }
}

TEST_F(UpdateCheckTest, UpToDateAsksFromTheMenuOnlyAndFailuresAreShown) {
    Version("2.4\n1000\n2026-01-01\nOrvane-2.4.lha\n\n");
    CheckLatestVersion(1);
    EXPECT_TRUE(Bodies().empty());
    Answer(1);
    CheckLatestVersion(0);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_NE(Bodies()[0].find("You are using the latest version."), std::string::npos);

    ClearAnswers();
    server_.Answer("/downloads/orvane/latestversion", "HTTP/1.0 404 Not Found\r\n\r\n");
    Answer(1);
    CheckLatestVersion(0);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], "Could not check for the latest version.\n\n404 Not Found");

    // A version file that names no archive holds no version information.
    ClearAnswers();
    Version("2.5\n1001\n2026-12-01\n");
    Answer(1);
    CheckLatestVersion(0);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], "Could not get version information.");

    ClearAnswers();
    Vek_ComputerOnline = FALSE;
    Answer(1);
    CheckLatestVersion(0);
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Bodies()[0], "You don't appear to be connected to the Internet.");
}

// A change log that cannot be fetched is said so, and the question comes
// back without the log shown.
TEST_F(UpdateCheckTest, AChangeLogThatCannotBeFetchedIsSaid) {
    Version(std::string("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\n") + kArchiveMd5 + "\n");
    server_.Answer("/downloads/orvane/ChangeLog", "HTTP/1.0 404 Not Found\r\n\r\n");
    Answer(2);  // Change Log
    Answer(1);  // Continue
    Answer(0);  // Cancel
    CheckLatestVersion(0);
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[1], "Could not download Change Log file.\n\n404 Not Found");
    EXPECT_EQ(bodies[2], bodies[0]);
    EXPECT_EQ(doubles::CallCount("PreviewText"), 0);
    EXPECT_FALSE(std::filesystem::exists(Downloaded()));
}

TEST_F(UpdateCheckTest, TheAutomaticCheckRecordsItsTimeFirst) {
    Version("2.4\n1000\n2026-01-01\nOrvane-2.4.lha\n\n");
    Prefs->UpdateFrequency = 1;
    const std::string record = envarc_ + "/Orvane/lastupdatecheck";
    std::filesystem::create_directories(envarc_ + "/Orvane");
    std::ofstream(record) << "4000000000\n";  // in the future: not due
    CheckForUpdates();
    EXPECT_TRUE(server_.Requests().empty());
    std::filesystem::remove(record);
    CheckForUpdates();
    EXPECT_EQ(server_.Requests().size(), 1u);
    std::ifstream in(record);
    unsigned long written = 0;
    in >> written;
    EXPECT_GT(written, 1000000000ul);
}

// A time that cannot be recorded makes no check: else every start would
// check again.
TEST_F(UpdateCheckTest, NoCheckIsMadeWhenItsTimeCannotBeRecorded) {
    Version("2.4\n1000\n2026-01-01\nOrvane-2.4.lha\n\n");
    std::filesystem::create_directories(envarc_ + "/Orvane");
    {
        FileSizeLimit full(0);
        ASSERT_TRUE(full.Set());
        CheckForUpdates();
    }
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_TRUE(intuition::RecordedRequests().empty());
}

// A machine whose eth0 is up with traffic, made for the test's life: the
// computer is online, as the probe asks before it is made.
class OnlineMachine {
public:
    explicit OnlineMachine(const std::string& root) {
        const std::string eth0 = root + "/sys/class/net/eth0/";
        std::filesystem::create_directories(eth0 + "statistics");
        for (const auto& [fact, text] : {std::pair{"type", "1"}, std::pair{"operstate", "up"},
                                         std::pair{"statistics/rx_bytes", "100"},
                                         std::pair{"statistics/tx_bytes", "100"}})
            std::ofstream(eth0 + fact) << text << "\n";
        net::SetRoot(root);
        net::SetBSDSocketAvailable(true);
        Vek_FoundBSDSocketLibrary4 = TRUE;
        net::SetInterfaceSource([] {
            return std::vector<net::HostInterface>{
                {"eth0", IFF_UP | IFF_RUNNING, true, inet_addr("192.168.1.20"), inet_addr("255.255.255.0"), true}};
        });
    }
    ~OnlineMachine() {
        net::SetInterfaceSource(nullptr);
        net::SetRoot("");
        Vek_FoundBSDSocketLibrary4 = FALSE;
    }
    OnlineMachine(const OnlineMachine&) = delete;
    OnlineMachine& operator=(const OnlineMachine&) = delete;
};

// The connection probe is made once a run, at the first check that finds
// the computer online, not at every check.
TEST_F(UpdateCheckTest, TheConnectionProbeIsMadeOnceARun) {
    setenv("ORVANE_PROBE_HOST", server_.HostPort().c_str(), 1);
    server_.Answer("/fake.txt", "HTTP/1.0 200 OK\r\n\r\nonline");
    Version("2.4\n1000\n2026-01-01\nOrvane-2.4.lha\n\n");
    auto count = [this](const char* path) {
        size_t n = 0;
        for (const std::string& request : server_.Requests())
            n += request.rfind(std::string("GET ") + path + " ", 0) == 0;
        return n;
    };
    DidFakeCheck = FALSE;
    CheckLatestVersion(1);  // no network stack yet: no probe, and one is still to come
    EXPECT_EQ(count("/fake.txt"), 0u);
    {
        const OnlineMachine machine(tmp_ + "/machine");
        for (int check = 0; check < 3; ++check) CheckLatestVersion(1);
    }
    EXPECT_EQ(count("/fake.txt"), 1u);
    EXPECT_EQ(count("/downloads/orvane/latestversion"), 4u);
    unsetenv("ORVANE_PROBE_HOST");
}

}  // namespace
