// Reading and writing IFF streams through a custom stream hook.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "memstream.h"

using namespace iffparse;

namespace {

// Checks the IFF reader and writer against streams in memory, with expected bytes built by hand
// rather than by the writer under test. One sample stream serves both sides: the write test must
// produce it, and many read tests start from it. Read tests open a handle, declare stop and
// property chunks, then call ParseIFF until it returns something other than 0. Declarations have
// to follow OpenIFF, because they do not outlive CloseIFF. The rest covers damaged input, refused
// writes and the life of a handle.
constexpr LONG ID_DATA = MAKE_ID('D', 'A', 'T', 'A');
constexpr LONG ID_HEAD = MAKE_ID('H', 'E', 'A', 'D');
constexpr LONG ID_SUBF = MAKE_ID('S', 'U', 'B', 'F');

// Frees the handle on scope exit, also when an ASSERT returns early from a test. It does not call
// CloseIFF.
struct IffDeleter {
    void operator()(IFFHandle* iff) const { FreeIFF(iff); }
};
using IffPtr = std::unique_ptr<IFFHandle, IffDeleter>;

// Rewinds the stream, so one that was just written can be read from its start. The handle keeps
// pointing at `s`, which must live as long as the handle is in use. A failed open is reported by
// EXPECT, since ASSERT cannot be used in a function that returns a value.
IffPtr OpenOn(MemStream& s, LONG mode) {
    IffPtr iff(AllocIFF());
    s.pos = 0;
    s.Attach(iff.get());
    EXPECT_EQ(OpenIFF(iff.get(), mode), 0);
    return iff;
}

// Writes one complete data chunk into the group that is open. A failing ASSERT leaves only this
// helper, and the calling test goes on.
void Write(IFFHandle* iff, LONG id, const std::string& body, LONG size = IFFSIZE_UNKNOWN) {
    ASSERT_EQ(PushChunk(iff, 0, id, size), 0);
    ASSERT_EQ(WriteChunkBytes(iff, body.data(), LONG(body.size())), LONG(body.size()));
    ASSERT_EQ(PopChunk(iff), 0);
}

// FORM TEST { HEAD "hdr1", NAME "abc" (odd, padded), FORM SUBF { DATA "xy" }, DATA "12345" }
std::string WriteSample(MemStream& s) {
    IffPtr iff = OpenOn(s, IFFF_WRITE);
    EXPECT_EQ(PushChunk(iff.get(), ID_TEST, ID_FORM, IFFSIZE_UNKNOWN), 0);
    // HEAD announces its size up front while the others leave it open, so both ways of writing a
    // size end up in the compared bytes.
    Write(iff.get(), ID_HEAD, "hdr1", 4);
    Write(iff.get(), ID_NAME, "abc");
    EXPECT_EQ(PushChunk(iff.get(), ID_SUBF, ID_FORM, IFFSIZE_UNKNOWN), 0);
    Write(iff.get(), ID_DATA, "xy");
    EXPECT_EQ(PopChunk(iff.get()), 0);
    Write(iff.get(), ID_DATA, "12345");
    EXPECT_EQ(PopChunk(iff.get()), 0);
    CloseIFF(iff.get());
    return s.Bytes();
}

// The inner chunks take 12 + 12 + 22 + 14 = 60 bytes, pads included. With the type the FORM size
// is 64, and the whole stream is 72 bytes.
std::string ExpectedSample() {
    return Group("FORM", "TEST",
                 Chunk("HEAD", "hdr1") + Chunk("NAME", "abc") + Group("FORM", "SUBF", Chunk("DATA", "xy")) +
                     Chunk("DATA", "12345"));
}

// Needs a current chunk from which nothing has been read yet, since it expects the full cn_Size
// from a single read.
std::string ReadAll(IFFHandle* iff) {
    ContextNode* cn = CurrentChunk(iff);
    std::string out(size_t(cn->cn_Size), '\0');
    EXPECT_EQ(ReadChunkBytes(iff, out.data(), cn->cn_Size), cn->cn_Size);
    return out;
}

}  // namespace

TEST(IffWrite, LayoutIsBigEndianWithPadBytesCountedByTheGroup) {
    MemStream s;
    std::string bytes = WriteSample(s);
    EXPECT_EQ(bytes, ExpectedSample());
    EXPECT_EQ(bytes.size() % 2, 0u);
    // The outer size field covers everything after the eight header bytes: 72 - 8 = 64.
    EXPECT_EQ(bytes.substr(4, 4), BE32(uint32_t(bytes.size() - 8)));
    EXPECT_EQ(s.flushes, 1);  // once, when the outermost FORM closed
}

