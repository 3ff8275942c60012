// Server listings are outside input: names that could reach another object
// are dropped, and both listing forms give the same entries.
#include <gtest/gtest.h>

#include "platform/dos/ftp_internal.h"

using dos::detail::ParseMachineListing;
using dos::detail::ParseUnixListing;
using dos::detail::RemoteEntry;

namespace {

std::vector<std::string> NamesOf(const std::vector<RemoteEntry>& entries) {
    std::vector<std::string> names;
    for (const RemoteEntry& e : entries) names.push_back(e.name);
    return names;
}

TEST(FtpListing, MachineListingGivesTypesSizesAndDates) {
    const auto entries = ParseMachineListing(
        "type=cdir;modify=20240101000000; .\r\n"
        "type=pdir;modify=20240101000000; ..\r\n"
        "type=file;size=1234;modify=20240305123456;perm=r; notes with spaces.txt\r\n"
        "Type=DIR;Modify=20231231235959; Drawer\r\n"
        "type=OS.unix=symlink;size=5; link\r\n");
    ASSERT_EQ(NamesOf(entries), (std::vector<std::string>{"notes with spaces.txt", "Drawer", "link"}));
    EXPECT_FALSE(entries[0].drawer);
    EXPECT_EQ(entries[0].size, 1234);
    EXPECT_EQ(entries[0].modified, 1709642096);
    EXPECT_TRUE(entries[1].drawer);
    EXPECT_TRUE(entries[2].link);
}

// A size that is not a whole number, or is below zero, is no size: the
// entry stays, with none.
TEST(FtpListing, SizesThatAreNoNumbersAreLeftOut) {
    for (const char* listing : {"type=file;size=-234-rw-5320; a\r\n", "type=file;size=-5; a\r\n",
                                "type=file;size=12x; a\r\n"}) {
        const auto entries = ParseMachineListing(listing);
        ASSERT_EQ(NamesOf(entries), std::vector<std::string>{"a"}) << listing;
        EXPECT_EQ(entries[0].size, 0) << listing;
    }
    const auto entries = ParseUnixListing("-rw-r--r--   1 owner group   -1234 Mar 05 12:34 a\r\n", 1709642096);
    for (const RemoteEntry& e : entries) EXPECT_EQ(e.size, 0);
}

TEST(FtpListing, UnixListingGivesTheSameFacts) {
    const time_t now = 1709642096;  // March 2024
    const auto entries = ParseUnixListing(
        "total 12\r\n"
        "-rw-r--r--   1 owner group      1234 Mar 05 12:34 notes with spaces.txt\r\n"
        "drwxr-xr-x   2 owner group      4096 Dec 31  2023 Drawer\r\n"
        "lrwxrwxrwx   1 owner group         5 Jan 02 10:00 link -> target\r\n"
        "-rw-r--r--   1 owner group         7 Xyz 02 2020 undated\r\n",
        now);
    ASSERT_EQ(NamesOf(entries), (std::vector<std::string>{"notes with spaces.txt", "Drawer", "link", "undated"}));
    EXPECT_EQ(entries[3].modified, 0) << "a month of no name gave a date";
    EXPECT_EQ(entries[0].size, 1234);
    EXPECT_EQ(entries[0].modified, 1709642040);
    EXPECT_TRUE(entries[1].drawer);
    EXPECT_TRUE(entries[2].link);
}

// A date without a year is the latest one not after now: a later day, in
// this month too, was last year's; a day's slack for a server's clock ahead.
TEST(FtpListing, ADateWithoutAYearIsNeverInTheFuture) {
    const time_t now = 1709642096;  // 2024-03-05 12:34:56 UTC
    const struct {
        const char* date;
        time_t modified;
    } cases[] = {
        {"Mar 05 12:34", 1709642040},  // 2024-03-05
        {"Jan 02 10:00", 1704189600},  // 2024-01-02
        {"Mar 06 09:00", 1709715600},  // 2024-03-06: within the slack
        {"Mar 20 10:00", 1679306400},  // 2023-03-20
        {"Apr 01 10:00", 1680343200},  // 2023-04-01
        {"Dec 31 23:59", 1704067140},  // 2023-12-31
    };
    for (const auto& c : cases) {
        const auto entries =
            ParseUnixListing(std::string("-rw-r--r--   1 owner group 1 ") + c.date + " file\r\n", now);
        ASSERT_EQ(entries.size(), 1u) << c.date;
        EXPECT_EQ(entries[0].modified, c.modified) << c.date;
    }
}

TEST(FtpListing, HostileNamesAreDropped) {
    const std::string hostile[] = {"..", ".", "a/b", "/etc/passwd", "x\x01y", "tab\there", "Work:file", "del\x7f"};
    std::string machine, unix;
    for (const std::string& name : hostile) {
        machine += "type=file;size=1; " + name + "\r\n";
        unix += "-rw-r--r-- 1 o g 1 Jan 01 2020 " + name + "\r\n";
    }
    machine += std::string("type=file;size=1; nul", 21) + '\0' + "byte\r\n";
    machine += "type=file;size=1; kept\r\n";
    unix += "-rw-r--r-- 1 o g 1 Jan 01 2020 kept\r\n";
    EXPECT_EQ(NamesOf(ParseMachineListing(machine)), std::vector<std::string>{"kept"});
    EXPECT_EQ(NamesOf(ParseUnixListing(unix, 0)), std::vector<std::string>{"kept"});
}

// Lines and facts a server sends half-formed give no entry, or an entry
// without that fact; a name is kept up to the longest a server may give.
TEST(FtpListing, HalfFormedLinesAndFactsAndTheLongestName) {
    const std::string longest(255, 'n'), tooLong(256, 'n');
    const auto machine = ParseMachineListing(
        "type=file;size=1\r\n"
        "\r\n"
        "type=file;size=1;modify=2024030512; short date\r\n"
        "type=file;sized;size=3; fact without value\r\n"
        "typ=dir;siz=4; short keys\r\n"
        "type=file;unix.mode=10000; no mode\r\n"
        "type=file; " + longest + "\r\n"
        "type=file; " + tooLong + "\n"
        "type=file;size=8; last");
    ASSERT_EQ(NamesOf(machine), (std::vector<std::string>{"short date", "fact without value", "short keys", "no mode",
                                                          longest, "last"}));
    EXPECT_EQ(machine[0].modified, 0) << "a date cut short gave a time";
    EXPECT_EQ(machine[0].size, 1);
    EXPECT_EQ(machine[1].size, 3);
    EXPECT_FALSE(machine[2].drawer) << "a key that only begins as \"type\" was taken for it";
    EXPECT_EQ(machine[2].size, 0);
    EXPECT_EQ(machine[3].protection, 0u) << "a mode past the twelve bits was read";
    EXPECT_EQ(machine[5].size, 8);

    const auto unix = ParseUnixListing(
        "-rw-r--r-- 1 o g 1 Jan 01 2020\r\n"
        "-rw-r--r-- 1 o g 1 Jan 01 2020 \r\n"
        "-rw-r--r- 1 o g 1 Jan 01 2020 short mode\r\n"
        "-rw-r--r-- 1 o g 2 Jan 01 2020 x\r\n"
        "-rw-r--r-- 1 o g 3 Jan 01 2020 " + longest + "\r\n"
        "-rw-r--r-- 1 o g 4 Jan 01 2020 " + tooLong + "\r\n",
        0);
    ASSERT_EQ(NamesOf(unix), (std::vector<std::string>{"x", longest}));
    EXPECT_EQ(unix[0].size, 2);
    EXPECT_EQ(unix[1].size, 3);
}

// Protection bits from the owner's mode and from the login's rights (the
// MLSD perm fact), each withholding what it does not grant.
TEST(FtpListing, ProtectionComesFromModesAndRights) {
    using dos::FIBF_DELETE, dos::FIBF_EXECUTE, dos::FIBF_READ, dos::FIBF_WRITE;
    // A mode given tells the group's and others' rights too.
    constexpr ULONG kReadable = dos::FIBF_SHARING_GIVEN | dos::FIBF_GRP_READ | dos::FIBF_OTR_READ;
    constexpr ULONG kRunnable = kReadable | dos::FIBF_GRP_EXECUTE | dos::FIBF_OTR_EXECUTE;
    struct Case {
        const char* line;
        ULONG protection;
    };
    constexpr Case kCases[] = {
        {"type=file;perm=radfw; f", 0},
        {"type=file;perm=r; f", FIBF_WRITE | FIBF_DELETE},
        {"type=file;perm=adfw; f", FIBF_READ},
        {"type=file;unix.mode=0755; f", kRunnable},
        {"type=file;unix.mode=0o644; f", FIBF_EXECUTE | kReadable},
        // The owner's bits alone say what this login may do.
        {"type=file;unix.mode=0600; f", FIBF_EXECUTE | dos::FIBF_SHARING_GIVEN},
        {"type=file;unix.mode=0044; f", FIBF_READ | FIBF_WRITE | FIBF_EXECUTE | kReadable},
        // Runnable by its owner alone, and by all but its owner.
        {"type=file;unix.mode=0700; f", dos::FIBF_SHARING_GIVEN},
        {"type=file;unix.mode=0611; f", FIBF_EXECUTE | dos::FIBF_SHARING_GIVEN | dos::FIBF_GRP_EXECUTE |
                                            dos::FIBF_OTR_EXECUTE},
        {"type=file;unix.mode=0444;perm=radfw; f", FIBF_WRITE | FIBF_EXECUTE | kReadable},
        {"type=file;unix.mode=bad; f", 0},
        // Every bit of the twelve is still a mode.
        {"type=file;unix.mode=07777; f", kRunnable | dos::FIBF_GRP_WRITE | dos::FIBF_OTR_WRITE},
        {"type=dir;perm=flcdmpe; f", 0},
        {"type=dir;perm=el; f", FIBF_WRITE | FIBF_DELETE},
        {"type=dir;perm=cmd; f", FIBF_READ},
        {"type=file; f", 0},
    };
    for (const Case& c : kCases) {
        const auto entries = ParseMachineListing(c.line);
        ASSERT_EQ(entries.size(), 1u) << c.line;
        EXPECT_EQ(entries[0].protection, c.protection) << c.line;
    }
    const auto unix = ParseUnixListing(
        "-r--r--r-- 1 o g 1 Jan 01 2020 readonly\r\n"
        "-rwxr-x--- 1 o g 1 Jan 01 2020 program\r\n"
        "--wS------ 1 o g 1 Jan 01 2020 odd\r\n"
        "-rwx------ 1 o g 1 Jan 01 2020 own\r\n"
        "-rw---x--x 1 o g 1 Jan 01 2020 others\r\n"
        "-rw?r--r-- 1 o g 1 Jan 01 2020 unknown\r\n",
        0);
    ASSERT_EQ(unix.size(), 6u);
    EXPECT_EQ(unix[0].protection, FIBF_WRITE | FIBF_EXECUTE | kReadable);
    EXPECT_EQ(unix[1].protection, dos::FIBF_SHARING_GIVEN | dos::FIBF_GRP_READ | dos::FIBF_GRP_EXECUTE);
    EXPECT_EQ(unix[2].protection, FIBF_READ | FIBF_EXECUTE | dos::FIBF_SHARING_GIVEN);
    EXPECT_EQ(unix[3].protection, dos::FIBF_SHARING_GIVEN);
    EXPECT_EQ(unix[4].protection,
              FIBF_EXECUTE | dos::FIBF_SHARING_GIVEN | dos::FIBF_GRP_EXECUTE | dos::FIBF_OTR_EXECUTE);
    EXPECT_EQ(unix[5].protection, 0u) << "letters that are no mode took every right away";
}

// Set-id and sticky bits beside the owner's, drawers that a server gives a
// size, and the listed drawer and its parent under plain names.
TEST(FtpListing, SpecialModeBitsDrawerSizesAndTheDrawersOwnEntries) {
    using dos::FIBF_EXECUTE, dos::FIBF_WRITE;
    // The owner's bits: the group's and others' rights are told apart above.
    const auto owner = [](ULONG protection) { return protection & 0xFFu; };
    const auto machine = ParseMachineListing(
        "type=cdir;modify=20240101000000; pub\r\n"
        "type=pdir;modify=20240101000000; home\r\n"
        "type=file;unix.mode=02644; shared\r\n"
        "type=dir;size=4096;unix.mode=01777; Drawer\r\n");
    ASSERT_EQ(NamesOf(machine), (std::vector<std::string>{"shared", "Drawer"}));
    EXPECT_EQ(owner(machine[0].protection), FIBF_EXECUTE);
    EXPECT_EQ(machine[1].size, 0) << "a drawer has no size of its own";
    EXPECT_EQ(owner(machine[1].protection), 0u);
    const auto unix = ParseUnixListing(
        "-r-sr-xr-x 1 o g 1 Jan 01 2020 setuid\r\n"
        "drwxrwxrwt 2 o g 4096 Jan 01 2020 sticky\r\n",
        0);
    ASSERT_EQ(NamesOf(unix), (std::vector<std::string>{"setuid", "sticky"}));
    EXPECT_EQ(owner(unix[0].protection), FIBF_WRITE);
    EXPECT_EQ(owner(unix[1].protection), 0u);
    EXPECT_EQ(unix[1].size, 0);
}

// Upload temporaries are hidden from listings by their name's form alone:
// a name of that form tells who wrote it, and one that differs in any part
// is a user's file and listed.
TEST(FtpListing, OnlyNamesOfTheUploadTemporaryFormAreHidden) {
    using dos::detail::IsWorkFileName;
    const dos::detail::WorkFileOwner owner{"0123456789abcdef", 4242, 1700000000};
    const std::string made = dos::detail::WorkFileName("drawer/b.txt", owner, 7);
    ASSERT_EQ(made.rfind("drawer/", 0), 0u);
    dos::detail::WorkFileOwner told;
    ASSERT_TRUE(IsWorkFileName(made.substr(7), &told)) << made;
    EXPECT_EQ(told.machine, owner.machine);
    EXPECT_EQ(told.pid, owner.pid);
    EXPECT_EQ(told.started, owner.started);
    const std::string longName = dos::detail::WorkFileName(std::string(300, 'n'), owner, 7);
    EXPECT_TRUE(IsWorkFileName(longName));
    EXPECT_TRUE(dos::detail::IsSafeRemoteName(longName)) << "a server takes the temporary of a long name";

    const struct {
        const char* name;
        bool hidden;
    } cases[] = {
        {".b.txt.OV-0123456789abcdef-12-34-5.part", true},
        {"b.txt.OV-0123456789abcdef-12-34-5.part", false},
        {".b.txt.OV-0123456789abcdef-12-34-5.parts", false},
        {".b.txt.OV-0123456789abcdef-12-34-5", false},
        {".b.txt.OV-0123456789ABCDEF-12-34-5.part", false},
        {".b.txt.OV-0123456789abcde-12-34-5.part", false},
        {".b.txt.OV-0123456789abcdef0-12-34-5.part", false},
        {".b.txt.OV-0123456789abcdeg-12-34-5.part", false},
        {".b.txt.OV-0123456789abcdef-0-34-5.part", false},
        {".b.txt.OV-0123456789abcdef--34-5.part", false},
        {".b.txt.OV-0123456789abcdef-12-34.part", false},
        {".b.txt.OV-0123456789abcdef-12-34-5-6.part", false},
        {".b.txt.OV-0123456789abcdef-12-x-5.part", false},
        {".b.txt.OV-0123456789abcdef-12-34-123456789012345678901.part", false},
        {".b.txt.0123456789abcdef-12-34-5.part", false},
        {".OV-0123456789abcdef-12-34-5.part", false},
        {".part", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWorkFileName(c.name), c.hidden) << c.name;
}

}  // namespace
