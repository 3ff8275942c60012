// InfoData's drawing (GM_RENDER), its extent (GM_EXTENT) and its hint
// (GM_QUERY). A full drawing follows a layout or a refresh the system asks
// for; otherwise only the values and labels marked changed are drawn.
#include <cstring>

#include "platform/gadgets/bevel.h"
#include "platform/graphics/region.h"
#include "support/infodata_class_internal.h"

using namespace intuition;

namespace infodata {

namespace {

// Names as in the drawing's description: the box, the value column and its
// inside, and the metrics of the gadget's font.
struct Geometry {
    LONG L, T, W, H;
    LONG f, m, lh, bl, sp;
    // The inside leaves out frame and margin, and both IL and IR belong to it. With VL 44, VW 100,
    // f 2 and m 2, IL is 48, IR is 139 and IW is 92.
    LONG VL, VW, IL, IR, IW;
    LONG dots;  // width of "..."
    LONG Y(LONG i) const { return T + f + m + i * (lh + sp); }
    LONG B(LONG i) const { return Y(i) + bl - 1; }
    LONG E(LONG i) const { return Y(i) + lh - 1; }
};

// Copies what DrawFrame and the measuring left in Data. The width of the dots stays 0 here, since
// Render can measure it only with the gadget's font set.
Geometry GeometryOf(const Data* d) {
    Geometry g{};
    g.L = d->boxLeft;
    g.T = d->boxTop;
    g.W = d->boxWidth;
    g.H = d->neededHeight;
    g.f = d->frameOn ? d->frameThickness : 0;
    g.m = d->margin;
    g.lh = d->lineHeight;
    g.bl = d->baseline;
    g.sp = d->lineSpacing;
    g.VL = d->valueLeft;
    g.VW = d->valueWidth;
    g.IL = g.VL + g.f + g.m;
    g.IR = g.VL + g.VW - 1 - g.m - g.f;
    g.IW = g.VW - 2 * g.f - 2 * g.m;
    return g;
}

LONG Pen(LONG pen, LONG fallback) { return pen == kNoPen ? fallback : pen; }

// Clears an area of the value column: through the backfill when
// transparent, else in the fill pen.
void Clear(const Data* d, graphics::RastPort* rp, LONG x0, LONG y0, LONG x1, LONG y1) {
    if (d->transparent) {
        // EraseRect uses the layer's backfill hook, which Render has set to the gadget's own if it
        // has one.
        graphics::EraseRect(rp, x0, y0, x1, y1);
        return;
    }
    graphics::SetAPen(rp, static_cast<ULONG>(FillPen(d)));
    graphics::RectFill(rp, x0, y0, x1, y1);
}

void TextAt(graphics::RastPort* rp, LONG x, LONG y, CONST_STRPTR text) {
    graphics::Move(rp, x, y);
    graphics::Text(rp, text, static_cast<ULONG>(std::strlen(text)));
}

LONG AlignedX(const Geometry& g, LONG align, LONG width) {
    // Division rounds towards zero, so an odd negative rest needs one less: IW 20 and width 25
    // give -5 / 2 = -2, corrected to -3. A text wider than the column starts left of IL and is cut
    // at both ends.
    if (align == 1) return g.IL + (g.IW - width) / 2 - ((g.IW - width) % 2 < 0 ? 1 : 0);  // floor
    // Puts the last pixel of the value on IR.
    if (align == 2) return g.VL + g.VW - g.m - g.f - width;
    return g.IL;
}

void DrawSeparator(Line* line, graphics::RastPort* rp, const Geometry& g, LONG i, DrawInfo* dri) {
    // The bar is made at its first drawing and kept with the line, and later drawings only adjust
    // its width. ClearValue disposes of it.
    if (!line->separatorImage) {
        line->separatorImage = NewObject(gadgets::BevelClass(), nullptr, IA_Width, g.VW, IA_Height, 2, gadgets::BEVEL_Style,
                                         gadgets::BVS_SBAR_VERT, utility::TAG_END);
    } else {
        SetAttrs(line->separatorImage, IA_Width, g.VW, utility::TAG_END);
    }
    if (line->separatorImage) {
        DrawImageState(rp, reinterpret_cast<Image*>(line->separatorImage), g.IL, g.B(i) - (g.lh - g.bl) / 2 - 2,
                       IDS_NORMAL, dri);
    }
}

void DrawLineImage(Line* line, graphics::RastPort* rp, const Geometry& g, LONG i, DrawInfo* dri) {
    IPTR w = 0;
    // A plain Image that does not answer IA_Width has its width read from the structure.
    if (!GetAttr(IA_Width, line->image, &w)) w = static_cast<IPTR>(reinterpret_cast<Image*>(line->image)->Width);
    LONG x = AlignedX(g, line->imageAlign, static_cast<LONG>(w));
    DrawImageState(rp, reinterpret_cast<Image*>(line->image), x, g.Y(i) - 2, IDS_NORMAL, dri);
}

void DrawValueText(const Data* d, Line* line, graphics::RastPort* rp, const Geometry& g, LONG i) {
    // Catches a value that could not be measured earlier. Render has already set the gadget's
    // font, so the width matches the text drawn below.
    if (line->valueWidth < 0) line->valueWidth = Class_TextLength(rp, line->value);
    ULONG pen = static_cast<ULONG>(Pen(line->valuePen, d->screenTextPen));
    UBYTE oldStyle = rp->AlgoStyle;
    graphics::SetAPen(rp, pen);
    graphics::SetDrMd(rp, graphics::JAM1);
    graphics::SetSoftStyle(rp, static_cast<ULONG>(line->valueStyle), static_cast<ULONG>(line->valueStyle));
    TextAt(rp, AlignedX(g, line->valueAlign, line->valueWidth), g.B(i), line->value);
    // The same mask as above puts back just the style bits that were touched; the dots below are
    // therefore drawn without the value's style.
    graphics::SetSoftStyle(rp, oldStyle, static_cast<ULONG>(line->valueStyle));
    if (line->valueWidth <= g.IW || !d->cutText) return;
    // The cut end is covered with "...", in the value pen.
    LONG top = g.Y(i) - 2, bottom = g.E(i);
    // A centred value that is too wide sticks out on both sides, so it passes through both blocks.
    // A left one loses its right end and a right one its left end.
    if (line->valueAlign == 0 || line->valueAlign == 1) {
        Clear(d, rp, g.IR - g.dots, top, g.VL + g.VW - 1, bottom);
        // Clear may have set the fill pen, so the value's pen has to be set again before the dots
        // are drawn.
        graphics::SetAPen(rp, pen);
        TextAt(rp, g.IR - g.dots, g.B(i), "...");
    }
    if (line->valueAlign == 2 || line->valueAlign == 1) {
        Clear(d, rp, g.IL, top, g.IL + g.dots, bottom);
        graphics::SetAPen(rp, pen);
        TextAt(rp, g.IL, g.B(i), "...");
    }
}

void DrawValues(Data* d, graphics::RastPort* rp, const Geometry& g, bool full, DrawInfo* dri) {
    LONG i = 0;
    for (Line* line = FirstLine(d); line; line = NextLine(line), ++i) {
        if (!full && !line->valueChanged) continue;
        // Starts two rows above the line because images are drawn from there. A full drawing needs
        // no clearing here, as DrawFrame has just drawn the frame image over the column with the
        // fill pen.
        if (!full) Clear(d, rp, g.IL, g.Y(i) - 2, g.VL + g.VW - 1, g.E(i));
        // A separator goes before an image and an image before a text. A line with none of them
        // stays blank, and its mark is still cleared.
        if (line->separator) DrawSeparator(line, rp, g, i, dri);
        else if (line->image) DrawLineImage(line, rp, g, i, dri);
        else if (line->value) DrawValueText(d, line, rp, g, i);
        line->valueChanged = FALSE;
    }
}

void DrawLabels(Data* d, graphics::RastPort* rp, const Geometry& g, bool full) {
    bool changed = full;
    // One changed label is enough to draw all of them, because the whole label column is erased as
    // one block.
    for (Line* line = FirstLine(d); line && !changed; line = NextLine(line)) changed = line->labelChanged;
    if (!changed) return;
    // Ends on the last pixel of the gap: from 0, a widest label of 40 and a gap of 4 erase 0 to
    // 43, and the value column starts at 44.
    graphics::EraseRect(rp, g.L, g.T, g.L + d->widestLabel - 1 + d->gap, g.T + g.H - 1);
    graphics::SetDrMd(rp, graphics::JAM1);
    LONG i = 0;
    for (Line* line = FirstLine(d); line; line = NextLine(line), ++i) {
        line->labelChanged = FALSE;
        // A separator line shows no label, even if one is set. The mark is cleared before this, or
        // such a line would cause a redraw each time.
        if (line->separator || !line->label) continue;
        LONG x = line->labelAlign == 1   ? g.L + (d->widestLabel - line->labelWidth) / 2
                 : line->labelAlign == 2 ? g.L + d->widestLabel - line->labelWidth
                                         : g.L;
        UBYTE oldStyle = rp->AlgoStyle;
        graphics::SetAPen(rp, static_cast<ULONG>(Pen(line->labelPen, d->screenTextPen)));
        graphics::SetSoftStyle(rp, static_cast<ULONG>(line->labelStyle), static_cast<ULONG>(line->labelStyle));
        TextAt(rp, x, g.B(i), line->label);
        graphics::SetSoftStyle(rp, oldStyle, static_cast<ULONG>(line->labelStyle));
    }
}

// Takes the box and places the value column; draws the frame around it.
void DrawFrame(Class* cl, Object* o, GadgetInfo* gi, graphics::RastPort* rp, DrawInfo* dri) {
    Data* d = DataOf(cl, o);
    IBox box;
    // The box is asked for at each full drawing and kept in Data, where partial drawings,
    // NominalWidth and Query use it.
    GadgetBox(reinterpret_cast<Gadget*>(o), gi, GBD_GINFO, GBF_BOUNDS, &box);
    d->boxLeft = box.Left;
    d->boxTop = box.Top;
    d->boxWidth = box.Width;
    d->valueLeft = d->boxLeft + d->widestLabel + d->gap;
    d->valueTop = d->boxTop;
    // The value column gets whatever width the labels and the gap leave.
    d->valueWidth = d->boxWidth - d->gap - d->widestLabel;
    d->valueHeight = d->neededHeight;
    if (!d->frameImage) return;
    // Brings the kept image up to date with the present size and fill pen before it is drawn.
    SetAttrs(d->frameImage, IA_Width, d->valueWidth, IA_Height, d->valueHeight, gadgets::BEVEL_FillPen, FillPen(d),
             utility::TAG_END);
    DrawImageState(rp, reinterpret_cast<Image*>(d->frameImage), d->valueLeft, d->valueTop, IDS_NORMAL, dri);
}

// Clips the values to the inside of the frame; answers the region to give
// back to ClipOff.
struct Clip {
    // nullptr means that no region was installed, and ClipOff then leaves the layer alone.
    graphics::Region* mine = nullptr;
    graphics::Region* previous = nullptr;
};

Clip ClipOn(graphics::RastPort* rp, const Geometry& g) {
    Clip c;
    // Only a layer can hold a clip region; without one the values are drawn unclipped.
    if (!rp->Layer) return c;
    c.mine = graphics::NewRegion();
    if (!c.mine) return c;
    graphics::Rectangle r{static_cast<WORD>(g.IL), static_cast<WORD>(g.T + g.f + g.m), static_cast<WORD>(g.IR),
                          static_cast<WORD>(g.T + g.H - 1 - g.f - g.m)};
    graphics::OrRectRegion(c.mine, &r);
    // Drawing stays inside whatever the layer already clipped to.
    if (rp->Layer->ClipRegion) graphics::AndRegionRegion(rp->Layer->ClipRegion, c.mine);
    // The layer's former region, possibly none, is remembered so that ClipOff can put it back.
    c.previous = graphics::InstallClipRegion(rp->Layer, c.mine);
    return c;
}

void ClipOff(graphics::RastPort* rp, Clip& c) {
    if (!c.mine) return;
    // The former region returns before ours is disposed of, since the layer must not keep a region
    // that no longer exists.
    graphics::InstallClipRegion(rp->Layer, c.previous);
    graphics::DisposeRegion(c.mine);
}

}  // namespace

void RedrawThrough(Object* o, GadgetInfo* gi) {
    graphics::RastPort* rp = TakeRastPort(gi);
    if (!rp) return;
    // GREDRAW_UPDATE limits Render to the marked lines, unless a layout has happened since the
    // last drawing.
    gpRender m{GM_RENDER, gi, rp, static_cast<SIPTR>(GREDRAW_UPDATE)};
    DoMethodA(o, reinterpret_cast<Msg>(&m));
    PutRastPort(gi, rp);
}

IPTR Render(Class* cl, Object* o, gpRender* msg) {
    Data* d = DataOf(cl, o);
    graphics::RastPort* rp = msg->gpr_RPort;
    if (!rp) return FALSE;
    GadgetInfo* gi = msg->gpr_GInfo;
    DrawInfo* dri = gi && gi->gi_DrInfo ? gi->gi_DrInfo : GetScreenDrawInfo(d->screen);
    // A refresh the system asks for must repaint everything it cleared.
    bool full = d->laidOut || msg->gpr_Redraw == static_cast<SIPTR>(GREDRAW_REDRAW);
    utility::Hook* oldHook = nullptr;
    bool hooked = rp->Layer && d->backFill;
    // Has to be in place before the first drawing below, so that everything erased shows the
    // gadget's backfill; the old hook returns at the end.
    if (hooked) oldHook = graphics::InstallLayerHook(rp->Layer, d->backFill);
    // Comes before GeometryOf, which would otherwise copy the box and value column of the previous
    // drawing.
    if (full) DrawFrame(cl, o, gi, rp, dri);

    Geometry g = GeometryOf(d);
    graphics::TextFont* oldFont = rp->Font;
    if (d->font) graphics::SetFont(rp, d->font);
    g.dots = Class_TextLength(rp, "...");
    Clip clip = ClipOn(rp, g);
    DrawValues(d, rp, g, full, dri);
    // The labels lie to the left of the clipped area, so the clip has to be gone before they are
    // drawn.
    ClipOff(rp, clip);
    DrawLabels(d, rp, g, full);
    if (d->font && oldFont) graphics::SetFont(rp, oldFont);

    // The layout has now been answered, and later updates draw only what is marked.
    d->laidOut = FALSE;
    if (hooked) graphics::InstallLayerHook(rp->Layer, oldHook);
    return TRUE;
}

IPTR Extent(Class*, Object* o, gpExtent* msg) {
    if (!msg->gpe_Region) return 0;
    const Gadget* g = reinterpret_cast<const Gadget*>(o);
    // Rectangle edges are inclusive, hence the -1: a LeftEdge of 10 and a Width of 20 reach to 29.
    graphics::Rectangle r{g->LeftEdge, g->TopEdge, static_cast<WORD>(g->LeftEdge + g->Width - 1),
                          static_cast<WORD>(g->TopEdge + g->Height - 1)};
    switch (msg->gpe_Action) {
    case GEXTENT_CLEAR: graphics::ClearRectRegion(msg->gpe_Region, &r); break;
    case GEXTENT_OR: graphics::OrRectRegion(msg->gpe_Region, &r); break;
    case GEXTENT_XOR: graphics::XorRectRegion(msg->gpe_Region, &r); break;
    case GEXTENT_AND: graphics::AndRectRegion(msg->gpe_Region, &r); break;
    default: break;
    }
    return GMR_EXTENT_DONE;
}

IPTR Query(Class* cl, Object* o, gpQuery* msg) {
    Data* d = DataOf(cl, o);
    if (msg->gpq_Type != GMQ_HINTINFO || !msg->gpq_IEvent || !msg->gpq_Data) return 0;
    LONG x = msg->gpq_IEvent->ie_X, y = msg->gpq_IEvent->ie_Y;
    // The left and top edges belong to the box, the right and bottom ends do not: a left of 10 and
    // a width of 20 take 10 to 29. The height is that of the lines. Outside the box the pointer in
    // the message is not touched.
    bool inside = d->boxLeft <= x && x < d->boxLeft + d->boxWidth && d->boxTop <= y && y < d->boxTop + d->neededHeight;
    if (!inside) return 0;
    *msg->gpq_Data = d->hint;
    // The text handed out is the gadget's own copy, or nullptr if no hint was set, and it lasts
    // until GA_HintInfo is set again or the gadget is disposed of.
    return GMR_QUERY_ANSWERED;
}

}  // namespace infodata
