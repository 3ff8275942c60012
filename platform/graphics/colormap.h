// Colour maps of 256 entries with shared, reference-counted pens.
#pragma once

#include "platform/graphics/tagpack.h"

namespace graphics {

struct ColorMap {
    UWORD Count = 256;
    void* host = nullptr;  // entries and pen counts (host)
};

// A display's colour map (a screen has one).
struct ViewPort {
    ::graphics::ColorMap* ColorMap = nullptr;
};

ColorMap* GetColorMap(LONG entries);
void FreeColorMap(ColorMap* cm);
// The colour map of the default public screen, with the classic grey scheme
// in pens 0..7; also what pens of a RastPort without a screen refer to.
ColorMap* DefaultColorMap();

// Colour components are 32-bit left-justified (0xFF... is full).
void GetRGB32(const ColorMap* cm, ULONG firstColor, ULONG nColors, ULONG* table);
void SetRGB32CM(ColorMap* cm, ULONG n, ULONG r, ULONG g, ULONG b);
void SetRGB32(ViewPort* vp, ULONG n, ULONG r, ULONG g, ULONG b);
ULONG PenARGB(const ColorMap* cm, LONG pen);  // host: the pen as 0xAARRGGBB

constexpr utility::Tag OBP_Dummy = utility::TAG_USER + 0x2000;
constexpr utility::Tag OBP_Precision = OBP_Dummy + 1;
constexpr utility::Tag OBP_FailIfBad = OBP_Dummy + 2;
constexpr LONG PRECISION_EXACT = -1;
constexpr LONG PRECISION_IMAGE = 0;
constexpr LONG PRECISION_ICON = 16;
constexpr LONG PRECISION_GUI = 32;

// ObtainPen flags
constexpr ULONG PEN_EXCLUSIVE = 1u << 0;
constexpr ULONG PEN_NO_SETCOLOR = 1u << 1;

// A shared pen of that colour: an existing shared pen of the colour, else a
// free entry set to it, else (unless FailIfBad) the nearest shared colour.
// -1 when none can be had.
LONG ObtainBestPenA(ColorMap* cm, ULONG r, ULONG g, ULONG b, const utility::TagItem* tags);
template <typename... A>
LONG ObtainBestPen(ColorMap* cm, ULONG r, ULONG g, ULONG b, A... args) {
    ORV_GFX_TAGS(args);
    return ObtainBestPenA(cm, r, g, b, tags);
}
// A given pen (or any free one for n = -1), set to the colour.
LONG ObtainPen(ColorMap* cm, LONG n, ULONG r, ULONG g, ULONG b, ULONG flags);
void ReleasePen(ColorMap* cm, LONG n);
// How many holders a pen has (host; tests).
LONG PenUseCount(const ColorMap* cm, LONG n);

}  // namespace graphics
