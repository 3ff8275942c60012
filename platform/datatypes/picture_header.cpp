// Reading a picture's header without decoding it. Each reader answers only
// where the header alone says what Qt's reader would make of the picture;
// anything else is left to a decode.
#include "platform/datatypes/picture_header.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/datatypes/picture_data.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"

namespace datatypes {
namespace {

// Larger pictures are left to a decode: Qt's allocation limit may refuse them.
constexpr uint64_t kLargestAnswered = uint64_t(1) << 25;
// Size of the first read, of ReadHead's stack buffer, and the amount a FileHead must cover to be
// used instead of the file.
constexpr size_t kHeadBytes = 65536;
// Bound for the second, longer read of a GIF; one that does not end within it stays undecided.
constexpr size_t kLargestWalkedGif = size_t(64) << 20;

// Built byte by byte, so neither alignment nor host byte order matters: 0x01 0x2C gives 300, and
// LittleEndian16 reads 300 from 0x2C 0x01.
uint32_t BigEndian16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t BigEndian32(const uint8_t* p) { return BigEndian16(p) << 16 | BigEndian16(p + 2); }
uint32_t LittleEndian16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }

// 8192 x 4096 is exactly 2^25 pixels and is still answered; one more row is left to a decode.
bool Answerable(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF &&
           uint64_t(width) * height <= kLargestAnswered;
}

// The depth of an indexed picture of `colours` colours, as the decoder counts it.
uint8_t DepthForColours(uint32_t colours) {
    // Must count as depthForColours in picture_codecs.cpp does, or header and decode disagree: 5
    // colours give 3 in both.
    uint8_t depth = 1;
    while (depth < 8 && (1u << depth) < colours) ++depth;
    return depth;
}

// ---- PNG: IHDR, then PLTE and tRNS up to the first IDAT ----------------------

enum PngColour : uint8_t { grey = 0, rgb = 2, palette = 3, greyAlpha = 4, rgbAlpha = 6 };

HeaderRead ReadPng(const uint8_t* data, size_t size, PictureHeader& out) {
    // Signature, chunk length and type, and the 13 bytes of IHDR: 29 bytes are needed before
    // anything is read.
    if (size < 8 + 8 + 13) return HeaderRead::undecided;
    if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return HeaderRead::broken;
    const uint8_t* ihdr = data + 16;
    const uint32_t width = BigEndian32(ihdr), height = BigEndian32(ihdr + 4);
    const uint8_t bits = ihdr[8], colour = ihdr[9];
    if (width == 0 || height == 0) return HeaderRead::broken;
    if (!Answerable(width, height)) return HeaderRead::undecided;
    // Palette pictures may have up to 8 bits per pixel, the other colour types exactly 8 per
    // channel. 4-bit grey and 16-bit RGB therefore go to a decode.
    if (colour == palette ? bits > 8 : bits != 8) return HeaderRead::undecided;
    if (colour != grey && colour != rgb && colour != palette && colour != greyAlpha && colour != rgbAlpha)
        return HeaderRead::undecided;
    uint32_t colours = 0;
    bool transparency = false;
    // Starts at 33, behind IHDR's checksum. A chunk is length, type, body and checksum, hence the
    // step of 12 + length.
    for (size_t at = 8 + 8 + 13 + 4; ; ) {
        if (at + 8 > size) return HeaderRead::undecided;
        const uint32_t length = BigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        // Three bytes per colour: a PLTE of 48 bytes has 16 colours, which is depth 4.
        if (std::memcmp(type, "PLTE", 4) == 0) colours = length / 3;
        if (std::memcmp(type, "tRNS", 4) == 0) transparency = true;
        // Testing length alone first keeps the sum from wrapping where size_t has 32 bits. A chunk
        // cut off here may hide a tRNS behind it, so no answer is given.
        if (length > size || at + 12 + length > size) return HeaderRead::undecided;
        at += 12 + length;
    }
    out.width = width;
    out.height = height;
    out.several = false;
    switch (colour) {
        case palette:
            if (colours == 0 || colours > 256) return HeaderRead::undecided;
            out.depth = DepthForColours(colours);
            break;
        case grey: out.depth = 8; break;
        // Only for RGB does tRNS change the depth; grey stays at 8 and a palette picture keeps its
        // colour count.
        case rgb: out.depth = transparency ? 32 : 24; break;
        default: out.depth = 32;
    }
    return HeaderRead::known;
}

// ---- GIF: the logical screen, then blocks up to the second picture -----------

struct GifWalk {
    const uint8_t* data;
    size_t size;
    // Six bytes of signature and seven of logical screen come before the first block.
    size_t at = 13;
    // Tells data that stopped early from a GIF that really ended; ReadGif answers undecided for
    // the former.
    bool ranOut = false;

