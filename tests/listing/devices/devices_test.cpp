// The device list read from the fixture machine: kinds, labels, usage and
// byte texts, empty drives, the navigation and Computer copies, free space
// and memory.
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "doubles/doubles.h"
#include "listing/byte_units.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "machine_fixture.h"
#include "online/online_services.h"
#include "platform/exec/exec.h"
#include "platform/exec/memory.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"

namespace {

// Adds two ways of reading a device list to the fixture: one finds a record by its device name,
// the other shows the order of the whole list.
class Devices : public MachineTest {
  protected:
    // The map borrows the list's nodes, so its pointers are valid only until that list is cleared
    // or filled anew. Two records with the same device name would collapse into the later one.
    // Looking up an absent name with [] yields a null pointer.
    std::map<std::string, struct DevicesNode*> ByDevice(GenericList* list) {
        std::map<std::string, struct DevicesNode*> out;
        // The walk stops at the node without a successor, which is the list's tail marker and not
        // a record, so an empty list gives an empty map.
        for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* d = reinterpret_cast<struct DevicesNode*>(n);
            out[d->dn_Device] = d;
        }
        return out;
    }
    // Joins the device names with commas in list order, so that one comparison checks sorting,
    // missing records and duplicates, which the map above would hide.
    std::string DeviceList(GenericList* list) {
        std::string out;
        for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out += std::string(out.empty() ? "" : ",") + reinterpret_cast<struct DevicesNode*>(n)->dn_Device;
        return out;
    }
};

TEST_F(Devices, EachMountGetsItsKind) {
    // The flag is global. Clearing it first means that TRUE at the end must have been set by this
    // GetDevices call.
    FoundFTPMount = FALSE;
    ASSERT_TRUE(GetDevices());
    auto devices = ByDevice(MasterDevicesList);
    const struct {
        const char* device;
        const char* volume;
        ULONG kind;
        const char* text;
        const char* dosType;
    } cases[] = {
        {"RAM:", "RAM Disk:", DK_RAMDISK, "RAM Disk", "DOS\\00"},
        {"DH0:", "Root:", DK_HARDDISK, "Hard Disk", "EXT\\04"},
        {"DH1:", "data:", DK_HARDDISK, "Hard Disk", "EXT\\04"},
        {"USB0:", "My Stick:", DK_USB, "USB Device", "FAT\\20"},
        {"CD0:", "cd:", DK_CD, "CD Disc", "CDFS"},
        {"IDF0:", "image:", DK_DISKIMAGE_FLOPPY, "DiskImage Floppy Disk", "EXT\\04"},
        {"ICD0:", "isoimg:", DK_DISKIMAGE_CD, "DiskImage CD Disc", "CDFS"},
        {"SMB0:", "share:", DK_NETWORKSHARE, "Network Share", "SMB\\00"},
    };
    for (const auto& c : cases) {
        // Must stop the test here: the lookup on the next line would insert a null pointer for a
        // missing device, and the checks after it would dereference that.
        ASSERT_TRUE(devices.count(c.device)) << c.device << " in " << DeviceList(MasterDevicesList);
        struct DevicesNode* d = devices[c.device];
        EXPECT_STREQ(d->dn_Volume, c.volume);
        EXPECT_EQ(d->dn_DeviceKind, c.kind) << c.device;
        EXPECT_STREQ(d->dn_KindText, c.text) << c.device;
        EXPECT_STREQ(d->dn_DOSTypeText, c.dosType) << c.device;
        EXPECT_EQ(d->dn_HasMedia, 1);
        EXPECT_EQ(std::string(d->dn_Key), std::string("[Dev]") + c.device);
        EXPECT_EQ(std::string(d->dn_Label), std::string(c.volume) + " (" + c.device + ")");
        EXPECT_NE(d->dn_DateText[0], '\0') << c.device;
    }
    EXPECT_STREQ(devices["SMB0:"]->dn_Share, "//server/share");
    EXPECT_STREQ(devices["USB0:"]->dn_ExecDevice, "usbdisk.device");
    EXPECT_STREQ(devices["IDF0:"]->dn_ExecDevice, "diskimage.device");
    // The FTPMount volume is never listed, but its handler is seen.
    EXPECT_EQ(devices.count("FTP0:"), 0u);
    EXPECT_TRUE(FoundFTPMount);
    // Without ShowEmptyDevices the empty CD drive is not listed; the list is sorted by device.
    EXPECT_EQ(devices.count("CD1:"), 0u);
    EXPECT_EQ(DeviceList(MasterDevicesList), "CD0:,DH0:,DH1:,ICD0:,IDF0:,RAM:,SMB0:,USB0:");
    // Equal counts show that each switching off of requesters was matched by a switching on, also
    // for the volume that was left out of the list.
    EXPECT_EQ(doubles::CallCount("DisableRequesters"), doubles::CallCount("EnableRequesters"));
}

