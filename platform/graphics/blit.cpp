// Copies between bitmaps, RastPorts and pixel arrays.
#include "platform/graphics/blit.h"

#include <cstring>

#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/blend.h"
#include "platform/graphics/rastport_internal.h"

namespace graphics {

namespace {

// The upper nibble of a minterm gives the result bit for each pair of
// source bit B and destination bit C (the mask A is all ones).
ULONG ApplyMinterm(ULONG minterm, ULONG b, ULONG c) {
    // Each set bit adds one of the four B/C combinations. 0xC0 gives (b & c) | (b & ~c), which is
    // b, a copy; 0x50 gives ~c, the inverted destination. Whole words are combined, alpha
    // included, so inverting 0xFF102030 yields 0x00EFDFCF.
    ULONG r = 0;
    if (minterm & 0x80) r |= b & c;
    if (minterm & 0x40) r |= b & ~c;
    if (minterm & 0x20) r |= ~b & c;
    if (minterm & 0x10) r |= ~b & ~c;
    return r;
}

// Whether two images' pixel memory may be the same (one image, images
// sharing their data, or pixel arrays that overlap).
bool Overlap(const QImage& a, const QImage& b) {
    // Compares address ranges with the end excluded, so buffers that merely touch do not count.
    // Two separate areas of one image do count, which costs a copy but cannot give a wrong
    // picture.
    const uchar* pa = a.constBits();
    const uchar* pb = b.constBits();
    return pa < pb + b.sizeInBytes() && pb < pa + a.sizeInBytes();
}

// Copies the `from` rect of src to dest at `to`, within `clip` (dest
// coordinates); with `alpha` the source is laid over by its alpha; `mask`
// (one bit per pixel, rows of `maskRow` bytes) limits the copy.
void Copy(const QImage& src, QRect from, QImage& dest, QPoint to, const QRegion& clip, ULONG minterm, bool alpha,
          const UBYTE* mask = nullptr, int maskRow = 0) {
    QRect valid = from & src.rect();
    if (valid.isEmpty()) return;
    // What was cut off the source's left and top moves the destination by the same amount, so the
    // remaining pixels land where they would have anyway. A source x of -5 with width 20 going to
    // x 100 becomes source x 0, width 15, going to x 105.
    to += valid.topLeft() - from.topLeft();
    QRect target(to, valid.size());
    // Pixels shared with the destination are read from a copy, as the copy
    // overwrites them; distinct ones are read in place.
    const bool overlap = Overlap(src, dest);
    // The copy holds just the valid part, so its pixels start at (0, 0); the shared image still
    // needs the offset of that part. The origin on the next line must follow the same choice.
    const QImage source = overlap ? src.copy(valid) : src;
    const QPoint origin = overlap ? QPoint(0, 0) : valid.topLeft();
    const bool plain = !mask && !alpha && minterm == MINTERM_COPY;
    // The rectangles of a QRegion do not overlap, so a pixel is written at most once. Blending and
    // inverting minterms depend on this, since a second pass would change the result again.
    for (const QRect& c : clip) {
        // Limiting to the destination's own rectangle keeps writes inside its memory even when the
        // clip region reaches further.
        QRect a = c.intersected(target).intersected(dest.rect());
        if (a.isEmpty()) continue;
        for (int y = a.top(); y <= a.bottom(); ++y) {
            int sy = y - target.top();
            const auto* s = reinterpret_cast<const ULONG*>(source.constScanLine(sy + origin.y())) + origin.x();
            auto* d = reinterpret_cast<ULONG*>(dest.scanLine(y));
            if (plain) {
                std::memcpy(d + a.left(), s + (a.left() - target.left()), size_t(a.width()) * sizeof(ULONG));
                continue;
            }
            for (int x = a.left(); x <= a.right(); ++x) {
                int sx = x - target.left();
                if (mask) {
                    // The mask is laid out like the full source image, so the cut-off part is
                    // added back to the position. Bits run from the left: pixel 10 of a row is bit
                    // 0x20 of byte 1.
                    int mx = sx + valid.left(), my = sy + valid.top();
                    if (!(mask[my * maskRow + mx / 8] & (0x80 >> (mx % 8)))) continue;
                }
                ULONG sp = s[sx];
                // Blending takes precedence: with alpha set, the minterm has no effect.
                if (alpha) d[x] = detail::BlendOver(sp, d[x]);
                else if (minterm == MINTERM_COPY) d[x] = sp;
                else d[x] = ApplyMinterm(minterm, sp, d[x]);
            }
        }
    }
}

QRegion Whole(const QImage& img) { return QRegion(img.rect()); }

}  // namespace

LONG BltBitMap(const BitMap* src, LONG xSrc, LONG ySrc, BitMap* dest, LONG xDest, LONG yDest, LONG xSize,
               LONG ySize, ULONG minterm, ULONG /*mask*/, APTR /*tempA*/) {
    // An answer of 1 means the arguments were usable, not that pixels changed; a copy clipped away
    // completely also answers 1.
    if (!src || !dest || xSize <= 0 || ySize <= 0) return 0;
    QImage& d = BitMapImage(dest);
    Copy(BitMapImage(src), QRect(xSrc, ySrc, xSize, ySize), d, QPoint(xDest, yDest), Whole(d), minterm, false);
    return 1;
}

void BltBitMapRastPort(const BitMap* src, LONG xSrc, LONG ySrc, RastPort* dest, LONG xDest, LONG yDest,
                       LONG xSize, LONG ySize, ULONG minterm) {
    DrawTarget t = TargetOf(dest);
    if (!src || !t.valid() || xSize <= 0 || ySize <= 0) return;
    Copy(BitMapImage(src), QRect(xSrc, ySrc, xSize, ySize), *t.image, QPoint(xDest, yDest) + t.origin, t.clip,
         minterm, false);
}

void BltMaskBitMapRastPort(const BitMap* src, LONG xSrc, LONG ySrc, RastPort* dest, LONG xDest, LONG yDest,
                           LONG xSize, LONG ySize, ULONG minterm, const UBYTE* mask) {
    DrawTarget t = TargetOf(dest);
    if (!src || !t.valid() || xSize <= 0 || ySize <= 0) return;
    const QImage& s = BitMapImage(src);
    // Mask rows are rounded up to whole 16-bit words: a source 20 pixels wide has 4 bytes per row,
    // one 16 wide has 2. The width is that of the whole source bitmap, not of the copied part.
    int maskRow = ((s.width() + 15) / 16) * 2;
    // With a mask the caller's minterm is replaced by a plain copy; without one this is an
    // ordinary blit using that minterm.
    Copy(s, QRect(xSrc, ySrc, xSize, ySize), *t.image, QPoint(xDest, yDest) + t.origin, t.clip,
         mask ? MINTERM_COPY : minterm, false, mask, maskRow);
}

LONG BltBitMapTagList(const utility::TagItem* tags) {
    // Positions default to 0, but the size starts at -1 so that a call without BLITA_Width or
    // BLITA_Height is refused below.
    LONG srcX = 0, srcY = 0, destX = 0, destY = 0, width = -1, height = -1;
    APTR source = nullptr, dest = nullptr;
    ULONG srcType = BLITT_BITMAP, destType = BLITT_BITMAP, minterm = MINTERM_COPY;
    ULONG srcMod = 0, destMod = 0;
    bool alpha = false;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        // Numbers are narrowed to LONG here; the pointer tags read ti_Data directly, as narrowing
        // would cut off an address.
        auto v = static_cast<LONG>(t->ti_Data);
        switch (t->ti_Tag) {
        case BLITA_SrcX: srcX = v; break;
        case BLITA_SrcY: srcY = v; break;
        case BLITA_DestX: destX = v; break;
        case BLITA_DestY: destY = v; break;
        case BLITA_Width: width = v; break;
        case BLITA_Height: height = v; break;
        case BLITA_Source: source = reinterpret_cast<APTR>(t->ti_Data); break;
        case BLITA_Dest: dest = reinterpret_cast<APTR>(t->ti_Data); break;
        case BLITA_SrcType: srcType = static_cast<ULONG>(v); break;
        case BLITA_DestType: destType = static_cast<ULONG>(v); break;
        case BLITA_Minterm: minterm = static_cast<ULONG>(v); break;
        case BLITA_SrcBytesPerRow: srcMod = static_cast<ULONG>(v); break;
        case BLITA_DestBytesPerRow: destMod = static_cast<ULONG>(v); break;
        case BLITA_UseSrcAlpha: alpha = v != 0; break;
        default: break;
        }
    }
    if (!source || !dest || width <= 0 || height <= 0) return BLTERR_BADARGS;

