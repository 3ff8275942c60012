// Bitmaps: every bitmap is a 32-bit ARGB image, whatever depth is asked for
// (the depth is kept as an attribute). An ARGB pixel in memory is one native
// 32-bit word 0xAARRGGBB (not premultiplied), rows BytesPerRow apart; pixel
// arrays called "ARGB" anywhere in the host layer use that same form.
#pragma once

#include "platform/exec/types.h"
#include "platform/graphics/tagpack.h"
#include "platform/utility/tagitem.h"

namespace graphics {

struct BitMap {
    UWORD BytesPerRow = 0;
    UWORD Rows = 0;
    UBYTE Flags = 0;
    UBYTE Depth = 0;    // as asked for (24 is kept as 32)
    void* host = nullptr;  // the image (host)
};

// AllocBitMap flags
constexpr ULONG BMF_CLEAR = 1u << 0;
constexpr ULONG BMF_DISPLAYABLE = 1u << 1;
constexpr ULONG BMF_INTERLEAVED = 1u << 2;
constexpr ULONG BMF_STANDARD = 1u << 3;
constexpr ULONG BMF_MINPLANES = 1u << 4;

// GetBitMapAttr
constexpr ULONG BMA_HEIGHT = 0;
constexpr ULONG BMA_DEPTH = 4;
constexpr ULONG BMA_WIDTH = 8;
constexpr ULONG BMA_FLAGS = 12;
constexpr ULONG BMA_BYTESPERROW = 16;
constexpr ULONG BMA_PIXELFORMAT = 20;

// Pixel formats
constexpr ULONG PIXF_NONE = 0;
constexpr ULONG PIXF_CLUT = 1;
constexpr ULONG PIXF_R8G8B8 = 2;
constexpr ULONG PIXF_A8R8G8B8 = 9;

// AllocBitMapTags
constexpr utility::Tag BMATags_Dummy = utility::TAG_USER + 0x01000;
constexpr utility::Tag BMATags_Friend = BMATags_Dummy + 1;
constexpr utility::Tag BMATags_Depth = BMATags_Dummy + 2;
constexpr utility::Tag BMATags_PixelFormat = BMATags_Dummy + 3;
constexpr utility::Tag BMATags_Clear = BMATags_Dummy + 4;
constexpr utility::Tag BMATags_Displayable = BMATags_Dummy + 5;
constexpr utility::Tag BMATags_UserPrivate = BMATags_Dummy + 6;

// LockBitMapTags
constexpr utility::Tag LBMI_Dummy = utility::TAG_USER + 0x01100;
constexpr utility::Tag LBMI_BASEADDRESS = LBMI_Dummy + 1;  // APTR*
constexpr utility::Tag LBMI_BYTESPERROW = LBMI_Dummy + 2;  // ULONG*
constexpr utility::Tag LBMI_PIXFMT = LBMI_Dummy + 3;  // ULONG*

// The friend bitmap is ignored: every bitmap has the same format.
BitMap* AllocBitMap(ULONG width, ULONG height, ULONG depth, ULONG flags, const BitMap* friendBitMap);
BitMap* AllocBitMapTagList(ULONG width, ULONG height, ULONG depth, const utility::TagItem* tags);
void FreeBitMap(BitMap* bm);
ULONG GetBitMapAttr(const BitMap* bm, ULONG attr);
// Gives direct access to the pixels (ARGB words, BytesPerRow apart).
APTR LockBitMapTagList(BitMap* bm, const utility::TagItem* tags);
void UnlockBitMap(APTR handle);

template <typename... A>
BitMap* AllocBitMapTags(ULONG width, ULONG height, ULONG depth, A... args) {
    ORV_GFX_TAGS(args);
    return AllocBitMapTagList(width, height, depth, tags);
}
template <typename... A>
APTR LockBitMapTags(BitMap* bm, A... args) {
    ORV_GFX_TAGS(args);
    return LockBitMapTagList(bm, tags);
}

// Host access for the rest of graphics and for tests: pixel (x, y) as ARGB.
ULONG BitMapPixel(const BitMap* bm, LONG x, LONG y);
void SetBitMapPixel(BitMap* bm, LONG x, LONG y, ULONG argb);

}  // namespace graphics
