/*
 * Draws frames, filled boxes and dividing lines as an image class, in the light and dark pens of
 * the screen's DrawInfo. TakeAttrs stores the style, fill pen and recessed flag from OM_NEW,
 * OM_SET and OM_UPDATE; Draw and Get then work from that data and the Image's own box. Both take
 * the frame's width from BevelThickness, so the inner room reported to a layout matches what is
 * drawn.
 */
#include "platform/gadgets/bevel.h"

#include <algorithm>

#include "platform/graphics/rastport.h"
#include "platform/intuition/screen.h"

namespace gadgets {

using namespace intuition;

namespace bevel_class {
namespace {

struct BevelData {
    IPTR style = BVS_BUTTON;
    LONG fillPen = -1;
    bool recessed = false;
};
Class* gClass = nullptr;
BevelData* Data(Object* o) { return DataOf<BevelData>(gClass, o); }

// Returns how many tags were recognised; those accepted but not acted on still count, unknown ones
// do not.
IPTR TakeAttrs(BevelData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        ++n;
        switch (t->ti_Tag) {
        case BEVEL_Style: d->style = t->ti_Data; break;
        case BEVEL_FillPen: d->fillPen = static_cast<LONG>(t->ti_Data); break;
        // Stored here but kept out of the count: the decrement cancels the increment above.
        case IA_Recessed: d->recessed = t->ti_Data != 0; --n; break;
        case BEVEL_Label:
        case BEVEL_LabelPlace:
        case BEVEL_TextPen:
        case BEVEL_Transparent:
        case BEVEL_ColorMap: break;
        default: --n; break;
        }
    }
    return n;
}

// The fallback serves a missing DrawInfo, a missing pen array and one too short to hold the pen.
UWORD Pen(DrawInfo* dri, UWORD which, UWORD fallback) {
    return dri && dri->dri_Pens && which < dri->dri_NumPens ? dri->dri_Pens[which] : fallback;
}

void Line(graphics::RastPort* rp, ULONG pen, LONG x0, LONG y0, LONG x1, LONG y1) {
    graphics::SetAPen(rp, pen);
    graphics::Move(rp, x0, y0);
    graphics::Draw(rp, x1, y1);
}

void Draw(Object* o, impDraw* m, bool frame) {
    graphics::RastPort* rp = m->imp_RPort;
    if (!rp) return;
    BevelData* d = Data(o);
    const Image* im = reinterpret_cast<Image*>(o);
    LONG w = frame ? m->imp_Dimensions.Width : im->Width;
    LONG h = frame ? m->imp_Dimensions.Height : im->Height;
    if (w <= 0 || h <= 0) return;
    LONG x0 = m->imp_Offset.X + im->LeftEdge, y0 = m->imp_Offset.Y + im->TopEdge;
    // Corners are inclusive: x0 = 10 and w = 5 give x1 = 14.
    LONG x1 = x0 + w - 1, y1 = y0 + h - 1;
    ULONG shine = Pen(m->imp_DrInfo, SHINEPEN, 2), shadow = Pen(m->imp_DrInfo, SHADOWPEN, 1);
    int t = BevelThickness(d->style);
    // Fills only when something is left inside the frame: with t = 2 a width of 4 has no inside, a
    // width of 5 has one column.
    if (d->fillPen >= 0 && w > 2 * t && h > 2 * t) {
        graphics::SetAPen(rp, static_cast<ULONG>(d->fillPen));
        graphics::RectFill(rp, x0 + t, y0 + t, x1 - t, y1 - t);
    }
    switch (d->style) {
    case BVS_NONE: return;
    case BVS_SBAR_VERT:  // a horizontal dividing line
        Line(rp, shadow, x0, y0, x1, y0);
        if (h > 1) Line(rp, shine, x0, y0 + 1, x1, y0 + 1);
        return;
    case BVS_SBAR_HORIZ:  // a vertical dividing line
        Line(rp, shadow, x0, y0, x0, y1);
        if (w > 1) Line(rp, shine, x0 + 1, y0, x0 + 1, y1);
        return;
    default: break;
    }
    bool in = d->recessed || d->style == BVS_FIELD || d->style == BVS_DISPLAY || d->style == BVS_DROPBOX ||
              m->imp_State == IDS_SELECTED;
    // Light comes from the top left: a raised frame is light there, a sunken one dark. Being
    // selected sinks the frame too.
    ULONG tl = in ? shadow : shine, br = in ? shine : shadow;
    // Each round draws one ring, a pixel further in. Right and bottom are drawn last, so the top
    // right and bottom left corners take their pen.
    for (int i = 0; i < t; ++i) {
        bool outer = i == 0;
        // A group frame is etched: dark outside, light inside.
        ULONG a = d->style == BVS_GROUP ? (outer ? shadow : shine) : tl;
        ULONG b = d->style == BVS_GROUP ? (outer ? shine : shadow) : br;
        Line(rp, a, x0 + i, y0 + i, x1 - i, y0 + i);
        Line(rp, a, x0 + i, y0 + i, x0 + i, y1 - i);
        Line(rp, b, x1 - i, y0 + i, x1 - i, y1 - i);
        Line(rp, b, x0 + i, y1 - i, x1 - i, y1 - i);
    }
}

IPTR Get(Object* o, opGet* m) {
    BevelData* d = Data(o);
    const Image* im = reinterpret_cast<Image*>(o);
    int t = BevelThickness(d->style);
    IPTR v;
    switch (m->opg_AttrID) {
    case BEVEL_Style: v = d->style; break;
    case BEVEL_FillPen: v = static_cast<IPTR>(static_cast<SIPTR>(d->fillPen)); break;
    case BEVEL_InnerLeft:
    case BEVEL_InnerTop:
    case BEVEL_HorizSize:
    case BEVEL_VertSize: v = static_cast<IPTR>(t); break;
    // Kept from going negative: a width of 3 with a 2 pixel frame gives 0, not -1.
    case BEVEL_InnerWidth: v = static_cast<IPTR>(std::max(0, im->Width - 2 * t)); break;
    case BEVEL_InnerHeight: v = static_cast<IPTR>(std::max(0, im->Height - 2 * t)); break;
    default: return FALSE;
    }
    *m->opg_Storage = v;
    return TRUE;
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<BevelData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET:
        // The class's own attributes come first; whatever Get doesn't know goes to the superclass.
        if (Get(o, reinterpret_cast<opGet*>(msg))) return TRUE;
        return DoSuperMethodA(cl, o, msg);
    case IM_DRAW:
    case IM_DRAWFRAME:
        Draw(o, reinterpret_cast<impDraw*>(msg), msg->MethodID == IM_DRAWFRAME);
        return 0;
    case OM_DISPOSE:
        return DisposeWithData<BevelData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace bevel_class

int BevelThickness(IPTR style) {
    switch (style) {
    case BVS_NONE:
    case BVS_SBAR_HORIZ:
    case BVS_SBAR_VERT: return 0;
    case BVS_THIN: return 1;
    // Styles not listed, unknown numbers included, get the ordinary 2 pixel frame.
    default: return 2;
    }
}

Class* BevelClass() {
    using namespace bevel_class;
    static Class* cl = gClass = MakePublicClass("bevel.image", "imageclass", &Dispatch, nullptr);
    return cl;
}

}  // namespace gadgets
