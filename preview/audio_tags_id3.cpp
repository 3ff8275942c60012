// ID3v2 text frames and APIC pictures (declared in preview/audio_tags_id3.h).
// Every position is 64-bit and every size is taken as untrusted: a frame's
// payload is clamped to the head and to the work buffer, and the walk always
// moves on by at least a frame header.
#include "preview/audio_tags_id3.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "preview/audio_text.h"

namespace {

constexpr uint64_t kLastFrameStart = 2400;
constexpr uint64_t kPictureHeaderLimit = 2500;
constexpr size_t kFrameHeader = 10;
constexpr size_t kWorkBuffer = 1023;      // payload bytes a frame gives at most
constexpr size_t kMarkerSearch = 50;      // payload offsets 1 to 50
constexpr uint8_t kTagUnsynchronised = 0x80;    // tag header flags
constexpr uint8_t kFrameUnsynchronised = 0x02;  // version 4 frame format flags
constexpr uint8_t kFrameDataLength = 0x01;      // version 4: a 4-byte length leads the payload

struct TextFrame {
    const char id[5];
    AudioField field;
};
// clang-format off
constexpr TextFrame kTextFrames[] = {
    {"COMM", AudioField::Comment},  {"TALB", AudioField::Album},       {"TCOM", AudioField::Composer},
    {"TCON", AudioField::Genre},    {"TENC", AudioField::Encoder},     {"TIT2", AudioField::Title},
    {"TPE1", AudioField::Artist},   {"TPE2", AudioField::AlbumArtist}, {"TPOS", AudioField::Disc},
    {"TRCK", AudioField::Track},    {"TYER", AudioField::Year},        {"TDRC", AudioField::Year},
};
// clang-format on

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t Synchsafe32(const uint8_t* p) {
    return uint32_t(p[0] & 0x7F) << 21 | uint32_t(p[1] & 0x7F) << 14 | uint32_t(p[2] & 0x7F) << 7 | (p[3] & 0x7F);
}

// 3 or 4 for a tag this reader takes, else 0.
int TagVersion(const uint8_t* head) {
    if (std::memcmp(head, "ID3", 3) != 0 || head[4] != 0) return 0;
    return head[3] == 3 || head[3] == 4 ? head[3] : 0;
}

uint32_t FrameSize(const uint8_t* header, int version) {
    return version == 4 ? Synchsafe32(header + 4) : BigEndian32(header + 4);
}

size_t Resynchronise(uint8_t* bytes, size_t length) { return ID3Resynchroniser().Restore(bytes, length); }

// Version 3 unsynchronises the whole tag after its header: the frames are
// read from the tag restored, its freed end left as zero padding.
void ResynchroniseTag(std::array<uint8_t, ID3_HEAD_BYTES>& head) {
    const uint64_t tagEnd = kFrameHeader + uint64_t(Synchsafe32(head.data() + 6));
    const size_t end = size_t(std::min<uint64_t>(tagEnd, head.size()));
    const size_t kept = kFrameHeader + Resynchronise(head.data() + kFrameHeader, end - kFrameHeader);
    std::fill(head.begin() + long(kept), head.begin() + long(end), 0);
}

// Version 4 marks each frame: its payload restored, without the data length
// that may lead it.
std::string FramePayload(const uint8_t* header, const uint8_t* payload, size_t length, int version, bool tagUnsynced) {
    std::string bytes(reinterpret_cast<const char*>(payload), length);
    if (version != 4) return bytes;
    const uint8_t format = header[9];
    if (format & kFrameDataLength) bytes.erase(0, std::min<size_t>(4, bytes.size()));
    if ((format & kFrameUnsynchronised) || tagUnsynced)
        bytes.resize(Resynchronise(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

TagTextEncoding EncodingOf(uint8_t code) { return code <= 3 ? TagTextEncoding(code) : TagTextEncoding::Latin1; }

// The comment text after the encoding byte, the language and the description.
std::string CommentText(std::string_view payload) {
    if (payload.size() < 4) return {};
    const TagTextEncoding encoding = EncodingOf(uint8_t(payload[0]));
    std::string_view rest = payload.substr(4);
    const bool wide = encoding == TagTextEncoding::Utf16WithBom || encoding == TagTextEncoding::Utf16BigEndian;
    size_t end = rest.size();
    for (size_t i = 0; wide ? i + 1 < rest.size() : i < rest.size(); i += wide ? 2 : 1) {
        if (rest[i] == 0 && (!wide || rest[i + 1] == 0)) {
            end = i + (wide ? 2 : 1);
            break;
        }
    }
    if (end >= rest.size()) return {};  // no text after the description
    return DecodeTagText(rest.substr(end), encoding);
}

std::string FrameText(const TextFrame& frame, std::string_view payload) {
    if (frame.field == AudioField::Comment) return CommentText(payload);
    if (payload.empty()) return {};
    return DecodeTagText(payload.substr(1), EncodingOf(uint8_t(payload[0])));
}

const TextFrame* KnownFrame(const uint8_t* id) {
    for (const TextFrame& frame : kTextFrames)
        if (std::memcmp(frame.id, id, 4) == 0) return &frame;
    return nullptr;
}

// A version 3 tag stored unsynchronised, as restored up to where a picture's
// frame header and marker can lie; where each restored byte is stored.
struct RestoredTagHead {
    std::vector<uint8_t> bytes;
    std::vector<uint64_t> storedAt;
};

RestoredTagHead RestoreTagHead(const ByteReader& read, const uint8_t* header) {
    // Every restored byte takes at most two stored ones.
    constexpr uint64_t kStoredLimit = 2 * (kPictureHeaderLimit + kMarkerSearch + 3);
    const uint64_t tagEnd = kFrameHeader + uint64_t(Synchsafe32(header + 6));
    std::vector<uint8_t> stored(size_t(std::min(tagEnd, kStoredLimit)));
    stored.resize(read(0, stored.data(), stored.size()));
    RestoredTagHead head;
    ID3Resynchroniser restore;
    for (size_t i = 0; i < stored.size(); ++i) {
        uint8_t byte = stored[i];
        if (i >= kFrameHeader && restore.Restore(&byte, 1) == 0) continue;
        head.bytes.push_back(byte);
        head.storedAt.push_back(i);
    }
    return head;
}

}  // namespace

size_t ID3Resynchroniser::Restore(uint8_t* bytes, size_t length) {
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i) {
        const bool inserted = afterFF_ && bytes[i] == 0x00;
        afterFF_ = !inserted && bytes[i] == 0xFF;
        if (!inserted) bytes[kept++] = bytes[i];
    }
    return kept;
}

void ParseID3Text(const uint8_t* data, size_t size, const AudioTagSink& sink) {
    // The head as a zero-filled buffer: a short file reads as zero bytes.
    std::array<uint8_t, ID3_HEAD_BYTES> head{};
    std::memcpy(head.data(), data, std::min(size, head.size()));
    const int version = TagVersion(head.data());
    if (!version) return;
    const bool unsynchronised = head[5] & kTagUnsynchronised;
    if (version == 3 && unsynchronised) ResynchroniseTag(head);
    for (uint64_t p = kFrameHeader; p <= kLastFrameStart; ) {
        const uint8_t* header = head.data() + p;
        const uint64_t frameSize = FrameSize(header, version);
        if (const TextFrame* frame = KnownFrame(header)) {
            const uint64_t start = p + kFrameHeader;
            const size_t length = size_t(std::min<uint64_t>({frameSize, kWorkBuffer, head.size() - start}));
            const std::string text =
                FrameText(*frame, FramePayload(header, head.data() + start, length, version, unsynchronised));
            if (!text.empty()) sink(frame->field, text);
        }
        p += kFrameHeader + frameSize;
    }
}

// The bytes a stored span of an unsynchronised version 4 frame restores to:
// its frame size counts the bytes stored.
uint64_t RestoredLength(const ByteReader& stored, uint64_t offset, uint64_t length) {
    std::vector<uint8_t> block(64 * 1024);
    ID3Resynchroniser restore;
    uint64_t restored = 0;
    for (uint64_t done = 0; done < length;) {
        const size_t got = stored(offset + done, block.data(), size_t(std::min<uint64_t>(block.size(), length - done)));
        if (got == 0) break;
        restored += restore.Restore(block.data(), got);
        done += got;
    }
    return restored;
}

std::optional<PictureSpan> FindID3Picture(const ByteReader& stored) {
    uint8_t header[kFrameHeader];
    if (stored(0, header, kFrameHeader) != kFrameHeader || std::memcmp(header, "ID3", 3) != 0) return std::nullopt;
    const int version = header[3] == 4 ? 4 : 3;
    const bool wholeTagUnsynchronised = header[5] & kTagUnsynchronised;
    // Version 3 frame sizes count the bytes restored: the frames are walked
    // in the tag restored, and the picture copied from where it is stored.
    const bool unsynchronised = version == 3 && (header[5] & kTagUnsynchronised);
    RestoredTagHead restored;
    if (unsynchronised) restored = RestoreTagHead(stored, header);
    const ByteReader restoredReader = [&restored](uint64_t offset, void* buffer, size_t size) -> size_t {
        if (offset >= restored.bytes.size()) return 0;
        const size_t n = size_t(std::min<uint64_t>(size, restored.bytes.size() - offset));
        std::memcpy(buffer, restored.bytes.data() + offset, n);
        return n;
    };
    const ByteReader& read = unsynchronised ? restoredReader : stored;
    for (uint64_t p = kFrameHeader;;) {
        if (p + kFrameHeader > kPictureHeaderLimit || read(p, header, kFrameHeader) != kFrameHeader)
            return std::nullopt;
        const uint64_t frameSize = FrameSize(header, version);
        const uint64_t payload = p + kFrameHeader;
        if (std::memcmp(header, "APIC", 4) != 0) {
            p = payload + frameSize;
            continue;
        }
        uint8_t window[kMarkerSearch + 3] = {};
        const size_t got = read(payload, window, size_t(std::min<uint64_t>(frameSize, sizeof window)));
        for (size_t m = 1; m <= kMarkerSearch && m + 3 <= got; ++m) {
            if (window[m] != 0xFF || window[m + 1] != 0xD8 || window[m + 2] != 0xFF) continue;
            if (unsynchronised) return PictureSpan{restored.storedAt[size_t(payload + m)], frameSize - m, true};
            if (version == 4 && (wholeTagUnsynchronised || (header[9] & kFrameUnsynchronised)))
                return PictureSpan{payload + m, RestoredLength(stored, payload + m, frameSize - m), true};
            return PictureSpan{payload + m, frameSize - m};
        }
        return std::nullopt;
    }
}