// The expected figures come from statvfs on the host directory that stands behind data:, so the
// record is compared with the real file system and not with fixed numbers.
TEST_F(Devices, UsageAndByteTexts) {
    ASSERT_TRUE(GetDevices());
    struct DevicesNode* d = ByDevice(MasterDevicesList)["DH1:"];
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(Host("data").c_str(), &vfs), 0);
    const UQUAD block = vfs.f_frsize;
    EXPECT_EQ(d->dn_BytesPerBlock, block);
    EXPECT_EQ(d->dn_BlocksTotal, UQUAD(vfs.f_blocks));
    // Free blocks are checked against the record's own total and used counts, because the disk's
    // real free count may move between GetDevices and the statvfs call here.
    EXPECT_EQ(d->dn_BlocksFree, d->dn_BlocksTotal - d->dn_BlocksUsed);
    EXPECT_EQ(d->dn_TotalBytes, UQUAD(vfs.f_blocks) * block);
    EXPECT_EQ(d->dn_FreeBytes, d->dn_BlocksFree * block);
    // The percentage is cut, not rounded: 2 used blocks of 3 give 200 / 3 = 66.
    EXPECT_EQ(d->dn_PercentUsed, LONG(d->dn_BlocksUsed * 100 / d->dn_BlocksTotal));
    // BytesToUnit leaves its text in the shared BTUBuffer, so each comparison has to come before
    // the next call.
    BytesToUnit(d->dn_TotalBytes);
    EXPECT_STREQ(d->dn_TotalText, BTUBuffer);
    BytesToUnit(d->dn_FreeBytes);
    EXPECT_STREQ(d->dn_FreeText, BTUBuffer);
    BytesToUnit(d->dn_BlocksUsed * block);
    EXPECT_STREQ(d->dn_UsedText, BTUBuffer);
    EXPECT_EQ(ByDevice(MasterDevicesList)["CD0:"]->dn_WriteProtected, 1);  // mounted read-only
    EXPECT_EQ(ByDevice(MasterDevicesList)["DH1:"]->dn_WriteProtected, 0);
}

// One record passes through all the steps, so each step starts from what the one before left in
// it. The order of the steps matters.
TEST_F(Devices, UsageOfSpecialKinds) {
    struct DevicesNode d {};
    EXPECT_FALSE(GetDeviceUsage(&d));  // no media: nothing written
    d.dn_HasMedia = 1;
    d.dn_DeviceKind = DK_UNKNOWN;
    // A value other than zero is planted here, so that the zero found below proves that the
    // failing call resets the percentage.
    d.dn_PercentUsed = 50;
    EXPECT_FALSE(GetDeviceUsage(&d));
    EXPECT_STREQ(d.dn_TotalText, "0 B");
    EXPECT_EQ(d.dn_PercentUsed, 0);
    d.dn_DeviceKind = DK_FTPMOUNT;
    EXPECT_TRUE(GetDeviceUsage(&d));
    // The "0 B" written by the step before has to be gone: an FTP mount succeeds but shows no size
    // at all.
    EXPECT_STREQ(d.dn_TotalText, "");
    BoundedCopy(d.dn_Volume, "Nowhere:", sizeof d.dn_Volume);
    d.dn_DeviceKind = DK_HARDDISK;
    EXPECT_FALSE(GetDeviceUsage(&d));  // no file system serves it
}

