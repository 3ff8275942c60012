// Files opened as existing ones: reading them never reads as a change to
// those who watch the drawer, and writing them still works where it did.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/drawer_events.h"
#include "dos_tree.h"
#include "platform/dos/wait_for_char.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

int ClosesAfterWriting(orv_test::DrawerEvents& events, const std::string& name) {
    int closes = 0;
    for (const auto& e : events.Seen())
        if (e.name == name && (e.mask & IN_CLOSE_WRITE)) ++closes;
    return closes;
}

}  // namespace

TEST_F(DosTree, AnExistingFileIsReadWithoutLookingLikeAChangeAndWrittenInPlace) {
    WriteHost("data/tool", "$VER: tool 1.2 (1.1.2026)");
    orv_test::DrawerEvents events(Host("data"), IN_CLOSE_WRITE);
    ASSERT_TRUE(events.Ready());

    BPTR file = Open("DH1:tool", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    char text[64] = {};
    EXPECT_EQ(Read(file, text, 5), 5);
    EXPECT_GE(HostReadDescriptor(file), 0);
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ClosesAfterWriting(events, "tool"), 0) << "a read is not a change";

    // The first write takes the file for writing where the reading left off,
    // even after the name went elsewhere.
    file = Open("DH1:tool", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    EXPECT_EQ(Read(file, text, 6), 6);
    ASSERT_EQ(::rename(Host("data/tool").c_str(), Host("data/moved").c_str()), 0);
    EXPECT_EQ(Write(file, "V", 1), 1);
    EXPECT_EQ(Write(file, "E", 1), 1);
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ReadHost("data/moved"), "$VER: VEol 1.2 (1.1.2026)");
    EXPECT_EQ(ClosesAfterWriting(events, "moved"), 1);

    // A file the user may not write is still read, and writes are refused.
    ::chmod(Host("data/moved").c_str(), 0444);
    file = Open("DH1:moved", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    EXPECT_EQ(Write(file, "x", 1), -1);
    EXPECT_EQ(IoErr(), ERROR_WRITE_PROTECTED);
    EXPECT_EQ(Read(file, text, 4), 4);
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ReadHost("data/moved"), "$VER: VEol 1.2 (1.1.2026)");
}

// The buffered calls read ahead of what they hand out; a write that follows
// them lands right after the last byte handed out, and reading goes on
// after the written bytes.
TEST_F(DosTree, AWriteAfterBufferedReadsLandsWhereTheReadingStopped) {
    WriteHost("data/list", "one\ntwo\nthree\n");
    BPTR file = Open("DH1:list", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    char line[16];
    ASSERT_NE(FGets(file, line, sizeof line), nullptr);
    EXPECT_EQ(FGetC(file), 't');
    EXPECT_EQ(Write(file, "W", 1), 1);
    EXPECT_EQ(FGetC(file), 'o');
    EXPECT_EQ(Seek(file, 0, OFFSET_CURRENT), 7);
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ReadHost("data/list"), "one\ntWo\nthree\n");
}

