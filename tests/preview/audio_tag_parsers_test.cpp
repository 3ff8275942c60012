// The tag parsers on bytes: which frame, comment or chunk fills which field
// and with what text, and that hostile sizes end the walk promptly with the
// fields read so far, without reading past the bytes given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "preview/audio_tags_aiff.h"
#include "preview/audio_tags_flac.h"
#include "preview/audio_tags_id3.h"
#include "preview/audio_text.h"
#include "audio_fixtures.h"

namespace {

using namespace audio_fixtures;
using Found = std::map<AudioField, std::string>;

// Later finds of one field replace earlier ones, as in the records.
AudioTagSink Into(Found& found) {
    return [&found](AudioField field, std::string_view text) { found[field] = std::string(text); };
}

// Reads from the bytes only: a reader past their end sees nothing.
ByteReader Over(const Bytes& bytes) {
    return [&bytes](uint64_t offset, void* buffer, size_t size) -> size_t {
        if (offset >= bytes.size()) return 0;
        const size_t n = size_t(std::min<uint64_t>(size, bytes.size() - offset));
        std::memcpy(buffer, bytes.data() + offset, n);
        return n;
    };
}

Found ID3(const Bytes& bytes) {
    Found found;
    ParseID3Text(bytes.data(), bytes.size(), Into(found));
    return found;
}

TEST(ID3Text, EachKnownFrameFillsItsField) {
    Bytes tag = ID3Header();
    const struct {
        const char* id;
        AudioField field;
    } frames[] = {{"TALB", AudioField::Album},  {"TCOM", AudioField::Composer},   {"TCON", AudioField::Genre},
                  {"TENC", AudioField::Encoder}, {"TIT2", AudioField::Title},     {"TPE1", AudioField::Artist},
                  {"TPE2", AudioField::AlbumArtist}, {"TPOS", AudioField::Disc}, {"TRCK", AudioField::Track},
                  {"TYER", AudioField::Year}};
    for (const auto& f : frames) AppendText(tag, f.id, std::string("v-") + f.id);
    AppendText(tag, "TXXX", "not a field");
    const Found found = ID3(tag);
    EXPECT_EQ(found.size(), std::size(frames));
    for (const auto& f : frames) EXPECT_EQ(found.at(f.field), std::string("v-") + f.id) << f.id;
}

TEST(ID3Text, TextsAreDecodedByTheirEncodingAndCleaned) {
    const struct {
        std::string payload;
        std::string text;
    } cases[] = {
        {std::string("\0Hello", 6), "Hello"},
        {std::string("\0Caf\xE9", 5), "Caf\xC3\xA9"},                               // ISO-8859-1
        {std::string("\x01\xFF\xFE\xC4\0p\0f\0e\0l\0", 13), "\xC3\x84pfel"},       // UTF-16, BOM, little-endian
        {std::string("\x01\xFE\xFF\0\xC4\0p", 7), "\xC3\x84p"},                     // UTF-16, BOM, big-endian
        {std::string("\x02\0O\0k", 5), "Ok"},                                       // UTF-16BE without BOM
        {std::string("\x01\xFE\xFF", 3), ""},                                       // UTF-16, the mark alone
        {std::string("\x01\xFF\xFE", 3), ""},
        {std::string("\x01\xFE\xFF\0A\xFE\xFF\0B", 9), "AB"},                      // a mark inside is no character
        {std::string("\x01\xFF\xFE" "A\0\xFF\xFE" "B\0", 9), "AB"},
        {std::string("\x03Gr\xC3\xBC\xC3\x9F", 7), "Gr\xC3\xBC\xC3\x9F"},           // UTF-8
        {std::string("\x03" "A\xFF" "B", 4), "AB"},                                 // invalid UTF-8 byte dropped
        {std::string("\0a^b\tc\0tail", 11), "abc"},                                 // "^", controls, after the end
    };
    for (const auto& c : cases) {
        Bytes tag = ID3Header();
        AppendFrame(tag, "TIT2", c.payload);
        EXPECT_EQ(ID3(tag)[AudioField::Title], c.text) << c.text;
    }
}

TEST(ID3Text, CommentSkipsLanguageAndDescription) {
    Bytes tag = ID3Header();
    AppendFrame(tag, "COMM", std::string("\0engdesc\0Nice one", 17));
    AppendFrame(tag, "COMM", std::string("\x01" "eng\xFF\xFE\0\0\xFF\xFEH\0i\0", 14));
    EXPECT_EQ(ID3(tag)[AudioField::Comment], "Hi");
}

// The description ends at the first zero character of its encoding: in
// UTF-16 a character's own zero byte does not end it.
TEST(ID3Text, TheCommentFollowsADescriptionOfAnyLength) {
    const struct {
        std::string payload;
        std::string text;
    } cases[] = {
        {std::string("\x01" "eng\xFF\xFE" "A\0\0\0\xFF\xFE" "O\0k\0", 16), "Ok"},            // UTF-16LE "A"
        {std::string("\x01" "eng\xFF\xFE" "A\0B\0\0\0\xFF\xFE" "O\0k\0", 18), "Ok"},      // UTF-16LE "AB"
        {std::string("\x01" "eng\xFE\xFF\0A\0\0\xFE\xFF\0O\0k", 16), "Ok"},                // UTF-16BE "A"
        {std::string("\x03" "engd\0Ok", 8), "Ok"},                                          // UTF-8 "d"
    };
    for (const auto& c : cases) {
        Bytes tag = ID3Header();
        AppendFrame(tag, "COMM", c.payload);
        EXPECT_EQ(ID3(tag)[AudioField::Comment], c.text) << c.payload.size() << " bytes";
    }
}

TEST(ID3Text, VersionsAndTheWalkLimit) {
    Bytes v24 = ID3Header(4);
    Append(v24, "TIT2");
    v24.insert(v24.end(), {0, 0, 0x01, 0x00, 0, 0});  // synchsafe 128
    v24.push_back(3);
    Append(v24, std::string(127, 'x'));
    AppendText(v24, "TDRC", "2024-05-01");
    EXPECT_EQ(ID3(v24)[AudioField::Title], std::string(127, 'x'));
    EXPECT_EQ(ID3(v24)[AudioField::Year], "2024-05-01");

    Bytes v22 = ID3Header(2);
    AppendText(v22, "TIT2", "old");
    EXPECT_TRUE(ID3(v22).empty());

    // Not a tag: another mark, or a revision this reader does not know.
    for (const size_t at : {size_t(0), size_t(4)}) {
        Bytes other = ID3Header();
        other[at] = at ? 1 : 'X';
        AppendText(other, "TIT2", "not a tag");
        EXPECT_TRUE(ID3(other).empty()) << at;
    }

    // Zero bytes are stepped over ten at a time: a header at 2400 is read, at 2401 not.
    for (const size_t start : {size_t(2400), size_t(2401)}) {
        Bytes tag = ID3Header();
        tag.resize(start, 0);
        AppendText(tag, "TIT2", "late");
        const bool read = ID3(tag).count(AudioField::Title) == 1;
        EXPECT_EQ(read, start == 2400) << start;
    }
}

// Unsynchronisation put a zero after every FF: version 3 marks the whole tag
// (frame sizes count the bytes restored), version 4 each frame or, through
// the tag's flag, all of them (sizes count the bytes stored). "Sync" in
// UTF-16 after its byte-order mark FF FE, with a frame after it.
TEST(ID3Text, UnsynchronisedTagsAndFramesAreRestored) {
    const std::string restored("\x01\xFF\xFES\0y\0n\0c\0", 11);
    const std::string stored("\x01\xFF\0\xFES\0y\0n\0c\0", 12);
    const Found wanted{{AudioField::Title, "Sync"}, {AudioField::Artist, "Band"}};

    Bytes v3 = ID3Header();
    v3[5] = 0x80;
    AppendFrame(v3, "TIT2", stored, uint32_t(restored.size()));
    AppendText(v3, "TPE1", "Band");
    EXPECT_EQ(ID3(v3), wanted) << "version 3, the whole tag";

    auto v4Frame = [](Bytes& tag, const char* id, uint8_t format, const std::string& payload) {
        Append(tag, id);
        const uint32_t size = uint32_t(payload.size());
        tag.insert(tag.end(), {uint8_t(size >> 21 & 0x7F), uint8_t(size >> 14 & 0x7F), uint8_t(size >> 7 & 0x7F),
                               uint8_t(size & 0x7F), 0, format});
        Append(tag, payload);
    };
    const struct {
        const char* what;
        uint8_t tagFlags, format;
        std::string payload;
    } v4Cases[] = {
        {"frame flag", 0, 0x02, stored},
        {"frame flag and data length", 0, 0x03, std::string("\0\0\0\x0B", 4) + stored},
        {"tag flag", 0x80, 0, stored},
    };
    for (const auto& c : v4Cases) {
        Bytes v4 = ID3Header(4);
        v4[5] = c.tagFlags;
        v4Frame(v4, "TIT2", c.format, c.payload);
        v4Frame(v4, "TPE1", 0, std::string("\0Band", 5));
        EXPECT_EQ(ID3(v4), wanted) << c.what;
    }
}

TEST(ID3Text, HostileSizesEndTheWalkWithWhatWasRead) {
    Bytes wraps = ID3Header();
    AppendText(wraps, "TIT2", "first");
    AppendFrame(wraps, "TXXX", "", 0xFFFFFFF6u);  // p + 10 + size wraps a 32-bit position
    AppendText(wraps, "TPE1", "never");
    EXPECT_EQ(ID3(wraps), (Found{{AudioField::Title, "first"}}));

    Bytes huge = ID3Header();
    AppendFrame(huge, "TALB", std::string("\0") + std::string(3000, 'a'), 0x7FFFFFFF);
    const Found found = ID3(huge);
    EXPECT_EQ(found.at(AudioField::Album), std::string(1022, 'a'));  // the work buffer, less the encoding byte

    Bytes cut = ID3Header();
    AppendFrame(cut, "TIT2", std::string("\0abc", 4), 500);  // claims more than the file holds
    EXPECT_EQ(ID3(cut)[AudioField::Title], "abc");
}

TEST(ID3Picture, FindsTheJPEGMarkerWithinTheFrame) {
    Bytes tag = ID3Header();
    AppendText(tag, "TIT2", "x");
    const std::string apic = std::string("\0image/jpeg\0\x03\0", 14) + "\xFF\xD8\xFF\xE0jpegdata";
    AppendFrame(tag, "APIC", apic);
    const std::optional<PictureSpan> span = FindID3Picture(Over(tag));
    ASSERT_TRUE(span);
    EXPECT_EQ(span->length, apic.size() - 14);
    EXPECT_EQ(std::string(tag.begin() + long(span->offset), tag.begin() + long(span->offset + span->length)),
              "\xFF\xD8\xFF\xE0jpegdata");
}

TEST(ID3Picture, GivesNothingForWhatIsNoUsablePicture) {
    const struct {
        const char* what;
        Bytes tag;
    } cases[] = {
        {"PNG picture", [] { Bytes t = ID3Header(); AppendFrame(t, "APIC", std::string("\0image/png\0\x03\0\x89PNG....", 19)); return t; }()},
        {"marker past 50 bytes", [] { Bytes t = ID3Header(); AppendFrame(t, "APIC", std::string(51, 'd') + "\xFF\xD8\xFF\xE0"); return t; }()},
        {"size below the marker offset", [] { Bytes t = ID3Header(); AppendFrame(t, "APIC", std::string("\0\xFF\xD8\xFF", 4), 2); return t; }()},
        {"frame past 2500", [] { Bytes t = ID3Header(); AppendFrame(t, "TXXX", std::string(2500, 'p')); AppendFrame(t, "APIC", std::string("\0\xFF\xD8\xFF\xE0", 5)); return t; }()},
        {"seek backwards size", [] { Bytes t = ID3Header(); AppendFrame(t, "TXXX", "", 0xFFFFFFF6u); AppendFrame(t, "APIC", std::string("\0\xFF\xD8\xFF\xE0", 5)); return t; }()},
        {"no tag", Bytes{'x', 'y'}},
    };
    for (const auto& c : cases) EXPECT_FALSE(FindID3Picture(Over(c.tag))) << c.what;
}

Found FLAC(const Bytes& bytes) {
    Found found;
    ParseFLACComments(Over(bytes), Into(found));
    return found;
}

TEST(FLACComments, KeysFillTheirFields) {
    Bytes file = FLACHead();
    const Bytes comments = VorbisComments({"COMMENT=c", "ALBUM=al", "COMPOSER=co", "GENRE=g", "ENCODED-BY=LAME",
                                           "TITLE=A\tB", "ARTIST=ar", "ENSEMBLE=Orchestra", "DISCNUMBER=1/2",
                                           "tracknumber=3/12", "DATE=2021-03-14", "LYRICS=la", "TITLE=", "=x"});
    AppendBlock(file, 4, comments, true, uint32_t(comments.size()));
    EXPECT_EQ(FLAC(file), (Found{{AudioField::Comment, "c"},
                                 {AudioField::Album, "al"},
                                 {AudioField::Composer, "co"},
                                 {AudioField::Genre, "g"},
                                 {AudioField::Encoder, "LAME"},
                                 {AudioField::Title, "A"},
                                 {AudioField::Artist, "ar"},
                                 {AudioField::AlbumArtist, "Orchestra"},
                                 {AudioField::Disc, "1/2"},
                                 {AudioField::Track, "3/12"},
                                 {AudioField::Year, "2021-03-14"}}));
}

TEST(FLACComments, TheCommentBlockIsFoundBehindOtherBlocks) {
    Bytes file = FLACHead();
    AppendBlock(file, 1, Bytes(5000, 0), false, 5000);  // padding
    const Bytes comments = VorbisComments({"TITLE=behind"});
    AppendBlock(file, 4, comments, true, uint32_t(comments.size()));
    EXPECT_EQ(FLAC(file)[AudioField::Title], "behind");
    Bytes notFlac = file;
    notFlac[0] = 'F';
    EXPECT_TRUE(FLAC(notFlac).empty());
}

TEST(FLACComments, HostileLengthsEndWithTheCommentsReadSoFar) {
    Bytes comments = VorbisComments({"TITLE=first"});
    comments[comments.size() - 19] = 5;  // comment count 5: only one follows
    AppendLE32(comments, 0xFFFFFFF0u);   // a comment far longer than its block
    Append(comments, "ARTIST=cut");
    Bytes file = FLACHead();
    AppendBlock(file, 4, comments, true, uint32_t(comments.size()));
    EXPECT_EQ(FLAC(file), (Found{{AudioField::Title, "first"}, {AudioField::Artist, "cut"}}));

    Bytes longBlock = FLACHead();  // the block claims more than the file holds
    const Bytes some = VorbisComments({"GENRE=rock"});
    AppendBlock(longBlock, 4, some, true, 0xFFFFFF);
    EXPECT_EQ(FLAC(longBlock)[AudioField::Genre], "rock");

    Bytes vendor = FLACHead();
    Bytes badVendor;
    AppendLE32(badVendor, 0xFFFFFFFFu);
    AppendBlock(vendor, 4, badVendor, true, uint32_t(badVendor.size()));
    EXPECT_TRUE(FLAC(vendor).empty());

    // Empty blocks in a row: the walk looks at 64 blocks at most, the
    // stream facts' block first.
    for (const auto& [before, found] : {std::pair{62, true}, std::pair{63, false}, std::pair{100000, false}}) {
        Bytes loop = FLACHead();
        for (int i = 0; i < before; ++i) AppendBlock(loop, 2, {}, false, 0);
        const Bytes late = VorbisComments({"TITLE=late"});
        AppendBlock(loop, 4, late, true, uint32_t(late.size()));
        EXPECT_EQ(FLAC(loop).count(AudioField::Title), found ? 1u : 0u) << before;
    }
}

TEST(FLACComments, ACountFarBeyondTheCommentsEndsWhereTheBlockEnds) {
    Bytes comments = VorbisComments({"TITLE=only"});
    std::fill_n(comments.end() - 18, 4, 0xFF);  // 4294967295 comments claimed, one given
    comments.push_back(0);                      // and part of a next length
    Bytes file = FLACHead();
    AppendBlock(file, 4, comments, true, uint32_t(comments.size()));
    EXPECT_EQ(FLAC(file), (Found{{AudioField::Title, "only"}}));
}

TEST(FLACPicture, OnlyAJPEGWithinItsBlock) {
    Bytes file = FLACHead();
    AppendBlock(file, 6, FLACPicture("image/png", "", "png"), false, uint32_t(FLACPicture("image/png", "", "png").size()));
    const Bytes jpeg = FLACPicture("image/jpeg", "front", "\xFF\xD8\xFF\xE0 pic");
    AppendBlock(file, 6, jpeg, true, uint32_t(jpeg.size()));
    // The first picture block is a PNG: no cover, as only JPEG covers are shown.
    EXPECT_FALSE(FindFLACPicture(Over(file)));

    Bytes one = FLACHead();
    AppendBlock(one, 6, jpeg, true, uint32_t(jpeg.size()));
    std::optional<PictureSpan> span = FindFLACPicture(Over(one));
    ASSERT_TRUE(span);
    EXPECT_EQ(std::string(one.begin() + long(span->offset), one.begin() + long(span->offset + span->length)),
              "\xFF\xD8\xFF\xE0 pic");

    Bytes longer = jpeg;  // the data length claims 2^32 - 1 bytes: clamped to the block
    std::fill(longer.end() - 12, longer.end() - 8, 0xFF);
    Bytes clamped = FLACHead();
    AppendBlock(clamped, 6, longer, true, uint32_t(longer.size()));
    span = FindFLACPicture(Over(clamped));
    ASSERT_TRUE(span);
    EXPECT_EQ(span->length, 8u);

    // A block that ends where its picture would start: no cover at all.
    for (const uint32_t claimed : {0u, 100u}) {
        Bytes empty = FLACPicture("image/jpeg", "front", "");
        std::fill(empty.end() - 4, empty.end(), 0);
        empty[empty.size() - 1] = uint8_t(claimed);
        Bytes none = FLACHead();
        AppendBlock(none, 6, empty, true, uint32_t(empty.size()));
        EXPECT_FALSE(FindFLACPicture(Over(none))) << claimed;
    }

    Bytes hugeMime = FLACHead();
    Bytes bad;
    AppendBE32(bad, 3);
    AppendBE32(bad, 0xFFFFFFFFu);
    AppendBlock(hugeMime, 6, bad, true, uint32_t(bad.size()));
    EXPECT_FALSE(FindFLACPicture(Over(hugeMime)));
}

// Faults of the readers in the cases that showed them: a picture block with
// a long MIME type, blocks after the one marked last, comment frames too
// short for their language, and overlong UTF-8 forms in tag texts.
TEST(TagReaderFaults, FLACBlocksPastTheLastAndLongMimeTypes) {
    for (const size_t mimeLength : {size_t(64), size_t(65), size_t(200)}) {
        const Bytes picture = FLACPicture(std::string(mimeLength, 'm'), "", "\xFF\xD8\xFF\xE0 pic");
        Bytes file = FLACHead();
        AppendBlock(file, 6, picture, true, uint32_t(picture.size()));
        EXPECT_FALSE(FindFLACPicture(Over(file))) << mimeLength;
    }

    Bytes file = FLACHead();
    file[4] |= 0x80;  // STREAMINFO is the last block: what follows is audio
    const Bytes comments = VorbisComments({"TITLE=audio bytes"});
    AppendBlock(file, 4, comments, false, uint32_t(comments.size()));
    const Bytes picture = FLACPicture("image/jpeg", "", "\xFF\xD8\xFF\xE0 pic");
    AppendBlock(file, 6, picture, true, uint32_t(picture.size()));
    EXPECT_TRUE(FLAC(file).empty());
    EXPECT_FALSE(FindFLACPicture(Over(file)));
}

TEST(TagReaderFaults, ShortCommentFramesAreSkipped) {
    for (const std::string& payload : {std::string(), std::string("\0", 1), std::string("\x01" "en", 3)}) {
        Bytes tag = ID3Header();
        AppendFrame(tag, "COMM", payload);
        AppendText(tag, "TIT2", "after");
        EXPECT_EQ(ID3(tag), (Found{{AudioField::Title, "after"}})) << payload.size();
    }
}

TEST(TagReaderFaults, OverlongUTF8IsNoCharacter) {
    // "/" written in two, three and four bytes, and a UTF-16 surrogate in UTF-8.
    const std::string forms[] = {"\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xED\xA0\x80"};
    for (const std::string& form : forms) {
        Bytes tag = ID3Header();
        AppendFrame(tag, "TIT2", "\x03" "a" + form + "b");
        EXPECT_EQ(ID3(tag)[AudioField::Title], "ab") << form.size();
        const std::string unlabelled = DecodeUnlabelledText("a" + form + "b");
        EXPECT_EQ(unlabelled.find('/'), std::string::npos) << unlabelled;
    }
}

Found AIFF(const Bytes& bytes) {
    Found found;
    ParseAIFFText(bytes.data(), bytes.size(), Into(found));
    return found;
}

TEST(AIFFText, TextChunksFillTheirFields) {
    Bytes file = AIFFHead();
    AppendChunk(file, "NAME", "Intro");  // odd: a pad byte follows
    AppendChunk(file, "AUTH", std::string("Caf\xE9\0junk", 9));
    AppendChunk(file, "ANNO", std::string(60, 'e'));
    AppendChunk(file, "COMT", std::string("\0\x01\0\0\0\0\0\0\0\x04note", 14));
    AppendChunk(file, "SSND", "");
    AppendChunk(file, "NAME", "after the sound");
    EXPECT_EQ(AIFF(file), (Found{{AudioField::Title, "Intro"},
                                 {AudioField::Artist, "Caf\xC3\xA9"},
                                 {AudioField::Encoder, std::string(60, 'e')},
                                 {AudioField::Comment, "note"}}));
    Bytes aifc = file;
    std::memcpy(aifc.data() + 8, "AIFC", 4);
    EXPECT_TRUE(AIFF(aifc).empty());
}

TEST(AIFFText, HostileChunkSizesEndPromptly) {
    Bytes loop = AIFFHead();
    AppendChunk(loop, "NAME", "kept");
    AppendChunk(loop, "JUNK", "", 0xFFFFFFF8u);  // o + 8 + size wraps a 32-bit position
    AppendChunk(loop, "AUTH", "never");
    EXPECT_EQ(AIFF(loop), (Found{{AudioField::Title, "kept"}}));

    Bytes past = AIFFHead();
    AppendChunk(past, "ANNO", "short", 5000);  // past the head and the work buffer
    EXPECT_EQ(AIFF(past)[AudioField::Encoder], "short");

    Bytes tooShort{'F', 'O', 'R', 'M'};
    EXPECT_TRUE(AIFF(tooShort).empty());
}

// A text chunk that claims more than the file holds gives the bytes the
// file has and nothing behind them: the caller's buffer may go on past the
// bytes it gives, and a head longer than the reader's is cut to its 1024.
TEST(AIFFText, AChunkThatClaimsMoreThanTheFileGivesOnlyTheBytesGiven) {
    Bytes file = AIFFHead();
    Append(file, "NAME");
    AppendBE32(file, 5000);
    Append(file, "Intro");
    const size_t given = file.size();
    Append(file, "behind");
    Found found;
    ParseAIFFText(file.data(), given, Into(found));
    EXPECT_EQ(found, (Found{{AudioField::Title, "Intro"}}));

    Bytes longHead = AIFFHead();
    AppendChunk(longHead, "JUNK", std::string(900 - longHead.size() - 8, 'j'));
    Append(longHead, "AUTH");
    AppendBE32(longHead, 5000);
    longHead.resize(3000, 'a');
    EXPECT_EQ(AIFF(longHead), (Found{{AudioField::Artist, std::string(AIFF_HEAD_BYTES - 908, 'a')}}));
}

TEST(AIFFText, TheLastChunkHeaderIsAt924) {
    for (const size_t start : {size_t(924), size_t(926)}) {
        Bytes file = AIFFHead();
        AppendChunk(file, "JUNK", std::string(start - file.size() - 8, 'j'));
        ASSERT_EQ(file.size(), start);
        AppendChunk(file, "NAME", "end");
        EXPECT_EQ(AIFF(file).count(AudioField::Title), start == 924 ? 1u : 0u) << start;
    }
}

}  // namespace
