// Copies between bitmaps and RastPorts, pixel arrays, scaling, compositing.
#pragma once

#include "platform/graphics/rastport.h"
#include "platform/graphics/tagpack.h"

namespace graphics {

// Minterms: 0xC0 copies, 0x00 clears (also 0x0A as the self-blit "clear"),
// 0x30 inverts the source, 0x50 inverts the destination, 0xE0 masks.
constexpr ULONG MINTERM_COPY = 0xC0;
// Answers 1 when the blit was carried out and 0 for a missing bitmap or a size that is not
// positive. The mask and tempA arguments are ignored.
LONG BltBitMap(const BitMap* src, LONG xSrc, LONG ySrc, BitMap* dest, LONG xDest, LONG yDest, LONG xSize,
               LONG ySize, ULONG minterm, ULONG mask, APTR tempA);
// The destination is relative to the RastPort's origin and limited by its clip region. Nothing is
// reported when the arguments are unusable.
void BltBitMapRastPort(const BitMap* src, LONG xSrc, LONG ySrc, RastPort* dest, LONG xDest, LONG yDest,
                       LONG xSize, LONG ySize, ULONG minterm);
// Copies where the mask plane (1 bit per pixel, rows of whole words) is set.
void BltMaskBitMapRastPort(const BitMap* src, LONG xSrc, LONG ySrc, RastPort* dest, LONG xDest, LONG yDest,
                           LONG xSize, LONG ySize, ULONG minterm, const UBYTE* mask);

// BltBitMapTags: answers -1 on success, else an error code above 0.
constexpr utility::Tag BLITA_Dummy = utility::TAG_USER;
// Positions left out count as 0, while width and height must both be given and positive. If a tag
// is repeated, the last one wins.
constexpr utility::Tag BLITA_SrcX = BLITA_Dummy + 1;
constexpr utility::Tag BLITA_SrcY = BLITA_Dummy + 2;
constexpr utility::Tag BLITA_DestX = BLITA_Dummy + 3;
constexpr utility::Tag BLITA_DestY = BLITA_Dummy + 4;
constexpr utility::Tag BLITA_Width = BLITA_Dummy + 5;
constexpr utility::Tag BLITA_Height = BLITA_Dummy + 6;
// What this pointer refers to depends on BLITA_SrcType: a BitMap, a RastPort or the start of a
// pixel array. A wrong type is not detected, as the pointer is simply cast; the same holds for
// BLITA_Dest.
constexpr utility::Tag BLITA_Source = BLITA_Dummy + 7;
constexpr utility::Tag BLITA_Dest = BLITA_Dummy + 8;
// Defaults to MINTERM_COPY, and has no effect together with BLITA_UseSrcAlpha.
constexpr utility::Tag BLITA_Minterm = BLITA_Dummy + 9;
constexpr utility::Tag BLITA_Mask = BLITA_Dummy + 10;
constexpr utility::Tag BLITA_SrcType = BLITA_Dummy + 12;
constexpr utility::Tag BLITA_DestType = BLITA_Dummy + 13;
// In bytes, not pixels. Required for a BLITT_ARGB32 source and unused for the other types, whose
// images know their own row length.
constexpr utility::Tag BLITA_SrcBytesPerRow = BLITA_Dummy + 15;
constexpr utility::Tag BLITA_DestBytesPerRow = BLITA_Dummy + 16;
constexpr utility::Tag BLITA_UseSrcAlpha = BLITA_Dummy + 19;
// BLITA_SrcType / BLITA_DestType
constexpr ULONG BLITT_BITMAP = 0;
constexpr ULONG BLITT_RASTPORT = 1;
constexpr ULONG BLITT_ARGB32 = 3;
// BltBitMapTags errors
constexpr LONG BLTERR_OK = -1;
// A missing source or destination, a size that is not positive, a RastPort with no image, or a
// pixel array without a row length.
constexpr LONG BLTERR_BADARGS = 1;
// The source or destination type is none of the BLITT_ values.
constexpr LONG BLTERR_UNSUPPORTED = 2;

LONG BltBitMapTagList(const utility::TagItem* tags);
template <typename... A>
LONG BltBitMapTags(A... args) {
    ORV_GFX_TAGS(args);
    return BltBitMapTagList(tags);
}

// Pixel arrays in memory, by format.
constexpr UBYTE RECTFMT_RGB = 0;
constexpr UBYTE RECTFMT_RGBA = 1;
// One native 32-bit word per pixel, so on a little-endian machine the bytes lie in memory as B, G,
// R, A; RECTFMT_RGBA in contrast has a fixed byte order.
constexpr UBYTE RECTFMT_ARGB = 2;
// One pen number per byte. Writing turns it into a colour through the RastPort, so the same array
// can look different on another one.
constexpr UBYTE RECTFMT_LUT8 = 3;
// Positions and sizes are in pixels, srcMod in bytes. Answers width times height, or 0 when the
// source, a drawable target or a size is missing.
ULONG WritePixelArray(const APTR src, UWORD srcX, UWORD srcY, UWORD srcMod, RastPort* rp, UWORD destX,
                      UWORD destY, UWORD width, UWORD height, UBYTE srcFormat);
ULONG ReadPixelArray(APTR dest, UWORD destX, UWORD destY, UWORD destMod, RastPort* rp, UWORD srcX, UWORD srcY,
                     UWORD width, UWORD height, UBYTE destFormat);

// Scaling
struct BitScaleArgs {
    UWORD bsa_SrcX = 0, bsa_SrcY = 0;
    UWORD bsa_SrcWidth = 0, bsa_SrcHeight = 0;
    // Together with the destination factors below, the defaults describe a 1:1 ratio.
    UWORD bsa_XSrcFactor = 1, bsa_YSrcFactor = 1;
    UWORD bsa_DestX = 0, bsa_DestY = 0;
    UWORD bsa_DestWidth = 0, bsa_DestHeight = 0;  // answered
    UWORD bsa_XDestFactor = 1, bsa_YDestFactor = 1;
    // The record merely points at its bitmaps: it has no destructor, so dropping or copying it
    // frees neither.
    BitMap* bsa_SrcBitMap = nullptr;
    BitMap* bsa_DestBitMap = nullptr;
    ULONG bsa_Flags = 0;
};
void BitMapScale(BitScaleArgs* args);
// A new bitmap of the given size holding the source scaled (smooth when
// `quality` is above 0).
BitMap* ScaleBitMap(const BitMap* src, ULONG width, ULONG height, LONG quality);

// CompositeTags
constexpr ULONG COMPOSITE_Clear = 0;
constexpr ULONG COMPOSITE_Src = 1;
constexpr ULONG COMPOSITE_Dest = 2;
constexpr ULONG COMPOSITE_Src_Over_Dest = 3;
constexpr ULONG COMPOSITE_Dest_Over_Src = 4;

// These tags start at the same base as the BLITA_ ones, so their numbers collide: COMPTAG_SrcY
// equals BLITA_SrcX. A tag list built for one call must not be passed to the other.
constexpr utility::Tag COMPTAG_Base = utility::TAG_USER;
constexpr utility::Tag COMPTAG_SrcX = COMPTAG_Base + 0;
constexpr utility::Tag COMPTAG_SrcY = COMPTAG_Base + 1;
constexpr utility::Tag COMPTAG_SrcWidth = COMPTAG_Base + 2;
constexpr utility::Tag COMPTAG_SrcHeight = COMPTAG_Base + 3;
constexpr utility::Tag COMPTAG_OffsetX = COMPTAG_Base + 4;
constexpr utility::Tag COMPTAG_OffsetY = COMPTAG_Base + 5;
constexpr utility::Tag COMPTAG_DestWidth = COMPTAG_Base + 6;
constexpr utility::Tag COMPTAG_DestHeight = COMPTAG_Base + 7;
constexpr utility::Tag COMPTAG_SrcAlpha = COMPTAG_Base + 8;   // 16.16, 0x10000 = opaque
constexpr utility::Tag COMPTAG_DestAlpha = COMPTAG_Base + 9;
// The upper 16 bits are the whole part: 0x18000 is 1.5 and 0x8000 is one half.
constexpr utility::Tag COMPTAG_ScaleX = COMPTAG_Base + 10;    // 16.16
constexpr utility::Tag COMPTAG_ScaleY = COMPTAG_Base + 11;
constexpr utility::Tag COMPTAG_SrcAlphaMask = COMPTAG_Base + 12;
constexpr utility::Tag COMPTAG_DestAlphaMask = COMPTAG_Base + 13;
constexpr utility::Tag COMPTAG_Flags = COMPTAG_Base + 18;
constexpr utility::Tag COMPTAG_DestX = COMPTAG_Base + 20;
constexpr utility::Tag COMPTAG_DestY = COMPTAG_Base + 21;
constexpr utility::Tag COMPTAG_Color0 = COMPTAG_Base + 22;
constexpr utility::Tag COMPTAG_VertexArray = COMPTAG_Base + 30;
constexpr utility::Tag COMPTAG_VertexFormat = COMPTAG_Base + 32;
constexpr utility::Tag COMPTAG_NumTriangles = COMPTAG_Base + 33;

// Each flag is one bit, to be combined with "|": COMPFLAG_SrcAlphaOverride with COMPFLAG_SrcFilter
// makes 0x5.
constexpr ULONG COMPFLAG_SrcAlphaOverride = 1u << 0;
constexpr ULONG COMPFLAG_DestAlphaOverride = 1u << 1;
constexpr ULONG COMPFLAG_SrcFilter = 1u << 2;         // smooth scaling
constexpr ULONG COMPFLAG_HardwareOnly = 1u << 3;
constexpr ULONG COMPFLAG_IgnoreDestAlpha = 1u << 4;

// COMPTAG_VertexFormat
constexpr ULONG COMPVF_STW0_Present = 0x02;  // {x, y, s, t, w} per vertex
// The field order is the memory layout named by COMPVF_STW0_Present, so fields must not be
// reordered or added between.
struct CompositeVertex {
    float x, y;  // destination
    float s, t;  // source
    float w;     // 1: no perspective
};

// Success is 0 here but -1 for BltBitMapTags and 1 for BltBitMap, so a result check cannot be
// carried over from one call to another.
constexpr ULONG COMPERR_Success = 0;
constexpr ULONG COMPERR_Incompatible = 1;
constexpr ULONG COMPERR_Value = 2;
constexpr ULONG COMPERR_SoftwareFallback = 3;
constexpr ULONG COMPERR_OutOfMemory = 4;

ULONG CompositeTagList(ULONG op, const BitMap* source, BitMap* dest, const utility::TagItem* tags);
template <typename... A>
ULONG CompositeTags(ULONG op, const BitMap* source, BitMap* dest, A... args) {
    ORV_GFX_TAGS(args);
    return CompositeTagList(op, source, dest, tags);
}

}  // namespace graphics