    // The source as an image (a RastPort's source area is read in its bitmap).
    QImage srcImage;
    QPoint srcOrigin;
    switch (srcType) {
    // Assigning a QImage shares its pixels rather than copying them, so Copy can still recognise a
    // blit within one bitmap by its addresses.
    case BLITT_BITMAP: srcImage = BitMapImage(static_cast<BitMap*>(source)); break;
    case BLITT_RASTPORT: {
        DrawTarget t = TargetOf(static_cast<RastPort*>(source));
        if (!t.image) return BLTERR_BADARGS;
        srcImage = *t.image;
        srcOrigin = t.origin;
        break;
    }
    case BLITT_ARGB32:
        if (!srcMod) return BLTERR_BADARGS;
        // Wraps the caller's memory without copying it. The image is made just large enough to
        // reach the far corner of the area: srcX 8 with width 16 gives 24 pixels per row. A row
        // length of 0 was refused above because the rows could not be found without it.
        srcImage = QImage(static_cast<const uchar*>(source), srcX + width, srcY + height, static_cast<qsizetype>(srcMod),
                          QImage::Format_ARGB32);
        break;
    default: return BLTERR_UNSUPPORTED;
    }
    QRect from(srcX + srcOrigin.x(), srcY + srcOrigin.y(), width, height);

