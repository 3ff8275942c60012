// Files opened as existing ones: reading them never reads as a change to
// those who watch the drawer, and writing them still works where it did.
#include <sys/stat.h>

#include <cstdio>

#include "common/drawer_events.h"
#include "dos_tree.h"

using namespace dos;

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
