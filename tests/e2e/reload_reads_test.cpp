// A RELOAD reads the drawer once: the program's own reading of its files
// (version strings of programs) is no change its watcher of the drawer
// answers by reading it again, and the selection outlives the re-reads that
// files added by another program cause.
#include <sys/inotify.h>

#include "e2e/program_session.h"

namespace e2e {
namespace {

// Counts what happens to a drawer: opens of the drawer itself (each read of
// its entries opens it) and files written and closed in it.
class DrawerReads {
  public:
    explicit DrawerReads(const std::string& drawer) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, drawer.c_str(), IN_OPEN | IN_CLOSE_WRITE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~DrawerReads() {
        if (fd_ >= 0) ::close(fd_);
    }
    DrawerReads(const DrawerReads&) = delete;
    DrawerReads& operator=(const DrawerReads&) = delete;
    bool Ready() const { return fd_ >= 0; }

    struct Counts {
        int drawerOpens = 0;
        std::vector<std::string> written;  // files written and closed, other than by the test
    };
    // What happened since the last call. Every event of a call made before
    // this one is queued already: inotify queues it within the call.
    Counts Take() {
        Counts counts;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = e->len ? e->name : "";
                if ((e->mask & IN_OPEN) && (e->mask & IN_ISDIR) && name.empty()) ++counts.drawerOpens;
                if ((e->mask & IN_CLOSE_WRITE) && name.rfind("added", 0) != 0) counts.written.push_back(name);
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return counts;
    }

  private:
    int fd_ = -1;
};

class ReloadReads : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        drawer_ = home_ + "/Tools";
        std::filesystem::create_directories(drawer_);
        // Programs whose version the Version column shows: each one is opened and read.
        const std::string hunk("\0\0\x03\xf3", 4);
        for (int i = 1; i <= 6; ++i)
            std::ofstream(drawer_ + "/tool" + std::to_string(i), std::ios::binary)
                << hunk << std::string(64, '\x01') << "$VER: tool" << i << " 1." << i << " (1.1.2026)";
        std::ofstream(drawer_ + "/notes.txt") << std::string(333, 'n');
        std::ofstream(drawer_ + "/d.sh") << "#!/bin/sh\n";
    }
    // Another program adds a file; the copy shows it once it has read the
    // drawer again.
    void AddAndWaitUntilShown(const std::string& name, int entries) {
        std::ofstream(drawer_ + "/" + name) << name;
        const std::string shown = "0 <" + std::to_string(entries) + ">";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Ask1("GETNUMENTRIES") != shown) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << name << " never shown";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string drawer_;
};

TEST_F(ReloadReads, AReloadReadsTheDrawerOnceAndKeepsTheSelection) {
    StartCopy({"Home:Tools"});
    ASSERT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Tools>");
    DrawerReads reads(drawer_);
    ASSERT_TRUE(reads.Ready());
    // A change of another program: one read, whatever the start left to do.
    AddAndWaitUntilShown("added1", 9);
    reads.Take();
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFILE NAME=notes.txt", "GETBYTESSELECTED"}), (Lines{"0 <>", "0 <333>"}));

    // Only a change makes a read after the RELOAD's own; the added file is
    // shown after both are done.
    EXPECT_EQ(Ask1("RELOAD"), "0 <>");
    AddAndWaitUntilShown("added2", 10);
    const DrawerReads::Counts counted = reads.Take();
    EXPECT_EQ(counted.written.size(), 0u) << "the program's reading of its files wrote "
                                          << (counted.written.empty() ? "" : counted.written.front());
    // Each read opens the drawer once; a change event may come in two parts.
    EXPECT_GE(counted.drawerOpens, 2);
    EXPECT_LE(counted.drawerOpens, 4) << "the RELOAD and the added file need two or three reads";

    EXPECT_EQ(Ask("ORVANE.1", {"GETNUMENTRIESSELECTED", "GETBYTESSELECTED"}), (Lines{"0 <1>", "0 <333>"}))
        << "the selection was lost in a re-read";
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A drawer too large for one turn of the loop is built in turns; a script's
// command after CHANGEPATH or RELOAD still sees the whole new list and its
// path; another script is answered meanwhile from what the window shows.
TEST_F(ReloadReads, TheCommandAfterALargeDrawersOpenSeesItWhole) {
    constexpr int kFiles = 30000;
    const std::string big = home_ + "/Big";
    std::filesystem::create_directories(big);
    for (int i = 0; i < kFiles; ++i) std::ofstream(big + "/f" + std::to_string(i));
    StartCopy({"Home:Tools"});
    const std::string all = "0 <" + std::to_string(kFiles) + ">";
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Big", "GETCURRENTPATH", "GETNUMENTRIES"}),
              (Lines{"0 <>", "0 <Home:Big>", all}));
    EXPECT_EQ(Ask("ORVANE.1", {"RELOAD", "GETNUMENTRIES"}), (Lines{"0 <>", all}));
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Tools", "GETNUMENTRIES"}), (Lines{"0 <>", "0 <8>"}));
    // Another script is answered while the drawer is built, from what the
    // window shows: the drawer before, or the new one once it is adopted.
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Big"}), (Lines{"0 <>"}));
    const std::string path = Ask1("GETCURRENTPATH");
    EXPECT_TRUE(path == "0 <Home:Tools>" || path == "0 <Home:Big>") << path;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Ask1("GETNUMENTRIES") != all) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "Home:Big never shown";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Big>");
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
