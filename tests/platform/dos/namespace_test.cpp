// Volumes, devices and assigns over a fixture mount table, and names from locks.
#include <sys/statvfs.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <tuple>

#include "dos_tree.h"
#include "platform/dos/mount_points.h"
#include "platform/dos/replacement_files.h"
#include "platform/dos/volume_labels.h"
#include "platform/dos/safe_replace.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

// Checks how Amiga-style names, with volumes, devices, assigns and relative steps, become host
// paths, and how locks turn back into names. The DosTree tests work on a fixture's host tree and
// mount table: a test changes the table, then calls RefreshMounts or InitNamespace, and only then
// looks names up. Files are made either behind the program's back with WriteHost and fs calls or
// through its own Open, Rename and the like, and results are compared with Host() paths and the
// IoErr() code. The mount tests read the volume list through a snapshot of it, taken under the
// list's lock.
struct Entry {
    // Strings of their own, so an Entry stays usable after the list is unlocked. The volume name
    // is also the map key; the table of expected kinds further down leaves it empty and does not
    // compare it.
    std::string device, volume, execDevice, handler;
    DeviceClass kind;
};

// Keyed by volume name, so two volumes of exactly the same name would fall into one entry. The
// size checks in the tests therefore also show that the names were told apart.
std::map<std::string, Entry> Volumes() {
    std::map<std::string, Entry> out;
    // The unlock below has to be given the same flags as this lock.
    DosList* dl = LockDosList(LDF_VOLUMES | LDF_READ);
    // What LockDosList returns is only the place to start from: it goes through NextDosEntry
    // before anything is read from it, and a null entry ends the walk.
    while ((dl = NextDosEntry(dl, LDF_VOLUMES)))
        out[dl->dol_Name] = {dl->dol_DeviceName, dl->dol_VolumeName, dl->dol_ExecDevice, dl->dol_Handler,
                             dl->dol_Class};
    // Everything wanted has been copied into the map by now, so no pointer into the list outlives
    // the lock.
    UnLockDosList(LDF_VOLUMES | LDF_READ);
    return out;
}

}  // namespace

TEST_F(DosTree, FixtureMountTableGivesDevicesAndVolumes) {
    // Not const, since the checks use the subscript, which adds an empty Entry for a missing name.
    // A missing volume then shows as a wrong field, and the size has to be checked before the
    // first subscript.
    auto v = Volumes();
    // The seven are the volumes named in the checks below. CD1 is a device too, but with no disc
    // in it gives no volume and is not counted.
    ASSERT_EQ(v.size(), 7u) << "RAM Disk plus six real mounts";
    EXPECT_EQ(v["RAM Disk"].device, "RAM");
    EXPECT_EQ(v["Root"].device, "DH0");
    EXPECT_EQ(v["data"].device, "DH1");
    // The volume name is not taken from the mount point here: the drawer on the host is
    // media/user/STICK.
    EXPECT_EQ(v["My Stick"].device, "USB0");
    EXPECT_EQ(v["My Stick"].execDevice, "usbdisk.device");
    EXPECT_EQ(v["cd"].device, "CD0");
    EXPECT_EQ(v["cd"].kind, DeviceClass::Optical);
    EXPECT_EQ(v["image"].device, "IDF0");
    EXPECT_EQ(v["image"].execDevice, "diskimage.device");
    EXPECT_EQ(v["share"].device, "SMB0");
    EXPECT_EQ(v["share"].handler, "smbfs");
    // Using count adds nothing to the map, and the sum is 0 only if none of the three is there.
    EXPECT_EQ(v.count("proc") + v.count("tmp") + v.count("bind"), 0u);

    DosList* dl = LockDosList(LDF_DEVICES | LDF_READ);
    // Device names are looked up without their colon and in any case: smb0 finds SMB0.
    DosList* smb = FindDosEntry(dl, "smb0", LDF_DEVICES);
    ASSERT_NE(smb, nullptr);
    EXPECT_EQ(smb->dol_HandlerCommand, "smbfs //server/share");
    EXPECT_NE(smb->dol_HandlerVersion.find("smbfs"), std::string::npos);
    EXPECT_TRUE(smb->dol_IsFileSystem);
    // An empty drive stays in the device list as a file system and only its volume name is empty.
    // Using it is what fails, with ERROR_NO_DISK in the tests further down.
    DosList* empty = FindDosEntry(dl, "CD1", LDF_DEVICES);
    ASSERT_NE(empty, nullptr) << "an optical drive without a disc";
    EXPECT_TRUE(empty->dol_IsFileSystem);
    EXPECT_TRUE(empty->dol_VolumeName.empty());
    // A device need not hold files: NIL is listed, but paths into it are refused with
    // ERROR_OBJECT_WRONG_TYPE.
    DosList* nil = FindDosEntry(dl, "NIL", LDF_DEVICES);
    ASSERT_NE(nil, nullptr);
    EXPECT_FALSE(nil->dol_IsFileSystem);
    UnLockDosList(LDF_DEVICES | LDF_READ);

    // The caller owns the returned data and hands it back with FreeDiskFileSystemData. This call
    // takes the name with its colon, unlike FindDosEntry above.
    FileSystemData* fsd = GetDiskFileSystemData("USB0:");
    ASSERT_NE(fsd, nullptr);
    EXPECT_STREQ(fsd->fsd_DeviceName, "usbdisk.device");
    FreeDiskFileSystemData(fsd);
}

// Each kind of mount gets the device of its kind, numbered from the lowest
// free number, and volumes of one name are told apart; the kernel's own
// trees, read-only images of software and overlays are no drives.
TEST_F(DosTree, EachKindOfMountGetsItsDeviceAndAVolumeNameOfItsOwn) {
    // The paths are relative to the fixture's root, and the text holds the matching mount lines.
    // Of the eleven lines, the /run/user one, the squashfs and the overlay must give no volume.
    // CARD shows that /run/media does count although /run/user does not.
    AddMounts({"mnt/nfs", "mnt/ftp", "mnt/iso", "mnt/fast", "mnt/a/disk", "mnt/b/disk", "mnt/c/DISK",
               "run/media/user/CARD", "run/user/1000/doc", "snap/core", "mnt/over"},
              "51 28 0:70 / /mnt/nfs rw - nfs4 server:/export rw\n"
              "52 28 0:71 / /mnt/ftp rw - fuse.curlftpfs curlftpfs#ftp://host/ rw\n"
              "53 28 7:1 / /mnt/iso ro - iso9660 /dev/loop1 ro\n"
              "54 28 259:1 / /mnt/fast rw - ext4 /dev/nvme0n1p1 rw\n"
              "55 28 8:33 / /mnt/a/disk rw - ext4 /dev/sdc1 rw\n"
              "56 28 8:49 / /mnt/b/disk rw - ext4 /dev/sdd1 rw\n"
              "57 28 8:65 / /mnt/c/DISK rw - ext4 /dev/sde1 rw\n"
              "58 28 8:97 / /run/media/user/CARD rw - vfat /dev/sdg1 rw\n"
              "59 28 8:113 / /run/user/1000/doc rw - ext4 /dev/sdh1 rw\n"
              "60 28 7:2 / /snap/core ro - squashfs /dev/loop2 ro\n"
              "61 28 0:80 / /mnt/over rw - overlay overlay rw\n");
    // The new lines show only after this call, which returns true because the table has changed;
    // with an unchanged table it returns false.
    ASSERT_TRUE(RefreshMounts());
    auto v = Volumes();
    // DH0 and DH1 belong to Root and data, so the new disks start at DH2 in the order of their
    // lines. The three mounts ending in disk, disk and DISK clash whatever their case: the first
    // keeps its name, the others become disk_2 and DISK_3, each in its own spelling.
    const std::tuple<const char*, Entry> kinds[] = {
        {"nfs", {"NET0", "", "", "nfs4", DeviceClass::OtherNetwork}},
        {"ftp", {"FTP0", "", "", "FTPMount", DeviceClass::Ftp}},
        {"iso", {"ICD0", "", "diskimage.device", "iso9660", DeviceClass::DiskImage}},
        {"fast", {"DH2", "", "nvme.device", "ext4", DeviceClass::HardDisk}},
        {"disk", {"DH3", "", "scsi.device", "ext4", DeviceClass::HardDisk}},
        {"disk_2", {"DH4", "", "scsi.device", "ext4", DeviceClass::HardDisk}},
        {"DISK_3", {"DH5", "", "scsi.device", "ext4", DeviceClass::HardDisk}},
        {"CARD", {"DH6", "", "scsi.device", "vfat", DeviceClass::HardDisk}},
    };
    for (const auto& [volume, want] : kinds) {
        SCOPED_TRACE(volume);
        // Asserted before the subscript below, so that the loop cannot add an entry of its own and
        // spoil the size check after it.
        ASSERT_EQ(v.count(volume), 1u);
        const Entry& got = v[volume];
        EXPECT_EQ(got.device, want.device);
        EXPECT_EQ(got.execDevice, want.execDevice);
        EXPECT_EQ(got.handler, want.handler);
        EXPECT_EQ(got.kind, want.kind);
    }
    // Eleven lines were added and three of them give no drive, so 7 + 8 = 15 volumes.
    EXPECT_EQ(v.size(), 7u + std::size(kinds));
    EXPECT_EQ(v.count("doc") + v.count("core") + v.count("over"), 0u);
    DosList* dl = LockDosList(LDF_DEVICES | LDF_READ);
    DosList* fast = FindDosEntry(dl, "DH2", LDF_DEVICES);
    ASSERT_NE(fast, nullptr);
    // The unit is the number in the device name, 2 for DH2, and not one taken from nvme0n1p1.
    EXPECT_EQ(fast->dol_Unit, 2u);
    EXPECT_FALSE(fast->dol_ReadOnly);
    // Follows the mount options: the iso line says ro, the line of the fast disk rw.
    EXPECT_TRUE(FindDosEntry(dl, "ICD0", LDF_DEVICES)->dol_ReadOnly);
    UnLockDosList(LDF_DEVICES | LDF_READ);
}

