// The program's own leftover work taken away when its drawer is read: only
// work drawers it marked for this user whose maker is gone, with all in
// them, by the walk that neither follows links nor goes below a mount.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/without_permission_override.h"
#include "listing/leftovers.h"
#include "listing_tree.h"
#include "platform/dos/work_names.h"

namespace fs = std::filesystem;

namespace {

// The work-name prefix a process that has ended had: a child, read before
// it is reaped.
std::string EndedMakerPrefix() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    const unsigned long long start = dos::ProcessStartTime(child);
    ::waitpid(child, nullptr, 0);
    return ".OVwork-" + std::to_string(child) + "-" + std::to_string(start) + "-";
}

class Leftovers : public ListingTree {
protected:
    void SetUp() override {
        ListingTree::SetUp();
        ended_ = EndedMakerPrefix();
    }
    void TearDown() override {
        if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
        ListingTree::TearDown();
    }
    // A work drawer in DH1:d as a tool makes it, left by a maker now gone;
    // its host path.
    std::string MakeLeftover(const std::string& what) {
        const std::string host = Host("data/d/" + ended_ + what);
        fs::create_directories(host);
        EXPECT_TRUE(dos::MarkWorkDrawer(host)) << what;
        WriteHost("data/d/" + ended_ + what + "/work/a.txt", "a");
        WriteHost("data/d/" + ended_ + what + "/work/Sub/deep.txt", "deep");
        return host;
    }
    bool Mount(const std::string& at) {
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=1m") != 0) return false;
        mounted_ = at;
        return true;
    }

    std::string ended_, mounted_;
};

TEST_F(Leftovers, OnlyTheProgramsOwnLeftoverWorkGoes) {
    WriteHost("data/d/.OVwork-1-1-mydata/thesis.tex", "my thesis");
    WriteHost("data/d/.OVwork-999999-5-notes", "notes");
    const std::string stale = MakeLeftover("lha-a1b2c3");
    const std::string linked = MakeLeftover("xad2lha-links");
    WriteHost("data/outside/kept.txt", "kept");
    fs::create_directory_symlink(Host("data/outside"), linked + "/work/toDrawer");
    fs::create_symlink(Host("data/outside/kept.txt"), linked + "/work/toFile");
    const std::string foreign = MakeLeftover("LhA-foreign");
    const bool anotherUser = ::chown(foreign.c_str(), 65534, 65534) == 0;  // only root gives a drawer away
    const std::string closed = MakeLeftover("LhA-closed");
    ASSERT_EQ(::chmod(closed.c_str(), 0), 0);

    LONG removed = 0;
    {
        const orv_test::WithoutOverridingPermissions ordinaryUser;
        removed = RemoveLeftovers("DH1:d");
    }
    ::chmod(closed.c_str(), 0700);
    EXPECT_EQ(removed, 2);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(linked));
    EXPECT_TRUE(fs::exists(Host("data/outside/kept.txt"))) << "a link's target is not the work's";
    EXPECT_TRUE(fs::exists(Host("data/d/.OVwork-1-1-mydata/thesis.tex")));
    EXPECT_TRUE(fs::exists(Host("data/d/.OVwork-999999-5-notes")));
    EXPECT_TRUE(fs::exists(closed + "/work/a.txt"));
    EXPECT_TRUE(!anotherUser || fs::exists(foreign + "/work/a.txt")) << "another user's";
}

// What was noted as left over when the drawer was read is looked at again
// as it is taken away: taken up again by a command of the killed maker, or
// by then a drawer of the user's own under that name, it stays.
TEST_F(Leftovers, WhatIsNoLongerLeftoverWorkByRemovalStays) {
    const std::string inUse = MakeLeftover("lha-again");
    const std::string usersOwn = Host("data/d/" + ended_ + "lha-mine");
    fs::create_directories(usersOwn);
    DrawerLeftovers leftovers;
    leftovers.workDrawers = {ended_ + "lha-again", ended_ + "lha-mine"};
    LONG removed = 0;
    {
        const dos::WorkLock stillWriting(inUse);
        removed = RemoveLeftovers("DH1:d", leftovers);
    }
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(fs::exists(inUse + "/work/Sub/deep.txt"));
    EXPECT_TRUE(fs::exists(usersOwn)) << "an empty drawer of the user's";
    EXPECT_TRUE(leftovers.workDrawers.empty()) << "forgotten once looked at";
}

TEST_F(Leftovers, WhatIsMountedInsideLeftoverWorkStays) {
    const std::string stale = MakeLeftover("lha-mounted");
    fs::create_directories(stale + "/work/mnt");
    if (!Mount(stale + "/work/mnt")) GTEST_SKIP() << "mount refused: " << std::strerror(errno);
    WriteHost("data/d/" + ended_ + "lha-mounted/work/mnt/elsewhere.txt", "on another file system");
    RemoveLeftovers("DH1:d");
    EXPECT_TRUE(fs::exists(stale + "/work/mnt/elsewhere.txt"));
    EXPECT_FALSE(fs::exists(stale + "/work/a.txt")) << "the rest of the work goes";
}

}  // namespace
