// A drawer of a few thousand files on show, its files deleted by another
// program as soon as their rows show: the copy settles soon after, shows the
// drawer empty, and has read the drawer a few times, not once per gone file.
#include "common/drawer_events.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

class EmptiedDrawer : public ProgramSession {};

TEST_F(EmptiedDrawer, FilesDeletedFromOutsideLeaveItShownEmpty) {
    constexpr int kFiles = 3000;
    const std::string drawer = home_ + "/Many";
    std::filesystem::create_directories(drawer);
    for (int i = 0; i < kFiles; ++i) std::ofstream(drawer + "/f" + std::to_string(i) + ".txt") << "entry " << i;
    StartCopy({"Home:Many"});
    const auto shown = [&](int entries) { return Ask1("GETNUMENTRIES") == "0 <" + std::to_string(entries) + ">"; };
    for (const auto deadline = Clock::now() + std::chrono::seconds(120); !shown(kFiles);) {
        ASSERT_LT(Clock::now(), deadline) << "the rows never showed: " << Ask1("GETNUMENTRIES");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Closes too: the kernel would merge opens that came one after another.
    orv_test::DrawerEvents events(drawer, IN_OPEN | IN_CLOSE_NOWRITE);
    ASSERT_TRUE(events.Ready());
    for (int i = 0; i < kFiles; ++i) std::filesystem::remove(drawer + "/f" + std::to_string(i) + ".txt");
    for (const auto deadline = Clock::now() + std::chrono::seconds(60); !shown(0);) {
        ASSERT_LT(Clock::now(), deadline) << "still shown: " << Ask1("GETNUMENTRIES");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Many>");
    int drawerReads = 0;
    for (const orv_test::DrawerEvent& e : events.Seen())  // its marker file is the copy's to show next
        if ((e.mask & IN_OPEN) && (e.mask & IN_ISDIR) && e.name.empty()) ++drawerReads;
    // How many depends on how the deletions and the reads interleave (a busy
    // machine gave 101): a tenth of the files still tells coalesced reads
    // from one read per gone file.
    EXPECT_LT(drawerReads, kFiles / 10) << "reads of the drawer while its " << kFiles << " files went";
    EXPECT_EQ(Ask1("QUIT"), "0 <>");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
