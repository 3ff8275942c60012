// Byte texts, device kinds by their rules and default icons, and file types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/app_services.h"
#include "listing/byte_units.h"
#include "listing/device_kinds.h"
#include "listing/file_types.h"
#include "machine_fixture.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"

namespace {

// Units step by 1024 and everything above plain bytes has two decimals. For 1234567 bytes, 1234567
// / 1048576 is 1.177, shown as "1.18 MB". One byte less than a megabyte stays in KB, since the
// unit is fixed by the byte count, and then rounds up to "1024.00 KB".
TEST(BytesToUnit, TextsByUnitAndRounding) {
    const struct {
        UQUAD bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1234567, "1.18 MB"},
        {1048575, "1024.00 KB"},  // the unit is chosen before rounding
        {1048576, "1.00 MB"},
        {5ull << 30, "5.00 GB"},
        {5000000000ull, "4.66 GB"},
        {(1ull << 40) - 1, "1024.00 GB"},
        {1ull << 40, "1.00 TB"},
        {~0ull, "16777216.00 TB"},  // no overflow; cut to 14 characters below
    };
    for (const auto& c : cases) {
        BytesToUnit(c.bytes);
        // The longest text here, "16777216.00 TB", has exactly 14 characters, so the cut shortens
        // none of the rows. A longer row would be compared by its first 14 characters only.
        std::string expected = std::string(c.text).substr(0, 14);
        EXPECT_EQ(std::string(BTUBuffer), expected) << c.bytes;
    }
}

// A last byte above 32 is shown as a character; otherwise a backslash and two hex digits take its
// place. 0x444F5303 thus ends in "\03", which makes 6 characters, plus the terminating zero in the
// buffer.
TEST(DiskTypeText, FourCharactersOrThreeAndHex) {
    char text[10];
    DiskTypeText(0x444F5303, text);  // D O S 3
    EXPECT_STREQ(text, "DOS\\03");
    DiskTypeText(0x4E474653, text);  // N G F S
    EXPECT_STREQ(text, "NGFS");
    DiskTypeText(0x53464400, text);
    EXPECT_STREQ(text, "SFD\\00");
    DiskTypeText(0x46415420, text);  // a blank (32) is not above 32
    EXPECT_STREQ(text, "FAT\\20");
}

class Kinds : public MachineTest {
  protected:
    // A record of a device the DOS list does not know, as the gatherer starts it.
    struct DevicesNode Device(const char* name, bool media, UQUAD blocks = 0, UQUAD blockSize = 512,
                              const char* execDevice = "") {
        // Starts zeroed, so every field not set below, such as the DOS type, is empty.
        struct DevicesNode d {};
        BoundedCopy(d.dn_Device, name, sizeof d.dn_Device);
        BoundedCopy(d.dn_Volume, name, sizeof d.dn_Volume);
        d.dn_HasMedia = media;
        // The starting kind depends on media alone: a hard disk with it, a floppy without it. A
        // test that expects DK_UNKNOWN therefore proves that IdentifyDevice replaced the starting
        // value.
        d.dn_DeviceKind = media ? DK_HARDDISK : DK_FLOPPY;
        BoundedCopy(d.dn_KindText, media ? "Hard Disk" : "Floppy Disk", sizeof d.dn_KindText);
        d.dn_BlocksTotal = blocks;
        d.dn_BytesPerBlock = blockSize;
        BoundedCopy(d.dn_ExecDevice, execDevice, sizeof d.dn_ExecDevice);
        return d;
    }
    // Works on a copy and returns it, so the caller's record stays as it was built.
    struct DevicesNode Identify(struct DevicesNode d) {
        // The flag is global and is cleared for each record, so that the result of an earlier
        // identification cannot carry over into this one.
        IdentifiedDevice = FALSE;
        IdentifyDevice(&d);
        return d;
    }
};

