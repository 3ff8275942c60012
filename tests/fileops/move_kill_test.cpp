// A move of 1,000 files between two file systems (the destination on
// /dev/shm, as the volume "shm:"), stopped with SIGKILL at random points:
// every file is whole at its source or whole at its destination.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "fileops_fixture.h"

// The parent builds a source tree and a cut record in the clipboard, then spawns a child program
// that pastes it onto the second file system. One run goes to its end to show that the move works
// and how long it takes; later runs are killed at moments drawn from that time. After each run the
// parent compares both trees with contents it can compute again, so it keeps no copy of the files.
extern char** environ;

namespace {

constexpr int kFiles = 1000;
constexpr int kKills = 20;

class MoveKillTest : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        struct stat shm {}, here {};
        // Both sides on one device would let a plain rename do the move, with no copy for a kill
        // to interrupt.
        if (::stat("/dev/shm", &shm) != 0 || ::stat(tmp_.c_str(), &here) != 0 || shm.st_dev == here.st_dev)
            GTEST_SKIP() << "no second file system in /dev/shm";
        // The process id keeps test processes running at the same time out of each other's drawer.
        shm_ = "/dev/shm/orvane-kill-" + std::to_string(::getpid());
        std::filesystem::create_directories(shm_);
        std::filesystem::create_directory_symlink(shm_, root_ + "/shm");
        std::ofstream(tmp_ + "/mountinfo", std::ios::app) << "48 28 0:9 / /shm rw - ext4 /dev/sdb1 rw\n";
        dos::RefreshMounts();
    }
    void TearDown() override {
        // shm_ is still empty when SetUp skipped the test, because GoogleTest calls TearDown then
        // too. The drawer lies outside tmp_, so it is removed here.
        if (!shm_.empty()) std::filesystem::remove_all(shm_);
        FileopsTree::TearDown();
    }
    std::string Destination(const std::string& rel) const { return shm_ + "/" + rel; }
    std::string shm_;

    // The length is below 9000 and differs for every file: file 0 is empty, file 243 has 8991
    // bytes, file 244 has 28 (9028 % 9000).
    static std::string Contents(int i) { return Pattern(size_t(i * 37 % 9000), unsigned(i + 1)); }

    // Clears both sides first, since a whole file left by an earlier run would hide a loss in this
    // one. File 123 goes to src/d3/f123, so each of the ten drawers gets 100 files.
    void MakeSource() {
        std::filesystem::remove_all(Fix("src"));
        std::filesystem::remove_all(Destination("src"));
        for (int i = 0; i < kFiles; ++i) Write(Fix("src/d" + std::to_string(i % 10) + "/f" + std::to_string(i)), Contents(i));
        // One cut record of the drawer, as a cut of it in the window makes.
        CCP_EmptyClipboardList();
        struct ClipboardNode* r = CCP_NewClipboardNode();
        r->cl_Action = 1;
        r->cl_Type = ET_DRAWER;
        std::strcpy(r->cl_Name, "src");
        std::strcpy(r->cl_Path, "data:Fix/[:]src");
        ClipCount = 1;
        ASSERT_TRUE(CCP_OpenClipboard());
        ASSERT_TRUE(CCP_WriteClipboard());
        CCP_CloseClipboard();
        // The child is a process of its own and gets the record from the written clipboard, so
        // this list is no longer needed.
        CCP_EmptyClipboardList();
    }

    pid_t Start() {
        const std::string child = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fileops_move_child";
        std::string dest = "shm:";
        char* args[] = {const_cast<char*>(child.c_str()), tmp_.data(), dest.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(::posix_spawn(&pid, child.c_str(), nullptr, nullptr, args, environ), 0);
        return pid;
    }

    // Returns the raw wait status, to be read with WIFEXITED and WEXITSTATUS.
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    // Every file whole at one place at least; the count of files moved.
    int CheckEveryFileWhole(const std::string& when) {
        int moved = 0;
        for (int i = 0; i < kFiles; ++i) {
            const std::string rel = "src/d" + std::to_string(i % 10) + "/f" + std::to_string(i);
            // Exists is needed beside the comparison: Read gives an empty string for a missing
            // file, which would pass for file 0.
            const bool atSource = Exists(Fix(rel)) && Read(Fix(rel)) == Contents(i);
            const bool atDestination = Exists(Destination(rel)) && Read(Destination(rel)) == Contents(i);
            EXPECT_TRUE(atSource || atDestination) << rel << " " << when;
            // A file whole at both places counts as moved; that is a valid state after a kill.
            if (atDestination) ++moved;
        }
        return moved;
    }
};

TEST_F(MoveKillTest, EveryFileIsWholeAtItsSourceOrItsDestination) {
    MakeSource();
    const auto start = std::chrono::steady_clock::now();
    const int status = Wait(Start());
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // The child exits with 0 only when no requester came up. The time measured is of use only for
    // such a run.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(CheckEveryFileWhole("uninterrupted"), kFiles);
    EXPECT_FALSE(Exists(Fix("src")));

    std::mt19937 random(20261214);
    // The range takes in both ends, so a kill can come before the first file moves or after the
    // last.
    std::uniform_int_distribution<long> when(0, long(whole.count()));
    for (int run = 0; run < kKills; ++run) {
        MakeSource();
        const pid_t pid = Start();
        std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
        ::kill(pid, SIGKILL);
        // Reaping the child first means that nothing is still writing when the files are read.
        // Until then its process id cannot be reused, so a kill that comes after its exit hits no
        // other process.
        Wait(pid);
        CheckEveryFileWhole("after kill " + std::to_string(run));
    }
}

}  // namespace
