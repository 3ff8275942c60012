// The rules of what an extraction leaves out and the modes it writes,
// asked directly: lhasa never makes device nodes, FIFOs or set-id members
// for the LhA front end to meet, so only these cases show its rules hold.
#include <gtest/gtest.h>

#include <archive_entry.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/commands/support/left_out.h"

namespace {

namespace fs = std::filesystem;

struct EntryFree {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using Entry = std::unique_ptr<archive_entry, EntryFree>;

// The path name is fixed because LeftOutBecause gets the destination path as an argument of its
// own. A null link leaves the field unset, which the case of a link without a target needs; a hard
// link keeps AE_IFREG and shows only in its link field.
Entry MakeEntry(unsigned type, const char* symlink = nullptr, const char* hardlink = nullptr) {
    Entry e(archive_entry_new());
    archive_entry_set_pathname(e.get(), "member");
    archive_entry_set_filetype(e.get(), type);
    if (symlink)
        archive_entry_set_symlink(e.get(), symlink);
    if (hardlink)
        archive_entry_set_hardlink(e.get(), hardlink);
    return e;
}

// LeftOutBecause answers with the reason for leaving a member out, or null when it may be written;
// this names the null.
constexpr const char* kWritten = nullptr;

TEST(LeftOutRules, ArchiveMembersOfUnsafeKindsOrLeadingOutAreLeftOut) {
    struct Case {
        const char* what;
        unsigned type;
        const char* symlink;
        const char* hardlink;
        const char* target;
        bool leftOut;
    };
    // A symbolic link is followed from the drawer its target path lies in: ../b.txt from docs/a
    // comes to b.txt, inside, but from a it ends one level above the destination. By counting
    // names, sub/../../b from docs/a would come to b, yet it is expected to be left out: if sub is
    // itself a link, counting does not tell where the ".." after it leads.
    const Case cases[] = {
        {"file", AE_IFREG, nullptr, nullptr, "a.txt", false},
        {"drawer", AE_IFDIR, nullptr, nullptr, "docs", false},
        {"link beside it", AE_IFLNK, "b.txt", nullptr, "a.txt", false},
        {"link up into the destination", AE_IFLNK, "../b.txt", nullptr, "docs/a", false},
        {"absolute link", AE_IFLNK, "/etc/passwd", nullptr, "a", true},
        {"link climbing out", AE_IFLNK, "../b.txt", nullptr, "a", true},
        {"link climbing after a name", AE_IFLNK, "sub/../../b", nullptr, "docs/a", true},
        {"link without a target", AE_IFLNK, nullptr, nullptr, "a", true},
        {"hard link inside", AE_IFREG, nullptr, "docs/a.txt", "b", false},
        {"hard link climbing out", AE_IFREG, nullptr, "../../etc/passwd", "b", true},
        {"hard link absolute", AE_IFREG, nullptr, "/etc/passwd", "b", true},
        {"hard link through ..", AE_IFREG, nullptr, "docs/../../x", "b", true},
        {"character device", AE_IFCHR, nullptr, nullptr, "null", true},
        {"block device", AE_IFBLK, nullptr, nullptr, "sda", true},
        {"FIFO", AE_IFIFO, nullptr, nullptr, "pipe", true},
        {"socket", AE_IFSOCK, nullptr, nullptr, "sock", true},
    };
    for (const Case& c : cases) {
        Entry e = MakeEntry(c.type, c.symlink, c.hardlink);
        const char* why = cmd::LeftOutBecause(e.get(), c.target);
        EXPECT_EQ(why != kWritten, c.leftOut) << c.what << ": " << (why ? why : "written");
    }
}

class StagedRules : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/left-out-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// What another unpacker made in its staging drawer, taken by what it is on
// disk, never by its name.
TEST_F(StagedRules, StagedObjectsOfUnsafeKindsOrLeadingOutAreLeftOut) {
    std::ofstream(dir_ / "file") << "x";
    fs::create_directory(dir_ / "drawer");
    fs::create_symlink("file", dir_ / "inside");
    fs::create_symlink("/etc/passwd", dir_ / "absolute");
    // Judged below as a/climbing: from a, the first .. reaches the destination and the second goes
    // above it.
    fs::create_symlink("../../x", dir_ / "climbing");
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    // bind makes the socket's node on disk and closing the descriptor does not remove it, so there
    // is still a socket to judge afterwards.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, (dir_ / "sock").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(sock);
    struct Case {
        const char* name;
        const char* target;
        bool leftOut;
    };
    // Nothing creates "missing": an object that cannot be looked at is expected to be left out,
    // not passed as written.
    const Case cases[] = {
        {"file", "file", false},       {"drawer", "drawer", false}, {"inside", "inside", false},
        {"absolute", "absolute", true}, {"climbing", "a/climbing", true}, {"pipe", "pipe", true},
        {"sock", "sock", true},        {"missing", "missing", true},
    };
    for (const Case& c : cases) {
        const char* why = cmd::LeftOutBecause(dir_ / c.name, c.target);
        EXPECT_EQ(why != kWritten, c.leftOut) << c.name << ": " << (why ? why : "written");
    }
}

TEST(LeftOutRules, ModesAreTheStoredOnesLessTheUmaskWithoutSetIdOrStickyBits) {
    struct Case {
        mode_t stored, umask, written;
    };
    // The written mode is stored & 0777 & ~umask: 06755 with 022 loses its set-id bits and stays
    // 0755, 0644 with 077 comes to 0600, and the file type in 0100755 falls away too. Bits are
    // only taken, so 0500 gains none.
    const Case cases[] = {
        {01777, 022, 0755}, {0777, 022, 0755},  {06755, 022, 0755}, {04711, 0, 0711},
        {02775, 002, 0775}, {0644, 077, 0600},  {0600, 0, 0600},    {0100755, 022, 0755},
        {0500, 022, 0500},  {07777, 0777, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cmd::ExtractedMode(c.stored, c.umask), c.written) << std::oct << c.stored << " umask " << c.umask;
}

TEST_F(StagedRules, AStagedFileLosesItsSetIdAndStickyBitsAndTheUmask) {
    const fs::path file = dir_ / "setid";
    std::ofstream(file) << "#!/bin/sh\n";
    // chmod does not apply the umask, so the mode the file begins with does not depend on the
    // caller's.
    ASSERT_EQ(::chmod(file.c_str(), 07777), 0);
    // The umask belongs to the whole process, so it is put back before the next ASSERT, which
    // could leave the test early. 0777 less 027 gives the 0750 expected below.
    const mode_t old = ::umask(027);
    EXPECT_TRUE(cmd::MakeOwnPlainFile(file));
    EXPECT_EQ(cmd::CurrentUmask(), mode_t(027));
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(st.st_uid, ::getuid());
}

// A hostile name with a line end never reads as two members in the list
// the program shows.
TEST_F(StagedRules, EachMemberLeftOutIsOneLineOfTheListWithItsReason) {
    const fs::path list = dir_ / "left-out.txt";
    ::setenv("ORVANE_LEFT_OUT", list.c_str(), 1);
    // NoteLeftOut finds the list through ORVANE_LEFT_OUT, and both lines must be there at the end,
    // so the second call has to add to the file, not replace it. Line end, tab and 0x7f each come
    // out as one '?'.
    cmd::NoteLeftOut("test", "docs/a\nb.txt", "why");
    cmd::NoteLeftOut("test", "tab\there\x7f", "another reason");
    ::unsetenv("ORVANE_LEFT_OUT");
    std::ifstream in(list);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "docs/a?b.txt: why\ntab?here?: another reason\n");
}

}  // namespace
