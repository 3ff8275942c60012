/*
 * Builds a private machine in a fresh temporary directory for each test and removes it afterwards.
 * SetUp lays out the mount table, block device links, volume label and directories first, because
 * the namespace is started from a configuration of that directory. Memory, preferences and lists
 * follow in that order. During a test, WriteMounts replaces the mount table, and WriteHost and
 * WriteSys add files below the same root. TearDown frees the lists before the preferences and
 * memory, and deletes the directory last.
 */
#include "machine_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/private_tree_config.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/dos/locks.h"
#include "platform/exec/sysobject.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/memory.h"

namespace fs = std::filesystem;

// Writes the whole table anew each time. The two flags leave out the stick or the CD; the other
// mounts are always present.
void MachineTest::WriteMounts(bool withStick, bool withCd) {
    std::ofstream out(tmp_ + "/mountinfo");
    out << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
    if (withStick) out << "40 28 8:17 / /media/user/STICK rw - vfat /dev/sdb1 rw\n";
    if (withCd) out << "41 28 11:0 / /mnt/cd ro - iso9660 /dev/sr0 ro\n";
    out << "42 28 7:0 / /mnt/image rw - ext4 /dev/loop0 rw\n"
           "43 28 7:1 / /mnt/isoimg ro - iso9660 /dev/loop1 ro\n"
           "44 28 0:50 / /mnt/share rw - cifs //server/share rw\n"
           "45 28 0:51 / /mnt/FTPMount rw - fuse.curlftpfs curlftpfs#ftp.example.org rw\n"
           "46 28 0:5 / /proc rw - proc proc rw\n"
           "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n";
}

void MachineTest::SetUp() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/orvane-devices-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = fs::canonical(pattern).string();
    root_ = tmp_ + "/root";
    for (const char* d : {"home/user", "media/user/STICK", "mnt/cd", "mnt/image", "mnt/isoimg", "mnt/share",
                          "mnt/FTPMount", "data", "run/user", "proc"})
        fs::create_directories(root_ + "/" + d);
    WriteMounts(true);
    fs::create_directories(tmp_ + "/sysblock");
    fs::create_symlink("../../devices/pci0000:00/0000:00:14.0/usb1/1-1/host6/block/sdb/sdb1",
                       tmp_ + "/sysblock/sdb1");
    fs::create_symlink("../../devices/pci0000:00/ata1/host0/block/sda/sda3", tmp_ + "/sysblock/sda3");
    fs::create_symlink("../../devices/pci0000:00/ata2/host1/block/sr0", tmp_ + "/sysblock/sr0");
    // This drive has no mount line, which makes it the empty CD1: of the tests.
    fs::create_symlink("../../devices/pci0000:00/ata2/host2/block/sr1", tmp_ + "/sysblock/sr1");
    fs::create_directories(tmp_ + "/labels");
    fs::create_symlink("/dev/sdb1", tmp_ + "/labels/My\\x20Stick");

    fs::create_directories(tmp_ + "/skeleton/Prefs/Env-Archive/Sys");
    fs::create_directories(tmp_ + "/skeleton/Libs");
    config_ = MachineTreeConfig(tmp_);
    fs::create_directories(config_.progDir);
    ASSERT_TRUE(dos::InitNamespace(config_));
    // CurrentDir hands back the previous lock, which the caller has to release.
    dos::UnLock(dos::CurrentDir(ZERO));

    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    LBLocation = LBL_NONE;
    // Reset after the lists are set up, so that call counts start at zero for the test itself.
    doubles::Reset();
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
}

void MachineTest::TearDown() {
    intuition::EnableScriptedAnswers(false);
    intuition::ResetScriptedAnswers();
    exec::FreeSysObject(exec::ASOT_LIST, lblist2);
    lblist2 = nullptr;
    Vek_DeleteGenericList(ContentList);
    Vek_DeleteGenericList(LinksList);
    ContentList = LinksList = nullptr;
    FreeOtherLists();
    FreeGenericLists();
    FreePrefs();
    Vek_MemoryCleanup();
    dos::UnLock(dos::CurrentDir(ZERO));
    std::error_code ec;
    // With an error code, a failed removal does not throw out of TearDown.
    fs::remove_all(tmp_, ec);
}

void MachineTest::WriteHost(const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(Host(rel)).parent_path());
    // Binary mode keeps the bytes exactly as given.
    std::ofstream(Host(rel), std::ios::binary) << text;
}

void MachineTest::WriteSys(const std::string& rel, const std::string& text) {
    WriteHost("home/user/System/" + rel, text);
}