// The mount table is read as the kernel writes it: blanks in a mount point
// come escaped, a later mount hides the one below it, lines of another shape
// are passed over, and only the kernel's own trees are left out.
TEST_F(DosTree, MountTableLinesAreReadAsTheKernelWritesThem) {
    // The doubled backslash puts \040 into the table, the kernel's octal escape for a blank. The
    // short line ends after the mount point, and the nodash line lacks the lone dash before the
    // file system type, so neither can be read whole.
    AddMounts({"mnt/My Disk", "mnt/ssh", "mnt/p9", "mnt/rc", "mnt/twice", "mnt/short", "mnt/nodash",
               "var/lib/docker/vol", "dev/disk2", "sys/fs/x", "mnt/ro"},
              "80 28 8:161 / /mnt/My\\040Disk rw - ext4 /dev/sdk1 rw\n"
              "81 28 0:90 / /mnt/ssh rw - fuse.sshfs user@host:/ rw\n"
              "82 28 0:91 / /mnt/p9 rw - 9p host0 rw\n"
              "83 28 0:92 / /mnt/rc rw - fuse.rclone remote: rw\n"
              "84 28 8:162 / /mnt/twice rw - ext4 /dev/sdk2 rw\n"
              "85 28 8:163 / /mnt/twice rw - vfat /dev/sdk3 rw\n"
              "86 28 8:164 / /mnt/short\n"
              "87 28 8:165 / /mnt/nodash rw ext4 /dev/sdk5 rw\n"
              "88 28 8:166 / /var/lib/docker/vol rw - ext4 /dev/sdk6 rw\n"
              "89 28 8:167 / /dev/disk2 rw - ext4 /dev/sdk7 rw\n"
              "90 28 8:168 / /sys/fs/x rw - ext4 /dev/sdk8 rw\n"
              "91 28 8:169 / /mnt/ro rw,noatime - ext4 /dev/sdk9 ro,noatime\n"
              "92 28 8:170 / /mnt/ro noatime,ro - ext4 /dev/sdk9 ro\n");
    ASSERT_TRUE(RefreshMounts());
    auto v = Volumes();
    // Thirteen lines give six volumes: twice and ro each have two lines for one mount point, which
    // takes away two, and short, nodash, vol, disk2 and x give none, which takes away five.
    EXPECT_EQ(v.size(), 7u + 6u);
    ASSERT_EQ(v.count("My Disk"), 1u);
    std::string host;
    // The escape has to be undone both in the volume's name and in the host path behind it, or the
    // drawer would not be found.
    ASSERT_TRUE(AmigaToHostPath("My Disk:", host));
    EXPECT_EQ(host, Host("mnt/My Disk"));
    for (const char* network : {"ssh", "p9", "rc"}) {
        SCOPED_TRACE(network);
        ASSERT_EQ(v.count(network), 1u);
        EXPECT_EQ(v[network].kind, DeviceClass::OtherNetwork);
        // Only the start of the device name is checked, since the number depends on the order of
        // the mounts.
        EXPECT_EQ(v[network].device.rfind("NET", 0), 0u);
    }
    EXPECT_EQ(v["twice"].handler, "vfat") << "the mount on top";
    for (const char* none : {"short", "nodash", "vol", "disk2", "x"}) EXPECT_EQ(v.count(none), 0u) << none;
    DosList* dl = LockDosList(LDF_VOLUMES | LDF_READ);
    // The line on top has ro after noatime in the mount's options, so the option counts wherever
    // it stands in the list. The line below it, with rw first, must not decide.
    DosList* ro = FindDosEntry(dl, "ro", LDF_VOLUMES);
    ASSERT_NE(ro, nullptr);
    EXPECT_TRUE(ro->dol_ReadOnly) << "mounted again read-only";
    DosList* twice = FindDosEntry(dl, "twice", LDF_VOLUMES);
    ASSERT_NE(twice, nullptr);
    // Both lines for this mount point say rw, so hiding one mount by another does not by itself
    // make a volume read-only.
    EXPECT_FALSE(twice->dol_ReadOnly);
    UnLockDosList(LDF_VOLUMES | LDF_READ);
}

TEST_F(DosTree, VolumesDevicesAndAssignsResolveInAnyCase) {
    WriteHost("media/user/STICK/Docs/Read Me.txt", "x");
    WriteHost("home/user/.local/share/orvane/System/S/Startup", "y");
    struct Case {
        const char* path;
        const char* host;
    };
    // An empty step between slashes climbs to the parent: SYS:S//C goes into S, back up to the
    // system drawer and then into C. The other paths show that a volume, its device and an assign
    // lead to the same tree, and that the host path carries the spelling on disk, not the one
    // asked for.
    const Case cases[] = {
        {"My Stick:Docs/Read Me.txt", "media/user/STICK/Docs/Read Me.txt"},
        {"my stick:docs/READ ME.TXT", "media/user/STICK/Docs/Read Me.txt"},
        {"USB0:Docs", "media/user/STICK/Docs"},
        {"usb0:", "media/user/STICK"},
        {"S:Startup", "home/user/.local/share/orvane/System/S/Startup"},
        {"sys:s/startup", "home/user/.local/share/orvane/System/S/Startup"},
        {"SYS:S//C", "home/user/.local/share/orvane/System/C"},
        {"Home:", "home/user"},
        {"RAM:", "run/user/orvane/RAM"},
        {"PROGDIR:", "home/user/Orvane"},
    };
    for (const Case& c : cases) {
        std::string host;
        ASSERT_TRUE(AmigaToHostPath(c.path, host)) << c.path << " error " << IoErr();
        EXPECT_EQ(host, Host(c.host)) << c.path;
    }
}

TEST_F(DosTree, ExactSpellingWinsOverOtherCase) {
    WriteHost("data/name", "lower");
    WriteHost("data/NAME", "upper");
    std::string host;
    // Both files fit NAME when case is ignored, so an exact match has to be preferred in both
    // directions, whichever of the two a search would meet first.
    ASSERT_TRUE(AmigaToHostPath("DH1:NAME", host));
    EXPECT_EQ(host, Host("data/NAME"));
    ASSERT_TRUE(AmigaToHostPath("DH1:name", host));
    EXPECT_EQ(host, Host("data/name"));
}

// Lookups in another case see every change to the drawer, made by us or not,
// however soon after the last lookup it comes.
TEST_F(DosTree, OtherCaseLookupsFollowChangesToTheDrawer) {
    fs::create_directories(Host("data/d"));
    for (int i = 0; i < 50; ++i) WriteHost("data/d/f" + std::to_string(i), "");
    auto hostOf = [&](const char* name) {
        std::string host;
        return AmigaToHostPath(name, host) ? host.substr(host.rfind('/') + 1) : std::string("<none>");
    };
    for (int round = 0; round < 2; ++round) {  // the second round meets kept indexes
        SCOPED_TRACE(round);
        EXPECT_EQ(hostOf("DH1:d/F7"), "f7");
        WriteHost("data/d/Zed", "");
        EXPECT_EQ(hostOf("DH1:d/ZED"), "Zed");
        WriteHost("data/d/ZED", "");
        // Neither Zed nor ZED is spelt like the name asked for, so the lowest in byte order is
        // taken: E sorts before e, which puts ZED first.
        EXPECT_EQ(hostOf("DH1:d/zed"), "ZED") << "the lowest host name of several";
        fs::remove(Host("data/d/ZED"));
        // With ZED removed and Zed renamed, no file fits the old name any more, and an index kept
        // from the lookup above would be wrong about both.
        fs::rename(Host("data/d/Zed"), Host("data/d/zeta"));
        EXPECT_EQ(hostOf("DH1:d/ZED"), "<none>");
        EXPECT_EQ(hostOf("DH1:d/ZETA"), "zeta");
        BPTR made = Open("DH1:d/Made", MODE_NEWFILE);
        ASSERT_NE(made, ZERO);
        Close(made);
        // The file just made through Open must be found like those made from outside.
        EXPECT_EQ(hostOf("DH1:d/MADE"), "Made");
        fs::remove(Host("data/d/zeta"));
        fs::remove(Host("data/d/Made"));
        // Both extra files are gone again, so the second round starts from the same fifty names as
        // the first.
        EXPECT_EQ(hostOf("DH1:d/MADE"), "<none>");
        // Lets the drawer's last change grow old enough for its index to be kept, so that the next
        // round works against a kept one.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

// A name read from its drawer is checked as spelt: its drawer is found in
// any case, the name itself only as it stands.
TEST_F(DosTree, ExistsAsSpeltTakesTheNameAsItStands) {
    fs::create_directories(Host("data/d/sub"));
    WriteHost("data/d/Name", "");
    WriteHost("data/Top", "");
    const struct {
        const char* path;
        BOOL exists;
    } cases[] = {
        {"DH1:d/Name", TRUE},      {"DH1:D/Name", TRUE},        {"dh1:d/Name", TRUE},
        {"DH1:d/NAME", FALSE},     {"DH1:d/gone", FALSE},       {"DH1:none/Name", FALSE},
        {"DH1:Top", TRUE},         {"DH1:top", FALSE},          {"DH1:d/sub//Name", TRUE},
        {"DH1:d/sub//NAME", TRUE},  // a parent step is the walk's, which finds any case
    };
    for (const auto& c : cases) EXPECT_EQ(ExistsAsSpelt(c.path), c.exists) << c.path;
}

// A name to be made or replaced is only ever its own: a file whose name
// differs in case is another file, never replaced, never taken as the
// name's owner; finding what exists still looks in any case.
TEST_F(DosTree, NamesMadeOrReplacedNeverFallOnAnotherCase) {
    // True only if the file was opened and every byte was taken. A ZERO handle ends the expression
    // before Write is called, so a failed open shows as a failed case.
    auto write = [](BPTR f, const char* text) {
        const LONG n = LONG(std::strlen(text));
        return f && Write(f, text, n) == n;
    };
    // Each case makes DH1:d/case.txt while only Case.txt is there. The expected names stand in
    // byte order, in which Case.txt comes before case.txt. The rename within the drawer uses up
    // the file other, so only two names are left there.
    const struct {
        const char* what;
        std::function<bool()> make;
        std::vector<std::string> after;  // the drawer's names; Case.txt is left as it was
    } cases[] = {
        {"Open new", [&] { BPTR f = Open("DH1:d/case.txt", MODE_NEWFILE); return write(f, "new") && Close(f); },
         {"Case.txt", "case.txt", "other"}},
        {"new replacement",
         [&] { BPTR f = OpenReplacement("DH1:d/case.txt", FALSE, nullptr); return write(f, "new") && CommitReplacement(f); },
         {"Case.txt", "case.txt", "other"}},
        {"replacement that may replace",
         [&] {
             // Starts as TRUE so that the call has to clear it: a file that differs in case does
             // not count as one being replaced.
             BOOL replacing = TRUE;
             BPTR f = OpenReplacement("DH1:d/case.txt", TRUE, &replacing);
             return !replacing && write(f, "new") && CommitReplacement(f);
         },
         {"Case.txt", "case.txt", "other"}},
        {"Rename in", [] { return Rename("DH1:src", "DH1:d/case.txt"); }, {"Case.txt", "case.txt", "other"}},
        {"Rename within", [] { return Rename("DH1:d/other", "DH1:d/case.txt"); }, {"Case.txt", "case.txt"}},
        {"ReplaceFile", [] { return ReplaceFile("DH1:src", "DH1:d/case.txt"); }, {"Case.txt", "case.txt", "other"}},
        {"CreateDir",
         [] {
             BPTR made = CreateDir("DH1:d/case.txt");
             // CreateDir hands back a lock on the new drawer. It is let go here so that it is not
             // still held when the next case removes the drawer; the comparison afterwards only
             // looks at the value.
             if (made) UnLock(made);
             return made != ZERO;
         },
         {"Case.txt", "case.txt", "other"}},
        {"MakeLink", [] { return MakeLink("DH1:d/case.txt", reinterpret_cast<IPTR>("other"), LINK_SOFT); },
         {"Case.txt", "case.txt", "other"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same three files. The source has to be written anew as well,
        // because Rename and ReplaceFile move it away.
        fs::remove_all(Host("data/d"));
        WriteHost("data/d/Case.txt", "peer");
        WriteHost("data/d/other", "new");
        WriteHost("data/src", "new");
        ASSERT_TRUE(c.make()) << IoErr();
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Host("data/d"))) names.push_back(e.path().filename().string());
        // The directory iterator gives names in no set order, so they are sorted to match the
        // lists above.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.after);
        EXPECT_EQ(ReadHost("data/d/Case.txt"), "peer");
    }

    // With both names there, each is replaced on its own.
    fs::remove_all(Host("data/d"));
    WriteHost("data/d/Case.txt", "peer");
    WriteHost("data/d/case.txt", "old");
    // Starts as FALSE, the opposite of the case above: now that case.txt exists itself, the call
    // has to set it to TRUE.
    BOOL replacing = FALSE;
    BPTR f = OpenReplacement("DH1:d/case.txt", TRUE, &replacing);
    ASSERT_TRUE(write(f, "new") && CommitReplacement(f));
    EXPECT_TRUE(replacing);
    EXPECT_EQ(ReadHost("data/d/case.txt"), "new");
    EXPECT_EQ(ReadHost("data/d/Case.txt"), "peer");
    WriteHost("data/src", "newer");
    // The other direction: replacing Case.txt must not touch case.txt, which keeps the text put
    // there a moment ago.
    ASSERT_TRUE(ReplaceFile("DH1:src", "DH1:d/Case.txt"));
    EXPECT_EQ(ReadHost("data/d/Case.txt"), "newer");
    EXPECT_EQ(ReadHost("data/d/case.txt"), "new");

    // Whether a name is taken, and finding what exists in any case.
    fs::remove(Host("data/d/case.txt"));
    // Only Case.txt is left now. With EX_NameAsSpelt the last part must match exactly while the
    // drawer may be in any case, so DH1:D/Case.txt is found and DH1:d/case.txt is not. Without it,
    // case.txt finds Case.txt.
    for (const auto& [name, asSpelt, found] : std::vector<std::tuple<const char*, BOOL, bool>>{
             {"DH1:d/case.txt", TRUE, false}, {"DH1:d/Case.txt", TRUE, true}, {"DH1:D/Case.txt", TRUE, true},
             {"DH1:d/case.txt", FALSE, true}}) {
        ExamineData* d = ExamineObjectTags({{EX_StringNameInput, name}, {EX_NameAsSpelt, asSpelt}});
        EXPECT_EQ(d != nullptr, found) << name << " " << asSpelt;
        // The result belongs to the caller, and there is one to free only when the object was
        // found.
        if (d) FreeDosObject(DOS_EXAMINEDATA, d);
    }
    BPTR lock = Lock("DH1:d/CASE.TXT", SHARED_LOCK);
    EXPECT_TRUE(lock);
    UnLock(lock);
    // The listing at the end shows that this opened Case.txt and did not make a CASE.TXT beside
    // it.
    f = Open("DH1:d/CASE.TXT", MODE_READWRITE);
    ASSERT_TRUE(f) << "an existing file, found in another case";
    char text[8] = {};
    // At most 7 bytes go into the zeroed buffer of 8, so the text always ends in a zero. The
    // answer, 5, is the length of the text ReplaceFile put there.
    EXPECT_EQ(Read(f, text, 7), 5);
    EXPECT_STREQ(text, "newer");
    Close(f);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Host("data/d"))) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Case.txt"});
}

