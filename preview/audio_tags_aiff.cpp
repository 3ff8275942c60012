// AIFF text chunks (declared in preview/audio_tags_aiff.h). Chunk sizes are
// untrusted: positions are 64-bit, each chunk's data is clamped to the head,
// and the walk moves on by at least a chunk header.
#include "preview/audio_tags_aiff.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "preview/audio_text.h"

namespace {

constexpr uint64_t kFirstChunk = 12;
constexpr uint64_t kLastChunkStart = 924;
constexpr size_t kChunkHeader = 8;

struct TextChunk {
    const char id[5];
    AudioField field;
};
constexpr TextChunk kTextChunks[] = {
    {"NAME", AudioField::Title}, {"AUTH", AudioField::Artist},
    {"ANNO", AudioField::Encoder}, {"COMT", AudioField::Comment}};

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t BigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

// COMT holds a count, then comments of time stamp (4), marker (2), length
// (2) and text: the first comment's text.
std::string_view FirstComment(std::string_view data) {
    constexpr size_t kCommentHead = 2 + 4 + 2 + 2;
    if (data.size() < kCommentHead || BigEndian16(reinterpret_cast<const uint8_t*>(data.data())) == 0) return {};
    const size_t length = BigEndian16(reinterpret_cast<const uint8_t*>(data.data()) + 8);
    return data.substr(kCommentHead, length);
}

}  // namespace

void ParseAIFFText(const uint8_t* head, size_t size, const AudioTagSink& sink) {
    size = std::min(size, AIFF_HEAD_BYTES);
    if (size < kFirstChunk || std::memcmp(head, "FORM", 4) != 0 || std::memcmp(head + 8, "AIFF", 4) != 0) return;
    for (uint64_t o = kFirstChunk; o <= kLastChunkStart && o + kChunkHeader <= size;) {
        const uint8_t* chunk = head + o;
        if (std::memcmp(chunk, "SSND", 4) == 0) return;
        const uint64_t chunkSize = BigEndian32(chunk + 4);
        for (const TextChunk& text : kTextChunks) {
            if (std::memcmp(chunk, text.id, 4) != 0) continue;
            const size_t start = size_t(o + kChunkHeader);
            std::string_view data(reinterpret_cast<const char*>(head + start),
                                  size_t(std::min<uint64_t>(chunkSize, size - start)));
            if (text.field == AudioField::Comment) data = FirstComment(data);
            const std::string decoded = DecodeUnlabelledText(data);
            if (!decoded.empty()) sink(text.field, decoded);
        }
        o += kChunkHeader + chunkSize + (chunkSize & 1);
    }
}
