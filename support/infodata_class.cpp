// InfoData: the class, its dispatcher, creation, disposal and OM_GET.
#include "support/infodata_class.h"

#include "platform/gadgets/bevel.h"
#include "platform/graphics/text.h"
#include "support/infodata_class_internal.h"

using namespace intuition;

// Builds a gadget class on top of gadgetclass and sorts its messages: Dispatcher picks the method
// by MethodID and passes what it has no case for to the superclass. New lets the superclass make
// the object, then adds the list of lines, the defaults, the creation attributes and the frame's
// thickness, in that order. Dispose gives these back and calls the superclass last, because the
// instance data goes away with the object. InfoData_Init has to succeed before an object can be
// made from InfoDataClass.
intuition::Class* InfoDataClass = nullptr;

namespace infodata {

namespace {

// Runs before the creation attributes are read, so that a tag in the list replaces its default.
void SetDefaults(Data* d) {
    d->backgroundPen = kNoPen;
    d->frameOn = TRUE;
    d->frameStyle = static_cast<LONG>(gadgets::BVS_DISPLAY);
    d->cutText = TRUE;
    d->minChars = 1;
    d->maxChars = kNoMaximum;
}

// The frame's thickness is what a 10 x 10 bevel of the style leaves inside.
LONG FrameThickness(const Data* d) {
    if (!d->frameOn) return 0;
    Object* bevel = NewObject(gadgets::BevelClass(), nullptr, IA_Width, 10, IA_Height, 10, gadgets::BEVEL_Style,
                              d->frameStyle, utility::TAG_END);
    if (!bevel) return 0;
    // Starting at 10 makes the thickness 0 if the bevel does not answer the attribute. An inner
    // width of 6 gives (10 - 6) / 2 = 2 pixels for each side.
    IPTR inner = 10;
    GetAttr(gadgets::BEVEL_InnerWidth, bevel, &inner);
    DisposeObject(bevel);
    return (10 - static_cast<LONG>(inner)) / 2;
}

IPTR New(Class* cl, Object* o, opSet* msg) {
    auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, reinterpret_cast<Msg>(msg)));
    if (!obj) return 0;
    Data* d = DataOf(cl, obj);
    d->lines = Vek_CreateGenericList();
    // CoerceMethod starts the disposal at this class, not at the object's own class, so a subclass
    // that has not set up its part yet is not asked to clean it up. Dispose accepts the missing
    // list.
    if (!d->lines) {
        CoerceMethod(cl, obj, OM_DISPOSE);
        return 0;
    }
    SetDefaults(d);
    // A failure in the list leaves the object with what was taken.
    SetAttributes(cl, obj, msg, true);
    // Has to follow SetAttributes, since the list may have switched the frame off or chosen
    // another style.
    d->frameThickness = FrameThickness(d);
    return reinterpret_cast<IPTR>(obj);
}

IPTR Dispose(Class* cl, Object* o, Msg msg) {
    Data* d = DataOf(cl, o);
    if (d->lines) {
        // The contents go first, while the nodes still exist; deleting the list does not release
        // the pens and images the lines hold.
        for (Line* l = FirstLine(d); l; l = NextLine(l)) FreeLineContents(d, l);
        Vek_DeleteGenericList(d->lines);
        d->lines = nullptr;
    }
    // Only a pen obtained for a colour text is given back; a number set through
    // INFODATA_BackgroundPen belongs to the caller.
    if (d->backgroundColour[0] && d->backgroundPen >= 0) ReleaseColourPen(d, d->backgroundPen);
    delete[] d->hint;
    d->hint = nullptr;
    if (d->font) graphics::CloseFont(d->font);
    d->font = nullptr;
    if (d->frameImage) DisposeObject(d->frameImage);
    d->frameImage = nullptr;
    return DoSuperMethodA(cl, o, msg);
}

IPTR Get(Class* cl, Object* o, opGet* msg) {
    Data* d = DataOf(cl, o);
    IPTR v;
    switch (msg->opg_AttrID) {
    // The step through SIPTR keeps the sign, so a pen of -1 still reads as -1 when IPTR is wider
    // than LONG.
    case INFODATA_BackgroundPen: v = static_cast<IPTR>(static_cast<SIPTR>(d->backgroundPen)); break;
    case INFODATA_Gap: v = static_cast<IPTR>(static_cast<SIPTR>(d->gap)); break;
    case INFODATA_Margin: v = static_cast<IPTR>(static_cast<SIPTR>(d->margin)); break;
    case INFODATA_LineSpacing: v = static_cast<IPTR>(static_cast<SIPTR>(d->lineSpacing)); break;
    case INFODATA_MinChars: v = static_cast<IPTR>(static_cast<SIPTR>(d->minChars)); break;
    case INFODATA_MaxChars: v = static_cast<IPTR>(static_cast<SIPTR>(d->maxChars)); break;
    case INFODATA_Lines: v = static_cast<IPTR>(d->lineCount); break;
    case INFODATA_Transparent: v = d->transparent ? TRUE : FALSE; break;
    case INFODATA_Frame: v = d->frameOn ? TRUE : FALSE; break;
    case INFODATA_CutText: v = d->cutText ? TRUE : FALSE; break;
    case GA_ID: v = static_cast<IPTR>(static_cast<SIPTR>(d->gadgetId)); break;
    case GA_TextAttr: v = reinterpret_cast<IPTR>(d->fontAttr); break;
    case GA_BackFill:
    case INFODATA_BackFill: v = reinterpret_cast<IPTR>(d->backFill); break;
    default: return DoSuperMethodA(cl, o, reinterpret_cast<Msg>(msg));
    }
    *msg->opg_Storage = v;
    return TRUE;
}

IPTR Dispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: return New(cl, o, reinterpret_cast<opSet*>(msg));
    case OM_DISPOSE: return Dispose(cl, o, msg);
    case OM_SET:
    case OM_UPDATE: return SetAttributes(cl, o, reinterpret_cast<opSet*>(msg), false);
    case OM_GET: return Get(cl, o, reinterpret_cast<opGet*>(msg));
    case GM_RENDER: return Render(cl, o, reinterpret_cast<gpRender*>(msg));
    case GM_LAYOUT: return Layout(cl, o, reinterpret_cast<gpLayout*>(msg));
    case GM_DOMAIN: return Domain(cl, o, reinterpret_cast<gpDomain*>(msg));
    case GM_EXTENT: return Extent(cl, o, reinterpret_cast<gpExtent*>(msg));
    case GM_QUERY: return Query(cl, o, reinterpret_cast<gpQuery*>(msg));
    case GM_CLIPRECT: return GMR_CLIPDONE;
    default: return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

}  // namespace infodata

BOOL InfoData_Init() {
    // A second call finds the class already made and changes nothing.
    if (InfoDataClass) return TRUE;
    InfoDataClass = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(infodata::Data), 0);
    if (!InfoDataClass) return FALSE;
    SetDispatcher(InfoDataClass, &infodata::Dispatcher);
    return TRUE;
}

void InfoData_ShutDown() {
    // FreeClass fails while objects or subclasses of the class remain; the pointer is then kept,
    // so the class stays usable and a later call can try again.
    if (InfoDataClass && FreeClass(InfoDataClass)) InfoDataClass = nullptr;
}
