// The 3D style: the current picture flat, the others as skewed quads, and
// the faint mirror images of the reflection effect.
//
// Each picture is composited into a scratch bitmap the size of the area it
// covers, which is then put back: compositing costs by the size of its
// destination, and the box is much larger than one picture.
#include <algorithm>
#include <cmath>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/blit.h"
#include "tandrel/draw.h"
#include "tandrel/quad.h"

namespace tandrel {

using namespace graphics;

namespace {

// Draws one style 2 item by compositing its cached picture into the off-screen bitmap. Draw3DItem
// works out the item's rectangle, sends the current item to CompositeFlat and its neighbours to
// CompositeQuad, and adds a mirror quad when the reflection effect is on. Both routes pass a
// drawing callback to CompositeArea, which clips the area, copies the background to a scratch
// bitmap and brings the result back. Coordinates assume the box starts at 0,0, so these functions
// need the off-screen bitmap and a positive cell size.
constexpr LONG kSkew = 20;
constexpr ULONG kReflectionAlpha = 0x3333;  // 0.2 in 16.16

// The ratio of size to cell in 16.16 fixed point: 40 in a cell of 80 gives 0x8000, one half. The
// cell must not be 0; DrawItems returns early for such strips.
ULONG Scale(LONG size, LONG cell) {
    return static_cast<ULONG>(static_cast<float>(size) / static_cast<float>(cell) * 65536.0f);
}

struct Rect {
    LONG x, y, w, h;
};

// The part of `r` inside the box (the off-screen bitmap), which cuts every
// picture and mirror image off at its edges.
Rect ClipToBox(const DrawContext& c, Rect r) {
    // A rectangle wholly outside the box comes out with a zero or negative size, which
    // CompositeArea checks before allocating.
    const LONG x0 = std::max<LONG>(r.x, 0), y0 = std::max<LONG>(r.y, 0);
    const LONG x1 = std::min<LONG>(r.x + r.w, c.strip.w), y1 = std::min<LONG>(r.y + r.h, c.strip.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The box around the quad's six vertices, five floats each with x and y first. Edges are rounded
// outwards so that no partly covered pixel is lost: x from -3.5 to 20.2 gives a left edge of -4
// and a width of 25.
Rect Bounds(const float* v) {
    float x0 = v[0], x1 = v[0], y0 = v[1], y1 = v[1];
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[5 * i]), x1 = std::max(x1, v[5 * i]);
        y0 = std::min(y0, v[5 * i + 1]), y1 = std::max(y1, v[5 * i + 1]);
    }
    const auto lo = [](float f) { return static_cast<LONG>(std::floor(f)); };
    const auto hi = [](float f) { return static_cast<LONG>(std::ceil(f)); };
    return {lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
}

void Copy(BitMap* from, LONG fx, LONG fy, BitMap* to, LONG tx, LONG ty, LONG w, LONG h) {
    BltBitMapTags(BLITA_Source, from, BLITA_Dest, to, BLITA_SrcType, BLITT_BITMAP, BLITA_DestType, BLITT_BITMAP,
                  BLITA_SrcX, fx, BLITA_SrcY, fy, BLITA_DestX, tx, BLITA_DestY, ty, BLITA_Width, w, BLITA_Height, h,
                  utility::TAG_END);
}

// Runs `composite(scratch, dx, dy)` on a copy of the area, then puts it back.
template <typename F>
void CompositeArea(const DrawContext& c, Rect area, F composite) {
    area = ClipToBox(c, area);
    if (area.w <= 0 || area.h <= 0) return;
    BitMap* scratch = AllocBitMap(area.w, area.h, GetBitMapAttr(c.offscreen, BMA_DEPTH), BMF_MINPLANES, c.offscreen);
    // Without a scratch bitmap the callback draws straight into the off-screen one; offsets of 0
    // keep its coordinates relative to the box.
    if (!scratch) {
        composite(c.offscreen, 0, 0);
        return;
    }
    // The background must be copied in first: the picture is blended over it, and pixels the
    // picture leaves uncovered are copied back as well.
    Copy(c.offscreen, area.x, area.y, scratch, 0, 0, area.w, area.h);
    composite(scratch, area.x, area.y);
    Copy(scratch, 0, 0, c.offscreen, area.x, area.y, area.w, area.h);
    FreeBitMap(scratch);
}

void CompositeQuad(const DrawContext& c, TandrelItem* item, const Rect& r, LONG kind, LONG skew, bool reflection) {
    float v[30];
    MakeQuadVertices(v, kind, skew, r.x, r.y, static_cast<ULONG>(r.w), static_cast<ULONG>(r.h), item->ti_CachedWidth,
                     item->ti_CachedHeight, c.strip.vertical);
    CompositeArea(c, Bounds(v), [&](BitMap* dest, LONG dx, LONG dy) {
        float moved[30];
        // The vertices are in box coordinates, while the scratch bitmap begins at dx, dy. They are
        // shifted in a copy, so v keeps the positions Bounds was given.
        std::copy(v, v + 30, moved);
        for (int i = 0; i < 6; ++i) moved[5 * i] -= static_cast<float>(dx), moved[5 * i + 1] -= static_cast<float>(dy);
        CompositeTags(COMPOSITE_Src_Over_Dest, item->ti_Cached, dest, COMPTAG_SrcX, 0, COMPTAG_SrcY, 0,
                      COMPTAG_SrcWidth, item->ti_CachedWidth, COMPTAG_SrcHeight, item->ti_CachedHeight,
                      COMPTAG_OffsetX, 0, COMPTAG_OffsetY, 0, COMPTAG_DestWidth, c.strip.w - dx, COMPTAG_DestHeight,
                      c.strip.h - dy, COMPTAG_ScaleX, Scale(r.w, c.strip.cell), COMPTAG_ScaleY,
                      Scale(r.h, c.strip.cell), COMPTAG_Flags, COMPFLAG_SrcFilter | COMPFLAG_IgnoreDestAlpha,
                      COMPTAG_SrcAlpha, reflection ? kReflectionAlpha : 0x10000, COMPTAG_VertexArray, moved,
                      COMPTAG_VertexFormat, COMPVF_STW0_Present, COMPTAG_NumTriangles, 2, utility::TAG_END);
    });
}

void CompositeFlat(const DrawContext& c, TandrelItem* item, const Rect& r) {
    const ULONG sx = Scale(r.w, c.strip.cell), sy = Scale(r.h, c.strip.cell);
    // Scale cuts off fractions, so the size is rounded up: a 100 pixel picture drawn at 80 in a
    // cell of 100 has a scale of 52428, which gives 79.99 and must count as 80.
    const Rect drawn{r.x, r.y, static_cast<LONG>(std::ceil(item->ti_CachedWidth * (sx / 65536.0))),
                     static_cast<LONG>(std::ceil(item->ti_CachedHeight * (sy / 65536.0)))};
    CompositeArea(c, drawn, [&](BitMap* dest, LONG dx, LONG dy) {
        CompositeTags(COMPOSITE_Src_Over_Dest, item->ti_Cached, dest, COMPTAG_SrcX, 0, COMPTAG_SrcY, 0,
                      COMPTAG_SrcWidth, item->ti_CachedWidth, COMPTAG_SrcHeight, item->ti_CachedHeight,
                      COMPTAG_OffsetX, r.x - dx, COMPTAG_OffsetY, r.y - dy, COMPTAG_DestX, r.x - dx, COMPTAG_DestY,
                      r.y - dy, COMPTAG_DestWidth, c.strip.w - dx, COMPTAG_DestHeight, c.strip.h - dy,
                      COMPTAG_ScaleX, sx, COMPTAG_ScaleY, sy, COMPTAG_Flags, COMPFLAG_SrcFilter, utility::TAG_END);
    });
}

}  // namespace

void Draw3DItem(const DrawContext& c, TandrelItem* item, LONG index, LONG along, LONG visible, Cut cut) {
    const Strip& s = c.strip;
    const bool current = index == c.d->current;
    const bool reflect = c.d->effect == TANDREL_EFFECT_REFLECTION;
    // The current picture gets the smaller inset and so stands out. In a cell of 100 it is 100
    // wide and the others 80; with reflection these become 80 and 60, leaving room for part of the
    // mirror image.
    const LONG inset = current ? (reflect ? 10 : 0) : (reflect ? 20 : 10);
    const LONG size = s.cell - 2 * inset;
    LONG alongStart = along + inset, alongSize = size;
    if (cut == Cut::Leading) {
        // Squeezed into what shows of the cell, from the box's edge.
        alongStart = 0;
        // With 30 pixels showing and an inset of 10, the picture is squeezed into 20; at 10 or
        // fewer showing, nothing is drawn. A trailing item keeps its full size and is cut off by
        // ClipToBox instead.
        alongSize = visible > inset ? visible - inset : 0;
    }
    const LONG acrossStart = s.margin + inset;
    Rect r = s.vertical ? Rect{s.x + acrossStart, s.y + alongStart, size, alongSize}
                        : Rect{s.x + alongStart, s.y + acrossStart, alongSize, size};
    if (r.w <= 0 || r.h <= 0) return;
    if (current) CompositeFlat(c, item, r);
    else CompositeQuad(c, item, r, index < c.d->current ? QUAD_BEFORE : QUAD_AFTER, kSkew, false);
    if (!reflect) return;
    // The mirror image adjoins the picture, below it in a horizontal strip and to its right in a
    // vertical one; what passes the box's edge is clipped.
    const Rect mirror = s.vertical ? Rect{r.x + r.w, r.y, r.w, r.h} : Rect{r.x, r.y + r.h, r.w, r.h};
    CompositeQuad(c, item, mirror, QUAD_REFLECTION, 0, true);
}

}  // namespace tandrel