TEST(IffRead, ScanStopsAtStopChunksAndKeepsProperties) {
    MemStream s(ExpectedSample());
    IffPtr iff = OpenOn(s, IFFF_READ);
    ASSERT_EQ(PropChunk(iff.get(), ID_TEST, ID_HEAD), 0);
    // The list holds pairs of type and id, and the count passed below is the number of pairs, 3,
    // not of elements.
    const LONG stops[] = {ID_TEST, ID_NAME, ID_TEST, ID_DATA, ID_SUBF, ID_DATA};
    ASSERT_EQ(StopChunks(iff.get(), stops, 3), 0);

    std::vector<std::tuple<LONG, LONG, std::string>> seen;
    LONG err;
    while ((err = ParseIFF(iff.get(), IFFPARSE_SCAN)) == 0) {
        ContextNode* cn = CurrentChunk(iff.get());
        seen.emplace_back(cn->cn_Type, cn->cn_ID, ReadAll(iff.get()));
        // This also has to succeed at the stop inside SUBF, so a property of the outer FORM stays
        // visible in a nested one.
        StoredProperty* head = FindProp(iff.get(), ID_TEST, ID_HEAD);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(std::string(static_cast<char*>(head->sp_Data), size_t(head->sp_Size)), "hdr1");
    }
    EXPECT_EQ(err, IFFERR_EOF);
    using T = std::tuple<LONG, LONG, std::string>;
    // A data chunk carries the type of the FORM around it, which is why "xy" is reported under
    // SUBF and not TEST.
    EXPECT_EQ(seen, (std::vector<T>{T{ID_TEST, ID_NAME, "abc"}, T{ID_SUBF, ID_DATA, "xy"}, T{ID_TEST, ID_DATA, "12345"}}));
    EXPECT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), IFFERR_EOF);
    // Properties go out of scope with their FORM.
    EXPECT_EQ(FindProp(iff.get(), ID_TEST, ID_HEAD), nullptr);
}

// In step mode 0 means a chunk was entered and IFFERR_EOC that one is about to be left. On the way
// out it is still the current chunk, so its id can be read for the trace.
TEST(IffRead, StepReportsEveryEntryAndExit) {
    MemStream s(ExpectedSample());
    IffPtr iff = OpenOn(s, IFFF_READ);
    std::string trace;
    char id[5];
    for (;;) {
        LONG err = ParseIFF(iff.get(), IFFPARSE_STEP);
        if (err == IFFERR_EOF) break;
        ASSERT_TRUE(err == 0 || err == IFFERR_EOC) << err;
        trace += err == 0 ? '+' : '-';
        trace += IDtoStr(CurrentChunk(iff.get())->cn_ID, id);
        trace += ' ';
    }
    EXPECT_EQ(trace, "+FORM +HEAD -HEAD +NAME -NAME +FORM +DATA -DATA -FORM +DATA -DATA -FORM ");
}

TEST(IffRead, PartialChunkReadsAreBoundedByTheChunk) {
    MemStream s(ExpectedSample());
    IffPtr iff = OpenOn(s, IFFF_READ);
    // The DATA chunk inside SUBF does not match this pair, so the scan passes it and stops at
    // "12345".
    StopChunk(iff.get(), ID_TEST, ID_DATA);
    ASSERT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), 0);
    char buf[16] = {};
    EXPECT_EQ(ReadChunkBytes(iff.get(), buf, 2), 2);
    EXPECT_EQ(ReadChunkRecords(iff.get(), buf, 2, 5), 1);  // 3 bytes left: one 2-byte record
    EXPECT_EQ(ReadChunkBytes(iff.get(), buf, 16), 1);
    // A used-up chunk gives 0, not an error, and its pad byte is not handed out.
    EXPECT_EQ(ReadChunkBytes(iff.get(), buf, 16), 0);
    // Each read starts again at the front of the buffer, so the last one-byte read left "5" there.
    EXPECT_EQ(std::string(buf, 1), "5");
}

