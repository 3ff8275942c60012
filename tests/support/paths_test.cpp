// Path parts, names from locks, the same-volume test and file facts, on a
// private system tree.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/lock_names.h"
#include "support/paths.h"
#include "system_tree_fixture.h"

namespace fs = std::filesystem;

namespace {

// A path is split at its last slash, or after its colon when it has no slash. The colon stays with
// the drawer while the slash is dropped, and the join has to put back just what the split took
// out.
TEST(PathParts, SplitJoinAndParent) {
    struct Split {
        const char* path;
        const char* drawer;
        const char* file;
    };
    const Split splits[] = {
        {"Work:a/b", "Work:a", "b"},
        {"Work:b", "Work:", "b"},
        {"file.txt", "", "file.txt"},
        {"Work:", "Work:", ""},
        {"Work:a/b.info", "Work:a", "b.info"},
    };
    for (const Split& s : splits) {
        // Both buffers start as "old", so a part the path lacks, like the drawer of "file.txt" or
        // the file of "Work:", has to be written as an empty text and not left as it was.
        char drawer[VEK_PATH_SIZE] = "old", file[VEK_NAME_SIZE] = "old";
        Vek_SplitFilename(s.path, drawer, file);
        EXPECT_STREQ(drawer, s.drawer) << s.path;
        EXPECT_STREQ(file, s.file) << s.path;
    }
    // A name of 65 two-byte characters keeps 63 of them (126 bytes).
    std::string name;
    for (int i = 0; i < 65; ++i) name += "\xC3\xA9";
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(("Work:" + name).c_str(), drawer, file);
    // The 65 characters take 130 bytes. A plain cut at 127 would keep the first half of the 64th
    // character, so the cut goes back to 126.
    EXPECT_EQ(std::string(file), name.substr(0, 126));

    struct Join {
        const char* drawer;
        const char* file;
        BOOL ok;
        const char* result;
    };
    // No slash is added after a colon, a file with a device of its own replaces the drawer, and a
    // leading slash climbs one level: "Work:a/b" with "/c" gives "Work:a/c".
    const Join joins[] = {
        {"Work:a", "b", TRUE, "Work:a/b"},
        {"Work:", "b", TRUE, "Work:b"},
        {"", "b", TRUE, "b"},
        {"Work:a", "Other:c", TRUE, "Other:c"},
        {"Work:a/b", "/c", TRUE, "Work:a/c"},
    };
    for (const Join& j : joins) {
        char destination[VEK_PATH_SIZE];
        EXPECT_EQ(Vek_JoinFilename(destination, j.drawer, j.file), j.ok) << j.drawer << " + " << j.file;
        EXPECT_STREQ(destination, j.result);
    }
    char destination[VEK_PATH_SIZE];
    std::string longDrawer = "Work:" + std::string(1000, 'd');
    // The whole name would take 5 + 1000 + 1 + 100 = 1106 characters. A join that does not fit has
    // to be told by its result; what it leaves in the buffer is not checked.
    EXPECT_FALSE(Vek_JoinFilename(destination, longDrawer.c_str(), std::string(100, 'f').c_str()));

    struct Parent {
        const char* path;
        const char* changed;
        const char* parent;
    };
    // A root is its own parent, so a loop that climbs with this call has to stop at the root, and
    // a bare name has an empty parent.
    const Parent parents[] = {
        {"Work:a/b/", "Work:a/b", "Work:a"},
        {"Work:a/b", "Work:a/b", "Work:a"},
        {"Work:a", "Work:a", "Work:"},
        {"Work:", "Work:", "Work:"},
        {"name", "name", ""},
    };
    for (const Parent& p : parents) {
        char path[VEK_PATH_SIZE], parent[VEK_PATH_SIZE];
        // The path goes into a writable buffer because Vek_GetParent edits its argument: a
        // trailing slash is taken off in place, as the first case expects.
        std::strcpy(path, p.path);
        Vek_GetParent(path, parent);
        EXPECT_STREQ(path, p.changed) << p.path;
        EXPECT_STREQ(parent, p.parent) << p.path;
    }
}

TEST(PathParts, RootsAreBoundedByTheirBuffers) {
    EXPECT_TRUE(Vek_IsDeviceRoot("Work:"));
    EXPECT_FALSE(Vek_IsDeviceRoot("Work:a"));
    EXPECT_FALSE(Vek_IsDeviceRoot(""));

    char root[VEK_PATH_SIZE];
    // The root ends at the first colon; the later one in "b:c" is part of a name.
    EXPECT_TRUE(Vek_GetDeviceRoot("Work:a/b:c", root));
    EXPECT_STREQ(root, "Work:");
    // Without a colon the answer is FALSE, yet the whole text is copied, so the buffer holds a
    // root only when the call returned TRUE.
    EXPECT_FALSE(Vek_GetDeviceRoot("a/b", root));
    EXPECT_STREQ(root, "a/b");
    // A 128-byte destination (the device root of a device record) takes a
    // short root, and refuses a root it cannot hold instead of cutting it.
    auto* small = new char[128];
    EXPECT_TRUE(Vek_GetDeviceRoot("DH0:x", small, 128));
    EXPECT_STREQ(small, "DH0:");
    std::string longRoot = std::string(200, 'v') + ":x";
    EXPECT_FALSE(Vek_GetDeviceRoot(longRoot.c_str(), small, 128));
    EXPECT_STREQ(small, "");
    std::string longPath(300, 'p');
    // This fails as the long root did but leaves something else behind: a root that does not fit
    // gives an empty text, while a path without a colon is copied as far as 127 bytes go.
    EXPECT_FALSE(Vek_GetDeviceRoot(longPath.c_str(), small, 128));
    EXPECT_EQ(std::string(small), longPath.substr(0, 127));
    // A root of 127 bytes fills the 128 exactly; one of 128 is refused.
    const std::string fits = std::string(126, 'v') + ":x", over = std::string(127, 'v') + ":x";
    EXPECT_TRUE(Vek_GetDeviceRoot(fits.c_str(), small, 128));
    EXPECT_EQ(std::string(small), fits.substr(0, 127));
    EXPECT_FALSE(Vek_GetDeviceRoot(over.c_str(), small, 128));
    EXPECT_STREQ(small, "");
    delete[] small;

    char rest[VEK_NAME_SIZE];
    EXPECT_TRUE(Vek_RemoveDeviceRoot("Work:a/b", rest));
    EXPECT_STREQ(rest, "a/b");
    // TRUE means that something is left after the colon, so a bare root gives FALSE and an empty
    // rest.
    EXPECT_FALSE(Vek_RemoveDeviceRoot("Work:", rest));
    EXPECT_STREQ(rest, "");
    EXPECT_FALSE(Vek_RemoveDeviceRoot("plain", rest));
    // Unlike a root that is too long, a long rest is cut and still answers TRUE: 300 characters
    // become 127 and the terminator.
    EXPECT_TRUE(Vek_RemoveDeviceRoot(("W:" + std::string(300, 'x')).c_str(), rest));
    EXPECT_EQ(std::strlen(rest), 127u);
}

TEST(PathParts, Extensions) {
    struct Case {
        const char* name;
        BOOL hasDot;
        const char* extension;
        const char* without;
    };
    // The last dot decides, and it belongs to the extension. A name that starts with its only dot
    // is all extension, and a dot at the end still counts, with "." as the extension.
    const Case cases[] = {
        {"pic.iff", TRUE, ".iff", "pic"},
        {".backdrop", TRUE, ".backdrop", ""},
        {"readme", FALSE, "", "readme"},
        {"archive.tar.gz", TRUE, ".gz", "archive.tar"},
        {"name.", TRUE, ".", "name"},
    };
    for (const Case& c : cases) {
        char extension[VEK_NAME_SIZE], without[VEK_NAME_SIZE];
        EXPECT_EQ(Vek_GetFileExtension(c.name, extension), c.hasDot) << c.name;
        EXPECT_STREQ(extension, c.extension) << c.name;
        EXPECT_EQ(Vek_GetFileNoExtension(c.name, without), c.hasDot) << c.name;
        EXPECT_STREQ(without, c.without) << c.name;
    }
    // The ending is compared without regard to case, needs its dot and has to be the last part of
    // the name.
    EXPECT_TRUE(Vek_IsInfoFile("Disk.INFO"));
    EXPECT_TRUE(Vek_IsInfoFile(".info"));
    EXPECT_FALSE(Vek_IsInfoFile("a.info.bak"));
    EXPECT_FALSE(Vek_IsInfoFile("info"));
}

TEST(UnixTime, DaysMonthsAndLeapYears) {
    // The seconds are unsigned: 4294967295 read as a signed 32-bit number would be -1 and give a
    // date in 1969. The pair 951868799 and 951868800 steps over the end of the leap day.
    const std::pair<ULONG, const char*> cases[] = {
        {0, "01-01-1970 00:00:00"},
        {951782400, "29-02-2000 00:00:00"},  // 2000 is a leap year
        {951868799, "29-02-2000 23:59:59"},
        {951868800, "01-03-2000 00:00:00"},
        {4107542400u, "01-03-2100 00:00:00"},  // 2100 is not
        {4294967295u, "07-02-2106 06:28:15"},
        {1798761599, "31-12-2026 23:59:59"},
    };
    for (const auto& [seconds, text] : cases) {
        // The text goes into one shared buffer, so it has to be read before the next call
        // overwrites it.
        Vek_UnixTime(seconds);
        EXPECT_STREQ(Vek_UnixTimeBuffer, text) << seconds;
    }
}

// Gives each test a small drawer on the volume "data:", also reached as DH1:, with a five-byte
// file of a known date, an empty drawer and a soft link to the file.
class FileFacts : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        // The zone is fixed and read again by tzset, so that the expected date texts hold on a
        // machine in any zone.
        setenv("TZ", "UTC", 1);
        tzset();
        WriteHost("data/d/file.txt", "hello");
        MakeHostDir("data/d/sub");
        fs::create_symlink("file.txt", Host("data/d/tofile"));
        // 29 February 2000, 12:34:56 UTC.
        struct timespec times[2] = {{951827696, 0}, {951827696, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, Host("data/d/file.txt").c_str(), times, 0), 0);
    }
    // The locale, the zone and the two link names are global to the process and would reach later
    // tests. Vek_LocaleClose also runs here after tests that opened no locale or closed it
    // themselves, so it has to bear both.
    void TearDown() override {
        Vek_LocaleClose();
        unsetenv("TZ");
        tzset();
        MakeLinkName[0] = MakeLinkDestination[0] = '\0';
        SystemTree::TearDown();
    }
};

