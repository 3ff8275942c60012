// The online services as a user meets them in the running program, against
// a loopback HTTP server the test starts: the Aminet and OS4Depot full lists
// opened by their navigation names, browsed two levels down, a file's readme
// shown when the cursor key selects it, and files downloaded with their
// address as filenote; the update check picked from the menu, answering
// "newer version" and "latest version".
#include <sys/xattr.h>

#include <array>

#include "common/private_session_bus.h"
#include "e2e/desktop/x_desktop.h"
#include "e2e/menu_walk/accessible_menus.h"
#include "e2e/program_session.h"
#include "online/loopback_http_server.h"

namespace e2e {
namespace {

std::string Ok(const std::string& body) { return "HTTP/1.0 200 OK\r\n\r\n" + body; }

std::string Get(const std::string& path) {
    return "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: Orvane\r\n\r\n";
}

// One repository: its full index as its server gives it, and a drawer two
// levels down with the files it holds.
struct Repository {
    const char* title;         // the list's name in the navigation pane, the top of its levels
    const char* indexPath;
    const char* index;
    const char* levelPath;     // under the title
    const char* topEntries;    // how many drawers the top level shows
    const char* filePrefix;    // the URL path a file is fetched from, before its index path
    std::array<const char*, 2> files;
    const char* readme;        // the URL path of the first file's readme
};

constexpr Repository kRepositories[] = {
    {"Aminet Full", "/info/adt/ADT_LOCAL",
     "header\n"
     "1700000000@biz/dbase@Base.lha@12345@@@@A database\n"
     "1700000001@biz/dbase@More.lha@1@@@@Word\n"
     "1700000002@biz/misc@Misc.lha@2@@@@\n"
     "1700000003@util/arc@lha.lha@3@@@@Archiver\n",
     "biz/dbase", "2", "/", {"Base.lha", "More.lha"}, "/biz/dbase/Base.readme"},
    {"OS4Depot Full", "/share/FULLINDEX.readme",
     "h1\nh2\nh3\nh4\nh5\nh6\n"
     "game/puzzle Foo.lha 2048 20190102-13.45 1.2  A puzzle game\n"
     "game/puzzle Two.lha 1 20190102-13.46 2.0  Word\n"
     "game/shoot Bang.lha 3 20190102-13.47 1.0  Loud\n"
     "util/misc Bar.zip 10 20200304-05.06 0.1\n",
     "game/puzzle", "2", "/share/", {"Foo.lha", "Two.lha"}, "/share/game/puzzle/Foo_lha.readme"},
};

class OnlineServices : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_NE(server_.Port(), 0) << "the loopback HTTP server did not start";
        for (const char* v : {"ORVANE_AMINET_HOST", "ORVANE_OS4DEPOT_HOST", "ORVANE_UPDATE_HOST", "ORVANE_PROBE_HOST"})
            ::setenv(v, server_.HostPort().c_str(), 1);
        std::filesystem::create_directories(home_ + "/Downloads");
        WritePreferences("<key>DownloadPath</key><string>Home:Downloads/</string>"
                         "<key>PreviewPane</key><bool>true</bool>");
    }
    void TearDown() override {
        ProgramSession::TearDown();
        for (const char* v : {"ORVANE_AMINET_HOST", "ORVANE_OS4DEPOT_HOST", "ORVANE_UPDATE_HOST", "ORVANE_PROBE_HOST"})
            ::unsetenv(v);
    }

    // Waits until the server has been asked for the path.
    bool WaitForRequest(const std::string& path) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Requested(Get(path))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    bool Requested(const std::string& request) {
        for (const std::string& r : server_.Requests())
            if (r == request) return true;
        return false;
    }
    // The host file's filenote; nullopt where the file system keeps none.
    static std::optional<std::string> Filenote(const std::string& host) {
        char text[512];
        const ssize_t n = ::getxattr(host.c_str(), "user.amiga.comment", text, sizeof text);
        if (n < 0) return errno == ENOTSUP ? std::nullopt : std::optional<std::string>("");
        return std::string(text, size_t(n));
    }
    // Waits until the requesters shown so far hold the text, or the other.
    bool WaitForLogged(const std::string& text, const std::string& other) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (TimesLogged(text) > 0 || TimesLogged(other) > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    LoopbackHttpServer server_;
    XDesktop desktop_;
};

TEST_F(OnlineServices, RepositoryListsAreBrowsedAndFilesDownloadedWithTheirAddress) {
    for (const Repository& r : kRepositories) {
        server_.Answer(r.indexPath, Ok(r.index));
        for (const char* file : r.files)
            server_.Answer(r.filePrefix + std::string(r.levelPath) + "/" + file, Ok(std::string("bytes of ") + file));
    }
    ASSERT_TRUE(desktop_.Connected()) << "needs an X server";
    StartCopy();
    const xcb_window_t window = desktop_.WaitForShownWindow(copies_.front()->Pid());
    ASSERT_NE(window, 0u) << "the window is not shown";
    // No window manager: the keys go to the window under the pointer.
    const Box box = desktop_.BoxOf(window);
    desktop_.MoveTo(box.x + box.width / 2, box.y + box.height / 2);
    ASSERT_TRUE(desktop_.WaitUntilReadyForKeys(window)) << "the window does not take keys";
    for (const Repository& r : kRepositories) {
        SCOPED_TRACE(r.title);
        EXPECT_EQ(Ask("ORVANE.1", {std::string("CHANGEPATH PATH=\"") + r.title + "\"", "GETNUMENTRIES"}),
                  (Lines{"0 <>", std::string("0 <") + r.topEntries + ">"}))
            << Log();
        EXPECT_TRUE(Requested(Get(r.indexPath)));
        const std::string level = std::string(r.title) + "/" + r.levelPath;
        EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"" + level + "\"", "GETNUMENTRIES", "SELECTNONE"}),
                  (Lines{"0 <>", "0 <2>", "0 <>"}))
            << Log();
        // The cursor key selects the first file, whose readme is fetched and shown.
        server_.Answer(r.readme, Ok(std::string("readme of ") + r.files[0]));
        desktop_.Key(XDesktop::kDown);
        EXPECT_TRUE(WaitForRequest(r.readme)) << r.readme;
        EXPECT_EQ(Ask1("GETNUMENTRIESSELECTED"), "0 <1>");
        EXPECT_EQ(TimesLogged("Could not read ReadMe."), 0u) << Log();
        EXPECT_EQ(Ask("ORVANE.1", {"SELECTALL", "DOWNLOAD"}), (Lines{"0 <>", "0 <>"})) << Log();
        for (const char* file : r.files) {
            const std::string path = r.filePrefix + std::string(r.levelPath) + "/" + file;
            const std::string host = home_ + "/Downloads/" + file;
            EXPECT_TRUE(Requested(Get(path))) << path;
            EXPECT_EQ(File(host), std::string("bytes of ") + file);
            if (const auto note = Filenote(host)) {
                EXPECT_EQ(*note, server_.Url(path));
            }
        }
    }
    // Nothing failed on the way.
    EXPECT_EQ(Log().find("Could not"), std::string::npos) << Log();
}

