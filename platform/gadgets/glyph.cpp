/*
 * Draws one of a fixed set of small symbols into a RastPort. Creating or setting the object stores
 * just the kind of symbol; each draw message then works out the coordinates afresh from the width
 * and height that apply to it, so a symbol scales with its box. The divisions are whole-number
 * ones, so points land on whole pixels.
 */
#include "platform/gadgets/glyph.h"

#include <algorithm>

#include "platform/graphics/rastport.h"
#include "platform/intuition/screen.h"

namespace gadgets {

using namespace intuition;

namespace glyph_class {
namespace {

struct GlyphData {
    IPTR glyph = GLYPH_NONE;
};
Class* gClass = nullptr;
GlyphData* Data(Object* o) { return DataOf<GlyphData>(gClass, o); }

IPTR TakeAttrs(GlyphData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        // The DrawInfo tag is counted but not kept, because Draw takes the DrawInfo that comes
        // with each message.
        if (t->ti_Tag == GLYPH_Glyph) { d->glyph = t->ti_Data; ++n; }
        else if (t->ti_Tag == GLYPH_DrawInfo) ++n;
    }
    return n;
}

// Turns coordinates relative to the box's top left corner into RastPort coordinates, so that the
// symbols can be written as if they started at 0,0.
struct Box {
    graphics::RastPort* rp;
    LONG x, y, w, h;
    void line(LONG x0, LONG y0, LONG x1, LONG y1) const {
        graphics::Move(rp, x + x0, y + y0);
        graphics::Draw(rp, x + x1, y + y1);
    }
    void fill(LONG x0, LONG y0, LONG x1, LONG y1) const {
        if (x1 >= x0 && y1 >= y0) graphics::RectFill(rp, x + x0, y + y0, x + x1, y + y1);
    }
};

// A filled triangle pointing in one direction, drawn row by row.
void Arrow(const Box& b, int dir) {
    // Row i reaches i pixels to both sides of the centre, so the tip is one pixel and each row is
    // two wider. In a 12 by 12 box size is 6: the up arrow covers rows 3 to 8, and its last row
    // runs from x 1 to 11. The other directions mirror or turn this.
    LONG size = std::min(b.w, b.h) / 2;
    LONG cx = b.w / 2, cy = b.h / 2;
    for (LONG i = 0; i < size; ++i) {
        LONG half = i;
        switch (dir) {
        case 0: b.line(cx - half, cy - size / 2 + i, cx + half, cy - size / 2 + i); break;   // up
        case 1: b.line(cx - half, cy + size / 2 - i, cx + half, cy + size / 2 - i); break;   // down
        case 2: b.line(cx - size / 2 + i, cy - half, cx - size / 2 + i, cy + half); break;   // left
        default: b.line(cx + size / 2 - i, cy - half, cx + size / 2 - i, cy + half); break;  // right
        }
    }
}

void Draw(Object* o, impDraw* m, bool frame) {
    graphics::RastPort* rp = m->imp_RPort;
    if (!rp) return;
    const Image* im = reinterpret_cast<Image*>(o);
    // IM_DRAWFRAME brings its own dimensions, while IM_DRAW uses the size stored in the image. The
    // position is the message's offset plus the image's edges in both cases.
    LONG w = frame ? m->imp_Dimensions.Width : im->Width;
    LONG h = frame ? m->imp_Dimensions.Height : im->Height;
    if (w <= 0 || h <= 0) return;
    Box b{rp, m->imp_Offset.X + im->LeftEdge, m->imp_Offset.Y + im->TopEdge, w, h};
    DrawInfo* dri = m->imp_DrInfo;
    // Without a DrawInfo or its pens, pen 1 is used. The disabled state is the one state that
    // changes the look.
    UWORD pen = dri && dri->dri_Pens ? dri->dri_Pens[m->imp_State == IDS_DISABLED ? DISABLEDTEXTPEN : TEXTPEN] : 1;
    graphics::SetAPen(rp, pen);
    switch (Data(o)->glyph) {
    case GLYPH_UPARROW: Arrow(b, 0); break;
    case GLYPH_DOWNARROW:
    case GLYPH_DROPDOWN: Arrow(b, 1); break;
    case GLYPH_LEFTARROW: Arrow(b, 2); break;
    case GLYPH_RIGHTARROW: Arrow(b, 3); break;
    case GLYPH_POPUP:
        Arrow(b, 1);
        b.line(w / 4, h - h / 5, w - w / 4, h - h / 5);
        break;
    case GLYPH_CHECKMARK: {
        // Two strokes, two pixels thick.
        LONG x0 = w / 6, y0 = h / 2, x1 = w * 2 / 5, y1 = h - h / 5, x2 = w - w / 6, y2 = h / 5;
        // The second pass repeats both strokes one pixel lower. At 12 by 12 the first pass goes
        // from 2,6 down to 4,10 and up to 10,2.
        for (LONG t = 0; t < 2; ++t) {
            b.line(x0, y0 + t, x1, y1 + t);
            b.line(x1, y1 + t, x2, y2 + t);
        }
        break;
    }
    case GLYPH_POPFILE:
        // A sheet with its upper right corner cut off: at 12 by 12 the top edge ends at x 7 and
        // the slope meets the right side at 9,4.
        b.line(w / 4, h / 6, w * 3 / 5, h / 6);
        b.line(w * 3 / 5, h / 6, w * 3 / 4, h / 3);
        b.line(w * 3 / 4, h / 3, w * 3 / 4, h - h / 6);
        b.line(w / 4, h - h / 6, w * 3 / 4, h - h / 6);
        b.line(w / 4, h / 6, w / 4, h - h / 6);
        break;
    case GLYPH_POPDRAWER:
        b.line(w / 6, h / 3, w - w / 6, h / 3);
        b.line(w / 6, h / 3, w / 6, h - h / 6);
        b.line(w - w / 6, h / 3, w - w / 6, h - h / 6);
        b.line(w / 6, h - h / 6, w - w / 6, h - h / 6);
        b.line(w / 3, h / 2, w - w / 3, h / 2);
        break;
    case GLYPH_POPFONT:
        b.line(w / 4, h - h / 6, w / 2, h / 6);
        b.line(w / 2, h / 6, w * 3 / 4, h - h / 6);
        b.line(w * 3 / 8, h * 2 / 3, w * 5 / 8, h * 2 / 3);
        break;
    case GLYPH_POPSCREENMODE:
    case GLYPH_POPTIME:
    case GLYPH_RADIOBUTTON:
        b.line(w / 5, h / 5, w - w / 5, h / 5);
        b.line(w / 5, h - h / 5, w - w / 5, h - h / 5);
        b.line(w / 5, h / 5, w / 5, h - h / 5);
        b.line(w - w / 5, h / 5, w - w / 5, h - h / 5);
        // The clock shares the square outline above and adds two hands from the centre.
        if (Data(o)->glyph == GLYPH_POPTIME) {
            b.line(w / 2, h / 2, w / 2, h / 3);
            b.line(w / 2, h / 2, w * 2 / 3, h / 2);
        }
        break;
    default: break;
    }
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        TakeAttrs(NewData<GlyphData>(cl, obj), reinterpret_cast<opSet*>(msg)->ops_AttrList);
        Image* im = reinterpret_cast<Image*>(obj);
        // The superclass has handled the creation tags by now, so a size that is still zero or
        // negative gets the default, and a positive one stays.
        if (im->Width <= 0) im->Width = 12;  // the nominal size of a glyph
        if (im->Height <= 0) im->Height = 12;
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        if (m->opg_AttrID == GLYPH_Glyph) { *m->opg_Storage = Data(o)->glyph; return TRUE; }
        return DoSuperMethodA(cl, o, msg);
    }
    case IM_DRAW:
    case IM_DRAWFRAME:
        Draw(o, reinterpret_cast<impDraw*>(msg), msg->MethodID == IM_DRAWFRAME);
        return 0;
    case OM_DISPOSE:
        return DisposeWithData<GlyphData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace glyph_class

Class* GlyphClass() {
    using namespace glyph_class;
    static Class* cl = gClass = MakePublicClass("glyph.image", "imageclass", &Dispatch, nullptr);
    return cl;
}

}  // namespace gadgets