// Shows how name rules and block counts combine. A name such as ZIP0: fixes the kind, and the
// block count only refines the text: 196586 blocks give "250MB ZIP Drive", 0 blocks just "ZIP
// Drive". CF3: and RAD: ignore a floppy's 1758 blocks, while DH5:, which has no name rule, becomes
// a floppy through them.
TEST_F(Kinds, NameAndGeometryRules) {
    const struct {
        const char* name;
        bool media;
        UQUAD blocks;
        UQUAD blockSize;
        ULONG kind;
        const char* text;
    } cases[] = {
        {"ram:", true, 0, 512, DK_RAMDISK, "RAM Disk"},
        {"df0:", true, 1758, 512, DK_FLOPPY, "DD Floppy Disk"},
        {"DF1:", true, 3518, 512, DK_FLOPPY, "HD Floppy Disk"},
        {"DF0:", false, 0, 0, DK_FLOPPY, "Floppy Disk"},
        {"CD0:", true, 4596992, 2048, DK_CD, "CD Disc"},  // the CD row stops before the geometry
        {"XYZ0:", true, 4596992, 2048, DK_DVD, "DVD Disc"},
        {"XYZ0:", true, 24438784, 2048, DK_BLURAY, "BluRay Disc"},
        {"XYZ0:", true, 4596992, 512, DK_UNKNOWN, "Unknown Device"},  // DVD counts need 2048-byte blocks
        {"DH5:", true, 1758, 512, DK_FLOPPY, "DD Floppy Disk"},       // geometry applies to every name
        {"RAD:", true, 1758, 512, DK_RAD, "Recoverable RAM Disk"},    // stops: no geometry
        {"ZIP0:", true, 196586, 512, DK_ZIP, "250MB ZIP Drive"},
        {"ZIP0:", true, 0, 512, DK_ZIP, "ZIP Drive"},
        {"JZ1:", true, 3913518, 512, DK_JAZ, "2GB JAZ Drive"},
        {"PC0:", true, 2880, 512, DK_PCFLOPPY, "HD PC Floppy Disk"},
        {"MS2:", true, 1439, 512, DK_PCFLOPPY, "DD PC Floppy Disk"},
        {"MAC:", true, 0, 512, DK_MACFLOPPY, "Mac Floppy Disk"},
        {"CF3:", true, 1758, 512, DK_COMPACTFLASH, "Compact Flash"},
        {"OneDrive:", true, 0, 512, DK_ONEDRIVE, "OneDrive"},
        {"AMICLOUD:", true, 0, 512, DK_AMICLOUD, "AmiCloud"},
        {"DH9:", true, 1000, 512, DK_UNKNOWN, "Unknown Device"},  // no handler answers, no rule
    };
    for (const auto& c : cases) {
        struct DevicesNode d = Identify(Device(c.name, c.media, c.blocks, c.blockSize));
        // The block count is part of the message because XYZ0: and ZIP0: occur in several rows.
        EXPECT_EQ(d.dn_DeviceKind, c.kind) << c.name << " " << c.blocks;
        EXPECT_STREQ(d.dn_KindText, c.text) << c.name << " " << c.blocks;
    }
}

TEST_F(Kinds, ExecDeviceRulesComeFirst) {
    struct DevicesNode usb = Identify(Device("CF0:", true, 0, 512, "usbdisk.device"));
    EXPECT_EQ(usb.dn_DeviceKind, DK_USB);
    EXPECT_STREQ(usb.dn_KindText, "USB Device");
    struct DevicesNode floppy = Identify(Device("IDF2:", true, 0, 512, "diskimage.device"));
    EXPECT_EQ(floppy.dn_DeviceKind, DK_DISKIMAGE_FLOPPY);
    EXPECT_STREQ(floppy.dn_KindText, "DiskImage Floppy Disk");
    struct DevicesNode cd = Identify(Device("ICD1:", false, 0, 0, "diskimage.device"));
    EXPECT_EQ(cd.dn_DeviceKind, DK_DISKIMAGE_CD);
    // Another diskimage unit keeps the gatherer's kind, identified all the same.
    struct DevicesNode other = Identify(Device("IDF7:", true, 0, 512, "diskimage.device"));
    // Without the exec device this name would end as DK_UNKNOWN, like DH9: in the test above. The
    // hard disk kind that Device() gave it survives because the diskimage rule ends the search.
    EXPECT_EQ(other.dn_DeviceKind, DK_HARDDISK);
    EXPECT_STREQ(other.dn_KindText, "Hard Disk");
}

// The chosen path arrives in the global ImageBuffer, which each call overwrites. DH0:, in either
// case of letters, gets the system icon, but only once that file exists, so the first check has to
// run before WriteSys.
TEST_F(Kinds, DefaultDiskIcons) {
    GetDeviceType2("DH0:", DK_HARDDISK);
    EXPECT_STREQ(ImageBuffer, "ENVARC:Sys/def_disk.info");  // no def_sys.info yet
    WriteSys("Prefs/Env-Archive/Sys/def_sys.info");
    GetDeviceType2("dh0:", DK_HARDDISK);
    EXPECT_STREQ(ImageBuffer, "ENVARC:Sys/def_sys.info");
    GetDeviceType2("DH1:", DK_HARDDISK);
    EXPECT_STREQ(ImageBuffer, "ENVARC:Sys/def_disk.info");
    const struct {
        ULONG kind;
        const char* icon;
    } cases[] = {
        {DK_RAMDISK, "ENVARC:Sys/def_ram.info"},           {DK_CD, "ENVARC:Sys/def_cd0.info"},
        {DK_PCFLOPPY, "ENVARC:Sys/def_pc0.info"},          {DK_COMPACTFLASH, "ENVARC:Sys/def_googledrive.info"},
        {DK_NETWORKSHARE, "PROGDIR:Images/Img_NetworkShare.png"}, {DK_USB, "PROGDIR:Images/Img_USBDevice.png"},
        {DK_FTPMOUNT, "ENVARC:Sys/def_ftp.info"},          {DK_DISKIMAGE_FLOPPY, "ENVARC:Sys/def_df0.info"},
        {DK_DISKIMAGE_CD, "ENVARC:Sys/def_cd0.info"},      {DK_UNKNOWN, "PROGDIR:Images/Img_DeviceUnknown.png"},
        {42, "PROGDIR:Images/Img_DeviceUnknown.png"},
    };
    for (const auto& c : cases) {
        // A neutral name keeps the DH0: exception out, so that the kind alone decides. The kind 42
        // belongs to no known device and falls back to the unknown device's picture.
        GetDeviceType2("X:", c.kind);
        EXPECT_STREQ(ImageBuffer, c.icon) << c.kind;
    }
}