// What a program meets when it asks a file for more than it can give: each
// refusal keeps the file as it was and says why.
TEST_F(DosTree, FileCallsRefuseWhatCannotBeDone) {
    EXPECT_EQ(Open(nullptr, MODE_OLDFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    EXPECT_EQ(Open("DH1:new", 1234), ZERO);
    EXPECT_EQ(IoErr(), ERROR_ACTION_NOT_KNOWN);
    EXPECT_FALSE(fs::exists(Host("data/new")));
    fs::create_directories(Host("data/drawer"));
    EXPECT_EQ(Open("DH1:drawer", MODE_OLDFILE), ZERO);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_EQ(Open("DH1:nodrawer/new", MODE_NEWFILE), ZERO);
    EXPECT_NE(IoErr(), 0);

    const BPTR stale = 12345;
    char buf[8];
    FReadLineData line;
    EXPECT_EQ(Read(stale, buf, 1), -1);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_EQ(Write(stale, "x", 1), -1);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_FALSE(Close(stale));
    EXPECT_EQ(Seek(stale, 0, OFFSET_BEGINNING), -1);
    EXPECT_FALSE(ChangeFilePosition(stale, 0, OFFSET_BEGINNING));
    EXPECT_EQ(GetFileSize(stale), -1);
    EXPECT_FALSE(Flush(stale));
    EXPECT_EQ(FGetC(stale), -1);
    EXPECT_EQ(FGets(stale, buf, sizeof buf), nullptr);
    EXPECT_EQ(FReadLine(stale, &line), -1);
    EXPECT_EQ(FileSizeWhenOpened(stale), -1);
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    EXPECT_EQ(FileHostPath(stale), "");
    EXPECT_FALSE(WaitForChar(stale, 0));

    WriteHost("data/file", "0123456789");
    BPTR file = Open("DH1:file", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    EXPECT_EQ(FileHostPath(file), Host("data/file"));
    EXPECT_EQ(FileSizeWhenOpened(file), 10);
    EXPECT_TRUE(WaitForChar(file, 0)) << "a disk file always has its bytes ready";
    EXPECT_EQ(Read(file, buf, 0), 0);
    EXPECT_EQ(Write(file, "x", 0), 0);
    EXPECT_EQ(Seek(file, -1, OFFSET_BEGINNING), -1);
    EXPECT_EQ(IoErr(), ERROR_SEEK_ERROR);
    EXPECT_EQ(Seek(file, 11, OFFSET_BEGINNING), -1);
    EXPECT_EQ(Seek(file, 10, OFFSET_BEGINNING), 0) << "the end itself is a place";
    EXPECT_EQ(Read(file, buf, sizeof buf), 0);
    EXPECT_EQ(Seek(file, -3, OFFSET_END), 10);
    EXPECT_EQ(FGetC(file), '7');
    EXPECT_EQ(GetFilePosition(file), 8) << "bytes read ahead are not counted as read";
    EXPECT_EQ(Seek(file, -5, OFFSET_CURRENT), 8);
    EXPECT_EQ(FGetC(file), '3');
    EXPECT_TRUE(ChangeFilePosition(file, 1, OFFSET_CURRENT));
    EXPECT_EQ(FGetC(file), '5');
    EXPECT_FALSE(ChangeFilePosition(file, 1, OFFSET_END));
    EXPECT_EQ(GetFilePosition(file), 6) << "a refused move leaves the place";
    EXPECT_TRUE(Flush(file));
    EXPECT_EQ(Read(file, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "67");
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ReadHost("data/file"), "0123456789");

    // A new file takes the place of the old text.
    file = Open("DH1:file", MODE_NEWFILE);
    ASSERT_NE(file, ZERO);
    EXPECT_EQ(GetFileSize(file), 0);
    EXPECT_EQ(FPutC(file, 'A'), 'A');
    EXPECT_EQ(FPuts(file, nullptr), -1);
    EXPECT_EQ(FPuts(file, "bc"), 0);
    EXPECT_EQ(GetFileSize(file), 3);
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ReadHost("data/file"), "Abc");
}

// Lines come without their ends, however they end; a short buffer takes a
// line in parts.
TEST_F(DosTree, LinesAreReadWhateverTheirEnds) {
    WriteHost("data/lines", "dos\r\nunix\n\nlast\r");
    BPTR file = Open("DH1:lines", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    FReadLineData line;
    std::vector<std::pair<LONG, std::string>> got;
    for (LONG n; (n = FReadLine(file, &line)) > 0;) {
        got.emplace_back(n, line.frld_Line);
        EXPECT_EQ(line.frld_LineLength, got.back().second.size());
    }
    EXPECT_EQ(got, (std::vector<std::pair<LONG, std::string>>{{5, "dos"}, {5, "unix"}, {1, ""}, {5, "last"}}));
    EXPECT_EQ(FReadLine(file, nullptr), -1);

    ASSERT_EQ(Seek(file, 0, OFFSET_BEGINNING), 16);
    char buf[4];
    EXPECT_EQ(FGets(file, buf, 1), nullptr);
    EXPECT_STREQ(FGets(file, buf, sizeof buf), "dos");
    EXPECT_STREQ(FGets(file, buf, sizeof buf), "\r\n");
    EXPECT_STREQ(FGets(file, buf, 2), "u");
    EXPECT_TRUE(Close(file));
}

// Printf and fault lines go to the output the task selected, and selecting
// gives back the one before.
TEST_F(DosTree, OutputGoesWhereTheTaskSelectedIt) {
    BPTR file = Open("DH1:log", MODE_NEWFILE);
    ASSERT_NE(file, ZERO);
    const BPTR before = SelectOutput(file);
    EXPECT_NE(before, ZERO);
    EXPECT_EQ(Output(), file);
    EXPECT_EQ(Printf("%d files", 3), 7);
    EXPECT_TRUE(PrintFault(ERROR_DISK_FULL, "Copy"));
    EXPECT_FALSE(PrintFault(0, "Copy"));
    EXPECT_EQ(SelectOutput(before), file);
    EXPECT_NE(ErrorOutput(), file);
    const BPTR input = SelectInput(file);
    EXPECT_EQ(Input(), file);
    EXPECT_EQ(SelectInput(input), file);
    EXPECT_EQ(Input(), input);
    EXPECT_TRUE(Close(file));
    EXPECT_EQ(ReadHost("data/log"), "3 filesCopy: disk is full\n");

    BPTR nil = Open("nil:anything", MODE_NEWFILE);
    ASSERT_NE(nil, ZERO);
    EXPECT_EQ(GetFileSize(nil), 0);
    EXPECT_EQ(GetFilePosition(nil), 0);
    EXPECT_TRUE(ChangeFilePosition(nil, 5, OFFSET_BEGINNING));
    EXPECT_EQ(FileHostPath(nil), "");
    EXPECT_TRUE(Close(nil));
}

// Only a plain file is opened on the host for a reader that must never wait.
TEST_F(DosTree, OnlyPlainFilesOpenForReadersThatMustNotWait) {
    WriteHost("data/plain", "text");
    fs::create_directories(Host("data/drawer"));
    ASSERT_EQ(::mkfifo(Host("data/pipe").c_str(), 0600), 0);
    fs::create_symlink("plain", Host("data/link"));
    for (const char* name : {"plain", "link"}) {
        const int fd = OpenRegularHostFile(Host(std::string("data/") + name));
        ASSERT_GE(fd, 0) << name;
        char buf[8] = {};
        EXPECT_EQ(::read(fd, buf, sizeof buf), 4);
        EXPECT_STREQ(buf, "text");
        ::close(fd);
    }
    for (const char* name : {"drawer", "pipe"}) {
        EXPECT_EQ(OpenRegularHostFile(Host(std::string("data/") + name)), -1) << name;
        EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE) << name;
    }
    EXPECT_EQ(OpenRegularHostFile(Host("data/missing")), -1);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
}
