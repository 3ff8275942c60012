/*
 * Builds a temporary directory tree for each test, describes it in config_ and initialises the dos
 * namespace from it. The mount table, block device links and skeleton are written first, since the
 * configuration refers to them by path. Teardown releases the current directory, clears the locale
 * variables and deletes the tree. The helpers add files and directories below root_, so they need
 * a completed SetUp.
 */
#include "system_tree_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void SystemTree::SetUp() {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char pattern[] = "/tmp/orvane-support-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // Resolves symbolic links, in case /tmp is one, so that later paths start with the real
    // directory.
    tmp_ = fs::canonical(pattern).string();
    root_ = tmp_ + "/root";
    for (const char* d : {"home/user/Orvane", "media/user/STICK", "data", "run/user", "tmp"})
        fs::create_directories(root_ + "/" + d);
    std::ofstream(tmp_ + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
                                          "40 28 8:17 / /media/user/STICK rw - vfat /dev/sdb1 rw\n"
                                          "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n";
    fs::create_directories(tmp_ + "/sysblock");
    // A link can be made without its target existing; what matters here is the path text it holds.
    fs::create_symlink("../../devices/pci0000:00/0000:00:14.0/usb1/1-1/host6/block/sdb/sdb1",
                       tmp_ + "/sysblock/sdb1");
    fs::create_symlink("../../devices/pci0000:00/ata1/host0/block/sda/sda3", tmp_ + "/sysblock/sda3");
    fs::create_directories(tmp_ + "/labels");
    for (const char* d : {"Prefs/Env-Archive/Sys", "C", "S", "Libs"}) fs::create_directories(tmp_ + "/skeleton/" + d);

    config_.systemDir = root_ + "/home/user/.local/share/orvane/System";
    config_.skeletonDir = tmp_ + "/skeleton";
    config_.runtimeDir = root_ + "/run/user/orvane";
    config_.homeDir = root_ + "/home/user";
    config_.progDir = root_ + "/home/user/Orvane";
    config_.mountInfo = tmp_ + "/mountinfo";
    config_.mountRoot = root_;
    config_.sysBlockDir = tmp_ + "/sysblock";
    config_.labelDir = tmp_ + "/labels";
    ASSERT_TRUE(dos::InitNamespace(config_));
    // CurrentDir returns the previous lock, which is released here, so the test starts without a
    // current directory.
    dos::UnLock(dos::CurrentDir(ZERO));
    setenv("ORVANE_LOCALE", "C", 1);
    setenv("ORVANE_LANGUAGES", "", 1);
}

void SystemTree::TearDown() {
    dos::UnLock(dos::CurrentDir(ZERO));
    unsetenv("ORVANE_LOCALE");
    unsetenv("ORVANE_LANGUAGES");
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(tmp_, ec);
}

void SystemTree::WriteHost(const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(Host(rel)).parent_path());
    std::ofstream(Host(rel), std::ios::binary) << text;
}

void SystemTree::MakeHostDir(const std::string& rel) { fs::create_directories(Host(rel)); }
