// RastPorts: pens, draw mode, font, pen position, layer (clip region and
// backfill) over a BitMap.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colormap.h"
#include "platform/graphics/region.h"
#include "platform/graphics/text.h"
#include "platform/utility/tagitem.h"

namespace graphics {

struct RastPort;

// A layer places a RastPort's coordinates in its bitmap and carries the clip
// region and the backfill hook (a window's or a gadget host's drawing area).
// RastPort (0,0) is bitmap (bounds.MinX, bounds.MinY); drawing stays inside
// bounds and the bitmap. A gadget's backing bitmap holds only the gadget's part
// of its window, so its layer starts at minus the gadget's window position.
struct Layer {
    RastPort* rp = nullptr;
    Rectangle bounds;                    // the layer's area in bitmap coordinates
    utility::Hook* BackFill = nullptr;   // nullptr: LAYERS_BACKFILL (pen 0)
    Region* ClipRegion = nullptr;        // layer coordinates; nullptr: the whole layer
    UWORD Flags = 0;                     // LAYERREFRESH between BeginRefresh and EndRefresh
};
constexpr UWORD LAYERREFRESH = 0x0080;

// Special backfill hooks
utility::Hook* const LAYERS_BACKFILL = nullptr;
extern utility::Hook* const LAYERS_NOBACKFILL;

// The message a backfill hook receives (object: the RastPort).
struct BackFillMessage {
    ::graphics::Layer* Layer;
    Rectangle Bounds;  // bitmap coordinates
    LONG OffsetX;
    LONG OffsetY;
};

struct RastPort {
    ::graphics::Layer* Layer = nullptr;
    ::graphics::BitMap* BitMap = nullptr;
    UBYTE FgPen = 1;
    UBYTE BgPen = 0;
    UBYTE AOlPen = 1;
    UBYTE DrawMode = 1;  // JAM2
    UBYTE AlgoStyle = 0;
    TextFont* Font = nullptr;
    WORD cp_x = 0;
    WORD cp_y = 0;
    UWORD TxHeight = 0;
    UWORD TxWidth = 0;
    UWORD TxBaseline = 0;
    WORD TxSpacing = 0;
    ColorMap* colorMap = nullptr;  // pens refer to this map (host; nullptr: the default)
    void* hostOwner = nullptr;     // who handed the RastPort out (host)
};

// Draw modes
constexpr UBYTE JAM1 = 0;
constexpr UBYTE JAM2 = 1;
constexpr UBYTE COMPLEMENT = 2;
constexpr UBYTE INVERSVID = 4;

void InitRastPort(RastPort* rp);
void SetAPen(RastPort* rp, ULONG pen);
void SetBPen(RastPort* rp, ULONG pen);
void SetDrMd(RastPort* rp, ULONG mode);
ULONG GetAPen(const RastPort* rp);
ULONG GetBPen(const RastPort* rp);
ULONG GetDrMd(const RastPort* rp);
void SetFont(RastPort* rp, TextFont* font);
// Switches on the styles in `style` that `enable` allows; answers the result.
ULONG SetSoftStyle(RastPort* rp, ULONG style, ULONG enable);
ULONG AskSoftStyle(const RastPort* rp);

void Move(RastPort* rp, LONG x, LONG y);
void Draw(RastPort* rp, LONG x, LONG y);
void RectFill(RastPort* rp, LONG xMin, LONG yMin, LONG xMax, LONG yMax);
LONG WritePixel(RastPort* rp, LONG x, LONG y);
LONG ReadPixel(RastPort* rp, LONG x, LONG y);  // the pen of the nearest colour
ULONG ReadRGBPixel(RastPort* rp, LONG x, LONG y);
// Clears through the layer's backfill hook (pen 0 without a layer or hook).
void EraseRect(RastPort* rp, LONG xMin, LONG yMin, LONG xMax, LONG yMax);
void SetRast(RastPort* rp, ULONG pen);

// Text at the pen position (the baseline), advancing it.
void Text(RastPort* rp, CONST_STRPTR text, ULONG count);
WORD TextLength(RastPort* rp, CONST_STRPTR text, ULONG count);
void TextExtent(RastPort* rp, CONST_STRPTR text, ULONG count, struct TextExtent* extent);
// How many characters (from the start, strDirection 1) fit the given extent.
ULONG TextFit(RastPort* rp, CONST_STRPTR text, ULONG count, struct TextExtent* extent,
              const struct TextExtent* constrainingExtent, LONG strDirection, ULONG constrainingBitWidth,
              ULONG constrainingBitHeight);

// Layers
utility::Hook* InstallLayerHook(Layer* layer, utility::Hook* hook);
Region* InstallClipRegion(Layer* layer, Region* region);
void BeginRefresh(Layer* layer);
void EndRefresh(Layer* layer, BOOL complete);

// Host: how a RastPort's pen looks (its colour map's entry).
ULONG RastPortPenARGB(const RastPort* rp, LONG pen);

}  // namespace graphics
