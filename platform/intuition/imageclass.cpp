// imageclass: the Image record, pens, and the default image methods.
#include "platform/graphics/rastport.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/tags_internal.h"

namespace intuition::detail {

namespace {

// Instance data of an image object. Subclasses and callers see the leading Image, while the pens
// and the disabled flag are reached through attributes only.
struct ImageData {
    // DrawImageState and DisposeImage cast an Image* straight to an Object*, so a field placed
    // before this one would break both.
    Image image;  // first: an image object is an Image*
    LONG fgPen = 1;
    LONG bgPen = 0;
    bool disabled = false;
};

// Stores the attributes this class knows and answers how many there were. Each tag is counted
// first, and the default case takes the count back for an unknown one.
IPTR TakeAttrs(ImageData* d, const TagItem* tags) {
    IPTR taken = 0;
    const TagItem* state = tags;
    while (const TagItem* t = NextTag(&state)) {
        IPTR v = t->ti_Data;
        ++taken;
        switch (t->ti_Tag) {
        // Positions and sizes are cut to 16 bits: a width of 70000 would be stored as 4464.
        case IA_Left: d->image.LeftEdge = static_cast<WORD>(v); break;
        case IA_Top: d->image.TopEdge = static_cast<WORD>(v); break;
        case IA_Width: d->image.Width = static_cast<WORD>(v); break;
        case IA_Height: d->image.Height = static_cast<WORD>(v); break;
        case IA_FGPen: d->fgPen = static_cast<LONG>(v); break;
        case IA_BGPen: d->bgPen = static_cast<LONG>(v); break;
        // Only the pointer is stored, so the data stays the caller's and must last as long as the
        // image uses it.
        case IA_Data: d->image.ImageData = reinterpret_cast<UWORD*>(v); break;
        case IA_Disabled: d->disabled = v != 0; break;
        default: --taken; break;
        }
    }
    return taken;
}

IPTR Get(ImageData* d, opGet* m) {
    // Widens through the signed type, so a LeftEdge of -4 still reads as -4 when the caller casts
    // the full-width storage back to a signed number.
    auto sx = [](LONG v) { return static_cast<IPTR>(static_cast<SIPTR>(v)); };
    switch (m->opg_AttrID) {
    case IA_Left: *m->opg_Storage = sx(d->image.LeftEdge); return TRUE;
    case IA_Top: *m->opg_Storage = sx(d->image.TopEdge); return TRUE;
    case IA_Width: *m->opg_Storage = sx(d->image.Width); return TRUE;
    case IA_Height: *m->opg_Storage = sx(d->image.Height); return TRUE;
    case IA_FGPen: *m->opg_Storage = sx(d->fgPen); return TRUE;
    case IA_BGPen: *m->opg_Storage = sx(d->bgPen); return TRUE;
    case IA_Data: *m->opg_Storage = reinterpret_cast<IPTR>(d->image.ImageData); return TRUE;
    case IA_Disabled: *m->opg_Storage = d->disabled; return TRUE;
    // FALSE leaves the storage untouched and makes the dispatcher ask the superclass.
    default: return FALSE;
    }
}

IPTR ImageDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        auto* d = static_cast<ImageData*>(INST_DATA(cl, obj));
        // Marks the record as an object image. DrawImageState draws nothing without this mark, and
        // no attribute in TakeAttrs can change it.
        d->image.Depth = CUSTOMIMAGEDEPTH;
        TakeAttrs(d, reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE:
        // The answer is the superclass's count plus this class's. C++ does not fix which of the
        // two calls runs first, so neither may rely on the other.
        return DoSuperMethodA(cl, o, msg) +
               TakeAttrs(static_cast<ImageData*>(INST_DATA(cl, o)), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET:
        if (Get(static_cast<ImageData*>(INST_DATA(cl, o)), reinterpret_cast<opGet*>(msg))) return TRUE;
        return DoSuperMethodA(cl, o, msg);
    case IM_DRAWFRAME: {
        // A class without its own frame drawing draws itself plainly.
        impDraw m = *reinterpret_cast<impDraw*>(msg);
        // The method is changed in a copy, leaving the caller's message as it was. Sending it to
        // OCLASS(o) starts at the object's true class, so a subclass's IM_DRAW runs; this class's
        // own would draw nothing.
        m.MethodID = IM_DRAW;
        return CoerceMethodA(OCLASS(o), o, reinterpret_cast<Msg>(&m));
    }
    case IM_HITTEST:
    case IM_HITFRAME: {
        auto* m = reinterpret_cast<impHitTest*>(msg);
        const Image& im = static_cast<ImageData*>(INST_DATA(cl, o))->image;
        // The frame variant measures against the size in the message, the plain one against the
        // image's stored size.
        WORD w = msg->MethodID == IM_HITFRAME ? m->imp_Dimensions.Width : im.Width;
        WORD h = msg->MethodID == IM_HITFRAME ? m->imp_Dimensions.Height : im.Height;
        // The right and bottom bounds are exclusive: a width of 10 is hit at X 0 to 9, and a zero
        // width or height is never hit.
        return m->imp_Point.X >= 0 && m->imp_Point.Y >= 0 && m->imp_Point.X < w && m->imp_Point.Y < h;
    }
    case IM_ERASE:
    case IM_ERASEFRAME: {
        auto* m = reinterpret_cast<impErase*>(msg);
        const Image& im = static_cast<ImageData*>(INST_DATA(cl, o))->image;
        WORD w = msg->MethodID == IM_ERASEFRAME ? m->imp_Dimensions.Width : im.Width;
        WORD h = msg->MethodID == IM_ERASEFRAME ? m->imp_Dimensions.Height : im.Height;
        LONG x = m->imp_Offset.X + im.LeftEdge;
        LONG y = m->imp_Offset.Y + im.TopEdge;
        // EraseRect is given inclusive corners, hence the -1: offset 20, LeftEdge 3 and width 10
        // erase columns 23 to 32. An empty size is skipped, as its far corner would lie before the
        // near one.
        if (m->imp_RPort && w > 0 && h > 0) graphics::EraseRect(m->imp_RPort, x, y, x + w - 1, y + h - 1);
        return 0;
    }
    // Answered with 0 and no drawing; a subclass with something to show handles these itself.
    case IM_DRAW:
    case IM_MOVE:
    case IM_EXTENT:
    case IM_EXTENTFRAME:
        return 0;
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

Class* ImageClass() {
    static Class* cl = [] {
        Class* c = MakeClass("imageclass", nullptr, RootClass(), sizeof(ImageData), 0);
        SetDispatcher(c, &ImageDispatcher);
        AddClass(c);
        return c;
    }();
    return cl;
}

}  // namespace intuition::detail

namespace intuition {

// Turns the call into an IM_DRAW message for the image's class. The position is cut to WORD and
// passed on as the offset; the image's own LeftEdge and TopEdge are not added here.
void DrawImageState(graphics::RastPort* rp, Image* image, LONG left, LONG top, ULONG state, DrawInfo* dri) {
    if (!rp || !image) return;
    if (image->Depth != CUSTOMIMAGEDEPTH) return;  // only object images exist here
    impDraw m{IM_DRAW, rp, {static_cast<WORD>(left), static_cast<WORD>(top)}, state, dri, {0, 0}};
    DoMethodA(reinterpret_cast<Object*>(image), reinterpret_cast<Msg>(&m));
}

void DrawImage(graphics::RastPort* rp, Image* image, LONG left, LONG top) {
    // No DrawInfo is passed, so a class's IM_DRAW has to cope with a null one.
    DrawImageState(rp, image, left, top, IDS_NORMAL, nullptr);
}

// Unlike drawing, this does not look at Depth: the image must be an object.
void DisposeImage(Image* image) { DisposeObject(reinterpret_cast<Object*>(image)); }

}  // namespace intuition