// Our own changes keep a drawer's index current instead of dropping it: every
// kind of change shows in the next lookup in another case.
TEST_F(DosTree, OtherCaseLookupsFollowOurOwnChanges) {
    fs::create_directories(Host("data/d"));
    fs::create_directories(Host("data/e"));
    for (int i = 0; i < 20; ++i) WriteHost("data/d/f" + std::to_string(i), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // old enough for the index to be kept
    auto hostOf = [&](const char* name) {
        std::string host;
        return AmigaToHostPath(name, host) ? host.substr(host.rfind('/') + 1) : std::string("<none>");
    };
    // The file is closed at once, so no open handle stands in the way of the steps that rename,
    // replace or delete it.
    auto make = [](const char* name) {
        BPTR f = Open(name, MODE_NEWFILE);
        return f && Close(f);
    };
    // Both drawers are looked into before the first step, so the changes meet drawers that have
    // already been searched.
    ASSERT_EQ(hostOf("DH1:d/F1"), "f1");
    ASSERT_EQ(hostOf("DH1:e/NONE"), "<none>");
    // The steps run in order and build on each other: Made becomes made2, moves to e as Moved and
    // is there renamed to MOVED, a change of case only. Near the end a replacement that is closed
    // without being committed must leave no name behind.
    struct Step {
        std::function<bool()> change;
        std::vector<std::pair<const char*, const char*>> lookups;  // name -> host name
    } steps[] = {
        {[&] { return make("DH1:d/Made"); }, {{"DH1:d/MADE", "Made"}}},
        {[] { return Rename("DH1:d/Made", "DH1:d/made2"); }, {{"DH1:d/MADE", "<none>"}, {"DH1:d/MADE2", "made2"}}},
        {[] { return Rename("DH1:d/made2", "DH1:e/Moved"); }, {{"DH1:d/MADE2", "<none>"}, {"DH1:e/MOVED", "Moved"}}},
        {[] { return Rename("DH1:e/Moved", "DH1:e/MOVED"); }, {{"DH1:e/moved", "MOVED"}}},
        {[] {
             BPTR made = CreateDir("DH1:d/Sub");
             // Let go at once, so that no lock holds the drawer when the last step deletes it.
             if (made) UnLock(made);
             return made != ZERO;
         }, {{"DH1:d/SUB", "Sub"}}},
        {[&] { return make("DH1:d/Sub/x"); }, {{"DH1:d/SUB/X", "x"}}},
        {[] { return MakeLink("DH1:d/Link", reinterpret_cast<IPTR>("f1"), LINK_SOFT); }, {{"DH1:d/LINK", "Link"}}},
        {[] { return DeleteFile("DH1:d/f7"); }, {{"DH1:d/F7", "<none>"}}},
        {[&] {
             // Only another program makes two names that differ in case.
             WriteHost("data/d/ab", "");
             // Ab fits both names and is neither, so the lower one, AB, is found. The next step
             // deletes AB, and the same lookup must then give ab: an index that kept only one name
             // for both would lose the other.
             WriteHost("data/d/AB", "");
             // These two files come from outside the program, so the wait lets the drawer grow old
             // enough for its index to be kept before the next step changes it.
             std::this_thread::sleep_for(std::chrono::milliseconds(30));
             return hostOf("DH1:d/AB") == "AB";
         },
         {{"DH1:d/Ab", "AB"}}},
        {[] { return DeleteFile("DH1:d/AB"); }, {{"DH1:d/Ab", "ab"}}},
        {[&] { return make("DH1:d/tmp") && ReplaceFile("DH1:d/tmp", "DH1:d/ab"); },
         {{"DH1:d/TMP", "<none>"}, {"DH1:d/AB", "ab"}}},
        {[] { return CommitReplacement(OpenReplacement("DH1:d/Fresh", FALSE, nullptr)); }, {{"DH1:d/FRESH", "Fresh"}}},
        {[] { return Close(OpenReplacement("DH1:d/Gone", FALSE, nullptr)); }, {{"DH1:d/GONE", "<none>"}}},
        {[] { return DeleteFile("DH1:d/Sub/x") && DeleteFile("DH1:d/Sub"); }, {{"DH1:d/SUB", "<none>"}}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // A failed step ends the test, because the later ones need the names it should have left.
        ASSERT_TRUE(steps[i].change());
        for (auto [name, host] : steps[i].lookups) EXPECT_EQ(hostOf(name), host) << name;
    }
}

TEST_F(DosTree, MultiDirectoryAssign) {
    // The name a is only in one, while b is in both two and three, so the order of the drawers
    // decides which b is found.
    WriteHost("data/one/a", "1");
    WriteHost("data/two/b", "2");
    WriteHost("data/three/b", "3");
    BPTR one = Lock("DH1:one", SHARED_LOCK);
    // From here on the assign holds the lock, as AssignAdd does with the ones below, so the test
    // does not let them go.
    ASSERT_TRUE(AssignLock("Multi", one));
    ASSERT_TRUE(AssignAdd("Multi", Lock("DH1:two", SHARED_LOCK)));
    ASSERT_TRUE(AssignAdd("Multi", Lock("DH1:three", SHARED_LOCK)));

    std::string host;
    ASSERT_TRUE(AmigaToHostPath("Multi:b", host));
    EXPECT_EQ(host, Host("data/two/b")) << "the first directory holding it wins";
    ASSERT_TRUE(AmigaToHostPath("multi:a", host));
    EXPECT_EQ(host, Host("data/one/a"));

    std::vector<std::string> names;
    DevProc* dp = nullptr;
    // Handing the last result back asks for the next drawer and gives that result up, so there is
    // nothing left to free once the loop ends with null.
    while ((dp = GetDeviceProcFlags("Multi:", dp, LDF_ALL))) {
        // An empty name locks the current drawer itself, which gives a lock of the test's own to
        // read the name from. The old drawer is put back before the next call, so the current one
        // never rests on a lock that belongs to dp.
        BPTR old = SetCurrentDir(dp->dvp_Lock);
        BPTR lock = Lock("", SHARED_LOCK);
        names.push_back(Name(lock));
        UnLock(lock);
        SetCurrentDir(old);
    }
    // Coming to the end is reported as an error code too. It is this code that tells a finished
    // walk from one that failed.
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
    EXPECT_EQ(names, (std::vector<std::string>{"data:one", "data:two", "data:three"}));

    // A volume: its root through the file-system port, the directory lock ZERO.
    dp = GetDeviceProc("DH1:", nullptr);
    ASSERT_NE(dp, nullptr);
    EXPECT_EQ(dp->dvp_Lock, ZERO);
    // With a ZERO lock the drawer is not enough to tell which volume is meant. Both the port and a
    // ZERO current drawer have to be set for a plain name to start at that volume's root.
    BPTR oldPort = SetFileSysPort(dp->dvp_Port);
    BPTR oldDir = SetCurrentDir(ZERO);
    BPTR inRoot = Lock("one", SHARED_LOCK);
    EXPECT_EQ(Name(inRoot), "data:one");
    UnLock(inRoot);
    // Both settings must be put back, or later relative names would start from the root of DH1.
    SetCurrentDir(oldDir);
    SetFileSysPort(oldPort);
    // A walk may go on without the name. A volume has just one place to offer, so the second call
    // ends it and gives dp up.
    EXPECT_EQ(GetDeviceProc(nullptr, dp), nullptr);
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);

    DosList* dl = LockDosList(LDF_ASSIGNS | LDF_READ);
    DosList* multi = FindDosEntry(dl, "MULTI", LDF_ASSIGNS);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->dol_Type, DLT_DIRECTORY);
    // The list holds only the drawers after the first, so three drawers give a size of 2.
    EXPECT_EQ(multi->dol_AssignList.size(), 2u);
    UnLockDosList(LDF_ASSIGNS | LDF_READ);

    BPTR two = Lock("DH1:two", SHARED_LOCK);
    // The drawer is matched by what the lock stands for: this is a new lock, not the one given to
    // AssignAdd. It stays with the caller, who lets it go afterwards.
    ASSERT_TRUE(RemAssignList("Multi", two));
    UnLock(two);
    ASSERT_TRUE(AmigaToHostPath("Multi:b", host));
    // With two gone, the search goes on from one to three and finds the b there.
    EXPECT_EQ(host, Host("data/three/b"));
}

