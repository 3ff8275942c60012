// Picture objects: PNG, JPEG, GIF (with its frames), BMP, TIFF and IFF ILBM,
// read into memory, handed out by lines, scaled and saved.
#pragma once

#include "platform/datatypes/dtobject.h"

namespace datatypes {

// ---- attributes ----------------------------------------------------------
constexpr Tag PDTA_Dummy = DTA_Dummy + 200;
constexpr Tag PDTA_Screen = PDTA_Dummy + 3;           // accepted; pixels are kept as data
constexpr Tag PDTA_ColorRegisters = PDTA_Dummy + 5;   // get: ColorRegister*
constexpr Tag PDTA_CRegs = PDTA_Dummy + 6;            // get: ULONG*, 3 left-justified 32-bit parts a colour
constexpr Tag PDTA_NumColors = PDTA_Dummy + 13;       // ULONG; set on a new picture to size its palette
constexpr Tag PDTA_BitMapHeader = PDTA_Dummy + 19;    // get: BitMapHeader* (the object's own)
constexpr Tag PDTA_WhichPicture = PDTA_Dummy + 20;    // new: the picture (frame) of the file to read
constexpr Tag PDTA_GetNumPictures = PDTA_Dummy + 21;  // get: how many pictures the file holds
constexpr Tag PDTA_DitherQuality = PDTA_Dummy + 22;   // 0x800010DE
constexpr Tag PDTA_ScaleQuality = PDTA_Dummy + 24;    // 0x800010E0: 0 nearest, else smooth
constexpr Tag PDTA_DelayRead = PDTA_Dummy + 25;       // 0x800010E1: accepted
constexpr Tag PDTA_DestBitMap = PDTA_Dummy + 26;      // get: graphics::BitMap* of the picture, the object's
constexpr Tag PDTA_SourceMode = PDTA_Dummy + 250;     // PMODE_
constexpr Tag PDTA_DestMode = PDTA_Dummy + 251;       // PMODE_
// Host additions for previews. New: (width << 16 | height), the box the
// picture is shown in: it is read at the least size that covers the box
// (a JPEG is then read scaled down; 0: the whole picture);
// with it the picture is decoded on a thread of its own while the caller's
// thread keeps answering (the main thread runs the GUI meanwhile). Get: the
// file's own size, which the header no longer gives once read smaller.
constexpr Tag PDTA_DecodeWithin = PDTA_Dummy + 300;
constexpr Tag PDTA_OwnWidth = PDTA_Dummy + 301;
constexpr Tag PDTA_OwnHeight = PDTA_Dummy + 302;

constexpr ULONG PMODE_V42 = 0;
constexpr ULONG PMODE_V43 = 1;

// ---- methods ------------------------------------------------------------
constexpr IPTR PDTM_Dummy = DTM_Dummy + 0x60;
constexpr IPTR PDTM_WRITEPIXELARRAY = PDTM_Dummy + 0;
constexpr IPTR PDTM_READPIXELARRAY = PDTM_Dummy + 1;
constexpr IPTR PDTM_SCALE = PDTM_Dummy + 2;  // 0x662

// Pixel formats of the pixel-array methods, as graphics' pixel arrays have them.
constexpr IPTR PBPAFMT_RGB = 0;   // bytes R, G, B
constexpr IPTR PBPAFMT_RGBA = 1;  // bytes R, G, B, A
constexpr IPTR PBPAFMT_ARGB = 2;  // one native 32-bit word 0xAARRGGBB, as graphics' bitmaps hold it
constexpr IPTR PBPAFMT_LUT8 = 3;  // one palette index a pixel

// PDTM_READPIXELARRAY and PDTM_WRITEPIXELARRAY: a rectangle of the picture
// from/to pbpa_PixelData, rows pbpa_PixelArrayMod bytes apart. The result is
// TRUE when the whole rectangle lay in the picture and the format fits it.
struct pdtBlitPixelArray {
    IPTR MethodID;
    APTR pbpa_PixelData;
    IPTR pbpa_PixelFormat;
    IPTR pbpa_PixelArrayMod;
    IPTR pbpa_Left;
    IPTR pbpa_Top;
    IPTR pbpa_Width;
    IPTR pbpa_Height;
};

// PDTM_SCALE: scales the picture to the new size; the header follows.
struct pdtScale {
    IPTR MethodID;
    IPTR ps_NewWidth;
    IPTR ps_NewHeight;
    IPTR ps_Flags;
};

// The picture's header, as the IFF BMHD chunk lays it out.
struct BitMapHeader {
    UWORD bmh_Width;
    UWORD bmh_Height;
    WORD bmh_Left;
    WORD bmh_Top;
    UBYTE bmh_Depth;  // 1-8 with a palette, 24 true colour, 32 with alpha
    UBYTE bmh_Masking;
    UBYTE bmh_Compression;
    UBYTE bmh_Pad;
    UWORD bmh_Transparent;
    UBYTE bmh_XAspect;
    UBYTE bmh_YAspect;
    WORD bmh_PageWidth;
    WORD bmh_PageHeight;
};

constexpr UBYTE mskNone = 0;
constexpr UBYTE mskHasMask = 1;
constexpr UBYTE mskHasTransparentColor = 2;
constexpr UBYTE mskLasso = 3;
constexpr UBYTE cmpNone = 0;
constexpr UBYTE cmpByteRun1 = 1;

struct ColorRegister {
    UBYTE red;
    UBYTE green;
    UBYTE blue;
};

}  // namespace datatypes
