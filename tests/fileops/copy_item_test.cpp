// The file copier: data and attributes arrive whole, and no failure, full
// disk or Cancel ever costs the old destination or leaves a partial file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fileops/copy_item.h"
#include "fileops/fileops_globals.h"
#include "fileops/progress_window.h"
#include "fileops_fixture.h"
#include "platform/exec/exec.h"

namespace {

using CopyItemTest = FileopsTree;

// Shared by the hooks below that act on a certain read; a test must set it to 0 before the copy,
// or the hook acts at the wrong read or not at all.
int gReads = 0;
// Returns fewer bytes than asked for without being at the end, so a copier that took a short read
// for the end of the file would lose data.
LONG ShortReads(BPTR file, APTR buffer, LONG length) { return dos::Read(file, buffer, length > 1000 ? 1000 : length); }
LONG FailSecondRead(BPTR file, APTR buffer, LONG length) {
    // The first read succeeds, so the failure comes when the copy already has data in hand. The
    // comma sets the error code and then returns -1.
    if (++gReads == 2) return dos::SetIoErr(dos::ERROR_SEEK_ERROR), -1;
    return dos::Read(file, buffer, length);
}
LONG CancelAfterFirstRead(BPTR file, APTR buffer, LONG length) {
    // The flag is raised just before the second read, which still delivers its bytes: the copier
    // has to notice the flag, not a failed read.
    if (++gReads == 2) ProgDone = 1;
    return dos::Read(file, buffer, length);
}
LONG EndEarly(BPTR file, APTR buffer, LONG length) {
    // 0 is what a read gives at the end of a file, so the source seems to stop after its first
    // piece.
    if (++gReads == 2) return 0;
    return dos::Read(file, buffer, length);
}

std::string gGrowing;  // host path of the source that grows while it is read
LONG GrowAfterFirstRead(BPTR file, APTR buffer, LONG length) {
    // The temporary stream is closed at the end of the statement, so the four bytes are in the
    // file before this first read takes place.
    if (++gReads == 1) std::ofstream(gGrowing, std::ios::app) << "more";
    return dos::Read(file, buffer, length);
}
BPTR gSyncedHandle = 0;
// Starts as true so that a copy which never syncs fails the test; only NoteSync can turn it false.
bool gReplacedWhenSynced = true;
std::string gTarget;
BOOL NoteSync(BPTR file) {
    gSyncedHandle = file;
    // "old contents" has 12 bytes and the new data 3, so a size of 12 means the name still belongs
    // to the old file.
    gReplacedWhenSynced = std::filesystem::file_size(gTarget) != 12;  // "old contents" still there?
    return dos::SyncFile(file);
}

TEST_F(CopyItemTest, CopiesEverySizeWholeThroughShortAndFullReads) {
    // The sizes cover an empty file, a single byte, and 16384 with one byte more. With at most
    // 1000 bytes a read, 100000 bytes take at least 100 reads.
    struct Case {
        size_t size;
        bool shortReads;
    } cases[] = {{0, false}, {1, false}, {16384, false}, {16385, false}, {100000, true}, {16384 * 3, true}};
    for (const Case& c : cases) {
        // The size is also passed to Pattern as its second argument. From the second case on, the
        // copy replaces the dst of the case before.
        const std::string data = Pattern(c.size, unsigned(c.size));
        Write(Fix("src"), data);
        CopyItemRead = c.shortReads ? &ShortReads : &dos::Read;
        EXPECT_EQ(CopyItem("data:Fix/src", "data:Fix/dst", nullptr, FALSE, FALSE), COPY_DONE) << c.size;
        EXPECT_EQ(Read(Fix("dst")), data) << c.size;
        // The exact list of names also shows that no working file is left beside the two.
        EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"dst", "src"})) << c.size;
    }
}

TEST_F(CopyItemTest, GivesTheRecordsAttributesAndMovesTheSource) {
    Write(Fix("src"), "data");
    struct DOSNode record {};
    char comment[] = "a note";
    record.dn_Comment = comment;
    // sizeof counts the end zero as well: 7 for "a note".
    record.dn_CommentSize = sizeof comment;
    record.dn_Protection = dos::FIBF_ARCHIVE | dos::FIBF_DELETE;
    record.dn_Date = 400000000;
    // The last argument asks for a move, so the source has to be gone afterwards.
    ASSERT_EQ(CopyItem("data:Fix/src", "Home:w/dst", &record, FALSE, TRUE), COPY_DONE);
    EXPECT_FALSE(Exists(Fix("src")));
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, "Home:w/dst"}, {dos::EX_DataFields, dos::EXF_ALL}});
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->Comment, "a note");
    // Only the low eight bits are compared; bits above them are not held to the record.
    EXPECT_EQ(d->Protection & 0xFF, record.dn_Protection);
    EXPECT_EQ(dos::DateStampToSeconds(&d->Date), record.dn_Date);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    EXPECT_EQ(Read(HomeHost("w/dst")), "data");
}