// A download the server cuts short leaves nothing under the file's name and
// says why; the file after it in the run is not fetched.
TEST_F(OnlineServices, ACutDownloadLeavesNoFileUnderItsName) {
    const Repository& r = kRepositories[0];
    server_.Answer(r.indexPath, Ok(r.index));
    server_.Answer("/biz/dbase/Base.lha",
                   "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(30000, 'b'));
    server_.Answer("/biz/dbase/More.lha", Ok("bytes of More.lha"));
    QueueAnswers({"1"});  // Continue after the failure
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"Aminet Full\"", "CHANGEPATH PATH=\"Aminet Full/biz/dbase\"",
                               "GETNUMENTRIES", "SELECTALL", "DOWNLOAD"}),
              (Lines{"0 <>", "0 <>", "0 <2>", "0 <>", "0 <>"}))
        << Log();
    EXPECT_TRUE(Requested(Get("/biz/dbase/Base.lha")));
    EXPECT_EQ(TimesLogged("Could not download file.\n\nThe server closed the connection before the whole file arrived."),
              1u)
        << Log();
    EXPECT_TRUE(std::filesystem::is_empty(home_ + "/Downloads")) << "a part was left";
}

// The update check as the Project menu starts it.
class UpdateCheck : public OnlineServices {
  protected:
    void SetUp() override {
        OnlineServices::SetUp();
        if (HasFatalFailure()) return;
        server_.Answer("/fake.txt", Ok("probe"));
        ASSERT_TRUE(menus_.Connect()) << "no accessibility bus";
    }
    // Picks Project > Check latest version... and waits until a requester
    // holding the text has been answered.
    void CheckAndWaitFor(const std::string& text) {
        const pid_t pid = copies_.back()->Pid();
        std::optional<MenuItemRef> item;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!item && std::chrono::steady_clock::now() < deadline) {
            for (const MenuItemRef& i : menus_.StripItems(pid, "Project"))
                if (i.Name() == "Project > Check latest version...") item = i;
            if (!item) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(item) << "no Check latest version item";
        ASSERT_TRUE(menus_.Press(*item));
        constexpr char kOffline[] = "connected to the Internet";
        if (WaitForLogged(text, kOffline) && TimesLogged(text) == 0 && TimesLogged(kOffline) > 0)
            GTEST_SKIP() << "this machine has no network interface up: the check says it is offline\n" << Log();
        ASSERT_GT(TimesLogged(text), 0u) << Log();
    }

    AccessibleMenus menus_;
};

TEST_F(UpdateCheck, ANewerReleaseIsOfferedAndTheSameOneIsTheLatest) {
    // MD5 of "the archive".
    server_.Answer("/downloads/orvane/latestversion",
                   Ok("2.5\n1001\n2026-12-01\nOrvane-2.5.lha\nb36e1b321d2b400009780be3cc3226a0\n"));
    server_.Answer("/downloads/orvane/Orvane-2.5.lha", Ok("the archive"));
    QueueAnswers({"1", "1", "0"});  // Update, the integrity report, then Continue after the second check
    StartCopy();
    ASSERT_NO_FATAL_FAILURE(CheckAndWaitFor("The hashes match."));
    if (IsSkipped()) return;
    EXPECT_NE(Log().find("There is a newer version available."), std::string::npos) << Log();
    EXPECT_EQ(File(home_ + "/Downloads/Orvane-2.5.lha"), "the archive");
    EXPECT_TRUE(Requested(Get("/downloads/orvane/latestversion")));

    // The running build is 2.4, build 1.
    server_.Answer("/downloads/orvane/latestversion", Ok("2.4\n1\n2026-01-01\nOrvane-2.4.lha\n0\n"));
    ASSERT_NO_FATAL_FAILURE(CheckAndWaitFor("You are using the latest version."));
    EXPECT_EQ(TimesLogged("There is a newer version available."), 1u);
    EXPECT_EQ(Ask1("GETCURRENTPATH").rfind("0 <", 0), 0u);  // the copy goes on answering
}

}  // namespace
}  // namespace e2e

int main(int argc, char** argv) { return e2e::RunWithPrivateAccessibilityBus(argc, argv); }