TEST(IffRead, PropInListServesTheFormsThatFollow) {
    // The first FORM has no HEAD and must fall back on the one from PROP; the second has its own,
    // which takes precedence.
    std::string bytes =
        Group("LIST", "TEST",
              Group("PROP", "TEST", Chunk("HEAD", "shared")) + Group("FORM", "TEST", Chunk("DATA", "a")) +
                  Group("FORM", "TEST", Chunk("HEAD", "own") + Chunk("DATA", "b")));
    MemStream s(bytes);
    IffPtr iff = OpenOn(s, IFFF_READ);
    PropChunk(iff.get(), ID_TEST, ID_HEAD);
    StopChunk(iff.get(), ID_TEST, ID_DATA);
    std::vector<std::string> heads;
    while (ParseIFF(iff.get(), IFFPARSE_SCAN) == 0) {
        StoredProperty* sp = FindProp(iff.get(), ID_TEST, ID_HEAD);
        ASSERT_NE(sp, nullptr);
        heads.emplace_back(static_cast<char*>(sp->sp_Data), size_t(sp->sp_Size));
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"shared", "own"}));
}

// Streams that are cut short or whose sizes lie: an error code, never a crash.
TEST(IffRead, DamagedStreamsGiveErrorCodes) {
    std::string good = ExpectedSample();
    std::string withBigChunk = Group("FORM", "TEST", Chunk("DATA", "ab"));
    // Offset 16 is the size field of DATA, after the 8-byte FORM header, the 4-byte type and the
    // 4-byte id. The size goes from 2 to 100 while the FORM keeps its own.
    withBigChunk.replace(16, 4, BE32(100));
    // The size does not fit a signed 32-bit LONG.
    std::string huge = "FORM" + BE32(0xFFFFFFF0u) + "TEST";
    // Each case pairs a stream with the code the scan must end on. Some cuts depend on the
    // sample's layout: 26 bytes end two bytes into the NAME header, which starts at 24, and
    // dropping 3 bytes leaves "123" of the last DATA body. The four stray bytes are too few for an
    // 8-byte chunk header.
    struct Case {
        const char* name;
        std::string bytes;
        LONG expected;
    } cases[] = {
        {"empty stream", "", IFFERR_EOF},
        {"header cut", "FORM", IFFERR_MANGLED},
        {"not IFF", Chunk("ABCD", "xx"), IFFERR_NOTIFF},
        {"PROP at top", Group("PROP", "TEST", ""), IFFERR_NOTIFF},
        {"truncated body", good.substr(0, good.size() - 3), IFFERR_MANGLED},
        {"cut inside header", good.substr(0, 26), IFFERR_MANGLED},
        {"chunk larger than its FORM", withBigChunk, IFFERR_MANGLED},
        {"size over 2 GB", huge, IFFERR_MANGLED},
        {"FORM without type", "FORM" + BE32(2) + "TE", IFFERR_MANGLED},
        {"stray bytes at the end of a FORM", Group("FORM", "TEST", Chunk("DATA", "ab") + "xyz1"), IFFERR_MANGLED},
        {"control bytes in an id", Group("FORM", "TEST", Chunk(std::string("D\x01TA", 4), "ab")), IFFERR_SYNTAX},
        {"FORM type with a leading blank", Group("FORM", " EST", ""), IFFERR_SYNTAX},
        {"PROP inside FORM", Group("FORM", "TEST", Group("PROP", "TEST", "")), IFFERR_SYNTAX},
        {"data chunk inside LIST", Group("LIST", "TEST", Chunk("DATA", "ab")), IFFERR_SYNTAX},
        {"group inside PROP", Group("LIST", "TEST", Group("PROP", "TEST", Group("FORM", "TEST", ""))), IFFERR_SYNTAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemStream s(c.bytes);
        IffPtr iff = OpenOn(s, IFFF_READ);
        // DATA is declared as a property and no stop chunk is set, so the parser itself has to
        // read the DATA bodies it meets in a TEST form.
        PropChunk(iff.get(), ID_TEST, ID_DATA);
        LONG err;
        int guard = 0;
        // The guard ends the loop if the parser keeps returning 0; err is then 0 and the check
        // below fails instead of the test hanging.
        while ((err = ParseIFF(iff.get(), IFFPARSE_SCAN)) == 0 && ++guard < 100) {
        }
        EXPECT_EQ(err, c.expected);
        // The error sticks: the parser never goes on inside a broken stream.
        if (c.expected != IFFERR_EOF) {
            EXPECT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), c.expected);
        }
    }
}