// A name's handler and drawer: a name without a volume, or with an empty
// one, is the current drawer's; a drawer of an assign of several is marked
// so; a name nothing answers to is refused with the reason.
TEST_F(DosTree, DeviceProcsNameTheDrawerAPathStartsFrom) {
    fs::create_directories(Host("data/w"));
    BPTR w = Lock("DH1:w", SHARED_LOCK);
    BPTR old = CurrentDir(w);
    // The part after the drawer is not looked for: none of these files exists, and w/file still
    // gives the current drawer w. A leading colon with no volume also means the current drawer
    // here, while Lock(":") gives the volume's root.
    for (const char* name : {"file", ":file", "w/file"}) {
        SCOPED_TRACE(name);
        DevProc* dp = GetDeviceProc(name, nullptr);
        ASSERT_NE(dp, nullptr);
        EXPECT_EQ(Name(dp->dvp_Lock), "data:w");
        EXPECT_EQ(dp->dvp_Flags & DVPF_ASSIGN, 0u);
        // The second call takes dp back, so this loop needs no FreeDeviceProc.
        EXPECT_EQ(GetDeviceProc(name, dp), nullptr) << "one drawer only";
        EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES);
    }
    // The old drawer is put back before w is let go, so that the current drawer is never a lock
    // that has ended.
    CurrentDir(old);
    UnLock(w);

    ASSERT_TRUE(AssignLock("Pair", Lock("DH1:w", SHARED_LOCK)));
    ASSERT_TRUE(AssignAdd("Pair", Lock("DH1:", SHARED_LOCK)));
    DevProc* dp = GetDeviceProc("pair:x", nullptr);
    ASSERT_NE(dp, nullptr);
    // The flag tells a caller that more drawers may follow. It is set for the two drawers of Pair
    // and clear for the single one of Alone.
    EXPECT_NE(dp->dvp_Flags & DVPF_ASSIGN, 0u);
    // Needed because the walk stops after its first drawer; a walk taken to its end gives the last
    // result up by itself.
    FreeDeviceProc(dp);
    ASSERT_TRUE(AssignLock("Alone", Lock("DH1:w", SHARED_LOCK)));
    dp = GetDeviceProc("Alone:x", nullptr);
    ASSERT_NE(dp, nullptr);
    EXPECT_EQ(dp->dvp_Flags & DVPF_ASSIGN, 0u);
    EXPECT_EQ(Name(dp->dvp_Lock), "data:w");
    FreeDeviceProc(dp);

    // Three reasons kept apart: a name nobody has, a drive known but without a disc, and a device
    // that holds no files.
    const std::pair<const char*, LONG> refused[] = {
        {"Nowhere:x", ERROR_DEVICE_NOT_MOUNTED}, {"CD1:x", ERROR_NO_DISK}, {"NIL:", ERROR_OBJECT_WRONG_TYPE}};
    for (const auto& [name, error] : refused) {
        // Cleared first, so that a code left by an earlier call cannot pass for the one expected.
        SetIoErr(0);
        EXPECT_EQ(GetDeviceProc(name, nullptr), nullptr) << name;
        EXPECT_EQ(IoErr(), error) << name;
    }
    EXPECT_EQ(GetDeviceProc(nullptr, nullptr), nullptr);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    FreeDeviceProc(nullptr);
}

TEST_F(DosTree, LateAndNonBindingAssigns) {
    // Neither drawer exists yet, and both calls still succeed: these two kinds keep only the path
    // and look for the drawer when the assign is used.
    ASSERT_TRUE(AssignLate("Later", "DH1:late"));
    ASSERT_TRUE(AssignPath("Loose", "DH1:loose"));
    DosList* dl = LockDosList(LDF_ASSIGNS | LDF_READ);
    EXPECT_EQ(FindDosEntry(dl, "Later", LDF_ASSIGNS)->dol_Type, DLT_LATE);
    UnLockDosList(LDF_ASSIGNS | LDF_READ);
    std::string host;
    EXPECT_FALSE(AmigaToHostPath("Later:", host));  // the drawer does not exist yet
    fs::create_directories(Host("data/late"));
    fs::create_directories(Host("data/loose"));
    ASSERT_TRUE(AmigaToHostPath("Later:", host));
    dl = LockDosList(LDF_ASSIGNS | LDF_READ);
    // The first lookup that succeeds turns a late assign into an ordinary one; the failed lookup
    // before it did not spoil it. A non-binding assign keeps its type and goes on holding only its
    // path.
    EXPECT_EQ(FindDosEntry(dl, "Later", LDF_ASSIGNS)->dol_Type, DLT_DIRECTORY) << "bound on first use";
    EXPECT_EQ(FindDosEntry(dl, "Loose", LDF_ASSIGNS)->dol_Type, DLT_NONBINDING);
    UnLockDosList(LDF_ASSIGNS | LDF_READ);
    WriteHost("data/late/note", "x");
    ASSERT_TRUE(AmigaToHostPath("Later:note", host)) << "a bound assign keeps its drawer after the first use";
    EXPECT_EQ(fs::path(host), fs::path(Host("data/late/note")));
    EXPECT_FALSE(AssignLock("DH1", Lock("DH1:", SHARED_LOCK))) << "a device name is no assign";
}

// Assign names hold no ':' or '/', a device's or volume's name is never taken
// over, and adding to or taking from an assign that is not a list of drawers
// is refused; the last drawer taken away ends the assign.
TEST_F(DosTree, AssignsRefuseWhatTheyCannotBe) {
    fs::create_directories(Host("data/one"));
    fs::create_directories(Host("data/two"));
    // The five calls share one rule for names, so each bad name has to be refused by all of them.
    for (const char* bad : {"", "A:B", "A/B"}) {
        SCOPED_TRACE(bad);
        BPTR one = Lock("DH1:one", SHARED_LOCK);
        EXPECT_FALSE(AssignLock(bad, one));
        EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
        EXPECT_FALSE(AssignLate(bad, "DH1:one"));
        EXPECT_FALSE(AssignPath(bad, "DH1:one"));
        EXPECT_FALSE(AssignAdd(bad, one));
        EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
        EXPECT_FALSE(RemAssignList(bad, one));
        EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
        // A refused call does not take the lock, so it is still the test's to let go.
        UnLock(one);
    }
    // An empty target is refused like an empty name, although a target that merely does not exist
    // is accepted.
    EXPECT_FALSE(AssignLate("Later", ""));
    EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
    EXPECT_FALSE(AssignPath("data", "DH1:one")) << "a volume's name";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
    // The number stands for no live lock, and the assign must not be made from it.
    EXPECT_FALSE(AssignLock("Stale", static_cast<BPTR>(12345)));
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);

    ASSERT_TRUE(AssignLate("Later", "DH1:one"));
    BPTR two = Lock("DH1:two", SHARED_LOCK);
    // The refusals leave this lock usable: it is the same one that AssignAdd takes for Pair below.
    EXPECT_FALSE(AssignAdd("Later", two)) << "a late assign holds no list";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    // AssignAdd makes no new assign: an unknown name gets the same code as an assign of the wrong
    // kind, while RemAssignList reports that it found nothing.
    EXPECT_FALSE(AssignAdd("Nowhere", two));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_FALSE(RemAssignList("Later", two));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);

    ASSERT_TRUE(AssignLock("Pair", Lock("DH1:one", SHARED_LOCK)));
    ASSERT_TRUE(AssignAdd("PAIR", two));
    BPTR other = Lock("DH1:", SHARED_LOCK);
    // Being on the same volume is not enough: the lock must stand for one of the assign's own
    // drawers.
    EXPECT_FALSE(RemAssignList("Pair", other)) << "not one of its drawers";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    UnLock(other);
    BPTR one = Lock("DH1:one", SHARED_LOCK);
    ASSERT_TRUE(RemAssignList("Pair", one)) << "the first drawer goes, the next takes its place";
    std::string host;
    ASSERT_TRUE(AmigaToHostPath("Pair:", host));
    EXPECT_EQ(fs::path(host), fs::path(Host("data/two")));
    BPTR second = Lock("DH1:two", SHARED_LOCK);
    ASSERT_TRUE(RemAssignList("Pair", second));
    EXPECT_FALSE(AmigaToHostPath("Pair:", host)) << "no drawer left, no assign";
    DosList* dl = LockDosList(LDF_ASSIGNS | LDF_READ);
    EXPECT_EQ(FindDosEntry(dl, "Pair", LDF_ASSIGNS), nullptr);
    EXPECT_NE(FindDosEntry(dl, "later:", LDF_ASSIGNS), nullptr) << "a trailing colon is no part of the name";
    // The flags limit the kinds that are searched, so an assign is not found among devices and
    // volumes.
    EXPECT_EQ(FindDosEntry(dl, "Later", LDF_DEVICES | LDF_VOLUMES), nullptr);
    EXPECT_EQ(FindDosEntry(dl, nullptr, LDF_ALL), nullptr);
    UnLockDosList(LDF_ASSIGNS | LDF_READ);

    // Taking a drawer from Pair left this lock with the test, and it now goes to the new assign.
    // This is why only the other one, second, is let go at the end.
    ASSERT_TRUE(AssignLock("One", one));
    ASSERT_TRUE(AssignLock("One", ZERO)) << "no lock takes the assign away";
    EXPECT_FALSE(AmigaToHostPath("One:", host));
    UnLock(second);
}

// Only names that stand for drawers on a file system count as file systems.
TEST_F(DosTree, FileSystemsAreTheDrivesAndAssignsWithDrawers) {
    ASSERT_TRUE(AssignPath("Loose", "DH1:"));
    // Only the part in front of the colon counts: Loose:file is accepted though no such file was
    // made, and USB0 passes without its colon.
    for (const char* name : {"DH1:", "data:", "RAM:", "ram disk:", "SYS:", "Loose:file", "USB0"})
        EXPECT_TRUE(IsFileSystem(name)) << name;
    // CD1 fails here although its device entry is marked as a file system, because it has no disc
    // to offer.
    for (const char* name : {"NIL:", "Nowhere:", "CD1:"}) EXPECT_FALSE(IsFileSystem(name)) << name;
    EXPECT_FALSE(IsFileSystem(nullptr));
    BPTR port = GetFileSysPort();
    const BPTR mine = 0x1234;
    // Setting a port returns the one before it, which the last call uses to put the first one
    // back.
    EXPECT_EQ(SetFileSysPort(mine), port);
    EXPECT_EQ(GetFileSysPort(), mine);
    EXPECT_EQ(SetFileSysPort(port), mine);
}

TEST_F(DosTree, NamesFromLocksInBothForms) {
    WriteHost("media/user/STICK/Docs/a.txt", "x");
    // Asked for by device name and in the wrong case. The names read back below carry the volume
    // or device and the spelling on disk.
    BPTR lock = Lock("usb0:docs/A.TXT", SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    EXPECT_EQ(Name(lock), "My Stick:Docs/a.txt");
    EXPECT_EQ(Name(lock, true), "USB0:Docs/a.txt");
    char buf[64];
    ASSERT_TRUE(DevNameFromLock(lock, buf, sizeof buf, DN_DEVICEONLY));
    EXPECT_STREQ(buf, "USB0:");
    char tiny[8];
    // The full name has 19 characters and needs 20 bytes with its ending zero, so 8 are refused; a
    // name is not cut to fit.
    EXPECT_FALSE(NameFromLock(lock, tiny, sizeof tiny));
    EXPECT_EQ(IoErr(), ERROR_LINE_TOO_LONG);
    std::string host;
    ASSERT_TRUE(LockHostPath(lock, host)) << "the host file the name was found as, spelled as on disk";
    // The expected path is made canonical, so links on the way to the test's directory are
    // resolved before comparing.
    EXPECT_EQ(fs::path(host), fs::canonical(Host("media/user/STICK/Docs/a.txt")));
    EXPECT_FALSE(LockHostPath(ZERO, host));
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);

    BPTR root = Lock("My Stick:", SHARED_LOCK);
    EXPECT_EQ(Name(root), "My Stick:");
    BPTR parent = ParentDir(lock);
    EXPECT_EQ(Name(parent), "My Stick:Docs");
    EXPECT_EQ(ParentDir(root), ZERO);
    // SameLock has three answers, and all are met here: another object on the same volume, the
    // same object through a second lock, and an object on another volume.
    EXPECT_EQ(SameLock(lock, root), LOCK_SAME_VOLUME);
    BPTR again = Lock("My Stick:Docs/a.txt", SHARED_LOCK);
    EXPECT_EQ(SameLock(lock, again), LOCK_SAME);
    BPTR other = Lock("DH1:", SHARED_LOCK);
    EXPECT_EQ(SameLock(lock, other), LOCK_DIFFERENT);
    for (BPTR l : {lock, root, parent, again, other}) UnLock(l);

    // An assign names objects by the volume that holds them.
    BPTR envarc = Lock("ENVARC:", SHARED_LOCK);
    // ENVARC: is an assign into the system tree, which lies on the Root volume, so the assign's
    // own name does not appear.
    EXPECT_EQ(Name(envarc), "Root:home/user/.local/share/orvane/System/Prefs/Env-Archive");
    UnLock(envarc);
    std::string amiga;
    ASSERT_TRUE(HostToAmigaPath(Host("run/user/orvane/RAM/x"), amiga));
    // The file lies below the mount point of Root as well, but the closer volume, RAM Disk, gives
    // the name.
    EXPECT_EQ(amiga, "RAM Disk:x");
    ASSERT_TRUE(HostToAmigaPath(Host("data"), amiga, TRUE));
    EXPECT_EQ(amiga, "DH1:");
}