    switch (destType) {
    case BLITT_BITMAP: {
        QImage& d = BitMapImage(static_cast<BitMap*>(dest));
        Copy(srcImage, from, d, QPoint(destX, destY), Whole(d), minterm, alpha);
        return BLTERR_OK;
    }
    case BLITT_RASTPORT: {
        DrawTarget t = TargetOf(static_cast<RastPort*>(dest));
        if (!t.image) return BLTERR_BADARGS;
        Copy(srcImage, from, *t.image, QPoint(destX, destY) + t.origin, t.clip, minterm, alpha);
        return BLTERR_OK;
    }
    case BLITT_ARGB32: {
        if (!destMod) return BLTERR_BADARGS;
        // The constructor taking a non-const pointer gives a writable image over the caller's
        // array, so Copy writes straight into it and nothing has to be copied back.
        QImage d(static_cast<uchar*>(dest), destX + width, destY + height, static_cast<qsizetype>(destMod),
                 QImage::Format_ARGB32);
        Copy(srcImage, from, d, QPoint(destX, destY), Whole(d), minterm, alpha);
        return BLTERR_OK;
    }
    default: return BLTERR_UNSUPPORTED;
    }
}

ULONG WritePixelArray(const APTR src, UWORD srcX, UWORD srcY, UWORD srcMod, RastPort* rp, UWORD destX,
                      UWORD destY, UWORD width, UWORD height, UBYTE srcFormat) {
    DrawTarget t = TargetOf(rp);
    if (!src || !t.valid() || !width || !height) return 0;
    // Bytes per pixel: 3 for RGB, 1 for LUT8, and 4 for everything else, so an unknown format is
    // handled as native ARGB words.
    int bpp = srcFormat == RECTFMT_RGB ? 3 : srcFormat == RECTFMT_LUT8 ? 1 : 4;
    const auto* base = static_cast<const UBYTE*>(src);
    QImage img(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // srcMod counts bytes while srcX counts pixels: with RGB data, srcX 2 skips 6 bytes of the
        // row.
        const UBYTE* row = base + static_cast<size_t>(srcY + y) * srcMod + static_cast<size_t>(srcX) * bpp;
        auto* out = reinterpret_cast<ULONG*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const UBYTE* p = row + static_cast<size_t>(x) * bpp;
            switch (srcFormat) {
            case RECTFMT_RGB: out[x] = 0xFF000000u | (p[0] << 16) | (p[1] << 8) | p[2]; break;
            case RECTFMT_RGBA: out[x] = (ULONG(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2]; break;
            case RECTFMT_LUT8: out[x] = ResolvePen(rp, p[0]); break;
            default: std::memcpy(&out[x], p, 4); break;  // ARGB: native words
            }
        }
    }
    // The whole area is converted first and clipped here. Alpha values are stored, not blended,
    // and the answer counts the requested pixels, even those clipped away.
    Copy(img, img.rect(), *t.image, QPoint(destX, destY) + t.origin, t.clip, MINTERM_COPY, false);
    return static_cast<ULONG>(width) * height;
}

ULONG ReadPixelArray(APTR dest, UWORD destX, UWORD destY, UWORD destMod, RastPort* rp, UWORD srcX, UWORD srcY,
                     UWORD width, UWORD height, UBYTE destFormat) {
    DrawTarget t = TargetOf(rp);
    if (!dest || !t.image) return 0;
    int bpp = destFormat == RECTFMT_RGB ? 3 : destFormat == RECTFMT_LUT8 ? 1 : 4;
    auto* base = static_cast<UBYTE*>(dest);
    ULONG count = 0;
    for (int y = 0; y < height; ++y) {
        UBYTE* row = base + static_cast<size_t>(destY + y) * destMod + static_cast<size_t>(destX) * bpp;
        for (int x = 0; x < width; ++x) {
            // Reading goes pixel by pixel through the RastPort in its own coordinates, so the
            // origin is not added here.
            ULONG argb = ReadRGBPixel(rp, srcX + x, srcY + y);
            UBYTE* p = row + static_cast<size_t>(x) * bpp;
            switch (destFormat) {
            case RECTFMT_RGB: p[0] = (argb >> 16) & 0xFF, p[1] = (argb >> 8) & 0xFF, p[2] = argb & 0xFF; break;
            case RECTFMT_RGBA:
                p[0] = (argb >> 16) & 0xFF, p[1] = (argb >> 8) & 0xFF, p[2] = argb & 0xFF, p[3] = argb >> 24;
                break;
            case RECTFMT_LUT8: p[0] = static_cast<UBYTE>(ReadPixel(rp, srcX + x, srcY + y)); break;
            default: std::memcpy(p, &argb, 4); break;
            }
            ++count;
        }
    }
    return count;
}

}  // namespace graphics
