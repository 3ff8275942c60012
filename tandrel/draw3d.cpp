// The 3D style: the current picture flat, the others as skewed quads, and
// the faint mirror images of the reflection effect.
#include "platform/graphics/blit.h"
#include "tandrel/draw.h"
#include "tandrel/quad.h"

namespace tandrel {

using namespace graphics;

namespace {

constexpr LONG kSkew = 20;
constexpr ULONG kReflectionAlpha = 0x3333;  // 0.2 in 16.16

ULONG Scale(LONG size, LONG cell) {
    return static_cast<ULONG>(static_cast<float>(size) / static_cast<float>(cell) * 65536.0f);
}

struct Rect {
    LONG x, y, w, h;
};

void CompositeQuad(const DrawContext& c, TandrelItem* item, const Rect& r, LONG kind, LONG skew, bool reflection) {
    float v[30];
    MakeQuadVertices(v, kind, skew, r.x, r.y, static_cast<ULONG>(r.w), static_cast<ULONG>(r.h), item->ti_CachedWidth,
                     item->ti_CachedHeight, c.strip.vertical);
    CompositeTags(COMPOSITE_Src_Over_Dest, item->ti_Cached, c.offscreen, COMPTAG_SrcX, 0, COMPTAG_SrcY, 0,
                  COMPTAG_SrcWidth, item->ti_CachedWidth, COMPTAG_SrcHeight, item->ti_CachedHeight, COMPTAG_OffsetX, 0,
                  COMPTAG_OffsetY, 0, COMPTAG_DestWidth, c.strip.w, COMPTAG_DestHeight, c.strip.h, COMPTAG_ScaleX,
                  Scale(r.w, c.strip.cell), COMPTAG_ScaleY, Scale(r.h, c.strip.cell), COMPTAG_Flags,
                  COMPFLAG_SrcFilter | COMPFLAG_IgnoreDestAlpha, COMPTAG_SrcAlpha, reflection ? kReflectionAlpha : 0x10000,
                  COMPTAG_VertexArray, v, COMPTAG_VertexFormat, COMPVF_STW0_Present, COMPTAG_NumTriangles, 2,
                  utility::TAG_END);
}

void CompositeFlat(const DrawContext& c, TandrelItem* item, const Rect& r) {
    CompositeTags(COMPOSITE_Src_Over_Dest, item->ti_Cached, c.offscreen, COMPTAG_SrcX, 0, COMPTAG_SrcY, 0,
                  COMPTAG_SrcWidth, item->ti_CachedWidth, COMPTAG_SrcHeight, item->ti_CachedHeight, COMPTAG_OffsetX,
                  r.x, COMPTAG_OffsetY, r.y, COMPTAG_DestX, r.x, COMPTAG_DestY, r.y, COMPTAG_DestWidth, c.strip.w,
                  COMPTAG_DestHeight, c.strip.h, COMPTAG_ScaleX, Scale(r.w, c.strip.cell), COMPTAG_ScaleY,
                  Scale(r.h, c.strip.cell), COMPTAG_Flags, COMPFLAG_SrcFilter, utility::TAG_END);
}

}  // namespace

void Draw3DItem(const DrawContext& c, TandrelItem* item, LONG index, LONG along, LONG visible, Cut cut) {
    const Strip& s = c.strip;
    const bool current = index == c.d->current;
    const bool reflect = c.d->effect == TANDREL_EFFECT_REFLECTION;
    const LONG inset = current ? (reflect ? 10 : 0) : (reflect ? 20 : 10);
    const LONG size = s.cell - 2 * inset;
    LONG alongStart = along + inset, alongSize = size;
    if (cut == Cut::Leading) {
        // Squeezed into what shows of the cell, from the box's edge.
        alongStart = 0;
        alongSize = visible > inset ? visible - inset : 0;
    }
    const LONG acrossStart = s.margin + inset;
    Rect r = s.vertical ? Rect{s.x + acrossStart, s.y + alongStart, size, alongSize}
                        : Rect{s.x + alongStart, s.y + acrossStart, alongSize, size};
    if (r.w <= 0 || r.h <= 0) return;
    if (current) CompositeFlat(c, item, r);
    else CompositeQuad(c, item, r, index < c.d->current ? QUAD_BEFORE : QUAD_AFTER, kSkew, false);
    if (!reflect) return;
    const Rect mirror = s.vertical ? Rect{r.x + r.w, r.y, r.w, r.h} : Rect{r.x, r.y + r.h, r.w, r.h};
    CompositeQuad(c, item, mirror, QUAD_REFLECTION, 0, true);
}

}  // namespace tandrel
