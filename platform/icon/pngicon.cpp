// PNG icons: a PNG picture (the normal image) whose "icOn" chunk holds the
// icon's data as a list of (tag, value) pairs, optionally followed by a
// second PNG (the selected image).
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/icon/internal.h"

namespace icon::detail {

namespace {

// Reads and writes icons stored as PNG. On reading, Scan finds where each picture ends and where
// the icOn data lies, Decode turns the picture into ARGB, and ReadAttributes fills the holder from
// the icOn data. The original bytes around that chunk are kept in the holder as well. On writing,
// those bytes are put out again around a chunk rebuilt by Attributes; only a holder without them
// has its pictures encoded anew.
const UBYTE kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Attribute tags of the icOn chunk (numbers of the file format).
enum : ULONG {
    ATTR_ICONX = 0x80001001,
    ATTR_ICONY = 0x80001002,
    ATTR_DRAWERX = 0x80001003,
    ATTR_DRAWERY = 0x80001004,
    ATTR_DRAWERWIDTH = 0x80001005,
    ATTR_DRAWERHEIGHT = 0x80001006,
    ATTR_DRAWERFLAGS = 0x80001007,
    ATTR_TOOLWINDOW = 0x80001008,
    ATTR_STACKSIZE = 0x80001009,
    ATTR_DEFAULTTOOL = 0x8000100a,
    ATTR_TOOLTYPE = 0x8000100b,
    ATTR_VIEWMODES = 0x8000100c,
    ATTR_DD_CURRENTX = 0x8000100d,
    ATTR_DD_CURRENTY = 0x8000100e,
    ATTR_TYPE = 0x8000100f,
    ATTR_FRAMELESS = 0x80001010,
};
// Marks the undecodable rest of an icOn chunk, kept byte for byte.
constexpr ULONG kRawRest = 0;

// Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a
// signed int. The caller must have checked that four bytes are there.
ULONG Be32(const UBYTE* p) { return ULONG(p[0]) << 24 | ULONG(p[1]) << 16 | ULONG(p[2]) << 8 | p[3]; }

// Table-driven CRC-32 as PNG uses it. The table is filled once, when the static flag is first
// initialised. Because crc is inverted on entry and on return, the result for one block can be
// passed in to continue over the next.
ULONG Crc32(const UBYTE* data, size_t size, ULONG crc = 0) {
    static ULONG table[256];
    static bool made = [] {
        for (ULONG n = 0; n < 256; ++n) {
            ULONG c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return true;
    }();
    (void)made;
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

struct PngSpan {
    size_t length = 0;            // bytes of this PNG, through IEND
    const UBYTE* icOn = nullptr;  // the icOn chunk's data, or none
    ULONG icOnSize = 0;
    ULONG width = 0, height = 0;
};

// Walks the chunks of the PNG at data; false when it is not a whole PNG.
bool Scan(const UBYTE* data, size_t size, PngSpan* span) {
    if (!IsPng(data, size)) return false;
    size_t pos = 8;
    bool first = true;
    // 12 bytes are the least a chunk takes: length, type and CRC. pos never passes size, so the
    // unsigned subtraction cannot wrap.
    while (size - pos >= 12) {
        ULONG len = Be32(data + pos);
        ULONG type = Be32(data + pos + 4);
        // Compared by subtraction, so a huge length cannot overflow a sum. With size 100 and pos
        // 33, a length of up to 55 is accepted.
        if (len > size - pos - 12) return false;
        const UBYTE* body = data + pos + 8;
        if (first) {
            // The header must come first and hold at least the width and height read below.
            if (type != 0x49484452u || len < 8) return false;  // IHDR
            span->width = Be32(body);
            span->height = Be32(body + 4);
            first = false;
        }
        if (type == 0x69634f6eu) {  // icOn
            span->icOn = body;
            span->icOnSize = len;
        }
        pos += 12 + size_t(len);
        if (type == 0x49454e44u) {  // IEND
            // Set only at IEND, so the caller can look for a second picture or other data from
            // this offset on.
            span->length = pos;
            return true;
        }
    }
    return false;
}

bool Decode(const UBYTE* data, const PngSpan& span, ArgbImage* out) {
    // The sizes from the header are checked before Qt decodes anything, so an oversized picture is
    // refused without allocating its pixels.
    if (span.width == 0 || span.height == 0 || span.width > ULONG(kMaxImageSide) ||
        span.height > ULONG(kMaxImageSide))
        return false;
    QImage img;
    if (!img.loadFromData(data, int(span.length), "PNG")) return false;
    // This format holds each pixel as one 0xAARRGGBB word with plain, not premultiplied, alpha, so
    // the rows can be copied as they are.
    img = img.convertToFormat(QImage::Format_ARGB32);
    out->width = img.width();
    out->height = img.height();
    out->pixels.resize(size_t(out->width) * out->height);
    for (LONG y = 0; y < out->height; ++y) {
        const auto* line = reinterpret_cast<const ULONG*>(img.constScanLine(y));
        std::copy(line, line + out->width, out->pixels.begin() + size_t(y) * out->width);
    }
    return true;
}

// A tag is followed by NUL-terminated text for the tool window, default tool and tool types, and
// by a 32-bit value otherwise. Drawer values go into dd and set hasDrawer, so that the caller
// attaches drawer data only when some was present. Tool types are gathered and set together at the
// end.
void ReadAttributes(const UBYTE* data, ULONG size, Holder* h, DrawerData* dd, bool* hasDrawer) {
    Reader r(data, size);
    std::vector<std::string> toolTypes;
    auto text = [&](std::string* out) {
        const char* p = reinterpret_cast<const char*>(r.here());
        size_t n = 0;
        while (n < r.left() && p[n]) ++n;
        if (n == r.left()) return false;  // no NUL: damaged
        out->assign(p, n);
        r.skip(n + 1);
        return true;
    };
    while (r.left() >= 4) {
        // Taken before the tag is read, so that the bytes kept for an undecodable attribute
        // include its tag and whatever was already consumed after it.
        size_t start = r.pos();
        ULONG tag = r.u32();
        std::string s;
        bool known = true;
        switch (tag) {
            // The comma expression runs the setter only once text() has succeeded, and then yields
            // true.
            case ATTR_TOOLWINDOW: known = text(&s) && (SetToolWindow(h, s.c_str()), true); break;
            case ATTR_DEFAULTTOOL: known = text(&s) && (SetDefaultTool(h, s.c_str()), true); break;
            case ATTR_TOOLTYPE:
                // A tool type past the limit counts as undecodable, so it and all that follows are
                // kept raw rather than dropped.
                known = text(&s) && toolTypes.size() < kMaxToolTypes;
                if (known) toolTypes.push_back(s);
                break;
            default: {
                if (r.left() < 4) {
                    known = false;
                    break;
                }
                LONG v = LONG(r.u32());
                switch (tag) {
                    case ATTR_ICONX: h->do_CurrentX = v; break;
                    case ATTR_ICONY: h->do_CurrentY = v; break;
                    case ATTR_STACKSIZE: h->do_StackSize = v; break;
                    case ATTR_TYPE: h->do_Type = UBYTE(v); break;
                    case ATTR_FRAMELESS: h->frameless = v != 0; break;
                    case ATTR_DRAWERX: dd->dd_NewWindow.LeftEdge = WORD(v), *hasDrawer = true; break;
                    case ATTR_DRAWERY: dd->dd_NewWindow.TopEdge = WORD(v), *hasDrawer = true; break;
                    case ATTR_DRAWERWIDTH: dd->dd_NewWindow.Width = WORD(v), *hasDrawer = true; break;
                    case ATTR_DRAWERHEIGHT: dd->dd_NewWindow.Height = WORD(v), *hasDrawer = true; break;
                    case ATTR_DRAWERFLAGS: dd->dd_Flags = ULONG(v), *hasDrawer = true; break;
                    case ATTR_VIEWMODES: dd->dd_ViewModes = UWORD(v), *hasDrawer = true; break;
                    case ATTR_DD_CURRENTX: dd->dd_CurrentX = v, *hasDrawer = true; break;
                    case ATTR_DD_CURRENTY: dd->dd_CurrentY = v, *hasDrawer = true; break;
                    default: known = false; break;
                }
            }
        }
        if (!known) {
            // The size of an unknown attribute is unknown too: keep the rest.
            h->otherAttributes.emplace_back(kRawRest, std::vector<UBYTE>(data + start, data + size));
            break;
        }
    }
    if (!toolTypes.empty()) SetToolTypes(h, toolTypes);
}

// The CRC covers type and body but not the length, hence the + 4. Its start is kept as an index
// because the buffer may move while it grows.
void Chunk(Writer& w, const char type[4], const std::vector<UBYTE>& body) {
    w.u32(ULONG(body.size()));
    size_t crcFrom = w.out.size();
    w.bytes(type, 4);
    w.bytes(body.data(), body.size());
    w.u32(Crc32(w.out.data() + crcFrom, body.size() + 4));
}

// The counterpart of ReadAttributes. Most values come from obj, but the frameless flag and the raw
// rest exist only in the holder.
std::vector<UBYTE> Attributes(const DiskObject* obj, const Holder* h) {
    std::vector<UBYTE> out;
    Writer w(out);
    auto num = [&](ULONG tag, LONG v) { w.u32(tag), w.u32(ULONG(v)); };
    auto text = [&](ULONG tag, const char* s) {
        w.u32(tag);
        w.bytes(s, std::strlen(s) + 1);
    };
    num(ATTR_TYPE, obj->do_Type);
    num(ATTR_ICONX, obj->do_CurrentX);
    num(ATTR_ICONY, obj->do_CurrentY);
    num(ATTR_STACKSIZE, obj->do_StackSize);
    if (h->frameless) num(ATTR_FRAMELESS, 1);
    if (obj->do_DefaultTool) text(ATTR_DEFAULTTOOL, obj->do_DefaultTool);
    if (obj->do_ToolWindow) text(ATTR_TOOLWINDOW, obj->do_ToolWindow);
    for (STRPTR* t = obj->do_ToolTypes; t && *t; ++t) text(ATTR_TOOLTYPE, *t);
    if (const DrawerData* dd = obj->do_DrawerData) {
        num(ATTR_DRAWERX, dd->dd_NewWindow.LeftEdge);
        num(ATTR_DRAWERY, dd->dd_NewWindow.TopEdge);
        num(ATTR_DRAWERWIDTH, dd->dd_NewWindow.Width);
        num(ATTR_DRAWERHEIGHT, dd->dd_NewWindow.Height);
        num(ATTR_DRAWERFLAGS, LONG(dd->dd_Flags));
        num(ATTR_VIEWMODES, dd->dd_ViewModes);
        num(ATTR_DD_CURRENTX, dd->dd_CurrentX);
        num(ATTR_DD_CURRENTY, dd->dd_CurrentY);
    }
    // The raw rest must come last, because ReadAttributes stops decoding where it begins. Its
    // bytes already start with their own tag, so kRawRest is not written.
    for (const auto& [tag, bytes] : h->otherAttributes) w.bytes(bytes.data(), bytes.size());
    return out;
}

// Rows are copied one at a time through scanLine, as Qt decides where each row of its image
// starts.
bool Encode(const ArgbImage& img, std::vector<UBYTE>* png) {
    QImage q(img.width, img.height, QImage::Format_ARGB32);
    for (LONG y = 0; y < img.height; ++y)
        std::copy(img.pixels.begin() + size_t(y) * img.width, img.pixels.begin() + size_t(y + 1) * img.width,
                  reinterpret_cast<ULONG*>(q.scanLine(y)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!q.save(&buffer, "PNG")) return false;
    png->assign(bytes.begin(), bytes.end());
    return true;
}

// The icOn chunk of a picture made here goes right after its IHDR (8 + 25
// bytes into the file).
constexpr size_t kAfterHeader = 8 + 12 + 13;

// The first picture's bytes around its icOn chunk, which alone is made
// anew (put after IHDR where there was none).
void KeepPictureBytes(const UBYTE* data, size_t size, const PngSpan& first, Holder* h) {
    // The end of IHDR: signature, 12 bytes of chunk frame and the header's data, 33 in the usual
    // case. With cut and resume equal, a new chunk is inserted there and nothing is left out.
    size_t cut = 8 + 12 + size_t(Be32(data + 8)), resume = cut;
    if (first.icOn) {
        // Steps back over the chunk's length and type, then forward past its data and CRC. For 20
        // bytes of data at offset 41, cut is 33 and resume is 65.
        cut = size_t(first.icOn - data) - 8;
        resume = size_t(first.icOn - data) + first.icOnSize + 4;
    }
    if (resume > first.length || first.length > size) return;
    h->pngBeforeIcOn.assign(data, data + cut);
    h->pngAfterIcOn.assign(data + resume, data + first.length);
}

}  // namespace

bool IsPng(const UBYTE* data, size_t size) {
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

// Returns nullptr when the first picture is not whole or cannot be decoded; the holder made by
// then is deleted. A second picture is optional and its failure does not fail the icon.
Holder* ReadPngIcon(const UBYTE* data, size_t size) {
    PngSpan first;
    if (!Scan(data, size, &first)) return nullptr;
    Holder* h = NewHolder();
    h->form = ICONFORM_PNG;
    h->do_Type = WBPROJECT;
    if (!Decode(data, first, &h->image1)) {
        DeleteHolder(h);
        return nullptr;
    }
    KeepPictureBytes(data, size, first, h);
    PngSpan second;
    // The second picture's bytes are kept even when it does not decode, so writing the icon again
    // preserves them.
    if (Scan(data + first.length, size - first.length, &second)) {
        Decode(data + first.length, second, &h->image2);
        h->pngSecond.assign(data + first.length, data + first.length + second.length);
    }
    // pngSecond is empty when no second PNG followed. In a file of 1000 bytes with pictures of 600
    // and 300, the trailer is the last 100.
    h->trailer.assign(data + first.length + h->pngSecond.size(), data + size);
    DrawerData dd;
    bool hasDrawer = false;
    if (first.icOn) ReadAttributes(first.icOn, first.icOnSize, h, &dd, &hasDrawer);
    if (hasDrawer) AttachDrawerData(h, dd);
    // Planar forms too, so that the record looks like any other icon.
    IconImage p1, p2;
    std::vector<UWORD> planes1, planes2;
    // The full-colour pictures are copied here and put back after SetPlanarImages, so that image1
    // and image2 do not end up with colours reduced to the eight pens.
    ArgbImage keep1 = h->image1, keep2 = h->image2;
    ArgbToPlanar(keep1, &p1, &planes1);
    if (!keep2.empty()) ArgbToPlanar(keep2, &p2, &planes2);
    SetPlanarImages(h, &p1, planes1, keep2.empty() ? nullptr : &p2, planes2);
    h->image1 = std::move(keep1);
    h->image2 = std::move(keep2);
    h->do_Gadget.Width = WORD(h->image1.width);
    h->do_Gadget.Height = WORD(h->image1.height);
    return h;
}

// Fails when there is no first picture or when encoding fails.
bool WritePngIcon(const DiskObject* obj, const Holder* h, std::vector<UBYTE>& out) {
    if (h->image1.empty()) return false;
    Writer w(out);
    // Reusing the original bytes keeps the pixels and any other chunks exactly as they were read.
    if (!h->pngBeforeIcOn.empty()) {
        w.bytes(h->pngBeforeIcOn.data(), h->pngBeforeIcOn.size());
        Chunk(w, "icOn", Attributes(obj, h));
        w.bytes(h->pngAfterIcOn.data(), h->pngAfterIcOn.size());
        w.bytes(h->pngSecond.data(), h->pngSecond.size());
        return true;
    }
    std::vector<UBYTE> png;
    if (!Encode(h->image1, &png)) return false;
    PngSpan span;
    // Confirms a whole PNG that starts with its header before it is split at a fixed offset.
    if (!Scan(png.data(), png.size(), &span)) return false;
    w.bytes(png.data(), kAfterHeader);
    Chunk(w, "icOn", Attributes(obj, h));
    // The chunk can be slipped in without touching the rest, since each PNG chunk carries its own
    // length and CRC.
    w.bytes(png.data() + kAfterHeader, png.size() - kAfterHeader);
    if (!h->image2.empty()) {
        std::vector<UBYTE> second;
        if (!Encode(h->image2, &second)) return false;
        w.bytes(second.data(), second.size());
    }
    return true;
}

}  // namespace icon::detail
