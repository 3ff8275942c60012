// The private clipboard's stream: the byte layout other copies read, and
// records of outside origin that must not be trusted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "fileops/fileops_messages.h"
#include "fileops_fixture.h"
#include "platform/exec/exec.h"

namespace {

// A test here either fills ClipboardList with Add and saves it through WriteList, or builds the
// unit file by hand with WriteStream and Record. ReadBack then empties the list before reading, so
// whatever a test finds in it afterwards came from the stream and not from the nodes it added.
class ClipboardTest : public FileopsTree {
protected:
    // Add does not link the node itself; CCP_NewClipboardNode has to, as WriteList counts
    // ClipboardList right after. The size must cover the comment's end zero, because strcpy fills
    // the buffer: "hello" needs 6.
    struct ClipboardNode* Add(const char* name, const char* path, const char* comment = nullptr, ULONG size = 0) {
        struct ClipboardNode* r = CCP_NewClipboardNode();
        r->cl_Action = 1;
        r->cl_Type = ET_FILE;
        std::strcpy(r->cl_Name, name);
        std::strcpy(r->cl_Path, path);
        std::strcpy(r->cl_DateText, "14-Dec-26 21:00:00");
        // Both 32-bit halves are set, 1 above and 2 below, so a size cut to 32 bits or with its
        // halves swapped reads back different.
        r->cl_Size = 0x100000002ull;
        if (comment) {
            r->cl_CommentSize = size;
            r->cl_Comment = static_cast<STRPTR>(exec::AllocVec(size, exec::MEMF_CLEAR));
            std::strcpy(r->cl_Comment, comment);
        }
        return r;
    }
    bool WriteList() {
        // The count has to be taken before writing, since Add leaves ClipCount alone. The
        // clipboard is closed again even when opening or writing failed.
        ClipCount = Vek_GenericListCount(ClipboardList);
        const bool ok = CCP_OpenClipboard() && CCP_WriteClipboard();
        CCP_CloseClipboard();
        return ok;
    }
    // A stream made by hand: CHRS and CCNT counts and the CLPS bytes.
    static void WriteStream(ULONG chrs, ULONG ccnt, const std::string& clps) {
        // Shifts give the same order on any host: 1333 becomes the bytes 00 00 05 35.
        auto be = [](ULONG v) {
            return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        };
        // An odd CLPS gets one zero byte after it. Its own length leaves that byte out, but the
        // FORM length, taken from the finished body, includes it.
        std::string body = "FTXT" + std::string("CHRS") + be(4) + be(chrs) + "CCNT" + be(4) + be(ccnt) + "CLPS" +
                           be(ULONG(clps.size())) + clps + (clps.size() % 2 ? std::string(1, '\0') : "");
        Write(UnitFile(), "FORM" + be(ULONG(body.size())) + body);
    }
    // The length field holds what the caller claims, not the size of the comment appended, which
    // is how the tests make records that lie. Untouched bytes stay zero and so end the name.
    static std::string Record(const char* name, ULONG commentLength, const std::string& comment = "") {
        std::string r(CLIP_RECORD_BYTES, '\0');
        std::memcpy(&r[95], name, std::strlen(name));
        r[1323] = char(commentLength >> 24), r[1324] = char(commentLength >> 16);
        r[1325] = char(commentLength >> 8), r[1326] = char(commentLength);
        return r + comment;
    }
    LONG ReadBack() {
        CCP_EmptyClipboardList();
        return CCP_ReadWholeClipboard();
    }
};

// Each byte goes through UBYTE first: a signed char of 0x80 or more would otherwise be widened
// with ones and spoil the higher bytes.
ULONG BigEndian(const std::string& s, size_t at) {
    return ULONG(UBYTE(s[at])) << 24 | ULONG(UBYTE(s[at + 1])) << 16 | ULONG(UBYTE(s[at + 2])) << 8 | UBYTE(s[at + 3]);
}

TEST_F(ClipboardTest, TwoRecordsMakeTheByteExactStreamAndReadBackWhole) {
    // 127 characters are the most that fit the 128-byte name field together with the end zero.
    const std::string longName(127, 'n');
    Add(longName.c_str(), "Work:Docs/[:]nnn");
    Add("Letter.txt", "Work:[:]Letter.txt", "hello", 6);
    ASSERT_TRUE(WriteList());
    EXPECT_TRUE(ClipExists);
    const std::string s = Read(UnitFile());
    // The sum is FORM and its length, FTXT, the CHRS and CCNT chunks at 12 bytes each, and the
    // CLPS header: 44 bytes. Then come two records of 1327 bytes and a 6-byte comment, 2660 in
    // all.
    ASSERT_EQ(s.size(), 8 + 4 + 12 + 12 + 8 + 2660u);
    EXPECT_EQ(s.substr(0, 4), "FORM");
    EXPECT_EQ(BigEndian(s, 4), s.size() - 8);
    EXPECT_EQ(s.substr(8, 8), "FTXTCHRS");
    EXPECT_EQ(BigEndian(s, 20), 2u);
    EXPECT_EQ(s.substr(24, 4), "CCNT");
    EXPECT_EQ(BigEndian(s, 32), 2u);
    EXPECT_EQ(s.substr(36, 4), "CLPS");
    EXPECT_EQ(BigEndian(s, 40), 2660u);
    // The first record has no comment, so the second starts 1327 bytes into the chunk; the path
    // lies 223 bytes into a record.
    EXPECT_EQ(s.substr(44 + 1327 + 223, 17), std::string("Work:[:]Letter.txt").substr(0, 17));

    ASSERT_EQ(ReadBack(), 0);
    ASSERT_EQ(ClipCount, 2);
    auto* first = static_cast<struct ClipboardNode*>(Vek_FirstGenericListNode(ClipboardList));
    // The list itself remembers the position, so the first node must be asked for before the next.
    auto* second = static_cast<struct ClipboardNode*>(Vek_NextGenericListNode(ClipboardList));
    EXPECT_EQ(std::string(first->cl_Name), longName);
    EXPECT_STREQ(first->cl_Path, "Work:Docs/[:]nnn");
    EXPECT_EQ(first->cl_CommentSize, 0u);
    EXPECT_EQ(first->cl_Size, 0x100000002ull);
    EXPECT_STREQ(second->cl_Path, "Work:[:]Letter.txt");
    EXPECT_STREQ(second->cl_Comment, "hello");
    EXPECT_EQ(second->cl_CommentSize, 6u);
    EXPECT_STREQ(second->cl_DateText, "14-Dec-26 21:00:00");
}

TEST_F(ClipboardTest, AnOddChunkIsPaddedAndReadsBack) {
    Add("a", "W:[:]a", "odd!", 6);
    ASSERT_TRUE(WriteList());
    const std::string s = Read(UnitFile());
    // 1327 bytes and a comment of 6 make the odd 1333. With the pad byte the file has 1378 bytes,
    // and the FORM length is 1370.
    EXPECT_EQ(BigEndian(s, 40), 1333u);
    EXPECT_EQ(s.size(), 44 + 1333 + 1u);
    EXPECT_EQ(BigEndian(s, 4), s.size() - 8);
    ASSERT_EQ(ReadBack(), 0);
    EXPECT_STREQ(static_cast<struct ClipboardNode*>(Vek_FirstGenericListNode(ClipboardList))->cl_Comment, "odd!");
}

TEST_F(ClipboardTest, TheCountOfCcntHoldsAndAnEmptyUnitReadsAsNothing) {
    // The two counts differ on purpose: going by the 5 of CHRS would run past the two records that
    // are there.
    WriteStream(5, 2, Record("one", 0) + Record("two", 0));
    ASSERT_EQ(ReadBack(), 0);
    EXPECT_EQ(ClipCount, 2);
    EXPECT_EQ(Vek_GenericListCount(ClipboardList), 2);

    std::filesystem::remove(UnitFile());
    CCP_EmptyClipboardList();
    // 7 is a marker: reading a missing unit succeeds and must leave the count as it was.
    ClipCount = 7;
    ASSERT_TRUE(CCP_OpenClipboard());
    EXPECT_TRUE(CCP_ReadClipboard());
    CCP_CloseClipboard();
    EXPECT_EQ(ClipCount, 7);
    EXPECT_EQ(Vek_GenericListCount(ClipboardList), 0);
}

// Lengths and counts from the stream are outside input.
TEST_F(ClipboardTest, HostileLengthsAndCountsStopTheReadingSafely) {
    // In 32 bits, 1327 plus 0xFFFFFFF0 wraps round to 1311, so a check on the plain sum would let
    // the first case through. The second claims 4 bytes where 3 are left, and the third promises a
    // million records and holds one.
    struct Case {
        const char* name;
        ULONG count;
        std::string clps;
    } cases[] = {
        {"comment past the chunk", 2, Record("one", 0) + Record("two", 0xFFFFFFF0u, "abc")},
        {"comment a byte past the chunk", 1, Record("one", 4, "abc")},
        {"more records than the chunk holds", 1000000, Record("one", 0)},
    };
    for (const Case& c : cases) {
        WriteStream(c.count, c.count, c.clps);
        EXPECT_EQ(ReadBack(), MSG_FO_CLIP_READ) << c.name;
    }
    // Text fields that fill their width are ended within it.
    std::string full = Record("x", 0);
    // The name fills bytes 95 to 222 and the path 223 to 1246. With no zero in either, a plain
    // string copy of the name would run on into the path.
    std::memset(&full[95], 'A', 128);
    std::memset(&full[223], 'B', 1024);
    WriteStream(1, 1, full);
    ASSERT_EQ(ReadBack(), 0);
    auto* r = static_cast<struct ClipboardNode*>(Vek_FirstGenericListNode(ClipboardList));
    EXPECT_EQ(std::strlen(r->cl_Name), 127u);
    EXPECT_EQ(std::strlen(r->cl_Path), 1023u);
}

// A stored comment length past its chunk is refused before memory is asked
// for it: under a tight address-space limit, asking would fail the process.
TEST_F(ClipboardTest, AnOverlongCommentIsRefusedBeforeAnyAllocation) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit leaves";
#else
    WriteStream(1, 1, Record("one", 512u << 20, "abc"));
    // A lowered limit would hold for the rest of the test program, so only a child process gets
    // it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ifstream status("/proc/self/status");
        std::string line;
        unsigned long kb = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0) kb = std::stoul(line.substr(7));
        // VmSize is given in kilobytes. The limit leaves 128 MB above what the process already
        // uses, far less than the 512 MB the record claims.
        const rlim_t limit = (kb + 128 * 1024) * 1024;
        struct rlimit space {limit, limit};
        ::setrlimit(RLIMIT_AS, &space);
        ::_exit(ReadBack() == MSG_FO_CLIP_READ ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // This comes before the exit status is looked at, because WEXITSTATUS has a meaning only after
    // a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << "the reading died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