    bool Skip(size_t bytes) {
        // Sets the flag and returns false in one expression; `at` stays where it was.
        if (at + bytes > size) return !(ranOut = true);
        at += bytes;
        return true;
    }
    // Each sub-block is a length byte and that many bytes, and a zero length ends the chain: 02 AA
    // BB 00 moves `at` by four.
    bool SkipSubBlocks() {
        for (;;) {
            if (at >= size) return !(ranOut = true);
            const uint8_t length = data[at++];
            if (length == 0) return true;
            if (!Skip(length)) return false;
        }
    }
    // The top bit says that a table follows, the low three bits give its size: 0xF7 means 256
    // colours, 3 << 8 = 768 bytes.
    static size_t ColourTable(uint8_t packed) { return packed & 0x80 ? 3u << ((packed & 7) + 1) : 0; }
};

HeaderRead ReadGif(const uint8_t* data, size_t size, bool whole, PictureHeader& out) {
    // The same short data is final in a whole file, but only a piece in a longer one.
    if (size < 13) return whole ? HeaderRead::broken : HeaderRead::undecided;
    const uint32_t width = LittleEndian16(data + 6), height = LittleEndian16(data + 8);
    GifWalk walk{data, size};
    int pictures = 0;
    bool transparent = false;
    if (!walk.Skip(GifWalk::ColourTable(data[10]))) return HeaderRead::undecided;
    while (pictures < 2) {
        if (walk.at >= size) {
            walk.ranOut = true;
            break;
        }
        const uint8_t introducer = data[walk.at++];
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            if (walk.at + 3 > size) return HeaderRead::undecided;
            const uint8_t label = data[walk.at++];
            // A graphic control block applies to the picture after it, so only those before the
            // first one count. The length byte is at `at`, the flags follow, and their low bit
            // marks transparency.
            if (label == 0xF9 && pictures == 0 && data[walk.at] >= 4) transparent = data[walk.at + 1] & 1;
            // `at` still points to the block's length byte, so the control block is skipped as an
            // ordinary sub-block.
            if (!walk.SkipSubBlocks()) break;
            continue;
        }
        if (introducer != 0x2C) return pictures == 0 ? HeaderRead::broken : HeaderRead::undecided;
        if (walk.at + 9 > size) return HeaderRead::undecided;
        const uint8_t* descriptor = data + walk.at;
        // A first picture reaching past the logical screen may change the decoded size: left 10
        // plus width 100 on a screen 100 wide.
        if (pictures == 0 &&
            (LittleEndian16(descriptor) + LittleEndian16(descriptor + 4) > width ||
             LittleEndian16(descriptor + 2) + LittleEndian16(descriptor + 6) > height))
            return HeaderRead::undecided;
        ++pictures;
        // The second descriptor settles `several`; its data need not be present.
        if (pictures == 2) break;
        // Nine descriptor bytes, the local colour table and the code size byte come before the
        // picture's sub-blocks.
        if (!walk.Skip(9 + GifWalk::ColourTable(descriptor[8]) + 1) || !walk.SkipSubBlocks()) break;
    }
    // Two pictures are an answer even in cut data; with fewer, the unread rest could hold another.
    if (pictures < 2 && walk.ranOut) return HeaderRead::undecided;
    if (pictures == 0) return HeaderRead::broken;
    if (!Answerable(width, height)) return HeaderRead::undecided;
    out = {width, height, uint8_t(transparent ? 32 : 24), pictures > 1};
    return HeaderRead::known;
}

// ---- JPEG: markers up to the frame header --------------------------------------

