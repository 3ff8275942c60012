// RastPort state and the pixel drawing operations.
#include "platform/graphics/rastport.h"

#include <QPainter>
#include <cstdlib>

#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/rastport_internal.h"
#include "platform/graphics/region_internal.h"

namespace graphics {

namespace {

// Only the address counts: EraseRect compares against it before looking at h_Entry.
utility::Hook gNoBackfill;

// The rectangles of a QRegion do not overlap, so complement mode flips each pixel just once; a
// second flip would undo the first. Where the clip misses r, the intersection is empty and the
// loops do not run.
void FillRect(const DrawTarget& t, const QRect& r, ULONG argb, bool complement) {
    for (const QRect& c : t.clip) {
        QRect a = c.intersected(r);
        for (int y = a.top(); y <= a.bottom(); ++y) {
            auto* row = reinterpret_cast<ULONG*>(t.image->scanLine(y));
            // Inverting leaves alpha alone: 0xFF112233 becomes 0xFFEEDDCC, and a second pass
            // brings it back.
            for (int x = a.left(); x <= a.right(); ++x) row[x] = complement ? (row[x] ^ 0x00FFFFFFu) : argb;
        }
    }
}

void Plot(const DrawTarget& t, int x, int y, ULONG argb, bool complement) {
    if (!t.clip.contains(QPoint(x, y))) return;
    auto* row = reinterpret_cast<ULONG*>(t.image->scanLine(y));
    row[x] = complement ? (row[x] ^ 0x00FFFFFFu) : argb;
}

}  // namespace

utility::Hook* const LAYERS_NOBACKFILL = &gNoBackfill;

ULONG ResolvePen(const RastPort* rp, LONG pen) { return PenARGB(rp->colorMap, pen); }
ULONG RastPortPenARGB(const RastPort* rp, LONG pen) { return ResolvePen(rp, pen); }

// Without a bitmap the result stays empty and valid() is false, which callers test before drawing.
// A null rp is accepted as well.
DrawTarget TargetOf(RastPort* rp) {
    DrawTarget t;
    if (!rp || !rp->BitMap) return t;
    t.image = &BitMapImage(rp->BitMap);
    // Starting from the image's own rectangle and only ever intersecting keeps the clip inside the
    // image. The raw row writes in FillRect and Plot depend on that.
    QRegion area(t.image->rect());
    if (Layer* l = rp->Layer) {
        // The origin is added to RastPort coordinates. With MinX at -20, x 25 falls on bitmap
        // column 5.
        t.origin = QPoint(l->bounds.MinX, l->bounds.MinY);
        // Built from two corner points, the rectangle includes MaxX and MaxY.
        area &= QRect(QPoint(l->bounds.MinX, l->bounds.MinY), QPoint(l->bounds.MaxX, l->bounds.MaxY));
        if (l->ClipRegion) area &= RegionPixels(l->ClipRegion).translated(t.origin);
    }
    t.clip = area;
    return t;
}

void InitRastPort(RastPort* rp) {
    if (!rp) return;
    *rp = RastPort{};
    // Comes after the reset, which would otherwise wipe the font and the metrics copied from it.
    SetFont(rp, DefaultFont());
}

void SetAPen(RastPort* rp, ULONG pen) { if (rp) rp->FgPen = static_cast<UBYTE>(pen); }
void SetBPen(RastPort* rp, ULONG pen) { if (rp) rp->BgPen = static_cast<UBYTE>(pen); }
void SetDrMd(RastPort* rp, ULONG mode) { if (rp) rp->DrawMode = static_cast<UBYTE>(mode); }
ULONG GetAPen(const RastPort* rp) { return rp ? rp->FgPen : 0; }
ULONG GetBPen(const RastPort* rp) { return rp ? rp->BgPen : 0; }
ULONG GetDrMd(const RastPort* rp) { return rp ? rp->DrawMode : 0; }

void SetFont(RastPort* rp, TextFont* font) {
    if (!rp || !font) return;
    rp->Font = font;
    // The text functions use these copies for box height and baseline, so they have to change
    // together with the font.
    rp->TxHeight = font->tf_YSize;
    rp->TxWidth = font->tf_XSize;
    rp->TxBaseline = font->tf_Baseline;
}

ULONG SetSoftStyle(RastPort* rp, ULONG style, ULONG enable) {
    if (!rp) return 0;
    constexpr ULONG kAll = FSF_UNDERLINED | FSF_BOLD | FSF_ITALIC;
    ULONG mask = enable & kAll;
    // Bits in enable are replaced, not just added. With bold set, style italic and enable bold
    // plus italic, bold goes off and italic goes on; styles outside enable keep their state.
    rp->AlgoStyle = static_cast<UBYTE>((rp->AlgoStyle & ~mask) | (style & mask));
    return AskSoftStyle(rp);
}

ULONG AskSoftStyle(const RastPort* rp) {
    // Styles that belong to the font itself show up here even though SetSoftStyle can't switch
    // them off.
    return rp ? (rp->AlgoStyle | (rp->Font ? rp->Font->tf_Style : 0)) : 0;
}

void Move(RastPort* rp, LONG x, LONG y) {
    if (!rp) return;
    rp->cp_x = static_cast<WORD>(x);
    rp->cp_y = static_cast<WORD>(y);
}

void Draw(RastPort* rp, LONG x, LONG y) {
    if (!rp) return;
    DrawTarget t = TargetOf(rp);
    if (t.valid()) {
        bool comp = rp->DrawMode & COMPLEMENT;
        ULONG argb = ResolvePen(rp, rp->FgPen);
        int x0 = rp->cp_x + t.origin.x(), y0 = rp->cp_y + t.origin.y();
        int x1 = x + t.origin.x(), y1 = y + t.origin.y();
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        // Bresenham's line with one error term for all directions; dy is kept negative. From (0,0)
        // to (4,2), dx is 4, dy is -2 and err starts at 2, which plots (0,0), (1,1), (2,1), (3,2)
        // and (4,2).
        int err = dx + dy;
        for (;;) {
            Plot(t, x0, y0, argb, comp);
            if (x0 == x1 && y0 == y1) break;
            // Both tests must use the error from before either step, so it is saved here. When
            // both pass, the line moves diagonally.
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // The pen position moves even when there is nothing to draw on, so a chain of Draw calls keeps
    // its course. It is stored without the layer's origin.
    Move(rp, x, y);
}

void RectFill(RastPort* rp, LONG xMin, LONG yMin, LONG xMax, LONG yMax) {
    if (!rp || xMax < xMin || yMax < yMin) return;
    DrawTarget t = TargetOf(rp);
    if (!t.valid()) return;
    // Both corners are part of the rectangle, so xMin equal to xMax fills one column.
    QRect r(QPoint(xMin, yMin) + t.origin, QPoint(xMax, yMax) + t.origin);
    FillRect(t, r, ResolvePen(rp, rp->FgPen), rp->DrawMode & COMPLEMENT);
}

LONG WritePixel(RastPort* rp, LONG x, LONG y) {
    DrawTarget t = TargetOf(rp);
    if (!t.valid()) return -1;
    QPoint p = QPoint(x, y) + t.origin;
    if (!t.clip.contains(p)) return -1;
    Plot(t, p.x(), p.y(), ResolvePen(rp, rp->FgPen), rp->DrawMode & COMPLEMENT);
    return 0;
}

ULONG ReadRGBPixel(RastPort* rp, LONG x, LONG y) {
    DrawTarget t = TargetOf(rp);
    // Reading needs only the image, not the clip, so pixels outside the clip region can still be
    // read.
    if (!t.image) return 0;
    QPoint p = QPoint(x, y) + t.origin;
    if (!t.image->rect().contains(p)) return 0;
    return reinterpret_cast<const ULONG*>(t.image->constScanLine(p.y()))[p.x()];
}

LONG ReadPixel(RastPort* rp, LONG x, LONG y) {
    DrawTarget t = TargetOf(rp);
    // Tested here because ReadRGBPixel answers 0 for a point outside, which could also be a
    // pixel's value.
    if (!t.image || !t.image->rect().contains(QPoint(x, y) + t.origin)) return -1;
    ULONG argb = ReadRGBPixel(rp, x, y) | 0xFF000000u;
    const ColorMap* cm = rp->colorMap ? rp->colorMap : DefaultColorMap();
    LONG best = 0;
    LONG bestDistance = 0x7FFFFFFF;
    for (LONG i = 0; i < cm->Count; ++i) {
        ULONG c = PenARGB(cm, i);
        LONG dr = static_cast<LONG>((c >> 16) & 0xFF) - static_cast<LONG>((argb >> 16) & 0xFF);
        LONG dg = static_cast<LONG>((c >> 8) & 0xFF) - static_cast<LONG>((argb >> 8) & 0xFF);
        LONG db = static_cast<LONG>(c & 0xFF) - static_cast<LONG>(argb & 0xFF);
        LONG d = dr * dr + dg * dg + db * db;
        // The strict comparison gives the lowest pen when several are equally near.
        if (d < bestDistance) bestDistance = d, best = i;
        if (d == 0) break;
    }
    return best;
}

void EraseRect(RastPort* rp, LONG xMin, LONG yMin, LONG xMax, LONG yMax) {
    if (!rp || xMax < xMin || yMax < yMin) return;
    DrawTarget t = TargetOf(rp);
    if (!t.valid()) return;
    QRect r(QPoint(xMin, yMin) + t.origin, QPoint(xMax, yMax) + t.origin);
    utility::Hook* hook = rp->Layer ? rp->Layer->BackFill : nullptr;
    // Has to come before the h_Entry test, so that this hook leaves the pixels alone and never
    // reaches the pen 0 fill below.
    if (hook == LAYERS_NOBACKFILL) return;
    if (hook && hook->h_Entry) {
        // The hook gets a single rectangle, the clip's bounding box cut to the request, even if
        // the clip itself has gaps. Bounds are bitmap coordinates and the offsets are the same
        // corner in layer coordinates: with the origin at x 10, a left edge of 15 gives OffsetX 5.
        QRect c = t.clip.boundingRect().intersected(r);
        if (c.isEmpty()) return;
        BackFillMessage msg{rp->Layer,
                            Rectangle{static_cast<WORD>(c.left()), static_cast<WORD>(c.top()),
                                      static_cast<WORD>(c.right()), static_cast<WORD>(c.bottom())},
                            c.left() - t.origin.x(), c.top() - t.origin.y()};
        hook->h_Entry(hook, rp, &msg);
        return;
    }
    // Complement is passed as false, so erasing paints pen 0 whatever the draw mode.
    FillRect(t, r, ResolvePen(rp, 0), false);
}

void SetRast(RastPort* rp, ULONG pen) {
    DrawTarget t = TargetOf(rp);
    if (t.valid()) FillRect(t, t.clip.boundingRect(), ResolvePen(rp, static_cast<LONG>(pen)), false);
}

utility::Hook* InstallLayerHook(Layer* layer, utility::Hook* hook) {
    if (!layer) return nullptr;
    utility::Hook* old = layer->BackFill;
    layer->BackFill = hook;
    return old;
}

Region* InstallClipRegion(Layer* layer, Region* region) {
    if (!layer) return nullptr;
    Region* old = layer->ClipRegion;
    // The pointer is stored, not a copy, and TargetOf reads it for each drawing call. The region
    // must therefore outlive its installation, and changes to it take effect at once. The old one
    // is handed back, not freed.
    layer->ClipRegion = region;
    return old;
}

// Drawing goes straight to the bitmap, so there is no damage list to refresh;
// the flag only tells drawing code that a refresh is in progress.
void BeginRefresh(Layer* layer) {
    if (layer) layer->Flags |= LAYERREFRESH;
}

void EndRefresh(Layer* layer, BOOL /*complete*/) {
    if (layer) layer->Flags &= ~LAYERREFRESH;
}

}  // namespace graphics
