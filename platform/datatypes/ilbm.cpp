// IFF ILBM pictures: 1-8 bitplanes with a colour map, extra half-brite,
// HAM6 and HAM8, 24- and 32-bit deep pictures, mask planes, ByteRun1; and
// their chunky PBM form (one byte a pixel).
#include <algorithm>
#include <cstring>

#include "platform/datatypes/picture_data.h"
#include "platform/dos/errors.h"

namespace datatypes {
namespace {

constexpr uint32_t kCamgEHB = 0x80;
constexpr uint32_t kCamgHAM = 0x800;

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
bool isId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// These pointers look into the caller's bytes and own nothing, so the file data must stay in place
// until decoding ends. The sizes are what is really there, not what the chunk claims.
struct Chunks {
    const uint8_t* bmhd = nullptr;
    const uint8_t* cmap = nullptr;
    size_t cmapSize = 0;
    uint32_t camg = 0;
    const uint8_t* body = nullptr;
    size_t bodySize = 0;
};

// Walks the chunks of the FORM; a chunk that runs past the data is cut to
// what is there (a truncated BODY is caught when it is unpacked).
bool findChunks(const uint8_t* data, size_t size, Chunks& c) {
    // The FORM's length leaves out its own eight leading bytes, hence the + 8. Bytes after the
    // FORM are ignored, and a length beyond the data is held to the data.
    size_t formEnd = std::min<size_t>(size, size_t(be32(data + 4)) + 8);
    size_t at = 12;
    while (at + 8 <= formEnd) {
        const uint8_t* id = data + at;
        size_t len = be32(data + at + 4);
        size_t start = at + 8;
        size_t avail = std::min(len, formEnd - start);
        // DecodeILBM reads header bytes up to offset 15 without checking again, so a BMHD shorter
        // than its 20 bytes is passed over here. When a chunk is repeated, the last one counts.
        if (isId(id, "BMHD") && avail >= 20) c.bmhd = data + start;
        else if (isId(id, "CMAP")) { c.cmap = data + start; c.cmapSize = avail; }
        else if (isId(id, "CAMG") && avail >= 4) c.camg = be32(data + start);
        else if (isId(id, "BODY")) { c.body = data + start; c.bodySize = avail; }
        // A chunk that was cut is the last one: its bytes are recorded above, but nothing can
        // follow it.
        if (len > formEnd - start) break;
        // Chunks start at even offsets, and the pad byte is not in the length: 5 bytes starting at
        // 20 put the next chunk at 26.
        at = start + len + (len & 1);
    }
    return c.bmhd != nullptr;
}

// Unpacks ByteRun1 (or copies plain data) into exactly out.size() bytes.
bool unpackBody(const uint8_t* src, size_t srcSize, uint8_t compression, std::vector<uint8_t>& out) {
    if (compression == cmpNone) {
        if (srcSize < out.size()) return false;
        std::memcpy(out.data(), src, out.size());
        return true;
    }
    size_t in = 0, o = 0;
    while (o < out.size()) {
        if (in >= srcSize) return false;
        // The signed control byte picks the step: 0 to 127 copies the next n + 1 bytes, -1 to -127
        // repeats the next byte 1 - n times, and -128 does nothing. So 02 AA BB CC FE 11 unpacks
        // to AA BB CC 11 11 11.
        int8_t n = int8_t(src[in++]);
        if (n >= 0) {
            size_t count = size_t(n) + 1;
            if (in + count > srcSize) return false;
            count = std::min(count, out.size() - o);  // a run past the end is cut
            std::memcpy(out.data() + o, src + in, count);
            in += size_t(n) + 1;
            o += count;
        } else if (n != -128) {
            if (in >= srcSize) return false;
            size_t count = std::min(size_t(1 - n), out.size() - o);
            std::memset(out.data() + o, src[in++], count);
            o += count;
        }
    }
    return true;
}

// The value of plane bits of pixel x, planes [first, first+count) of a row.
uint32_t planeBits(const uint8_t* row, size_t rowBytes, int first, int count, uint32_t x) {
    uint32_t v = 0;
    for (int p = 0; p < count; ++p) {
        const uint8_t* plane = row + size_t(first + p) * rowBytes;
        // The leftmost pixel is the top bit of its byte: x = 10 tests 0x20 in byte 1. The first
        // plane asked for gives bit 0 of the value.
        if (plane[x >> 3] & (0x80 >> (x & 7))) v |= 1u << p;
    }
    return v;
}

uint32_t PackedArgb(const ColorRegister& c) {
    return 0xFF000000u | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
}

// Hold-and-modify: the top two planes say what to do and the rest carry a value, 4 bits with 6
// planes and 6 bits with 8. A pixel may change just one part of the colour to its left, so pixels
// must be decoded left to right; each row starts afresh from colour 0.
void decodeHamRow(const uint8_t* row, size_t rowBytes, int planes, const PictureData& pic, uint32_t* dst) {
    const int valueBits = planes - 2;
    uint32_t cur = pic.palette.empty() ? 0xFF000000u : PackedArgb(pic.palette[0]);
    for (uint32_t x = 0; x < pic.width; ++x) {
        uint32_t v = planeBits(row, rowBytes, 0, planes, x);
        uint32_t value = v & ((1u << valueBits) - 1);
        uint32_t control = v >> valueBits;
        // Widen the modifier to 8 bits by repeating its top bits.
        uint32_t wide = valueBits == 4 ? (value << 4 | value) : (value << 2 | value >> 4);
        // 0 takes a palette colour, 1 replaces blue, 2 red and 3 green. With 6 planes, v = 0x2A is
        // control 2 and value 10, so red becomes 0xAA and the other parts stay.
        switch (control) {
            case 0: cur = value < pic.palette.size() ? PackedArgb(pic.palette[value]) : 0xFF000000u; break;
            case 1: cur = (cur & 0xFFFFFF00u) | wide; break;
            case 2: cur = (cur & 0xFF00FFFFu) | wide << 16; break;
            default: cur = (cur & 0xFFFF00FFu) | wide << 8; break;
        }
        dst[x] = cur;
    }
}

void readPalette(const Chunks& c, int planes, bool ehb, PictureData& pic) {
    // The palette covers each index the planes can form, even when CMAP is short or absent: 5
    // planes with 3 colours given still make 32 entries, the rest black. A longer CMAP is kept up
    // to 256 colours.
    size_t entries = ehb ? 64 : (planes <= 8 ? size_t(1) << planes : 0);
    size_t given = c.cmapSize / 3;
    pic.palette.assign(std::max(entries, std::min<size_t>(given, 256)), ColorRegister{0, 0, 0});
    for (size_t i = 0; i < given && i < pic.palette.size(); ++i)
        pic.palette[i] = {c.cmap[i * 3], c.cmap[i * 3 + 1], c.cmap[i * 3 + 2]};
    // Half-brite colours 32 to 63 are the first 32 at half strength, 0xF0 becoming 0x78; whatever
    // CMAP gave for them is overwritten.
    if (ehb)
        for (size_t i = 0; i < 32; ++i)
            pic.palette[i + 32] = {UBYTE(pic.palette[i].red >> 1), UBYTE(pic.palette[i].green >> 1),
                                   UBYTE(pic.palette[i].blue >> 1)};
}

}  // namespace

bool LooksLikeILBM(const uint8_t* data, size_t size) {
    return size >= 12 && isId(data, "FORM") && (isId(data + 8, "ILBM") || isId(data + 8, "PBM "));
}

// The error is set to invalid data first, so a plain return false reports that; other causes set
// their own before returning. A failure while unpacking comes after pic has been allocated, so pic
// is not left as it was.
bool DecodeILBM(const uint8_t* data, size_t size, PictureData& pic, long& error) {
    error = DTERROR_INVALID_DATA;
    Chunks c;
    if (!LooksLikeILBM(data, size) || !findChunks(data, size, c) || !c.body) return false;
    const uint8_t* h = c.bmhd;
    uint32_t w = be16(h), ht = be16(h + 2);
    int planes = h[8];
    uint8_t masking = h[9], compression = h[10];
    // The HAM flag counts only with 6 or 8 planes; at other depths the picture is read without it.
    // HAM wins when both mode flags are set.
    bool ham = (c.camg & kCamgHAM) && (planes == 6 || planes == 8);
    bool ehb = !ham && (c.camg & kCamgEHB) && planes == 6;
    bool deep = planes == 24 || planes == 32;
    if (w == 0 || ht == 0 || (!deep && (planes < 1 || planes > 8))) return false;
    if (compression > cmpByteRun1) {
        error = dos::ERROR_NOT_IMPLEMENTED;
        return false;
    }
    // PBM pictures hold one byte a pixel, rows padded to an even length.
    const bool chunky = isId(data + 8, "PBM ");
    if (chunky && (planes != 8 || ham || masking == mskHasMask)) return false;
    // Planar rows are padded to whole 16-bit words: 17 pixels take 4 bytes a plane, where a chunky
    // row takes 18.
    const size_t rowBytes = chunky ? w + (w & 1) : ((w + 15) / 16) * 2;
    // A mask is stored as one more plane after the colour planes of each row, so it must be
    // counted to find the next row.
    const int storedPlanes = chunky ? 1 : planes + (masking == mskHasMask ? 1 : 0);
    const size_t lineBytes = rowBytes * size_t(storedPlanes);
    const uint64_t bodyBytes = uint64_t(lineBytes) * ht;
    // ByteRun1 grows at most 128 times; a body too small for that is cut short.
    if (bodyBytes > (compression ? uint64_t(c.bodySize) * 128 : c.bodySize)) return false;
    // Memory is taken only after the body has proved large enough for the size claimed, so a tiny
    // file with a huge header fails before this.
    if (!pic.allocate(w, ht)) {
        error = dos::ERROR_NO_FREE_STORE;
        return false;
    }
    std::vector<uint8_t> body(bodyBytes);
    if (!unpackBody(c.body, c.bodySize, compression, body)) return false;

    pic.masking = masking;
    pic.transparent = be16(h + 12);
    pic.xAspect = h[14] ? h[14] : 1;
    pic.yAspect = h[15] ? h[15] : 1;
    // The palette must be ready before the rows are decoded, as HAM rows look colours up in it.
    if (!deep) readPalette(c, planes, ehb, pic);
    // HAM pixels come out as full colours, so their depth is 24 whatever the number of planes
    // stored.
    pic.depth = (ham || deep) ? uint8_t(planes == 32 ? 32 : 24) : uint8_t(planes);
    if (pic.depth > 8) pic.index.clear();

    for (uint32_t y = 0; y < ht; ++y) {
        const uint8_t* row = body.data() + size_t(y) * lineBytes;
        uint32_t* dst = pic.argb.data() + size_t(y) * w;
        if (ham) {
            decodeHamRow(row, rowBytes, planes, pic, dst);
        } else if (deep) {
            for (uint32_t x = 0; x < w; ++x) {
                // Planes 0 to 7 hold red, 8 to 15 green, 16 to 23 blue and, with 32 planes, 24 to
                // 31 alpha, each with its lowest bit first.
                uint32_t r = planeBits(row, rowBytes, 0, 8, x), g = planeBits(row, rowBytes, 8, 8, x);
                uint32_t b = planeBits(row, rowBytes, 16, 8, x);
                uint32_t a = planes == 32 ? planeBits(row, rowBytes, 24, 8, x) : 0xFF;
                dst[x] = a << 24 | r << 16 | g << 8 | b;
            }
        } else if (chunky) {
            // Only w bytes are copied, which leaves out the pad byte of an odd width.
            std::memcpy(pic.index.data() + size_t(y) * w, row, w);
        } else {
            uint8_t* idx = pic.index.data() + size_t(y) * w;
            for (uint32_t x = 0; x < w; ++x) idx[x] = uint8_t(planeBits(row, rowBytes, 0, planes, x));
        }
    }
    if (pic.indexed()) pic.argbFromIndex();
    // The mask clears alpha in argb, so the colours must already be there. A masked-out pixel
    // keeps its red, green and blue.
    if (masking == mskHasMask) {
        for (uint32_t y = 0; y < ht; ++y) {
            const uint8_t* mask = body.data() + size_t(y) * lineBytes + size_t(planes) * rowBytes;
            for (uint32_t x = 0; x < w; ++x)
                if (!(mask[x >> 3] & (0x80 >> (x & 7)))) pic.argb[size_t(y) * w + x] &= 0x00FFFFFFu;
        }
    }
    error = 0;
    return true;
}

namespace {

void putBE32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}
void putBE16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

// The inverse of unpackBody. Runs of three or more equal bytes are packed as repeats; pairs stay
// among the literals, where they cost no extra control byte. AA BB CC CC CC becomes 01 AA BB FE
// CC.
void packByteRun1(const uint8_t* src, size_t n, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < n) {
        size_t run = 1;
        while (i + run < n && run < 128 && src[i + run] == src[i]) ++run;
        if (run >= 3) {
            // A run holds at most 128 bytes, so the control byte goes no lower than -127 and
            // cannot become the -128 that means nothing.
            out.push_back(uint8_t(int8_t(1 - int(run))));
            out.push_back(src[i]);
            i += run;
            continue;
        }
        size_t lit = 0;
        while (i + lit < n && lit < 128) {
            // Literals end where three equal bytes begin, leaving those to the next round. This
            // cannot happen at the first byte, since the run test above has just failed there, so
            // lit is at least 1.
            if (i + lit + 2 < n && src[i + lit] == src[i + lit + 1] && src[i + lit] == src[i + lit + 2]) break;
            ++lit;
        }
        out.push_back(uint8_t(lit - 1));
        out.insert(out.end(), src + i, src + i + lit);
        i += lit;
    }
}