TEST_F(FileFacts, ExistenceSizesAndKinds) {
    struct Case {
        const char* path;
        BOOL file, drawer;
        QUAD size;
    };
    const Case cases[] = {
        {"DH1:d/file.txt", TRUE, FALSE, 5},
        {"data:d/file.txt", TRUE, FALSE, 5},
        {"DH1:d/sub", FALSE, TRUE, -1},
        {"DH1:", FALSE, TRUE, -1},
        {"DH1:d/tofile", FALSE, FALSE, 0},  // a soft link is neither
        {"DH1:d/missing", FALSE, FALSE, 0},
        {"Nowhere:x", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vek_FileExists(c.path), c.file) << c.path;
        // Despite its name this call is expected to answer as Vek_FileExists does: FALSE for
        // "DH1:d/sub" and for the root. Drawers are found with Vek_DrawerExists.
        EXPECT_EQ(Vek_IsFileOrDrawer(c.path), c.file) << c.path;
        EXPECT_EQ(Vek_DrawerExists(c.path), c.drawer) << c.path;
        // A drawer gives -1, and a missing path or a soft link gives 0, so a size of 0 does not
        // show that a file is there.
        EXPECT_EQ(Vek_GetFileSize(c.path), c.size) << c.path;
    }
}

TEST_F(FileFacts, DatesInSecondsAndAsText) {
    SetupLocale();
    // The file's date was set in Unix seconds, while the calls answer in seconds from the Amiga
    // epoch of 1978.
    const ULONG expected = 951827696 - dos::AMIGA_EPOCH_OFFSET;
    EXPECT_EQ(Vek_GetFileDate("DH1:d/file.txt", "%d.%m.%Y %H:%M:%S"), expected);
    EXPECT_STREQ(Vek_GetFileDateBuffer, "29.02.2000 12:34:56");
    EXPECT_EQ(Vek_GetFileDateJulian("DH1:d/file.txt"), expected);
    // The day of the year goes into the same buffer as the formatted date: 31 days of January and
    // 29 of February make 60.
    EXPECT_STREQ(Vek_GetFileDateBuffer, "60");
    EXPECT_EQ(Vek_GetFileDate("DH1:d/sub", "%d"), 0u);
    EXPECT_STREQ(Vek_GetFileDateBuffer, "") << "a drawer empties the text";
    // A marker shows that a link or a missing file leaves the buffer alone, unlike a drawer. The
    // text from an earlier call is then still there, so the result has to be looked at first.
    std::strcpy(Vek_GetFileDateBuffer, "kept");
    EXPECT_EQ(Vek_GetFileDate("DH1:d/tofile", "%d"), 0u);
    EXPECT_EQ(Vek_GetFileDate("DH1:d/missing", "%d"), 0u);
    EXPECT_STREQ(Vek_GetFileDateBuffer, "kept");
    // A long text is cut to the buffer's 34 bytes, whole characters only.
    std::string format;
    for (int i = 0; i < 20; ++i) format += "\xC3\xA9";
    EXPECT_EQ(Vek_GetFileDate("DH1:d/file.txt", format.c_str()), expected);
    // The format holds no codes and comes out as it is: 20 characters of two bytes make 40, of
    // which 17 whole ones, 34 bytes, are kept.
    EXPECT_EQ(std::string(Vek_GetFileDateBuffer), format.substr(0, 34));
    // Without an open locale the dates are formatted in English.
    Vek_LocaleClose();
    Vek_GetFileDate("DH1:d/file.txt", "%d-%b-%y");
    EXPECT_STREQ(Vek_GetFileDateBuffer, "29-Feb-00");
}

