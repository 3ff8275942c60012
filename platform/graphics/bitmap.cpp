/*
 * Creates, describes, locks and frees bitmaps whose pixels live in a heap QImage behind the host
 * pointer. The allocators end in NewBitMapFromImage, which brings the image to ARGB32 and gives it
 * to the new record; FreeBitMap deletes both. The pixel functions rely on that one format when
 * they treat scan lines as arrays of ULONG. BitMapImage checks nothing, so its callers must pass a
 * live bitmap that has an image.
 */
#include "platform/graphics/bitmap.h"

#include "platform/graphics/bitmap_internal.h"

namespace graphics {

QImage& BitMapImage(BitMap* bm) { return *static_cast<QImage*>(bm->host); }
const QImage& BitMapImage(const BitMap* bm) { return *static_cast<const QImage*>(bm->host); }

BitMap* NewBitMapFromImage(QImage image, UBYTE depth) {
    if (image.isNull()) return nullptr;
    if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
    auto* bm = new BitMap();
    bm->BytesPerRow = static_cast<UWORD>(image.bytesPerLine());
    bm->Rows = static_cast<UWORD>(image.height());
    bm->Depth = depth;
    bm->host = new QImage(std::move(image));
    return bm;
}

BitMap* AllocBitMap(ULONG width, ULONG height, ULONG depth, ULONG /*flags*/, const BitMap* /*friendBitMap*/) {
    // Sizes from 1 to 32767 are accepted on both axes; anything else answers nullptr, which
    // callers must expect.
    if (width == 0 || height == 0 || width > 32767 || height > 32767) return nullptr;
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull()) return nullptr;
    // Always cleared: a bitmap never shows what memory held before.
    image.fill(0);
    return NewBitMapFromImage(std::move(image), static_cast<UBYTE>(depth == 24 ? 32 : depth));
}

BitMap* AllocBitMapTagList(ULONG width, ULONG height, ULONG depth, const utility::TagItem* tags) {
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        // A depth tag overrides the argument, and the last one wins. The pixels are 32-bit either
        // way, so just the recorded depth changes.
        if (t->ti_Tag == BMATags_Depth) depth = static_cast<ULONG>(t->ti_Data);
    }
    return AllocBitMap(width, height, depth, BMF_CLEAR, nullptr);
}

void FreeBitMap(BitMap* bm) {
    if (!bm) return;
    delete static_cast<QImage*>(bm->host);
    delete bm;
}

ULONG GetBitMapAttr(const BitMap* bm, ULONG attr) {
    if (!bm) return 0;
    const QImage& img = BitMapImage(bm);
    switch (attr) {
    case BMA_WIDTH: return static_cast<ULONG>(img.width());
    case BMA_HEIGHT: return static_cast<ULONG>(img.height());
    case BMA_DEPTH: return bm->Depth;
    case BMA_BYTESPERROW: return static_cast<ULONG>(img.bytesPerLine());
    case BMA_PIXELFORMAT: return PIXF_A8R8G8B8;
    case BMA_FLAGS: return BMF_DISPLAYABLE;
    default: return 0;
    }
}

APTR LockBitMapTagList(BitMap* bm, const utility::TagItem* tags) {
    if (!bm) return nullptr;
    QImage& img = BitMapImage(bm);
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        switch (t->ti_Tag) {
        // The non-const bits() first detaches an image whose data is shared, so the caller writes
        // to this bitmap's own pixels. The address must not be used after FreeBitMap.
        case LBMI_BASEADDRESS: *reinterpret_cast<APTR*>(t->ti_Data) = img.bits(); break;
        case LBMI_BYTESPERROW: *reinterpret_cast<ULONG*>(t->ti_Data) = static_cast<ULONG>(img.bytesPerLine()); break;
        case LBMI_PIXFMT: *reinterpret_cast<ULONG*>(t->ti_Data) = PIXF_A8R8G8B8; break;
        default: break;
        }
    }
    return bm;
}

void UnlockBitMap(APTR /*handle*/) {}

ULONG BitMapPixel(const BitMap* bm, LONG x, LONG y) {
    const QImage& img = BitMapImage(bm);
    // Coordinates outside the image read as 0, the same value as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return 0;
    return reinterpret_cast<const ULONG*>(img.constScanLine(y))[x];
}

void SetBitMapPixel(BitMap* bm, LONG x, LONG y, ULONG argb) {
    QImage& img = BitMapImage(bm);
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    reinterpret_cast<ULONG*>(img.scanLine(y))[x] = argb;
}

}  // namespace graphics