// A lock on a disk taken away has no name left to give.
TEST_F(DosTree, ALockOnADiskTakenAwayHasNoName) {
    BPTR home = Lock("Home:", SHARED_LOCK);
    ASSERT_NE(home, ZERO);
    EXPECT_EQ(Name(home), "Root:home/user");
    std::string table;
    {
        std::ifstream in(config_.mountInfo);
        // Keeps every line but the one of the root mount, the only one whose root and mount point
        // are both a bare slash. The block closes the input before the same file is cut to nothing
        // below.
        for (std::string line; std::getline(in, line);)
            if (line.find(" / / ") == std::string::npos) table += line + "\n";
    }
    // The unnamed stream is closed at the end of the statement, so the whole table is on disk
    // before RefreshMounts reads it.
    std::ofstream(config_.mountInfo, std::ios::trunc) << table;
    ASSERT_TRUE(RefreshMounts());
    char buf[64] = "untouched";
    EXPECT_FALSE(NameFromLock(home, buf, sizeof buf));
    // The lock itself is still live, so the reason given is the missing disk and not
    // ERROR_INVALID_LOCK.
    EXPECT_EQ(IoErr(), ERROR_DEVICE_NOT_MOUNTED);
    EXPECT_FALSE(DevNameFromLock(home, buf, sizeof buf, DN_FULLPATH));
    EXPECT_EQ(IoErr(), ERROR_DEVICE_NOT_MOUNTED);
    UnLock(home);
}

TEST_F(DosTree, CurrentDirAndRelativeNames) {
    WriteHost("data/w/f", "x");
    BPTR w = Lock("DH1:w", SHARED_LOCK);
    BPTR old = CurrentDir(w);
    BPTR f = Lock("f", SHARED_LOCK);
    EXPECT_EQ(Name(f), "data:w/f");
    // A lone colon is the root of the current drawer's volume and a lone slash the parent. For a
    // drawer directly under the root, both give the same place.
    BPTR root = Lock(":", SHARED_LOCK);
    EXPECT_EQ(Name(root), "data:");
    BPTR up = Lock("/", SHARED_LOCK);
    EXPECT_EQ(Name(up), "data:");
    EXPECT_EQ(GetCurrentDir(), w);
    for (BPTR l : {f, root, up}) UnLock(l);
    // Putting the old drawer back returns w, which is then let go. The other order would leave the
    // current drawer on a lock that has ended.
    UnLock(CurrentDir(old));
}