// A chunk that claims 1 to 8 bytes more than its FORM holds is damage, even
// when the stream has those bytes after the FORM.
TEST(IffRead, ChunkOverrunningItsFormByAFewBytes) {
    for (uint32_t over = 1; over <= 8; ++over) {
        SCOPED_TRACE(over);
        // The trailing bytes make sure the stream itself does not run out, so only the check
        // against the FORM's size can catch the overrun.
        std::string bytes = Group("FORM", "TEST", Chunk("DATA", "abcd")) + std::string(16, 'z');
        // The true size is 4, so the claimed sizes run from 5 to 12.
        bytes.replace(16, 4, BE32(4 + over));
        MemStream s(bytes);
        IffPtr iff = OpenOn(s, IFFF_READ);
        const LONG stops[] = {ID_TEST, ID_DATA};
        StopChunks(iff.get(), stops, 1);
        LONG err;
        int guard = 0;
        // The scan may stop at DATA once before the damage is reported; the test only fixes the
        // code it ends on.
        while ((err = ParseIFF(iff.get(), IFFPARSE_SCAN)) == 0 && ++guard < 10) {
        }
        EXPECT_EQ(err, IFFERR_MANGLED);
    }
}

// Of two stored properties of one id in a FORM, the later one is in force.
TEST(IffRead, RepeatedPropertyReplacesTheEarlierOne) {
    // DATA comes after both HEAD chunks, so both have been stored by the time the scan stops.
    MemStream s(Group("FORM", "TEST", Chunk("HEAD", "one") + Chunk("HEAD", "second") + Chunk("DATA", "x")));
    IffPtr iff = OpenOn(s, IFFF_READ);
    ASSERT_EQ(PropChunk(iff.get(), ID_TEST, ID_HEAD), 0);
    const LONG stops[] = {ID_TEST, ID_DATA};
    ASSERT_EQ(StopChunks(iff.get(), stops, 1), 0);
    ASSERT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), 0);
    StoredProperty* head = FindProp(iff.get(), ID_TEST, ID_HEAD);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(head->sp_Data), size_t(head->sp_Size)), "second");
}

TEST(IffRead, ReadingATruncatedStopChunkFails) {
    std::string bytes = Group("FORM", "TEST", Chunk("DATA", "0123456789"));
    // Of 30 bytes 26 remain, which leaves 6 of the 10 body bytes. The headers are whole, so the
    // scan still stops at DATA, and the read must give an error rather than a count of 6.
    MemStream s(bytes.substr(0, bytes.size() - 4));
    IffPtr iff = OpenOn(s, IFFF_READ);
    StopChunk(iff.get(), ID_TEST, ID_DATA);
    ASSERT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), 0);
    char buf[10];
    EXPECT_EQ(ReadChunkBytes(iff.get(), buf, 10), IFFERR_MANGLED);
}

TEST(IffRead, MissingPadAtTheVeryEndIsAccepted) {
    // The FORM size is 4 + 8 + 1 = 13, leaving out the pad as well, so the stream ends exactly
    // where the FORM does.
    std::string bytes = "FORM" + BE32(13) + "TEST" + "NAME" + BE32(1) + "x";  // no pad byte
    MemStream s(bytes);
    IffPtr iff = OpenOn(s, IFFF_READ);
    StopChunk(iff.get(), ID_TEST, ID_NAME);
    ASSERT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), 0);
    EXPECT_EQ(ReadAll(iff.get()), "x");
    EXPECT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), IFFERR_EOF);
}

