// The colour-icon form: an IFF FORM ICON after the classic data, with a
// FACE chunk (size, frameless flag, palette size) and one IMAG chunk per
// image (palette-mapped pixels, run-length coded in a bit stream of
// `depth` bits a value; the second image may share the first's palette).
#include <algorithm>
#include <map>

#include "platform/icon/internal.h"

namespace icon::detail {

namespace {

// The casts to UBYTE keep a negative char from spreading its sign over the higher bytes.
constexpr ULONG ID(char a, char b, char c, char d) {
    return ULONG(UBYTE(a)) << 24 | ULONG(UBYTE(b)) << 16 | ULONG(UBYTE(c)) << 8 | UBYTE(d);
}

// Takes values from the highest bit down, with no alignment between them: from the byte 0xB4
// (10110100), bits(3) gives 5 and then bits(5) gives 20.
class BitReader {
public:
    BitReader(const UBYTE* data, size_t size) : data_(data), size_(size) {}
    bool bits(int n, unsigned* out) {
        unsigned v = 0;
        for (int i = 0; i < n; ++i) {
            // Running out in the middle of a value returns false and leaves *out as it was.
            if (pos_ / 8 >= size_) return false;
            v = v << 1 | ((data_[pos_ / 8] >> (7 - pos_ % 8)) & 1);
            ++pos_;
        }
        *out = v;
        return true;
    }

private:
    const UBYTE* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The counterpart of BitReader. A zero byte is added whenever a new one is begun, so unused low
// bits at the end stay 0.
class BitWriter {
public:
    std::vector<UBYTE> out;
    void bits(int n, unsigned v) {
        for (int i = n - 1; i >= 0; --i) {
            if (fill_ % 8 == 0) out.push_back(0);
            if (v >> i & 1) out.back() |= UBYTE(0x80 >> (fill_ % 8));
            ++fill_;
        }
    }

private:
    size_t fill_ = 0;
};

// `count` values of `depth` bits, run-length coded (rle) or plain bytes.
bool Unpack(const UBYTE* data, size_t size, bool rle, int depth, size_t count, std::vector<UBYTE>* out) {
    out->clear();
    out->reserve(count);
    // Plain data takes a whole byte for each value, whatever the depth.
    if (!rle) {
        if (size < count) return false;
        out->assign(data, data + count);
        return true;
    }
    BitReader r(data, size);
    while (out->size() < count) {
        unsigned ctrl;
        if (!r.bits(8, &ctrl)) return false;
        // The control byte is signed. From 0 to 127 it announces n + 1 separate values, from -1 to
        // -127 it repeats one value 1 - n times, so 0xFE (-2) means three copies; -128 carries
        // nothing. Both loops also stop at count, which cuts off a run that is too long.
        auto n = static_cast<int8_t>(ctrl);
        if (n == -128) continue;
        unsigned v;
        if (n >= 0) {
            for (int i = 0; i <= n && out->size() < count; ++i) {
                if (!r.bits(depth, &v)) return false;
                out->push_back(UBYTE(v));
            }
        } else {
            if (!r.bits(depth, &v)) return false;
            for (int i = 0; i < 1 - n && out->size() < count; ++i) out->push_back(UBYTE(v));
        }
    }
    return true;
}

// Turns runs of 3 to 128 equal values into repeats and gathers the rest into literal groups of up
// to 128. At depth 4, {5,5,5,5,7,8} becomes control -3 and the value 5, then control 1 and the
// values 7 and 8: 28 bits, so 4 bytes instead of 6.
std::vector<UBYTE> Pack(const std::vector<UBYTE>& values, int depth) {
    BitWriter w;
    size_t i = 0;
    while (i < values.size()) {
        size_t run = 1;
        while (i + run < values.size() && values[i + run] == values[i] && run < 128) ++run;
        if (run >= 3) {
            w.bits(8, unsigned(UBYTE(int8_t(1 - int(run)))));
            w.bits(depth, values[i]);
            i += run;
            continue;
        }
        size_t lit = 0;
        while (i + lit < values.size() && lit < 128) {
            size_t r = 1;
            while (i + lit + r < values.size() && values[i + lit + r] == values[i + lit] && r < 3) ++r;
            // A literal group ends where a run of three begins. The value at i starts no such run,
            // or the branch above would have taken it, so lit is at least 1 and lit - 1 cannot
            // wrap.
            if (r >= 3) break;
            ++lit;
        }
        w.bits(8, unsigned(lit - 1));
        for (size_t k = 0; k < lit; ++k) w.bits(depth, values[i + k]);
        i += lit;
    }
    return w.out;
}

struct Face {
    LONG width = 0, height = 0;
    bool frameless = false;
    bool seen = false;
};

// One IMAG chunk into ARGB; `palette` is kept for a following image.
bool ReadImag(const UBYTE* data, size_t size, const Face& face, std::vector<ULONG>* palette,
              ArgbImage* out) {
    // The chunk starts with 10 bytes of fields. Colour count and both sizes are stored less one,
    // so a byte can say 256 colours and a word 65536 bytes.
    Reader r(data, size);
    UBYTE transparent = r.u8();
    unsigned numColors = r.u8() + 1u;
    UBYTE flags = r.u8();
    UBYTE imageFormat = r.u8();
    UBYTE paletteFormat = r.u8();
    int depth = r.u8();
    size_t imageSize = r.u16() + 1u;
    size_t paletteSize = r.u16() + 1u;
    // A depth of at most 8 keeps every unpacked value within a UBYTE.
    if (!r.ok() || depth < 1 || depth > 8 || imageFormat > 1 || paletteFormat > 1) return false;
    if (!r.need(imageSize)) return false;
    std::vector<UBYTE> pixels;
    size_t count = size_t(face.width) * face.height;
    if (!Unpack(r.here(), imageSize, imageFormat == 1, depth, count, &pixels)) return false;
    r.skip(imageSize);
    // Bit 1 of the flags (value 2) means the chunk brings its own palette. Without it, the palette
    // left by the previous image is used, and the test below fails if there is none.
    if (flags & 2) {
        if (!r.need(paletteSize)) return false;
        std::vector<UBYTE> rgb;
        if (!Unpack(r.here(), paletteSize, paletteFormat == 1, 8, size_t(numColors) * 3, &rgb)) return false;
        palette->assign(numColors, 0);
        for (unsigned c = 0; c < numColors; ++c)
            (*palette)[c] = 0xFF000000u | ULONG(rgb[c * 3]) << 16 | ULONG(rgb[c * 3 + 1]) << 8 | rgb[c * 3 + 2];
    }
    if (palette->empty()) return false;
    out->width = face.width;
    out->height = face.height;
    out->pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        UBYTE idx = pixels[i];
        // Bit 0 of the flags says whether the transparent index counts at all. An index beyond the
        // palette turns into opaque black instead of failing the image.
        if ((flags & 1) && idx == transparent)
            out->pixels[i] = 0;
        else
            out->pixels[i] = idx < palette->size() ? (*palette)[idx] : 0xFF000000u;
    }
    return true;
}

}  // namespace

// Gives the length of the form with its 8-byte header and pad byte, cut to the data at hand: a
// form size of 101 gives 110. Returns 0 if there is no FORM header.
size_t ColorFormLength(const UBYTE* data, size_t size) {
    Reader r(data, size);
    if (r.u32() != ID('F', 'O', 'R', 'M')) return 0;
    const ULONG formSize = r.u32();
    if (!r.ok()) return 0;
    return std::min<size_t>(size, size_t(formSize) + 8 + (formSize & 1));
}

// Walks the chunks and gathers everything in locals; the holder is changed only after the whole
// form has been accepted, so a false result leaves it as it was.
bool ReadColorForm(const UBYTE* data, size_t size, Holder* h) {
    Reader r(data, size);
    if (r.u32() != ID('F', 'O', 'R', 'M')) return false;
    ULONG formSize = r.u32();
    if (r.u32() != ID('I', 'C', 'O', 'N') || !r.ok() || formSize < 4) return false;
    size_t end = std::min<size_t>(size, size_t(formSize) + 8);
    Face face;
    std::vector<ULONG> palette;
    ArgbImage images[2];
    int imageCount = 0;
    std::vector<std::vector<UBYTE>> others;
    auto be32 = [&](size_t at) {
        return ULONG(data[at]) << 24 | ULONG(data[at + 1]) << 16 | ULONG(data[at + 2]) << 8 | data[at + 3];
    };
    // The first chunk starts after FORM, the size and ICON, 12 bytes in. The loop condition also
    // guarantees the 8 header bytes that be32 reads.
    for (size_t pos = 12; pos + 8 <= end;) {
        ULONG id = be32(pos);
        ULONG len = be32(pos + 4);
        size_t bodyPos = pos + 8;
        // Compared by subtraction, so a huge len cannot overflow the sum; bodyPos is at most end
        // here.
        if (len > end - bodyPos) return false;
        const UBYTE* body = data + bodyPos;
        if (id == ID('F', 'A', 'C', 'E')) {
            Reader f(body, len);
            // Sides are stored less one: 0 means 1 pixel and 255 means 256.
            face.width = f.u8() + 1;
            face.height = f.u8() + 1;
            face.frameless = f.u8() & 1;
            if (!f.ok()) return false;
            face.seen = true;
        } else if (id == ID('I', 'M', 'A', 'G')) {
            // FACE has to come first, because IMAG carries no size of its own.
            if (!face.seen || imageCount >= 2) return false;
            if (!ReadImag(body, len, face, &palette, &images[imageCount])) return false;
            ++imageCount;
        } else {
            // Unknown chunks are kept with their header but without the pad byte, which
            // WriteColorForm adds again.
            others.emplace_back(data + pos, body + len);
        }
        pos = bodyPos + len + (len & 1);
    }
    if (imageCount == 0) return false;
    h->image1 = std::move(images[0]);
    h->image2 = imageCount > 1 ? std::move(images[1]) : ArgbImage{};
    h->frameless = face.frameless;
    h->otherChunks = std::move(others);
    h->form = ICONFORM_COLOR;
    return true;
}

bool WriteColorForm(const Holder* h, std::vector<UBYTE>& out) {
    const ArgbImage& a = h->image1;
    // FACE holds each side less one in a single byte, so 256 is the limit, and its one size has to
    // serve both images.
    if (a.empty() || a.width > 256 || a.height > 256) return false;
    if (!h->image2.empty() && (h->image2.width != a.width || h->image2.height != a.height)) return false;
    // Palette: slot 0 is transparent when any pixel is; then every colour.
    bool anyTransparent = false;
    std::map<ULONG, UBYTE> index;
    std::vector<ULONG> colours;
    // Alpha has just two outcomes in this form: 0x80 and above becomes fully opaque, anything
    // lower becomes transparent.
    auto opaque = [](ULONG px) { return (px >> 24) >= 0x80; };
    for (const ArgbImage* img : {&h->image1, &h->image2})
        for (ULONG px : img->pixels) {
            if (!opaque(px)) anyTransparent = true;
            else if (!index.count(px | 0xFF000000u) && index.size() < 100000) index[px | 0xFF000000u] = 0;
        }
    // This first pass only finds out whether the colours fit. The transparent slot counts too, so
    // 256 opaque colours plus any transparent pixel already need the cube.
    bool cube = index.size() + (anyTransparent ? 1 : 0) > 256;
    // The divisions run left to right and round down to a level: red 200 gives 200 * 5 / 255 = 3,
    // then 3 * 255 / 5 = 153. The cube has 6 * 7 * 6 = 252 colours, which leaves room for the
    // transparent slot.
    auto reduce = [&](ULONG px) -> ULONG {
        if (!cube) return px | 0xFF000000u;
        // More colours than a palette holds: a 6x7x6 colour cube.
        ULONG r = ((px >> 16) & 0xFF) * 5 / 255 * 255 / 5, g = ((px >> 8) & 0xFF) * 6 / 255 * 255 / 6,
              b = (px & 0xFF) * 5 / 255 * 255 / 5;
        return 0xFF000000u | r << 16 | g << 8 | b;
    };
    // The second pass gives out slots by reduced colour, in order of first appearance, after slot
    // 0 has been set aside if needed.
    index.clear();
    if (anyTransparent) colours.push_back(0);
    for (const ArgbImage* img : {&h->image1, &h->image2})
        for (ULONG px : img->pixels)
            if (opaque(px) && !index.count(reduce(px))) {
                index[reduce(px)] = UBYTE(colours.size());
                colours.push_back(reduce(px));
            }
    if (colours.empty()) colours.push_back(0);
    // The smallest depth that holds every slot, and at least 1: 2 colours need 1 bit, 5 need 3,
    // 256 need 8.
    int depth = 1;
    while ((1u << depth) < colours.size()) ++depth;

    Writer w(out);
    size_t formStart = out.size();
    w.u32(ID('F', 'O', 'R', 'M'));
    // A placeholder for the form size, filled in at the end.
    w.u32(0);
    w.u32(ID('I', 'C', 'O', 'N'));
    w.u32(ID('F', 'A', 'C', 'E'));
    w.u32(6);
    w.u8(UBYTE(a.width - 1));
    w.u8(UBYTE(a.height - 1));
    w.u8(h->frameless ? 1 : 0);
    w.u8(0x11);  // square pixels
    w.u16(UWORD(colours.size() * 3 - 1));
    bool first = true;
    for (const ArgbImage* img : {&h->image1, &h->image2}) {
        if (img->empty()) continue;
        std::vector<UBYTE> values(img->pixels.size());
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = opaque(img->pixels[i]) ? index[reduce(img->pixels[i])] : 0;
        std::vector<UBYTE> packed = Pack(values, depth);
        // Run-length coding is kept only if it saves bytes; otherwise the values go out one to a
        // byte.
        bool rle = packed.size() < values.size();
        const std::vector<UBYTE>& body = rle ? packed : values;
        if (body.size() > 65536) return false;
        // Only the first image written carries the palette. ReadImag keeps it for the second,
        // whose flag bit 1 is clear and whose palette size field is therefore not used.
        size_t paletteBytes = first ? colours.size() * 3 : 0;
        size_t len = 10 + body.size() + paletteBytes;
        w.u32(ID('I', 'M', 'A', 'G'));
        w.u32(ULONG(len));
        w.u8(0);  // transparent colour: slot 0
        w.u8(UBYTE(colours.size() - 1));
        w.u8(UBYTE((anyTransparent ? 1 : 0) | (first ? 2 : 0)));
        w.u8(rle ? 1 : 0);
        w.u8(0);  // palette stored plain
        w.u8(UBYTE(depth));
        w.u16(UWORD(body.size() - 1));
        w.u16(UWORD(first ? paletteBytes - 1 : 0));
        w.bytes(body.data(), body.size());
        if (first)
            for (ULONG c : colours) w.u8(UBYTE(c >> 16)), w.u8(UBYTE(c >> 8)), w.u8(UBYTE(c));
        // Chunks start at even offsets. The pad byte is left out of the chunk's len but does count
        // towards the form size.
        if (len & 1) w.u8(0);
        first = false;
    }
    for (const auto& chunk : h->otherChunks) {
        w.bytes(chunk.data(), chunk.size());
        if (chunk.size() & 1) w.u8(0);
    }
    // Measured from formStart, since out may already hold the classic data, and without the 8
    // bytes of FORM and size. The loop stores it highest byte first.
    ULONG formSize = ULONG(out.size() - formStart - 8);
    for (int i = 0; i < 4; ++i) out[formStart + 4 + i] = UBYTE(formSize >> (24 - 8 * i));
    return true;
}

}  // namespace icon::detail