// Settings 0 to 3 each have their own label form. A value outside that range, here 7, gives the
// same label as 0.
TEST_F(Devices, LabelsByPreference) {
    const struct {
        LONG setting;
        const char* label;
    } cases[] = {{0, "data: (DH1:)"}, {1, "data:"}, {2, "DH1: (data:)"}, {3, "DH1:"}, {7, "data: (DH1:)"}};
    for (const auto& c : cases) {
        Prefs->ShowVolumeLabelAs = c.setting;
        // Emptied in each round, so that the record looked up below was labelled under the current
        // setting and is not one left from an earlier round.
        Vek_ClearGenericList(MasterDevicesList);
        ASSERT_TRUE(GetDevices());
        EXPECT_STREQ(ByDevice(MasterDevicesList)["DH1:"]->dn_Label, c.label) << c.setting;
    }
}

TEST_F(Devices, EmptyDrivesWhenAsked) {
    Prefs->ShowEmptyDevices = TRUE;
    ASSERT_TRUE(GetDevices());
    auto devices = ByDevice(MasterDevicesList);
    // The drive CD1: comes from the fixture's sr1 block device, which has no line in the mount
    // table.
    ASSERT_TRUE(devices.count("CD1:")) << DeviceList(MasterDevicesList);
    EXPECT_EQ(DeviceList(MasterDevicesList), "CD0:,CD1:,DH0:,DH1:,ICD0:,IDF0:,RAM:,SMB0:,USB0:")
        << "a drive with a disk in it is listed once, by its volume";
    struct DevicesNode* drive = devices["CD1:"];
    EXPECT_EQ(drive->dn_HasMedia, 0);
    EXPECT_STREQ(drive->dn_Volume, "CD1:");
    EXPECT_STREQ(drive->dn_Label, "CD1:   (No media inserted)");
    EXPECT_STREQ(drive->dn_Key, "[Dev]CD1:");
    EXPECT_EQ(drive->dn_DeviceKind, DK_CD);  // from its name
    EXPECT_STREQ(drive->dn_DOSTypeText, "DOS\\00");
    EXPECT_EQ(drive->dn_TotalBytes, 0u);
    EXPECT_STREQ(drive->dn_TotalText, "");

    // Only devices with media reach the navigation tree.
    CopyDevicesToNavDevices();
    std::string nav;
    for (auto* n = NavDevicesList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* d = reinterpret_cast<struct NavDevicesNode*>(n);
        nav += std::string(nav.empty() ? "" : ",") + d->nd_Device;
        EXPECT_EQ(std::string(d->nd_Key), std::string("[Dev]") + d->nd_Device);
        EXPECT_EQ(d->nd_Image, nullptr);
    }
    // The same order as the master list with only CD1: left out, so the copy keeps the sorting
    // while it filters.
    EXPECT_EQ(nav, "CD0:,DH0:,DH1:,ICD0:,IDF0:,RAM:,SMB0:,USB0:");
}

TEST_F(Devices, ComputerCopiesStartUnselected) {
    ASSERT_TRUE(GetDevices());
    struct DevicesNode* master = ByDevice(MasterDevicesList)["USB0:"];
    // Selected in the master only, so that the 0 found in the copy proves a reset and not merely
    // an inherited value.
    master->dn_Selected = 1;
    CopyFromMasterDevicesList();
    ASSERT_EQ(Vek_GenericListCount(ContentList), Vek_GenericListCount(MasterDevicesList));
    struct DevicesNode* copy = ByDevice(ContentList)["USB0:"];
    EXPECT_NE(copy, master);
    EXPECT_EQ(copy->dn_Selected, 0);
    EXPECT_STREQ(copy->dn_Label, master->dn_Label);
    EXPECT_STREQ(copy->dn_TotalText, master->dn_TotalText);
    EXPECT_EQ(copy->dn_DeviceKind, DK_USB);
    Vek_ClearGenericList(ContentList);
}