// A parent step climbs drawers of the volume only: one past its root names
// nothing, in any form of path and whatever is meant to be done there.
TEST_F(DosTree, ParentStepsStopAtTheVolumeRoot) {
    WriteHost("data/w/f", "x");
    WriteHost("data/top", "x");
    // From DH1:w one empty step reaches the root, so w//top finds top, while w///top climbs once
    // more and is refused. For data:/data the host directory above the volume does hold a data, so
    // a plain climb on the host would find it.
    const struct {
        const char* path;
        const char* host;  // nullptr: refused as not found
    } cases[] = {
        {"DH1:w//top", "data/top"}, {"DH1:w//", "data"},  {"DH1:/", nullptr},
        {"DH1:/top", nullptr},      {"DH1:w///top", nullptr}, {"Root:/", nullptr},
        {"data:/data", nullptr},
    };
    for (const auto& c : cases) {
        std::string host;
        SetIoErr(0);
        EXPECT_EQ(AmigaToHostPath(c.path, host), c.host ? TRUE : FALSE) << c.path;
        if (c.host) EXPECT_EQ(host, Host(c.host)) << c.path;
        else EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND) << c.path;
    }
    EXPECT_FALSE(ExistsAsSpelt("DH1:/top"));
    EXPECT_FALSE(ExistsAsSpelt("DH1:/data"));

    BPTR w = Lock("DH1:w", SHARED_LOCK);
    BPTR old = CurrentDir(w);
    // The current drawer is DH1:w, so the first slash reaches the root and the second would go
    // past it.
    EXPECT_EQ(Lock("//", SHARED_LOCK), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(Open("///new", MODE_NEWFILE), ZERO);
    EXPECT_EQ(Open("DH1:/new", MODE_NEWFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    // Looks where a new file would have landed if the climb had been done on the host: beside the
    // volume's drawer, and above the fixture's whole tree.
    EXPECT_FALSE(fs::exists(Host("new")));
    EXPECT_FALSE(fs::exists(root_ + "/../new"));
    UnLock(CurrentDir(old));
}

// A lock is shared or kept to one holder: a copy is only made of a shared
// one, each holder counts until it lets go, and a lock that is not live is
// refused everywhere.
TEST_F(DosTree, LocksCountEachHolderAndRefuseStaleOnes) {
    WriteHost("data/w/f", "x");
    BPTR shared = Lock("DH1:w/f", SHARED_LOCK);
    ASSERT_NE(shared, ZERO);
    BPTR copy = DupLock(shared);
    ASSERT_NE(copy, ZERO);
    EXPECT_EQ(SameLock(shared, copy), LOCK_SAME);
    UnLock(shared);
    // Letting the first lock go took only one of two holders away, so an exclusive lock is still
    // refused.
    EXPECT_EQ(Lock("DH1:w/f", EXCLUSIVE_LOCK), ZERO) << "the copy still holds it";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    UnLock(copy);
    BPTR only = Lock("DH1:w/f", EXCLUSIVE_LOCK);
    ASSERT_NE(only, ZERO);
    // An exclusive lock has one holder, so a copy is refused with the same code as a clash.
    EXPECT_EQ(DupLock(only), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    UnLock(only);
    UnLock(only);  // a second let-go of the same lock changes nothing
    // Gets the file exclusively, which shows that the double UnLock left no wrong count behind.
    BPTR again = Lock("DH1:w/f", EXCLUSIVE_LOCK);
    EXPECT_NE(again, ZERO);
    UnLock(again);

    const BPTR stale = 12345;
    EXPECT_EQ(DupLock(ZERO), ZERO);
    EXPECT_EQ(DupLock(stale), ZERO);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_EQ(ParentDir(stale), ZERO);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    char buf[64];
    EXPECT_FALSE(NameFromLock(stale, buf, sizeof buf));
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    BPTR drawer = Lock("DH1:w", SHARED_LOCK);
    // A stale lock compares as different and is not an error for SameLock.
    EXPECT_EQ(SameLock(drawer, stale), LOCK_DIFFERENT);
    EXPECT_FALSE(NameFromLock(drawer, nullptr, 64));
    EXPECT_EQ(IoErr(), ERROR_BUFFER_OVERFLOW);
    EXPECT_FALSE(NameFromLock(drawer, buf, 0));
    EXPECT_EQ(Lock(nullptr, SHARED_LOCK), ZERO);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);

    // ZERO stands for the current drawer.
    BPTR old = CurrentDir(drawer);
    ASSERT_TRUE(NameFromLock(ZERO, buf, sizeof buf));
    EXPECT_STREQ(buf, "data:w");
    ASSERT_TRUE(DevNameFromLock(ZERO, buf, sizeof buf, DN_FULLPATH));
    EXPECT_STREQ(buf, "DH1:w");
    // The parent of ZERO is the parent of the current drawer, here the root of the volume, not
    // ZERO itself.
    BPTR up = ParentDir(ZERO);
    EXPECT_EQ(Name(up), "data:");
    UnLock(up);
    CurrentDir(old);

    BPTR home = SetProgramDir(drawer);
    EXPECT_EQ(GetProgramDir(), drawer);
    // PROGDIR: follows the program's drawer as it is now and needs no rebuild of the names.
    BPTR progdir = Lock("PROGDIR:f", SHARED_LOCK);
    EXPECT_EQ(Name(progdir), "data:w/f");
    UnLock(progdir);
    // Gives back the lock set above, which must no longer be the program's drawer when it is let
    // go on the next line.
    EXPECT_EQ(SetProgramDir(home), drawer);
    UnLock(drawer);
}

TEST_F(DosTree, ExclusiveLocksClash) {
    WriteHost("data/x", "1");
    BPTR a = Lock("DH1:x", EXCLUSIVE_LOCK);
    ASSERT_NE(a, ZERO);
    // An exclusive lock keeps out shared ones, and further down a shared one keeps out an
    // exclusive one, both with ERROR_OBJECT_IN_USE.
    EXPECT_EQ(Lock("DH1:x", SHARED_LOCK), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    UnLock(a);
    BPTR b = Lock("DH1:x", SHARED_LOCK);
    EXPECT_EQ(Lock("DH1:x", EXCLUSIVE_LOCK), ZERO);
    BPTR c = DupLock(b);
    EXPECT_NE(c, ZERO);
    UnLock(b);
    UnLock(c);
}

TEST_F(DosTree, BadPathsGiveClearErrors) {
    WriteHost("data/file", "1");
    struct Case {
        std::string path;
        LONG error;
    };
    // A missing drawer on the way gives ERROR_DIR_NOT_FOUND, and a missing last part
    // ERROR_OBJECT_NOT_FOUND. A file used as a drawer is of the wrong type, and the host's own two
    // dots are no name at all; a parent step is written as an empty part.
    const Case cases[] = {
        {"NoSuchVolume:x", ERROR_DEVICE_NOT_MOUNTED},
        {"DH1:missing/x", ERROR_DIR_NOT_FOUND},
        {"DH1:missing", ERROR_OBJECT_NOT_FOUND},
        {"DH1:file/x", ERROR_OBJECT_WRONG_TYPE},
        {"DH1:..", ERROR_INVALID_COMPONENT_NAME},
        {"DH1:/", ERROR_OBJECT_NOT_FOUND},
        {"NIL:x", ERROR_OBJECT_WRONG_TYPE},
        {"CD1:", ERROR_NO_DISK},
        {"DH1:" + std::string(1100, 'a'), ERROR_PATH_TOO_LONG},
    };
    for (const Case& c : cases) {
        SetIoErr(0);
        EXPECT_EQ(Lock(c.path.c_str(), SHARED_LOCK), ZERO) << c.path;
        EXPECT_EQ(IoErr(), c.error) << c.path;
    }
    // A path of the longest length is looked up; one byte more is refused.
    std::string longest = "DH1:";
    // DH1: takes 4 bytes and the four drawers 201 each with their slashes, 808 in all. The last
    // name fills the rest up to the limit.
    for (int i = 0; i < 4; ++i) longest += std::string(200, 'd') + "/";
    longest += std::string(MAX_PATH_BYTES - longest.size(), 'f');
    ASSERT_EQ(longest.size(), MAX_PATH_BYTES);
    EXPECT_EQ(Lock(longest.c_str(), SHARED_LOCK), ZERO);
    // The first drawer does not exist, so this code shows that the path was walked. One byte more
    // is refused for its length before that is found out.
    EXPECT_EQ(IoErr(), ERROR_DIR_NOT_FOUND);
    EXPECT_EQ(Lock((longest + "f").c_str(), SHARED_LOCK), ZERO);
    EXPECT_EQ(IoErr(), ERROR_PATH_TOO_LONG);
    // A file put in a place that cannot be stays where it was, with the reason.
    for (const Case& c : cases) {
        if (c.path == "DH1:missing") continue;  // a new name it may take
        // The places Lock refuses are refused here with the same codes, and the source must stay
        // where it was.
        EXPECT_FALSE(ReplaceFile("DH1:file", c.path.c_str())) << c.path;
        EXPECT_EQ(IoErr(), c.error) << c.path;
        EXPECT_TRUE(fs::exists(Host("data/file"))) << c.path;
    }
    // Nothing is made through a missing volume or an over-long path.
    EXPECT_EQ(Open("NoSuchVolume:new", MODE_NEWFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_DEVICE_NOT_MOUNTED);
    std::string longName = "DH1:" + std::string(1100, 'b');
    EXPECT_EQ(CreateDir(longName.c_str()), ZERO);
    EXPECT_EQ(IoErr(), ERROR_PATH_TOO_LONG);
    // Counts what is in the volume's drawer: just the file made at the start, so none of the
    // refused calls left anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(Host("data")), fs::directory_iterator()), 1);
}

// A drawer holding a mount point somewhere below it is told as such (a copy
// or move of it would cross into another disk); a drawer that is one, or
// whose name only begins like one, holds none; one that cannot be looked at
// counts as holding one.
TEST_F(DosTree, AMountPointInsideADrawerIsFound) {
    // These drawers only look like the beginning of real mount points, mnt/cd and
    // media/user/STICK. A comparison that does not stop at a slash would wrongly find a mount in
    // them.
    fs::create_directories(Host("mnt/c/plain"));
    fs::create_directories(Host("media/us"));
    const std::pair<const char*, BOOL> cases[] = {
        {"DH0:", TRUE},        {"DH0:mnt", TRUE},      {"DH0:media", TRUE}, {"DH0:media/user", TRUE},
        {"DH0:mnt/c", FALSE},  {"DH0:media/us", FALSE}, {"CD0:", FALSE},    {"DH1:", FALSE},
        {"DH0:home", FALSE},   {"DH0:nowhere", TRUE},
    };
    for (const auto& [name, inside] : cases) EXPECT_EQ(MountPointInside(name), inside) << name;
    // Without the configured table the kernel's own still tells.
    fs::remove(config_.mountInfo);
    EXPECT_FALSE(MountPointInside("DH1:"));
}

TEST_F(DosTree, DiskInfoAndFileSystemVersion) {
    InfoData info;
    ASSERT_TRUE(GetDiskInfoTags({{GDI_StringNameInput, "DH1:"}, {GDI_InfoData, &info}}));
    EXPECT_GT(info.id_NumBlocks, 0u);
    EXPECT_GT(info.id_BytesPerBlock, 0u);
    EXPECT_EQ(info.id_DiskState, ID_VALIDATED);
    // Free is what this user may write, as df tells it, not the blocks kept
    // for the system too; other processes write to the disk meanwhile.
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(Host("data").c_str(), &vfs), 0);
    // Compared with what the host tells of the same drawer, so the sizes are those of the real
    // disk under the fixture.
    EXPECT_EQ(info.id_NumBlocks, vfs.f_blocks);
    // Free is the total less the used blocks, so the blocks kept for the system count as used. One
    // hundredth of the disk is allowed for what others write between the two readings.
    EXPECT_NEAR(double(info.id_NumBlocks - info.id_NumBlocksUsed), double(vfs.f_bavail), vfs.f_blocks / 100.0)
        << vfs.f_bfree - vfs.f_bavail << " blocks kept for the system";
    EXPECT_EQ(info.id_DiskType, MakeDiskType('E', 'X', 'T', 4));
    ASSERT_TRUE(GetDiskInfoTags({{GDI_StringNameInput, "CD0:"}, {GDI_InfoData, &info}}));
    EXPECT_EQ(info.id_DiskState, ID_WRITE_PROTECTED) << "mounted read-only";
    char version[128];
    ASSERT_TRUE(FileSystemAttrTags({{FSA_StringNameInput, "DH1:"},
                                    {FSA_VersionStringR, version},
                                    {FSA_VersionStringR_BufSize, sizeof version}}));
    // Only the beginning is fixed: the file system's name and a blank. What follows is left open.
    EXPECT_EQ(std::string(version).rfind("ext4 ", 0), 0u) << version;
}

// Each drive tells its own kind of disk and its volume, however it is named:
// by its name, a lock in it or a file open on it.
TEST_F(DosTree, DiskInfoTellsEachDrivesKindAndVolume) {
    WriteHost("media/user/STICK/notes.txt", "x");
    // The kind comes from the file system and not from the device: IDF0 is a disk image, yet it
    // tells the EXT kind of what is inside it. RAM: gets the general ID_DOS_DISK.
    const std::pair<const char*, ULONG> kinds[] = {
        {"USB0:", MakeDiskType('F', 'A', 'T', 0x20)}, {"CD0:", MakeDiskType('C', 'D', 'F', 'S')},
        {"share:", MakeDiskType('S', 'M', 'B', 0)},   {"IDF0:", MakeDiskType('E', 'X', 'T', 4)},
        {"RAM:", ID_DOS_DISK},
    };
    InfoData info;
    for (const auto& [name, kind] : kinds) {
        ASSERT_TRUE(GetDiskInfoTags({{GDI_StringNameInput, name}, {GDI_InfoData, &info}})) << name;
        EXPECT_EQ(info.id_DiskType, kind) << name;
    }
    // A lock on any file of the drive will do; it need not be on the root.
    BPTR lock = Lock("USB0:notes.txt", SHARED_LOCK);
    ASSERT_TRUE(Info(lock, &info));
    ASSERT_NE(info.id_VolumeNode, nullptr);
    // The volume node comes untyped and has to be cast to the list entry it points to.
    EXPECT_EQ(static_cast<DosList*>(info.id_VolumeNode)->dol_Name, "My Stick");
    EXPECT_EQ(info.id_DiskState, ID_VALIDATED);
    UnLock(lock);
    BPTR fh = Open("USB0:notes.txt", MODE_OLDFILE);
    ASSERT_TRUE(GetDiskInfoTags({{GDI_FileHandleInput, fh}, {GDI_InfoData, &info}}));
    EXPECT_EQ(info.id_DiskType, MakeDiskType('F', 'A', 'T', 0x20));
    Close(fh);

    // The name has to exist: a drive that is there does not make up for a missing file on it.
    EXPECT_FALSE(GetDiskInfoTags({{GDI_StringNameInput, "USB0:missing"}, {GDI_InfoData, &info}}));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(GetDiskInfoTags({{GDI_FileLockInput, 12345}, {GDI_InfoData, &info}}));
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    // Both the object asked about and the place for the answer are needed. This call lacks the
    // first and the last one the second, and both get the same code.
    EXPECT_FALSE(GetDiskInfoTags({{GDI_InfoData, &info}}));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_FALSE(GetDiskInfoTags({{GDI_StringNameInput, "DH1:"}}));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
}

// The kind of disk follows the host's file system of the drive.
TEST_F(DosTree, EachHostFileSystemGivesItsDiskType) {
    // Several host file systems share one kind: ntfs, ntfs3 and fuseblk give NTFS, and both forms
    // of nfs give NFS. The last row, ext10, only begins like a known name and must fall back to
    // ID_DOS_DISK.
    const struct {
        const char* volume;
        const char* mount;  // the rest of a mount table line after the mount point
        ULONG type;
    } kinds[] = {
        {"k_ext2", "rw - ext2 /dev/sdj1 rw", MakeDiskType('E', 'X', 'T', 2)},
        {"k_msdos", "rw - msdos /dev/sdj2 rw", MakeDiskType('F', 'A', 'T', 0x20)},
        {"k_exfat", "rw - exfat /dev/sdj3 rw", MakeDiskType('E', 'X', 'F', 'A')},
        {"k_ntfs", "rw - ntfs /dev/sdj4 rw", MakeDiskType('N', 'T', 'F', 'S')},
        {"k_ntfs3", "rw - ntfs3 /dev/sdj5 rw", MakeDiskType('N', 'T', 'F', 'S')},
        {"k_fuseblk", "rw - fuseblk /dev/sdj6 rw", MakeDiskType('N', 'T', 'F', 'S')},
        {"k_udf", "ro - udf /dev/sr3 ro", MakeDiskType('U', 'D', 'F', 0)},
        {"k_btrfs", "rw - btrfs /dev/sdj7 rw", MakeDiskType('B', 'T', 'R', 'F')},
        {"k_xfs", "rw - xfs /dev/sdj8 rw", MakeDiskType('X', 'F', 'S', 0)},
        {"k_smb3", "rw - smb3 //server/k rw", MakeDiskType('S', 'M', 'B', 0)},
        {"k_nfs", "rw - nfs server:/k rw", MakeDiskType('N', 'F', 'S', 0)},
        {"k_nfs4", "rw - nfs4 server:/k4 rw", MakeDiskType('N', 'F', 'S', 0)},
        {"k_extra", "rw - ext10 /dev/sdj9 rw", ID_DOS_DISK},
    };
    std::vector<std::string> drawers;
    std::string lines;
    // Used as the mount's id and as its minor number, which keeps every line distinct. The first
    // line reads 70 28 0:70 / /mnt/k_ext2 and then the rest from the table.
    int id = 70;
    for (const auto& k : kinds) {
        drawers.push_back(std::string("mnt/") + k.volume);
        lines += std::to_string(id) + " 28 0:" + std::to_string(id) + " / /" + drawers.back() + " " + k.mount + "\n";
        ++id;
    }
    AddMounts(drawers, lines);
    ASSERT_TRUE(RefreshMounts());
    InfoData info;
    for (const auto& k : kinds) {
        // Held in a variable because the tag list carries only a pointer to its characters.
        const std::string name = std::string(k.volume) + ":";
        ASSERT_TRUE(GetDiskInfoTags({{GDI_StringNameInput, name.c_str()}, {GDI_InfoData, &info}})) << name;
        EXPECT_EQ(info.id_DiskType, k.type) << name;
    }
}

// The exec device is told for a disk that has one; a share or RAM: has none,
// and a version string is never cut to a short buffer.
TEST_F(DosTree, FileSystemFactsAreRefusedWhereThereAreNone) {
    FileSystemData* fsd = GetDiskFileSystemData("image:");
    ASSERT_NE(fsd, nullptr);
    EXPECT_STREQ(fsd->fsd_DeviceName, "diskimage.device");
    FreeDiskFileSystemData(fsd);
    // A share is a mounted drive but has no exec device behind it, which is told apart from a name
    // that is not mounted and from no name at all.
    EXPECT_EQ(GetDiskFileSystemData("SMB0:"), nullptr);
    EXPECT_EQ(IoErr(), ERROR_ACTION_NOT_KNOWN);
    EXPECT_EQ(GetDiskFileSystemData("Nowhere:"), nullptr);
    EXPECT_EQ(IoErr(), ERROR_DEVICE_NOT_MOUNTED);
    EXPECT_EQ(GetDiskFileSystemData(nullptr), nullptr);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);

    char version[128];
    ASSERT_TRUE(FileSystemAttrTags(
        {{FSA_StringNameInput, "SMB0:"}, {FSA_VersionStringR, version}, {FSA_VersionStringR_BufSize, sizeof version}}));
    // The length leaves out the ending zero, so a buffer of exactly this size is one byte short
    // and is refused, while length + 1 is just enough.
    const size_t length = std::strlen(version);
    EXPECT_FALSE(FileSystemAttrTags(
        {{FSA_StringNameInput, "SMB0:"}, {FSA_VersionStringR, version}, {FSA_VersionStringR_BufSize, length}}));
    EXPECT_EQ(IoErr(), ERROR_LINE_TOO_LONG);
    EXPECT_TRUE(FileSystemAttrTags(
        {{FSA_StringNameInput, "SMB0:"}, {FSA_VersionStringR, version}, {FSA_VersionStringR_BufSize, length + 1}}));
    EXPECT_EQ(std::strlen(version), length);
    // A size without a buffer is a missing argument; there is nowhere to put the text.
    EXPECT_FALSE(FileSystemAttrTags({{FSA_StringNameInput, "SMB0:"}, {FSA_VersionStringR_BufSize, sizeof version}}));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_FALSE(FileSystemAttrTags(
        {{FSA_StringNameInput, "SMB0:nothing"}, {FSA_VersionStringR, version}, {FSA_VersionStringR_BufSize, sizeof version}}));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

TEST_F(DosTree, SystemTreeIsCopiedAndRuntimeDirsArePrivate) {
    std::string host;
    ASSERT_TRUE(AmigaToHostPath("ENVARC:Language", host));
    ASSERT_TRUE(AmigaToHostPath("ENV:Language", host)) << "ENV: starts as a copy of ENVARC:";
    for (const char* d : {"RAM:", "T:", "ENV:"}) {
        ASSERT_TRUE(AmigaToHostPath(d, host));
        // The mask keeps only the ordinary permission bits. They must be exactly the owner's, so
        // neither the group nor others may look in.
        EXPECT_EQ(fs::status(host).permissions() & fs::perms::all, fs::perms::owner_all) << d;
    }
}

// Scripts are looked for in REXX:, so it is there (made in the system tree)
// however the tree came to be: without a skeleton, or with its drawer gone.
TEST_F(DosTree, ScriptsAssignIsMadeWhenMissing) {
    const std::string sys = config_.systemDir;
    // The order matters: the first round removes the whole system tree and must build it with no
    // skeleton, and the second removes only S from the tree that the first one left.
    for (const bool skeleton : {false, true}) {
        SCOPED_TRACE(skeleton ? "drawer removed" : "no skeleton");
        // A copy, so that clearing the skeleton for one round does not change the fixture's own
        // settings.
        HostConfig config = config_;
        if (!skeleton) {
            config.skeletonDir.clear();
            fs::remove_all(sys);
        } else {
            fs::remove_all(sys + "/S");
        }
        ASSERT_TRUE(InitNamespace(config));
        std::string host;
        ASSERT_TRUE(AmigaToHostPath("REXX:", host));
        // REXX: shares the drawer of S:, so making it also brings back the drawer that was
        // removed.
        EXPECT_EQ(host, sys + "/S");
        EXPECT_TRUE(fs::is_directory(host));
        BPTR lock = Lock("REXX:", SHARED_LOCK);
        EXPECT_NE(lock, ZERO) << IoErr();
        UnLock(lock);
    }
}

TEST_F(DosTree, UserStartupAssignsAndMountChanges) {
    // Made before InitNamespace runs the startup lines, since an Assign to a drawer that is not
    // there is passed over.
    fs::create_directories(Host("data/Work"));
    fs::create_directories(Host("data/More Work"));
    WriteHost("home/user/.local/share/orvane/System/S/User-Startup",
              "; the user's assigns\n"
              "Assign Work: DH1:Work\n"
              "Assign Work: \"DH1:More Work\" ADD\n"
              "Assign Later: DH1:Later DEFER\n"
              "Assign Broken: DH1:missing\n"
              "Assign Work: DH1:gone\n"  // a drawer not there leaves the assign as it was
              "Assign Work: DH1:gone ADD\n");
    ASSERT_TRUE(InitNamespace(config_));
    DosList* dl = LockDosList(LDF_ASSIGNS | LDF_READ);
    DosList* work = FindDosEntry(dl, "Work", LDF_ASSIGNS);
    ASSERT_NE(work, nullptr);
    // Work, its first drawer, is not counted here, so 1 means that only More Work was added. The
    // two lines naming DH1:gone neither replaced the assign nor joined it.
    EXPECT_EQ(work->dol_AssignList.size(), 1u);
    // With DEFER the missing drawer is accepted and looked for later, while the plain Assign of
    // Broken leaves no entry at all.
    EXPECT_EQ(FindDosEntry(dl, "Later", LDF_ASSIGNS)->dol_Type, DLT_LATE);
    EXPECT_EQ(FindDosEntry(dl, "Broken", LDF_ASSIGNS), nullptr);
    UnLockDosList(LDF_ASSIGNS | LDF_READ);

    EXPECT_FALSE(RefreshMounts()) << "nothing changed";
    fs::create_directories(Host("media/user/NEW"));
    // The drawer is made first, and the stream is closed at the end of this statement, so the
    // refresh finds both the line and its drawer.
    std::ofstream(config_.mountInfo, std::ios::app) << "50 28 8:2 / /media/user/NEW rw - exfat /dev/sda2 rw\n";
    EXPECT_TRUE(RefreshMounts());
    BPTR lock = Lock("NEW:", SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    // DH0 and DH1 keep their disks, and the new one takes the lowest number still free.
    EXPECT_EQ(Name(lock, true), "DH2:");
    UnLock(lock);
    lock = Lock("data:", SHARED_LOCK);
    EXPECT_EQ(Name(lock, true), "DH1:") << "a new disk does not renumber the others";
    UnLock(lock);
    std::string host;
    EXPECT_TRUE(AmigaToHostPath("Work:", host)) << "assigns outlive a rebuild of the devices";
}

// The Assign lines of User-Startup are read as the command reads them:
// quotes keep blanks and ';', a ';' outside them ends the line, and a line
// that is no whole Assign is passed over.
TEST_F(DosTree, UserStartupLinesAreReadAsTheAssignCommandReadsThem) {
    for (const char* d : {"data/One", "data/Two", "data/Semi;colon", "data/Tabbed"}) fs::create_directories(Host(d));
    WriteHost("home/user/.local/share/orvane/System/S/User-Startup",
              "assign One: DH1:One ; a comment DH1:Two\n"
              "ASSIGN\tTabs:\tDH1:Tabbed\n"
              "Assign Semi: \"DH1:Semi;colon\"\n"
              "Assign Added: DH1:Two ADD\n"
              "Assign Loose: DH1:Loose PATH\n"
              "Assign NoColon DH1:One\n"
              "Assign Short:\n"
              "; Assign Commented: DH1:One\n"
              "Echo Other: DH1:One\n");
    ASSERT_TRUE(InitNamespace(config_));
    // Tabs part words as blanks do, and the command's case does not matter. ADD makes an assign
    // that is not there yet, unlike the AssignAdd call, which refuses an unknown name.
    const std::pair<const char*, const char*> found[] = {
        {"One:", "data/One"}, {"Tabs:", "data/Tabbed"}, {"Semi:", "data/Semi;colon"}, {"Added:", "data/Two"}};
    std::string host;
    for (const auto& [name, where] : found) {
        ASSERT_TRUE(AmigaToHostPath(name, host)) << name;
        EXPECT_EQ(fs::path(host), fs::path(Host(where))) << name;
    }
    DosList* dl = LockDosList(LDF_ASSIGNS | LDF_READ);
    // No further drawer: DH1:Two stands behind the semicolon, although it exists and would have
    // been a valid target.
    EXPECT_EQ(FindDosEntry(dl, "One", LDF_ASSIGNS)->dol_AssignList.size(), 0u);
    ASSERT_NE(FindDosEntry(dl, "Loose", LDF_ASSIGNS), nullptr);
    EXPECT_EQ(FindDosEntry(dl, "Loose", LDF_ASSIGNS)->dol_Type, DLT_NONBINDING);
    // In turn: a name without its colon, an assign without a target, a line that is all comment
    // and a line with another command.
    for (const char* none : {"NoColon", "Short", "Commented", "Other"})
        EXPECT_EQ(FindDosEntry(dl, none, LDF_ASSIGNS), nullptr) << none;
    UnLockDosList(LDF_ASSIGNS | LDF_READ);
}

// A drive or assign name is one whatever the case of its letters, also when
// a script spells it in Latin-1 bytes rather than UTF-8.
TEST_F(DosTree, RootNamesMatchInEitherSpellingOfTheirLetters) {
    fs::create_directories(Host("data/summer"));
    ASSERT_TRUE(AssignLock("\xC3\x89t\xC3\xA9", Lock("DH1:summer", SHARED_LOCK)));  // Été
    std::string host;
    // The first two spell the letters as two UTF-8 bytes each, the last two as one Latin-1 byte,
    // E9 for the small letter and C9 for the capital. All four must meet the same assign.
    for (const char* name : {"\xC3\x89t\xC3\xA9:", "\xC3\xA9T\xC3\x89:", "\xC9t\xE9:", "\xE9T\xC9:"}) {
        ASSERT_TRUE(AmigaToHostPath(name, host)) << name;
        EXPECT_EQ(fs::path(host), fs::path(Host("data/summer")));
    }
    // Only case and encoding are overlooked. A letter with another accent, or with none as in the
    // next check, is a different name.
    EXPECT_FALSE(AmigaToHostPath("\xC3\x88t\xC3\xA9:", host)) << "another letter";
    EXPECT_FALSE(AmigaToHostPath("Et\xC3\xA9:", host));
}

// An override naming a directory others can enter (as /tmp) is refused, and
// the directory keeps its mode: it was never ours to close.
TEST_F(DosTree, SharedRuntimeDirectoryIsRefusedNotChanged) {
    const std::string shared = tmp_ + "/shared";
    fs::create_directories(shared);
    // Open to all with the sticky bit, as a shared temporary directory is. The same value is
    // compared afterwards, so any change of mode would show.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    HostConfig config = config_;
    config.runtimeDir = shared;
    EXPECT_FALSE(InitNamespace(config));
    EXPECT_EQ(fs::status(shared).permissions(), fs::perms::all | fs::perms::sticky_bit);
    // The refusal has to come before anything is made inside the shared directory.
    EXPECT_FALSE(fs::exists(shared + "/RAM"));
    config.runtimeDir = shared + "/mine";  // made here, so private
    EXPECT_TRUE(InitNamespace(config));
    // The rule is about the directory itself and not its parent: one made inside the shared
    // directory is accepted and closed to all but the owner.
    EXPECT_EQ(fs::status(config.runtimeDir).permissions(), fs::perms::owner_all);
    // Puts the names back on the fixture's own directories instead of the ones tried here.
    ASSERT_TRUE(InitNamespace(config_));
}

// A relabelled volume answers to its new name only, in every copy that
// rebuilds its devices afterwards, and the file system keeps its own label.
TEST_F(DosTree, RelabelRenamesTheVolumeInTheHostTableOnly) {
    WriteHost("data/f", "x");
    struct Refused {
        const char* drive;
        const char* name;
        LONG error;
    } refused[] = {{"DH1:", "", ERROR_INVALID_COMPONENT_NAME},
                   {"DH1:", "a/b", ERROR_INVALID_COMPONENT_NAME},
                   {"DH1:", "a:b", ERROR_INVALID_COMPONENT_NAME},
                   {"DH1:", "Root", ERROR_OBJECT_EXISTS},
                   {"DH1:", "sys", ERROR_OBJECT_EXISTS},
                   {"NIL:", "Nothing", ERROR_DEVICE_NOT_MOUNTED},
                   {"DH9:", "Nothing", ERROR_DEVICE_NOT_MOUNTED}};
    // The names are refused for a character that parts paths, for being empty, or because a volume
    // or an assign has them already, sys being found in another case. The last two rows fail for
    // the drive.
    for (const Refused& r : refused) {
        EXPECT_FALSE(Relabel(r.drive, r.name)) << r.name;
        EXPECT_EQ(IoErr(), r.error) << r.name;
    }
    // The drive may be given by its volume name and without a colon.
    ASSERT_TRUE(Relabel("data", "Projects"));
    EXPECT_EQ(ReadHost("data/f"), "x");
    BPTR lock = Lock("Projects:f", SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    EXPECT_EQ(Name(lock), "Projects:f");
    EXPECT_EQ(Name(lock, true), "DH1:f");
    UnLock(lock);
    // The old name stops answering at once; it is not kept as a second name.
    EXPECT_EQ(Lock("data:f", SHARED_LOCK), ZERO);
    // Same name in another case: still the same volume.
    ASSERT_TRUE(Relabel("DH1:", "PROJECTS"));

    ASSERT_TRUE(InitNamespace(config_));  // another copy, or the next session
    // InitNamespace builds the names anew, so finding this one shows that the label was stored and
    // not merely kept in memory. The lock then tells the spelling given last, in capitals.
    lock = Lock("projects:f", SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    EXPECT_EQ(Name(lock), "PROJECTS:f");
    UnLock(lock);
}

// A volume name may be as long as the table holds and no longer; a line of
// the table that names no volume properly is passed over, never taken.
TEST_F(DosTree, VolumeNamesKeepToTheirLimits) {
    EXPECT_FALSE(Relabel(nullptr, "Name"));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_FALSE(Relabel("DH1:", nullptr));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    // The labels file parts its fields with tabs and its entries with line ends, so a name holding
    // either would break its line.
    for (const char* name : {"a\tb", "a\nb"}) {
        EXPECT_FALSE(Relabel("DH1:", name));
        EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
    }
    // 107 bytes are the longest name accepted, and one more is refused.
    const std::string longest(107, 'v');
    EXPECT_FALSE(Relabel("DH1:", (longest + "v").c_str()));
    EXPECT_EQ(IoErr(), ERROR_INVALID_COMPONENT_NAME);
    ASSERT_TRUE(Relabel("DH1:", longest.c_str()));
    std::string host;
    EXPECT_TRUE(AmigaToHostPath((longest + ":").c_str(), host));

    const std::string table = VolumeLabelsFile();
    // Each line is a host mount point, a tab and a name. These have in turn no mount point, an
    // empty name, a colon in the name, a proper name, and no tab. Writing the file anew also drops
    // the long label set above, so data: answers again.
    std::ofstream(table) << "\tNo root\n" << Host("data") << "\t\n"
                         << Host("media/user/STICK") << "\tBad:name\n"
                         << Host("mnt/image") << "\tDisk Two\n" << Host("mnt/share") << "\n";
    ASSERT_TRUE(InitNamespace(config_));
    EXPECT_TRUE(AmigaToHostPath("Disk Two:", host));
    EXPECT_EQ(fs::path(host), fs::path(Host("mnt/image")));
    EXPECT_TRUE(AmigaToHostPath("data:", host)) << "an empty name keeps the volume's own";
    EXPECT_TRUE(AmigaToHostPath("My Stick:", host));
    EXPECT_TRUE(AmigaToHostPath("share:", host));
}

// Every host setting comes from its ORVANE_ variable, else from its default.
TEST(DosHostConfig, SettingsComeFromTheEnvironmentElseTheirDefaults) {
    // Every variable this test sets is in this list, so the loop at the end can put the caller's
    // environment back in full.
    const char* const names[] = {"HOME", "XDG_DATA_HOME", "ORVANE_HOME", "ORVANE_SYSTEM", "ORVANE_SKELETON",
                                 "ORVANE_RUNTIME_DIR", "ORVANE_PROGDIR", "ORVANE_MOUNTINFO", "ORVANE_MOUNT_ROOT",
                                 "ORVANE_SYS_BLOCK", "ORVANE_DISK_LABELS"};
    // An empty optional means the variable was not set, which is not the same as set to nothing;
    // the two are put back differently at the end.
    std::map<std::string, std::optional<std::string>> saved;
    for (const char* name : names) {
        // The value is copied at once, since the pointer from getenv may not hold after the
        // environment is changed below.
        const char* value = std::getenv(name);
        saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    // Cleared first, so that settings of the machine the test runs on cannot pass for defaults.
    for (const char* name : names) ::unsetenv(name);
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("ORVANE_RUNTIME_DIR", "/run/someone", 1);
    HostConfig c = HostConfigFromEnvironment();
    EXPECT_EQ(c.homeDir, "/home/someone");
    EXPECT_EQ(c.systemDir, "/home/someone/.local/share/orvane/System");
    EXPECT_EQ(c.runtimeDir, "/run/someone");
    EXPECT_FALSE(c.progDir.empty());
    EXPECT_EQ(c.mountInfo, "/proc/self/mountinfo");
    EXPECT_EQ(c.mountRoot, "");
    EXPECT_EQ(c.sysBlockDir, "/sys/class/block");
    EXPECT_EQ(c.labelDir, "/dev/disk/by-label");
    ::setenv("XDG_DATA_HOME", "/data/someone", 1);
    // XDG_DATA_HOME takes the place of the .local/share part below the home drawer, and only
    // orvane/System is added to it.
    EXPECT_EQ(HostConfigFromEnvironment().systemDir, "/data/someone/orvane/System");

    // Pairs each variable with the member it must fill, so one loop can check them all.
    // ORVANE_RUNTIME_DIR is left out as it was checked above.
    const std::pair<const char*, std::string HostConfig::*> overrides[] = {
        {"ORVANE_HOME", &HostConfig::homeDir},          {"ORVANE_SYSTEM", &HostConfig::systemDir},
        {"ORVANE_SKELETON", &HostConfig::skeletonDir},  {"ORVANE_PROGDIR", &HostConfig::progDir},
        {"ORVANE_MOUNTINFO", &HostConfig::mountInfo},   {"ORVANE_MOUNT_ROOT", &HostConfig::mountRoot},
        {"ORVANE_SYS_BLOCK", &HostConfig::sysBlockDir}, {"ORVANE_DISK_LABELS", &HostConfig::labelDir},
    };
    for (const auto& [name, field] : overrides) {
        // The value holds the variable's own name, so a setting read from the wrong variable would
        // show.
        const std::string value = std::string("/set/") + name;
        ::setenv(name, value.c_str(), 1);
        EXPECT_EQ(HostConfigFromEnvironment().*field, value) << name;
    }
    // The checks above do not stop the test when they fail, so this loop is reached and the later
    // tests find the environment as it was.
    for (const auto& [name, value] : saved) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
}

// A finished file takes the place of a plain file only: a drawer, a link or
// a file protected or in use stays as it was, and so does the new file.
TEST_F(DosTree, AFileReplacesOnlyWhatMayBeReplaced) {
    WriteHost("data/new", "new text");
    WriteHost("data/target", "old text");
    fs::create_directories(Host("data/drawer"));
    // Points at a plain file that could itself be replaced. The link must still be refused and not
    // followed, so the text of target stays as well.
    fs::create_symlink("target", Host("data/link"));
    WriteHost("data/undeletable", "u");
    // A set bit takes the right away: after this the file may not be deleted, and likewise not
    // written below. Either one is enough to refuse a replacement.
    ASSERT_TRUE(SetProtection("DH1:undeletable", FIBF_DELETE));
    WriteHost("data/unwritable", "w");
    ASSERT_TRUE(SetProtection("DH1:unwritable", FIBF_WRITE));
    WriteHost("data/held", "h");
    // Even a shared lock counts as in use and keeps the file from being replaced.
    BPTR held = Lock("DH1:held", SHARED_LOCK);
    const std::pair<const char*, LONG> refused[] = {
        {"DH1:drawer", ERROR_OBJECT_WRONG_TYPE},     {"DH1:link", ERROR_OBJECT_WRONG_TYPE},
        {"DH1:undeletable", ERROR_DELETE_PROTECTED}, {"DH1:unwritable", ERROR_WRITE_PROTECTED},
        {"DH1:held", ERROR_OBJECT_IN_USE},
    };
    for (const auto& [target, error] : refused) {
        EXPECT_FALSE(ReplaceFile("DH1:new", target)) << target;
        EXPECT_EQ(IoErr(), error) << target;
    }
    UnLock(held);
    EXPECT_FALSE(ReplaceFile("DH1:drawer", "DH1:target")) << "a drawer is never put in a file's place";
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    // After all the refusals, both the new file and the one it was meant for still have their own
    // text.
    EXPECT_EQ(ReadHost("data/new"), "new text");
    EXPECT_EQ(ReadHost("data/target"), "old text");
    EXPECT_TRUE(fs::is_symlink(Host("data/link")));

    ASSERT_TRUE(ReplaceFile("DH1:new", "DH1:target"));
    // Success clears the error code, so one left by the refusals above is not seen by the caller.
    EXPECT_EQ(IoErr(), 0);
    EXPECT_EQ(ReadHost("data/target"), "new text");
    // The file is moved into place and not copied, so its old name is gone.
    EXPECT_FALSE(fs::exists(Host("data/new")));
    ASSERT_TRUE(ReplaceFile("DH1:target", "DH1:fresh")) << "no file there yet";
    EXPECT_EQ(ReadHost("data/fresh"), "new text");
    EXPECT_TRUE(OnSameFileSystem("DH1:fresh", "DH1:drawer"));
    // A missing file also gives FALSE, so a caller has to look at IoErr() to tell it from two
    // different disks.
    EXPECT_FALSE(OnSameFileSystem("DH1:fresh", "DH1:missing"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}

// Bytes copied between open files land where the files are, written out on
// asking; a handle that is no file is refused.
TEST_F(DosTree, BytesCopiedBetweenFilesAreWrittenOut) {
    WriteHost("data/source", "0123456789");
    BPTR in = Open("DH1:source", MODE_OLDFILE);
    BPTR out = Open("DH1:copy", MODE_NEWFILE);
    ASSERT_TRUE(in && out);
    // Seek returns the position before the move, which is 0 here. Copying then starts from the
    // place sought and not from the beginning.
    ASSERT_EQ(Seek(in, 2, OFFSET_BEGINNING), 0);
    EXPECT_EQ(CopyFileBytes(in, out, 5), 5);
    // After 23456 only 789 is left, so 3 of the 100 bytes are copied. A short count is no error,
    // and 0 marks the end of the source.
    EXPECT_EQ(CopyFileBytes(in, out, 100), 3);
    EXPECT_EQ(CopyFileBytes(in, out, 100), 0) << "the end of the source";
    EXPECT_EQ(CopyFileBytes(in, out, 0), 0);
    EXPECT_TRUE(SyncFile(out));
    EXPECT_TRUE(SyncFile(in));
    const BPTR stale = 12345;
    // Failure is -1, so it cannot be taken for the 0 that means the end. Either handle being no
    // file is enough to refuse.
    EXPECT_EQ(CopyFileBytes(stale, out, 5), -1);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_EQ(CopyFileBytes(in, stale, 5), -1);
    EXPECT_FALSE(SyncFile(stale));
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    Close(in);
    Close(out);
    // Read after both files are closed: the bytes from position 2 on, 5 and then 3 of them, with
    // nothing added by the refused calls.
    EXPECT_EQ(ReadHost("data/copy"), "23456789");
    // A drawer is given by name here, and a missing one is refused with its reason.
    EXPECT_TRUE(SyncDrawer("DH1:"));
    EXPECT_FALSE(SyncDrawer("DH1:missing"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}