// Writes a zero length and hands back its offset for endChunk to fill in. An offset stays good
// when the vector grows and moves; a pointer would not.
void startChunk(std::vector<uint8_t>& out, const char* id, size_t& lenAt) {
    out.insert(out.end(), id, id + 4);
    lenAt = out.size();
    putBE32(out, 0);
}
void endChunk(std::vector<uint8_t>& out, size_t lenAt) {
    // The length is taken before the pad byte is added: a 3-byte chunk says 3 but fills 4.
    uint32_t len = uint32_t(out.size() - lenAt - 4);
    for (int i = 0; i < 4; ++i) out[lenAt + i] = uint8_t(len >> (24 - 8 * i));
    if (len & 1) out.push_back(0);
}

}  // namespace

bool EncodeILBM(const PictureData& pic, std::vector<uint8_t>& out, long& error) {
    error = DTERROR_COULDNT_SAVE;
    // Width and height are 16-bit fields in BMHD, so larger pictures cannot be written.
    if (pic.width == 0 || pic.height == 0 || pic.width > 0xFFFF || pic.height > 0xFFFF) return false;
    const bool indexed = pic.indexed();
    const int planes = indexed ? pic.depth : 24;
    // Alpha is saved as a one-bit mask, so partly transparent pixels come back either opaque or
    // fully clear.
    const bool mask = !indexed && pic.hasAlpha();
    const size_t rowBytes = ((pic.width + 15) / 16) * 2;
    const int stored = planes + (mask ? 1 : 0);

    out.assign({'F', 'O', 'R', 'M', 0, 0, 0, 0, 'I', 'L', 'B', 'M'});
    size_t lenAt;
    startChunk(out, "BMHD", lenAt);
    putBE16(out, uint16_t(pic.width));
    putBE16(out, uint16_t(pic.height));
    putBE32(out, 0);  // left, top
    out.push_back(uint8_t(planes));
    out.push_back(mask ? mskHasMask : mskNone);
    out.push_back(cmpByteRun1);
    out.push_back(0);
    putBE16(out, 0);
    out.push_back(pic.xAspect);
    out.push_back(pic.yAspect);
    putBE16(out, uint16_t(pic.width));
    putBE16(out, uint16_t(pic.height));
    endChunk(out, lenAt);
    if (indexed) {
        startChunk(out, "CMAP", lenAt);
        size_t n = std::min(pic.palette.size(), size_t(1) << planes);
        for (size_t i = 0; i < n; ++i) out.insert(out.end(), {pic.palette[i].red, pic.palette[i].green, pic.palette[i].blue});
        endChunk(out, lenAt);
    }
    startChunk(out, "BODY", lenAt);
    std::vector<uint8_t> row(rowBytes);
    for (uint32_t y = 0; y < pic.height; ++y) {
        // Planes are interleaved row by row with the mask last, the order in which DecodeILBM
        // reads them.
        for (int p = 0; p < stored; ++p) {
            std::fill(row.begin(), row.end(), 0);
            for (uint32_t x = 0; x < pic.width; ++x) {
                size_t i = size_t(y) * pic.width + x;
                // For true colour, p runs through red, green and blue, lowest bit first: p = 0
                // reads bit 16 of the ARGB word, p = 8 bit 8 and p = 16 bit 0.
                uint32_t bit;
                if (p == planes) bit = (pic.argb[i] >> 31) & 1;  // mask: opaque where alpha >= 128
                else if (indexed) bit = (pic.index[i] >> p) & 1;
                else bit = (pic.argb[i] >> (p < 8 ? 16 + p : p < 16 ? p : p - 16)) & 1;
                if (bit) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
            }
            // Each plane row is packed by itself, so no run crosses from one row into the next.
            packByteRun1(row.data(), row.size(), out);
        }
    }
    endChunk(out, lenAt);
    // Filled in last, once the BODY and its pad byte are in place; the FORM's name and length
    // field are not counted.
    uint32_t formLen = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(formLen >> (24 - 8 * i));
    error = 0;
    return true;
}

}  // namespace datatypes