TEST(IffWrite, RefusesWhatTheGrammarOrTheStreamCannotTake) {
    {
        MemStream s;
        IffPtr iff = OpenOn(s, IFFF_WRITE);
        // The outermost chunk has to be a group. The refusals here do no lasting harm: the FORM
        // pushed next is accepted on the same handle.
        EXPECT_EQ(PushChunk(iff.get(), 0, ID_DATA, 4), IFFERR_NOTIFF);
        EXPECT_EQ(WriteChunkBytes(iff.get(), "x", 1), IFFERR_NOSCOPE);
        EXPECT_EQ(PopChunk(iff.get()), IFFERR_NOSCOPE);
        ASSERT_EQ(PushChunk(iff.get(), ID_TEST, ID_FORM, IFFSIZE_UNKNOWN), 0);
        EXPECT_EQ(PushChunk(iff.get(), ID_TEST, ID_PROP, IFFSIZE_UNKNOWN), IFFERR_SYNTAX);
        ASSERT_EQ(PushChunk(iff.get(), 0, ID_DATA, 2), 0);
        EXPECT_EQ(WriteChunkBytes(iff.get(), "abc", 3), IFFERR_EOC);  // more than announced
        // Succeeds because the refused three-byte write used up none of the two announced bytes.
        EXPECT_EQ(WriteChunkBytes(iff.get(), "a", 1), 1);
        EXPECT_EQ(PopChunk(iff.get()), IFFERR_MANGLED);               // less than announced
        EXPECT_EQ(PushChunk(iff.get(), 0, ID_DATA, 2), IFFERR_WRITE);  // the stream is spoilt
    }
    {
        MemStream s;
        s.canSeek = false;
        IffPtr iff = OpenOn(s, IFFF_WRITE);
        // An unknown size is filled in by seeking back when the chunk closes, so it is refused at
        // once on a stream that cannot seek.
        EXPECT_EQ(PushChunk(iff.get(), ID_TEST, ID_FORM, IFFSIZE_UNKNOWN), IFFERR_SEEK);
        // With the size known in advance no seek is needed: 4 for the type, 8 for the DATA header
        // and 2 for its body. The final byte compare also shows that the refused push wrote
        // nothing.
        ASSERT_EQ(PushChunk(iff.get(), ID_TEST, ID_FORM, 4 + 8 + 2), 0);
        Write(iff.get(), ID_DATA, "ab", 2);
        EXPECT_EQ(PopChunk(iff.get()), 0);
        EXPECT_EQ(s.Bytes(), Group("FORM", "TEST", Chunk("DATA", "ab")));
    }
}

TEST(IffWrite, AFailingStreamFailsTheWriteAndIsNotFlushed) {
    MemStream s;
    // Exactly enough for the 12 bytes that open the FORM and the 8 of the DATA header, so the
    // first body write is the one that fails.
    s.writeLimit = 20;
    IffPtr iff = OpenOn(s, IFFF_WRITE);
    ASSERT_EQ(PushChunk(iff.get(), ID_TEST, ID_FORM, IFFSIZE_UNKNOWN), 0);
    ASSERT_EQ(PushChunk(iff.get(), 0, ID_DATA, IFFSIZE_UNKNOWN), 0);
    EXPECT_EQ(WriteChunkBytes(iff.get(), "0123456789", 10), IFFERR_WRITE);
    EXPECT_EQ(PopChunk(iff.get()), IFFERR_WRITE);
    // The error sticks: closing the FORM reports it too, and the flush that normally follows the
    // outermost FORM does not happen.
    EXPECT_EQ(PopChunk(iff.get()), IFFERR_WRITE);
    EXPECT_EQ(s.flushes, 0);
}

TEST(IffHandle, OpenNeedsAStreamAndCloseForgetsDeclarations) {
    IffPtr iff(AllocIFF());
    EXPECT_EQ(OpenIFF(iff.get(), IFFF_READ), IFFERR_NOHOOK);
    MemStream s(ExpectedSample());
    s.Attach(iff.get());
    ASSERT_EQ(OpenIFF(iff.get(), IFFF_READ), 0);
    StopChunk(iff.get(), ID_TEST, ID_NAME);
    CloseIFF(iff.get());
    // Reopening does not rewind the stream, so the test does it. No second Attach is needed, as
    // the handle keeps its stream and hook after CloseIFF.
    s.pos = 0;
    ASSERT_EQ(OpenIFF(iff.get(), IFFF_READ), 0);
    EXPECT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), IFFERR_EOF);  // no stop chunk any more
    EXPECT_EQ(CurrentChunk(iff.get()), nullptr);
}

TEST(IffHandle, ParentChunkWalksOutwards) {
    MemStream s(ExpectedSample());
    IffPtr iff = OpenOn(s, IFFF_READ);
    StopChunk(iff.get(), ID_SUBF, ID_DATA);
    ASSERT_EQ(ParseIFF(iff.get(), IFFPARSE_SCAN), 0);
    ContextNode* cn = CurrentChunk(iff.get());
    // The three levels are the outer FORM, the SUBF form and the DATA chunk.
    EXPECT_EQ(iff->iff_Depth, 3);
    ASSERT_NE(ParentChunk(cn), nullptr);
    EXPECT_EQ(ParentChunk(cn)->cn_Type, ID_SUBF);
    EXPECT_EQ(ParentChunk(ParentChunk(cn))->cn_Type, ID_TEST);
    // Beyond the outermost FORM there is no further node, so a walk outwards can end on null.
    EXPECT_EQ(ParentChunk(ParentChunk(ParentChunk(cn))), nullptr);
}