TEST_F(FileFacts, NamesFromLocks) {
    char name[VEK_PATH_SIZE];
    BPTR drawer = dos::Lock("DH1:d", dos::SHARED_LOCK);
    ASSERT_NE(drawer, ZERO);
    EXPECT_TRUE(Vek_SaferNameFromLockVolumeFromDevice(drawer, name, sizeof name));
    EXPECT_STREQ(name, "data:d");
    EXPECT_FALSE(Vek_SaferNameFromLockVolumeFromDevice(drawer, name, 4)) << "too small a buffer";
    // The name calls only borrow the lock; whoever took it still has to release it.
    dos::UnLock(drawer);
    BPTR root = dos::Lock("data:", dos::SHARED_LOCK);
    EXPECT_TRUE(Vek_SaferNameFromLockDeviceFromVolume(root, name, sizeof name));
    EXPECT_STREQ(name, "DH1:");
    dos::UnLock(root);

    char volume[VEK_NAME_SIZE];
    EXPECT_TRUE(Vek_GetNameFromLock("DH1:", volume));
    EXPECT_STREQ(volume, "data:");
    EXPECT_TRUE(Vek_GetNameFromLock("DH1:d/sub", volume));
    EXPECT_STREQ(volume, "data:") << "the volume, not the drawer's name with a colon";
    EXPECT_FALSE(Vek_GetNameFromLock("DH1:missing", volume));
}

TEST_F(FileFacts, HardLinksNeedOneVolume) {
    struct Case {
        const char* link;
        const char* destination;
        BOOL same;
    };
    const Case cases[] = {
        {"DH1:new", "data:d/file.txt", TRUE},        // device and volume name of one disk
        {"SYS:new", "ENVARC:x", TRUE},               // an assign into the same volume
        {"DH1:new", "SYS:x", FALSE},
        {"Nowhere:new", "DH1:d/file.txt", TRUE},     // not lockable: left to the link call
    };
    for (const Case& c : cases) {
        std::strcpy(MakeLinkName, c.link);
        std::strcpy(MakeLinkDestination, c.destination);
        // The call has no arguments: it compares the paths in the two global link names, so both
        // have to be set before it. The link itself need not exist yet.
        EXPECT_EQ(Vek_SaferSameVolume(), c.same) << c.link << " -> " << c.destination;
    }
}

}  // namespace