class FileTypes : public MachineTest {
  protected:
    // Writes the bytes to the host directory mounted as data: and lets GetFileType examine the
    // same file by its data: path. The icon is chosen during that call, so icons must be written
    // before it.
    struct ContentNode Typed(const std::string& rel, const std::string& bytes) {
        WriteHost("data/" + rel, bytes);
        struct ContentNode e {};
        SetContentName(&e, rel.c_str());
        SetContentPath(&e, ("data:" + rel).c_str());
        GetFileType(&e);
        return e;
    }
    static std::string Png() {
        const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                     0,    0,   0,   1,   0,    0,    0,    1,    8, 6, 0, 0,  0,   0x1F, 0x15, 0xC4, 0x89};
        // The length is given explicitly because the data holds zero bytes, at the first of which
        // a plain C string would end.
        return std::string(reinterpret_cast<const char*>(png), sizeof png);
    }
};

TEST_F(FileTypes, ExtensionIconThenDatatypeIconThenFallback) {
    WriteSys("Prefs/Env-Archive/Sys/def_jpeg.info");
    struct ContentNode jpg = Typed("photo.JPG", Png());
    EXPECT_STREQ(jpg.cn_IconName, "def_jpeg.info");
    // rfind with position 0 can match only at the start, so this tests a prefix. The file holds
    // PNG data, yet its extension JPG decides the text and the icon.
    EXPECT_EQ(std::string(jpg.cn_TypeText).rfind("JPEG ", 0), 0u) << jpg.cn_TypeText;
    EXPECT_EQ(jpg.cn_DTGroup, DTG_PICTURE);

    // No extension icon: the datatype's own icon when there is one.
    WriteSys("Prefs/Env-Archive/Sys/def_PNG.info");
    // The extension xyz has no icon, so the content decides and the PNG datatype supplies both the
    // icon and the type text.
    struct ContentNode png = Typed("picture.xyz", Png());
    EXPECT_STREQ(png.cn_IconName, "def_PNG.info");
    EXPECT_EQ(std::string(png.cn_TypeText), std::string("PNG ") + png.cn_GroupName.c_str());

    // Nothing for the binary file: def_system.info only when it exists.
    struct ContentNode blob = Typed("blob", std::string("\x01\x02\x03\x00\xff", 5));
    EXPECT_EQ(blob.cn_DTGroup, DTG_SYSTEM);
    EXPECT_STREQ(blob.cn_IconName, "def_project.info");
    WriteSys("Prefs/Env-Archive/Sys/def_system.info");
    // Typed again because the earlier record keeps the icon name that was chosen before
    // def_system.info existed.
    blob = Typed("blob", std::string("\x01\x02\x03\x00\xff", 5));
    EXPECT_STREQ(blob.cn_IconName, "def_system.info");
}

// A file whose type has no icon of its own shows its group's default icon,
// and the project icon where that is missing as well.
TEST_F(FileTypes, EachGroupFallsBackToItsDefaultIcon) {
    const struct {
        const char* name;
        // A std::string with explicit lengths, since several of these contents contain zero bytes.
        std::string bytes;
        ULONG group;
        const char* icon;
    } cases[] = {
        {"song.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20) + std::string(24, '\0'), DTG_SOUND,
         "def_sound.info"},
        {"pic.png", Png(), DTG_PICTURE, "def_picture.info"},
        {"film.anim", std::string("FORM\0\0\0\x04" "ANIM", 12), DTG_ANIMATION, "def_anim.info"},
        {"notes.txt", "plain words\n", DTG_TEXT, "def_project.info"},
    };
    // First round, with no group icons written: the group is recognised all the same, and only the
    // icon falls back to the project icon.
    for (const auto& c : cases) {
        const struct ContentNode e = Typed(c.name, c.bytes);
        EXPECT_EQ(e.cn_DTGroup, c.group) << c.name;
        EXPECT_STREQ(e.cn_IconName, "def_project.info") << c.name << " without its group's icon";
    }
    // def_tool.info is written as well, yet the text file still expects the project icon in the
    // second round.
    for (const char* icon : {"def_sound.info", "def_picture.info", "def_anim.info", "def_tool.info"})
        WriteSys(std::string("Prefs/Env-Archive/Sys/") + icon);
    for (const auto& c : cases) EXPECT_STREQ(Typed(c.name, c.bytes).cn_IconName, c.icon) << c.name;
}

}  // namespace