// Every failure in the middle keeps the old destination and leaves nothing else.
TEST_F(CopyItemTest, FailuresKeepTheOldDestinationAndLeaveNoPartialFile) {
    struct Case {
        const char* name;
        LONG (*reader)(BPTR, APTR, LONG);
        BOOL progress;
        LONG result;
    } cases[] = {
        {"read error", &FailSecondRead, FALSE, COPY_READ_WRITE},
        {"cancel", &CancelAfterFirstRead, TRUE, COPY_CANCELLED},
        {"fewer bytes than examined", &EndEarly, FALSE, COPY_READ_WRITE},
    };
    for (const Case& c : cases) {
        Write(Fix("src"), Pattern(100000));
        Write(Fix("dst"), "old contents");
        // Both are cleared for each case: the hooks count from 0, and the cancel case leaves
        // ProgDone at 1, which would reach into the next one.
        gReads = 0;
        ProgDone = 0;
        TotalBytes = 100000;
        CopyItemRead = c.reader;
        // Each case asks for a move, so the source is at stake as well as the old destination.
        // Only the cancel case runs with progress on.
        EXPECT_EQ(CopyItem("data:Fix/src", "data:Fix/dst", nullptr, c.progress, TRUE), c.result) << c.name;
        EXPECT_EQ(Read(Fix("dst")), "old contents") << c.name;
        EXPECT_EQ(Read(Fix("src")), Pattern(100000)) << c.name;
        EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"dst", "src"})) << c.name;
    }
}

// More bytes than examined: the copy is untrustworthy, so a move keeps its source.
TEST_F(CopyItemTest, ASourceThatGrowsWhileCopiedIsNotMovedAway) {
    Write(Fix("src"), Pattern(100000));
    gGrowing = Fix("src");
    gReads = 0;
    CopyItemRead = &GrowAfterFirstRead;
    EXPECT_EQ(CopyItem("data:Fix/src", "Home:w/dst", nullptr, FALSE, TRUE), COPY_READ_WRITE);
    // The source must still be there with its growth: the 100000 bytes and the four appended.
    EXPECT_EQ(Read(Fix("src")), Pattern(100000) + "more");
    EXPECT_FALSE(Exists(HomeHost("w/dst")));
}

// A copy that replaces a file is on the disk before it takes the name.
TEST_F(CopyItemTest, AReplacingCopyIsSyncedBeforeItTakesTheName) {
    Write(Fix("src"), "new");
    Write(Fix("dst"), "old contents");
    gTarget = Fix("dst");
    gSyncedHandle = 0;
    CopyItemSync = &NoteSync;
    EXPECT_EQ(CopyItem("data:Fix/src", "data:Fix/dst", nullptr, FALSE, FALSE), COPY_DONE);
    // The hook is a global, so the real function is put back before anything is checked.
    CopyItemSync = &dos::SyncFile;
    EXPECT_NE(gSyncedHandle, BPTR(0));
    EXPECT_FALSE(gReplacedWhenSynced);
    EXPECT_EQ(Read(Fix("dst")), "new");
}

TEST_F(CopyItemTest, ProtectedOrIdenticalDestinationsAreRefusedBeforeAnyWrite) {
    Write(Fix("src"), "new");
    // Sub has to exist for the last case: in an Amiga path the second slash steps up to the
    // parent, so "Sub//src" is src itself.
    std::filesystem::create_directories(Fix("Sub"));
    Write(Fix("dst"), "old");
    struct Case {
        const char* name;
        const char* destination;
        ULONG protection;
        LONG error;
    } cases[] = {
        {"delete-protected", "data:Fix/dst", dos::FIBF_DELETE, dos::ERROR_DELETE_PROTECTED},
        {"write-protected", "data:Fix/dst", dos::FIBF_WRITE, dos::ERROR_WRITE_PROTECTED},
        {"itself through the device name", "DH1:Fix/src", 0, dos::ERROR_OBJECT_EXISTS},
        {"itself through a path with a parent step", "data:Fix/Sub//src", 0, dos::ERROR_OBJECT_EXISTS},
    };
    for (const Case& c : cases) {
        // dst gets the protection in each case, but the two that aim at src pass 0, so there the
        // refusal comes from the destination being the source.
        ASSERT_TRUE(dos::SetProtection("data:Fix/dst", c.protection));
        EXPECT_EQ(CopyItem("data:Fix/src", c.destination, nullptr, FALSE, TRUE), COPY_NO_DESTINATION) << c.name;
        // The error code is read before the next dos call, which could change it.
        EXPECT_EQ(dos::IoErr(), c.error) << c.name;
        // The protection is lifted again so that it does not carry over into the checks and the
        // next case.
        ASSERT_TRUE(dos::SetProtection("data:Fix/dst", 0));
        EXPECT_EQ(Read(Fix("dst")), "old") << c.name;
        EXPECT_EQ(Read(Fix("src")), "new") << c.name;
        EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"Sub", "dst", "src"})) << c.name;
    }
}

// A file-size limit in a child stands for a full disk.
TEST_F(CopyItemTest, FullDiskKeepsSourceAndOldDestination) {
    // The source is 1 MB and the limit below 64 KB, so the copy fails part of the way through.
    Write(Fix("src"), Pattern(1 << 20));
    Write(Fix("dst"), "old contents");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Going over this limit raises SIGXFSZ, which would end the child; with the signal
        // ignored, the write returns an error, as on a full disk. The limit stays with the child,
        // so the parent can go on writing files.
        struct rlimit limit {64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const LONG result = CopyItem("data:Fix/src", "data:Fix/dst", nullptr, FALSE, TRUE);
        ::_exit(result == COPY_READ_WRITE ? 0 : int(result));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended normally gives 0 for the expected result and otherwise the result itself,
    // so a failure shows what CopyItem returned.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent looks at the files only after the child has ended, when the copy can no longer
    // change them.
    EXPECT_EQ(Read(Fix("dst")), "old contents");
    EXPECT_EQ(Read(Fix("src")), Pattern(1 << 20));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"dst", "src"}));
}

}  // namespace
