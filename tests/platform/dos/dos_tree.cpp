/*
 * Builds a throwaway machine below /tmp for each test and starts the dos namespace on it. SetUp
 * lays out the host drawers, mount table, block device links, volume labels and system skeleton
 * first, then hands config_ to InitNamespace, which needs them in place. The helpers work on the
 * same tree through Host(), so a test can compare what dos calls did with what the host holds.
 */
#include "dos_tree.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/private_tree_config.h"

namespace fs = std::filesystem;

void DosTree::SetUp() {
    char pattern[] = "/tmp/orvane-dos-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // Resolves links in the temporary path, so that host paths the tests compare are spelled one
    // way.
    tmp_ = fs::canonical(pattern).string();
    root_ = tmp_ + "/root";
    for (const char* d : {"home/user", "media/user/STICK", "mnt/cd", "mnt/image", "mnt/share", "data", "bind",
                          "run/user", "proc", "tmp"})
        fs::create_directories(root_ + "/" + d);
    // Lines have the form of /proc/self/mountinfo. Mount points are written as seen from the
    // fixture's root: /data stands for root_ + "/data".
    std::ofstream(tmp_ + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
                                          "40 28 8:17 / /media/user/STICK rw - vfat /dev/sdb1 rw\n"
                                          "41 28 11:0 / /mnt/cd ro - iso9660 /dev/sr0 ro\n"
                                          "42 28 7:0 / /mnt/image rw - ext4 /dev/loop0 rw\n"
                                          "43 28 0:50 / /mnt/share rw - cifs //server/share rw\n"
                                          "44 28 0:5 / /proc rw - proc proc rw\n"
                                          "45 28 0:60 / /tmp rw - tmpfs tmpfs rw\n"
                                          "46 28 8:2 /sub /bind rw - ext4 /dev/sda2 rw\n"
                                          "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n";
    fs::create_directories(tmp_ + "/sysblock");
    // Nothing here creates the targets; the link text itself carries the facts, such as sdb1 lying
    // behind usb1 and sda3 behind ata1.
    fs::create_symlink("../../devices/pci0000:00/0000:00:14.0/usb1/1-1/host6/block/sdb/sdb1",
                       tmp_ + "/sysblock/sdb1");
    fs::create_symlink("../../devices/pci0000:00/ata1/host0/block/sda/sda3", tmp_ + "/sysblock/sda3");
    fs::create_symlink("../../devices/pci0000:00/ata2/host1/block/sr1", tmp_ + "/sysblock/sr1");
    fs::create_directories(tmp_ + "/labels");
    // The file name holds the four characters \x20, the way udev writes a space in a label.
    fs::create_symlink("/dev/sdb1", tmp_ + "/labels/My\\x20Stick");

    fs::create_directories(tmp_ + "/skeleton/Prefs/Env-Archive/Sys");
    fs::create_directories(tmp_ + "/skeleton/C");
    fs::create_directories(tmp_ + "/skeleton/S");
    fs::create_directories(tmp_ + "/skeleton/Libs");
    std::ofstream(tmp_ + "/skeleton/Prefs/Env-Archive/Language") << "english\n";

    config_ = MachineTreeConfig(tmp_);
    config_.systemDir = root_ + "/home/user/.local/share/orvane/System";  // where the desktop keeps it
    fs::create_directories(config_.progDir);
    ASSERT_TRUE(dos::InitNamespace(config_));
    // CurrentDir hands back the lock it replaces, which is released here; the test starts with no
    // current drawer.
    dos::UnLock(dos::CurrentDir(ZERO));
}

void DosTree::TearDown() {
    dos::UnLock(dos::CurrentDir(ZERO));
    std::error_code ec;
    // Tests may take rights away, and a drawer without them cannot be emptied. Each drawer gets
    // them back before the iterator steps into it. Links are skipped because permissions would
    // change their target.
    for (auto it = fs::recursive_directory_iterator(tmp_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(tmp_, ec);
}

void DosTree::WriteHost(const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(Host(rel)).parent_path());
    std::ofstream(Host(rel), std::ios::binary) << text;
}

// Only appends to the table: lines must bring their own newlines and name mount points from the
// root, while drawers are relative to it.
void DosTree::AddMounts(const std::vector<std::string>& drawers, const std::string& lines) {
    for (const std::string& d : drawers) fs::create_directories(Host(d));
    std::ofstream(config_.mountInfo, std::ios::app) << lines;
}

// A missing file reads as an empty string, just like an empty one.
std::string DosTree::ReadHost(const std::string& rel) {
    std::ifstream in(Host(rel), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string DosTree::Name(BPTR lock, bool device) {
    char buf[1100];
    BOOL ok = device ? dos::DevNameFromLock(lock, buf, sizeof buf, dos::DN_FULLPATH)
                     : dos::NameFromLock(lock, buf, sizeof buf);
    // A failure becomes text such as "<fail 205>", so a failed comparison shows the error code.
    return ok ? std::string(buf) : std::string("<fail ") + std::to_string(dos::IoErr()) + ">";
}