TEST_F(Devices, FreeSpaceAndMemory) {
    // A memory table with fixed figures keeps the readings equal between calls; the real one could
    // change between GetDeviceFreeSpace and the AvailMem call it is compared with.
    const std::string meminfo = tmp_ + "/meminfo";
    std::ofstream(meminfo) << "MemTotal:       16000000 kB\nMemFree:         2000000 kB\nMemAvailable:    4000000 kB\n";
    exec::SetMemInfoPath(meminfo);
    // The name is matched without regard to case, and the RAM disk's free space is the free
    // memory, not a file system figure.
    ASSERT_TRUE(GetDeviceFreeSpace("ram disk:"));
    EXPECT_EQ(DevFreeBytes, exec::AvailMem(exec::MEMF_ANY));
    GetRAMUsage();
    EXPECT_EQ(totalRAM, exec::AvailMem(exec::MEMF_TOTAL));
    EXPECT_EQ(usedRAM, totalRAM - freeRAM);
    EXPECT_EQ(percentRAM, usedRAM / (totalRAM / 100));
    BytesToUnit(totalRAM);
    EXPECT_STREQ(totalRAMBuffer, BTUBuffer);
    exec::SetMemInfoPath("");

    ASSERT_TRUE(GetDeviceFreeSpace("data:"));
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(Host("data").c_str(), &vfs), 0);
    // Other processes write to the same disk meanwhile: near, in whole blocks.
    const double total = double(vfs.f_blocks) * vfs.f_frsize;
    EXPECT_NEAR(double(DevFreeBytes), double(vfs.f_bavail) * vfs.f_frsize, total / 100);  // what this user may write
    // The tolerance above would let a slightly wrong figure pass; a whole multiple of the block
    // size is still required.
    EXPECT_EQ(DevFreeBytes % vfs.f_frsize, 0u);
    BytesToUnit(DevFreeBytes);
    EXPECT_STREQ(DevFreeBytesBuffer, BTUBuffer);
    EXPECT_FALSE(GetDeviceFreeSpace("Nowhere:"));
}

}  // namespace

namespace {

TEST_F(Devices, DeviceNamesBecomeVolumeNames) {
    // Needed for the CD1: row: the empty drive has to be in the list for the test to show that it
    // is found and still left alone.
    Prefs->ShowEmptyDevices = TRUE;
    ASSERT_TRUE(GetDevices());
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"dh1:Work/x", "data:Work/x"},
        {"DH1:", "data:"},
        {"data:Work", "data:Work"},  // already a volume
        {"CD1:x", "CD1:x"},          // a drive without media is never substituted
        {"NOPE:a", "NOPE:a"},
        {"relative/path", "relative/path"},
    };
    for (const auto& c : cases) {
        // The path is rewritten in place and may grow, as "DH1:" with 4 characters becomes "data:"
        // with 5, so the buffer needs room beyond the input.
        char path[1024];
        BoundedCopy(path, c.path, sizeof path);
        DeviceNameToVolumeName(path);
        EXPECT_STREQ(path, c.expected) << c.path;
    }
}

// A name may be a device or a volume, in either case of letters. The FTP mount is recognised
// although GetDevices never lists it, and it counts as a network share too, while an SMB share is
// not an FTP mount. An unknown name is neither.
TEST_F(Devices, NetworkTests) {
    ASSERT_TRUE(GetDevices());
    EXPECT_TRUE(IsDeviceFTPMount("ftpmount:"));
    EXPECT_TRUE(IsDeviceNetworkShare("FTPMount:"));
    EXPECT_FALSE(IsDeviceFTPMount("SMB0:"));
    EXPECT_TRUE(IsDeviceNetworkShare("SMB0:"));
    EXPECT_TRUE(IsDeviceNetworkShare("share:"));
    EXPECT_FALSE(IsDeviceNetworkShare("DH1:"));
    EXPECT_FALSE(IsDeviceNetworkShare("NOPE:"));
}

}  // namespace