bool IsFrameMarker(uint8_t marker) {
    // C4, C8 and CC lie in the range but are no frame headers: Huffman tables, a reserved code and
    // arithmetic coding conditions.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

HeaderRead ReadJpeg(const uint8_t* data, size_t size, PictureHeader& out) {
    // Starts behind the two bytes that open the file.
    size_t at = 2;
    for (;;) {
        while (at < size && data[at] == 0xFF && at + 1 < size && data[at + 1] == 0xFF) ++at;
        if (at + 4 > size) return HeaderRead::undecided;
        if (data[at] != 0xFF) return HeaderRead::undecided;
        const uint8_t marker = data[at + 1];
        const uint32_t length = BigEndian16(data + at + 2);
        const uint8_t* body = data + at + 4;
        // The length includes its own two bytes but not the marker, so less than 2 is impossible
        // and the step below is 2 + length.
        if (length < 2 || at + 2 + length > size) return HeaderRead::undecided;
        // A picture that says how to turn it may be shown turned: leave it to a decode.
        if (marker == 0xE1 && length >= 8 && std::memcmp(body, "Exif", 4) == 0) return HeaderRead::undecided;
        if (IsFrameMarker(marker)) {
            // Two length bytes and the six read from the body: precision, height, width,
            // components.
            if (length < 8) return HeaderRead::undecided;
            const uint32_t height = BigEndian16(body + 1), width = BigEndian16(body + 3);
            const uint8_t precision = body[0], components = body[5];
            // Four-component pictures and a height of 0 are left to a decode.
            if (precision != 8 || (components != 1 && components != 3) || !Answerable(width, height))
                return HeaderRead::undecided;
            out = {width, height, uint8_t(components == 1 ? 8 : 24), false};
            return HeaderRead::known;
        }
        // Scan data or the end came before a frame header; there are no more segments to step
        // through.
        if (marker == 0xDA || marker == 0xD9) return HeaderRead::undecided;
        at += 2 + length;
    }
}

// Reads up to `limit` bytes from the start of a host file; false when it
// cannot be read. `whole`: the file ended within them.
bool ReadHead(const std::string& host, size_t limit, std::vector<uint8_t>& out, bool& whole) {
    const int fd = dos::OpenRegularHostFile(host);
    if (fd < 0) return false;
    out.clear();
    whole = false;
    uint8_t buffer[kHeadBytes];
    while (out.size() < limit) {
        // One read may return less than asked, so the loop goes on until the limit or the end of
        // the file.
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) {
            whole = true;
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    uint8_t probe = 0;
    // A file of exactly `limit` bytes leaves the loop without meeting its end; one more byte tells
    // whether it is whole.
    if (!whole) whole = ::read(fd, &probe, 1) == 0;
    ::close(fd);
    return true;
}

bool IsGif(const uint8_t* data, size_t size) { return size >= 6 && std::memcmp(data, "GIF8", 4) == 0; }

}  // namespace

// The signature alone picks the reader, which then relies on it: ReadPng starts at byte 8,
// ReadJpeg at byte 2. Only the GIF reader uses `whole`.
HeaderRead ReadPictureHeader(const uint8_t* data, size_t size, bool whole, PictureHeader& out) {
    if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return ReadPng(data, size, out);
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0))
        return ReadGif(data, size, whole, out);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return ReadJpeg(data, size, out);
    return HeaderRead::undecided;
}

HeaderRead ReadPictureHeaderOf(CONST_STRPTR name, PictureHeader& out) {
    std::string host;
    if (!dos::AmigaToHostPath(name, host)) return HeaderRead::undecided;
    std::vector<uint8_t> head;
    bool whole = false;
    if (!ReadHead(host, kHeadBytes, head, whole)) return HeaderRead::undecided;
    // The second, longer read reuses `head`; if it fails or the file is longer still, this first
    // result stands.
    HeaderRead read = ReadPictureHeader(head.data(), head.size(), whole, out);
    // A GIF's second picture may lie beyond the first bytes.
    if (read == HeaderRead::undecided && !whole && IsGif(head.data(), head.size()) &&
        ReadHead(host, kLargestWalkedGif, head, whole) && whole)
        read = ReadPictureHeader(head.data(), head.size(), true, out);
    return read;
}

HeaderRead ReadPictureHeaderOf(CONST_STRPTR name, const FileHead& head, PictureHeader& out) {
    if (!head.Covers(kHeadBytes)) return ReadPictureHeaderOf(name, out);
    const size_t size = head.Size(kHeadBytes);
    const HeaderRead read = ReadPictureHeader(head.bytes.data(), size, head.whole, out);
    // Starts over from the file by name, which also does the longer GIF read.
    if (read == HeaderRead::undecided && !head.whole && IsGif(head.bytes.data(), size))
        return ReadPictureHeaderOf(name, out);
    return read;
}

}  // namespace datatypes
