// FLAC metadata blocks (declared in preview/audio_tags_flac.h). Block and
// comment lengths are untrusted: each is clamped to the bytes its block (and
// the file) holds, and the walk is bounded in blocks and bytes.
#include "preview/audio_tags_flac.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

#include "preview/audio_text.h"

namespace {

constexpr int kMaxBlocks = 64;
constexpr uint8_t kVorbisComment = 4, kPicture = 6, kInvalidBlock = 127;
constexpr size_t kMaxCommentBlock = 64 * 1024;  // comments read at most; the tags come first in practice
constexpr uint32_t kMaxMimeLength = 64;

struct CommentKey {
    const char* key;  // with its "="
    AudioField field;
};
// clang-format off
constexpr CommentKey kCommentKeys[] = {
    {"COMMENT=", AudioField::Comment},          {"ALBUM=", AudioField::Album},
    {"COMPOSER=", AudioField::Composer},        {"GENRE=", AudioField::Genre},
    {"ENCODEDBY=", AudioField::Encoder},        {"ENCODED-BY=", AudioField::Encoder},
    {"TITLE=", AudioField::Title},              {"ARTIST=", AudioField::Artist},
    {"ALBUMARTIST=", AudioField::AlbumArtist},  {"ALBUM ARTIST=", AudioField::AlbumArtist},
    {"ENSEMBLE=", AudioField::AlbumArtist},     {"DISCNUMBER=", AudioField::Disc},
    {"TRACKNUMBER=", AudioField::Track},        {"DATE=", AudioField::Year},
    {"YEAR=", AudioField::Year},
};
// clang-format on

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

struct Block {
    uint64_t offset;  // of its data
    uint32_t length;
};

// The first block of that type, or nothing.
std::optional<Block> FindBlock(const ByteReader& read, uint8_t type) {
    uint8_t head[4];
    if (read(0, head, 4) != 4 || std::memcmp(head, "fLaC", 4) != 0) return std::nullopt;
    uint64_t p = 4;
    for (int n = 0; n < kMaxBlocks; ++n) {
        if (read(p, head, 4) != 4) return std::nullopt;
        const uint8_t blockType = head[0] & 0x7F;
        const uint32_t length = uint32_t(head[1]) << 16 | uint32_t(head[2]) << 8 | head[3];
        if (blockType == kInvalidBlock) return std::nullopt;
        if (blockType == type) return Block{p + 4, length};
        if (head[0] & 0x80) return std::nullopt;  // the last block
        p += 4 + uint64_t(length);
    }
    return std::nullopt;
}

void TakeComment(std::string_view comment, const AudioTagSink& sink) {
    for (const CommentKey& k : kCommentKeys) {
        const size_t keyLength = std::strlen(k.key);
        if (comment.size() < keyLength || strncasecmp(comment.data(), k.key, keyLength) != 0) continue;
        std::string_view value = comment.substr(keyLength);
        value = value.substr(0, value.find_first_of("\t\n"));
        const std::string text = DecodeUnlabelledText(value);
        if (!text.empty()) sink(k.field, text);
        return;  // the first key that matches decides, as with the alternatives of one row
    }
}

}  // namespace

void ParseFLACComments(const ByteReader& read, const AudioTagSink& sink) {
    const std::optional<Block> block = FindBlock(read, kVorbisComment);
    if (!block) return;
    std::vector<uint8_t> data(std::min<size_t>(block->length, kMaxCommentBlock));
    data.resize(read(block->offset, data.data(), data.size()));
    const auto* chars = reinterpret_cast<const char*>(data.data());
    size_t p = 0;
    auto takeLength = [&](uint64_t& value) {
        if (data.size() - p < 4) return false;
        value = LittleEndian32(data.data() + p);
        p += 4;
        return true;
    };
    uint64_t vendor = 0, count = 0;
    if (!takeLength(vendor) || vendor > data.size() - p) return;
    p += size_t(vendor);
    if (!takeLength(count)) return;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t length = 0;
        if (!takeLength(length)) return;
        const size_t taken = size_t(std::min<uint64_t>(length, data.size() - p));
        TakeComment(std::string_view(chars + p, taken), sink);
        p += taken;
        if (taken < length) return;  // cut at the end of what was read
    }
}

std::optional<PictureSpan> FindFLACPicture(const ByteReader& read) {
    const std::optional<Block> block = FindBlock(read, kPicture);
    if (!block) return std::nullopt;
    const uint64_t end = block->offset + block->length;
    uint64_t p = block->offset + 4;  // past the picture type
    uint8_t word[4];
    auto takeLength = [&](uint32_t& value) {
        if (end - p < 4 || read(p, word, 4) != 4) return false;
        value = BigEndian32(word);
        p += 4;
        return true;
    };
    uint32_t mimeLength = 0, descriptionLength = 0, dataLength = 0;
    if (p > end || !takeLength(mimeLength) || mimeLength > kMaxMimeLength || mimeLength > end - p) return std::nullopt;
    char mime[kMaxMimeLength] = {};
    if (read(p, mime, mimeLength) != mimeLength) return std::nullopt;
    if (std::string_view(mime, mimeLength) != "image/jpeg") return std::nullopt;
    p += mimeLength;
    if (!takeLength(descriptionLength) || descriptionLength > end - p) return std::nullopt;
    p += descriptionLength;
    if (end - p < 16) return std::nullopt;
    p += 16;  // width, height, depth and colours
    // A block that ends where its picture would start holds no picture.
    if (!takeLength(dataLength) || dataLength == 0 || p >= end) return std::nullopt;
    return PictureSpan{p, std::min<uint64_t>(dataLength, end - p)};
}
