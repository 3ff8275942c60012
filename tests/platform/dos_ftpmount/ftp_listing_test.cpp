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

TEST(FtpListing, UnixListingGivesTheSameFacts) {
    const time_t now = 1709642096;  // March 2024
    const auto entries = ParseUnixListing(
        "total 12\r\n"
        "-rw-r--r--   1 owner group      1234 Mar 05 12:34 notes with spaces.txt\r\n"
        "drwxr-xr-x   2 owner group      4096 Dec 31  2023 Drawer\r\n"
        "lrwxrwxrwx   1 owner group         5 Jan 02 10:00 link -> target\r\n",
        now);
    ASSERT_EQ(NamesOf(entries), (std::vector<std::string>{"notes with spaces.txt", "Drawer", "link"}));
    EXPECT_EQ(entries[0].size, 1234);
    EXPECT_EQ(entries[0].modified, 1709642040);
    EXPECT_TRUE(entries[1].drawer);
    EXPECT_TRUE(entries[2].link);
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

}  // namespace
