// The mount-table watcher: a mount and an unmount give one disk-inserted
// and one disk-removed event, in a private mount namespace where the kernel
// allows one, and always with a fixture mount table that is rewritten; a
// relabel gives one disk-inserted event.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos/dos.h"
#include "platform/dos/volume_labels.h"
#include "platform/dos/namespace.h"
#include "platform/intuition/diskchange.h"
#include "platform/intuition/diskchange_internal.h"
#include "platform/intuition/idcmp.h"

namespace fs = std::filesystem;

namespace {

std::atomic<int> gInserted{0}, gRemoved{0};

void record(ULONG cls) {
    if (cls == intuition::IDCMP_DISKINSERTED) ++gInserted;
    if (cls == intuition::IDCMP_DISKREMOVED) ++gRemoved;
}

// Waits until the counts are reached, then a little longer so that a
// doubled event would show.
bool settle(int inserted, int removed) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until && (gInserted < inserted || gRemoved < removed))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return gInserted == inserted && gRemoved == removed;
}

class DiskChange : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvane-disk-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tmp_ = fs::canonical(pattern).string();
        for (const char* d : {"root/media/STICK", "skeleton/S", "sysblock", "labels", "run"})
            fs::create_directories(tmp_ + "/" + d);
        config_.systemDir = tmp_ + "/System";
        config_.skeletonDir = tmp_ + "/skeleton";
        config_.runtimeDir = tmp_ + "/run/orvane";
        config_.homeDir = tmp_;
        config_.progDir = tmp_;
        config_.sysBlockDir = tmp_ + "/sysblock";
        config_.labelDir = tmp_ + "/labels";
        gInserted = gRemoved = 0;
        intuition::detail::SetDiskEventSink(record);
    }
    void TearDown() override {
        intuition::StopDiskChangeWatcher();
        intuition::detail::SetDiskEventSink(nullptr);
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    std::string tmp_;
    dos::HostConfig config_;
};

const char* kRootLine = "28 1 8:1 / / rw - ext4 /dev/sda1 rw\n";

void writeTable(const std::string& path, const std::string& text) {
    std::string temp = path + ".new";
    std::ofstream(temp) << text;
    fs::rename(temp, path);  // as a tool replacing the table would
}

TEST_F(DiskChange, FixtureTableGivesEachEventOnce) {
    std::string table = tmp_ + "/mountinfo";
    writeTable(table, kRootLine);
    config_.mountInfo = table;
    config_.mountRoot = tmp_ + "/root";
    ASSERT_TRUE(dos::InitNamespace(config_));
    ASSERT_TRUE(intuition::StartDiskChangeWatcher(table.c_str()));

    writeTable(table, std::string(kRootLine) + "40 28 8:17 / /media/STICK rw - vfat /dev/sdb1 rw\n");
    EXPECT_TRUE(settle(1, 0)) << "inserted " << gInserted << " removed " << gRemoved;
    BPTR lock = dos::Lock("STICK:", dos::SHARED_LOCK);
    EXPECT_NE(lock, ZERO) << "the namespace was refreshed before the event";
    dos::UnLock(lock);

    std::ofstream(table, std::ios::app) << "";  // rewritten without a change: no event
    writeTable(table, kRootLine);
    EXPECT_TRUE(settle(1, 1)) << "inserted " << gInserted << " removed " << gRemoved;
    EXPECT_EQ(dos::Lock("STICK:", dos::SHARED_LOCK), ZERO);
}

TEST_F(DiskChange, ARelabelByAnyCopyGivesOneInsertedEventAndNoRemoval) {
    std::string table = tmp_ + "/mountinfo";
    writeTable(table, std::string(kRootLine) + "40 28 8:17 / /media/STICK rw - vfat /dev/sdb1 rw\n");
    config_.mountInfo = table;
    config_.mountRoot = tmp_ + "/root";
    ASSERT_TRUE(dos::InitNamespace(config_));
    ASSERT_TRUE(intuition::StartDiskChangeWatcher(table.c_str()));

    ASSERT_TRUE(dos::Relabel("STICK:", "Photos"));  // this copy
    EXPECT_TRUE(settle(1, 0)) << "inserted " << gInserted << " removed " << gRemoved;

    // Another copy rewrites the table as Relabel does: this copy's namespace
    // knows the new name by the time the event arrives.
    const std::string labels = dos::VolumeLabelsFile();
    std::ifstream in(labels);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    writeTable(labels, line.substr(0, line.find('\t')) + "\tHoliday\n");
    EXPECT_TRUE(settle(2, 0)) << "inserted " << gInserted << " removed " << gRemoved;
    BPTR lock = dos::Lock("Holiday:", dos::SHARED_LOCK);
    EXPECT_NE(lock, ZERO);
    dos::UnLock(lock);
}

// Runs in a child that has its own user and mount namespace; its exit
// status tells the result: 0 passed, 77 namespaces not allowed, else failed.
int mountInPrivateNamespace(dos::HostConfig config, const std::string& point) {
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return 77;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    config.mountInfo = "/proc/self/mountinfo";
    config.mountRoot = "";
    if (!dos::InitNamespace(config) || !intuition::StartDiskChangeWatcher(nullptr)) return 2;
    // The dos layer counts block-backed mounts only; the source names one.
    if (::mount("/dev/orvtest0", point.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
    if (!settle(1, 0)) return 3;
    if (::umount(point.c_str()) != 0) return 4;
    if (!settle(1, 1)) return 5;
    intuition::StopDiskChangeWatcher();
    return 0;
}

TEST_F(DiskChange, MountAndUnmountInPrivateNamespaceGiveEachEventOnce) {
    std::string point = tmp_ + "/root/media/STICK";
    ::setenv("ORVANE_MOUNTINFO", "/proc/self/mountinfo", 1);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(mountInPrivateNamespace(config_, point));
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private mount namespace here; the fixture test covers it";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1-2 setup, 3 no single insert, 4 umount failed, 5 no single removal";
}

}  // namespace
