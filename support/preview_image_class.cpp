// Vek_PreviewImage: the class, its attributes, layout, size and drawing.
#include "support/preview_image_class.h"

#include "platform/graphics/blit.h"
#include "platform/graphics/rastport.h"
#include "support/preview_image_class_internal.h"

using namespace intuition;

intuition::Class* Vek_PreviewImageClass = nullptr;
LONG Vek_PreviewImageOrigWidth = 0;
LONG Vek_PreviewImageOrigHeight = 0;
LONG Vek_PreviewImageOrigDepth = 0;
LONG Vek_PreviewImagePreviewWidth = 0;
LONG Vek_PreviewImagePreviewHeight = 0;
// An object without a scaled picture clears its box even when this is FALSE.
WORD Vek_ClearPreviewBeforeUpdating = TRUE;

namespace previewimage {

namespace {

Data* DataOf(Class* cl, Object* o) { return static_cast<Data*>(INST_DATA(cl, o)); }

// Asks GadgetBox instead of reading the gadget's own fields, because those may be relative to the
// window's edges.
IBox BoxOf(Object* o, GadgetInfo* gi) {
    IBox box;
    GadgetBox(reinterpret_cast<Gadget*>(o), gi, GBD_GINFO, GBF_BOUNDS, &box);
    return box;
}

void RememberBox(Data* d, const IBox& box) {
    d->boxWidth = box.Width;
    d->boxHeight = box.Height;
}

// Serves OM_NEW and OM_SET alike. The loop only gathers the tags and the work follows it, so
// PREVIEWIMAGE_Screen or PREVIEWIMAGE_PictureNumber may stand behind PREVIEWIMAGE_File and still
// count for the load. With creating set, nothing goes to the superclass, which has already had the
// message, and nothing is drawn.
IPTR SetAttributes(Class* cl, Object* o, opSet* msg, bool creating) {
    Data* d = DataOf(cl, o);
    d->backgroundPen = -1;
    IPTR taken = creating ? 0 : DoSuperMethodA(cl, o, reinterpret_cast<Msg>(msg));
    bool fileGiven = false, bitMapGiven = false;
    CONST_STRPTR file = nullptr;
    const TagItem* state = msg->ops_AttrList;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        const auto v = static_cast<LONG>(t->ti_Data);
        switch (t->ti_Tag) {
        case PREVIEWIMAGE_File: file = reinterpret_cast<CONST_STRPTR>(t->ti_Data); fileGiven = true; break;
        case PREVIEWIMAGE_Screen: d->screen = reinterpret_cast<Screen*>(t->ti_Data); break;
        case PREVIEWIMAGE_KeepAspect: d->keepAspect = t->ti_Data != 0; break;
        case PREVIEWIMAGE_PictureNumber: d->pictureNumber = v; break;
        case PREVIEWIMAGE_BitMap:
            d->givenBitMap = reinterpret_cast<graphics::BitMap*>(t->ti_Data);
            bitMapGiven = true;
            break;
        case PREVIEWIMAGE_BitMapWidth: d->givenWidth = v; bitMapGiven = true; break;
        case PREVIEWIMAGE_BitMapHeight: d->givenHeight = v; bitMapGiven = true; break;
        case PREVIEWIMAGE_BackgroundPen: d->backgroundPen = v; break;
        case GA_BackFill:
        case 0x85000001: d->backFill = reinterpret_cast<utility::Hook*>(t->ti_Data); break;
        default: continue;
        }
        ++taken;
    }
    // A file wins over a bitmap given in the same call. The box is noted before loading because
    // DecodeBoxOf limits the read by it.
    if (fileGiven) {
        if (!creating && msg->ops_GInfo) RememberBox(d, BoxOf(o, msg->ops_GInfo));
        d->fileName = file;
        LoadFile(d, file);
        d->fileName = nullptr;
    } else if (bitMapGiven) {
        ShowCallersBitMap(d);
    }
    GadgetInfo* gi = creating ? nullptr : msg->ops_GInfo;
    if (taken && gi) {
        // A RastPort obtained here must be given back; one that came with the GadgetInfo is not
        // ours to release.
        graphics::RastPort* rp = gi->gi_RastPort ? gi->gi_RastPort : ObtainGIRPort(gi);
        if (rp) {
            gpRender m{GM_RENDER, gi, rp, static_cast<SIPTR>(GREDRAW_REDRAW)};
            DoMethodA(o, reinterpret_cast<Msg>(&m));
            if (rp != gi->gi_RastPort) ReleaseGIRPort(rp);
        }
    }
    return taken ? TRUE : FALSE;
}

// The source when it fits the box, else the box.
void ScaleForBox(Data* d, const IBox& box) {
    // A 40 by 30 source in a 64 by 64 box is asked for at 40 by 30 and stays unscaled. A 200 by
    // 100 one is asked for at 64 by 64 and, with the aspect kept, comes out 64 by 32.
    RememberBox(d, box);
    bool fits = d->sourceWidth <= box.Width && d->sourceHeight <= box.Height;
    ScaleTo(d, fits ? d->sourceWidth : box.Width, fits ? d->sourceHeight : box.Height);
}

// The far edges are part of the area filled, hence the 1 taken off: a box at 10 that is 64 wide
// ends at 73. With pen -1, EraseRect fills through the layer's backfill hook, which Render may
// have swapped for the object's own.
void ClearBox(const Data* d, graphics::RastPort* rp, const IBox& box) {
    LONG right = box.Left + box.Width - 1, bottom = box.Top + box.Height - 1;
    if (d->backgroundPen == -1) {
        graphics::EraseRect(rp, box.Left, box.Top, right, bottom);
    } else {
        graphics::SetAPen(rp, static_cast<ULONG>(d->backgroundPen));
        graphics::RectFill(rp, box.Left, box.Top, right, bottom);
    }
}

// The box is cleared even with no picture: an emptied gadget (or one whose
// picture could not be read) must not keep showing the one before.
IPTR Render(Class* cl, Object* o, gpRender* msg) {
    Data* d = DataOf(cl, o);
    graphics::RastPort* rp = msg->gpr_RPort;
    if (!rp) return 0;
    IBox box = BoxOf(o, msg->gpr_GInfo);
    // Scaled anew at every drawing, for the box as it is at that moment.
    if (d->source) ScaleForBox(d, box);
    bool hooked = rp->Layer && d->backFill;
    // The hook found on the layer is put back after drawing, or other drawing in the window would
    // use this object's backfill.
    utility::Hook* oldHook = hooked ? graphics::InstallLayerHook(rp->Layer, d->backFill) : nullptr;
    if (Vek_ClearPreviewBeforeUpdating || !d->scaled) ClearBox(d, rp, box);
    if (d->scaled) {
        // Half the spare room goes on each side: a picture 32 high in a box of 64 starts 16 down.
        graphics::BltBitMapTags(graphics::BLITA_Source, d->scaled, graphics::BLITA_SrcType, graphics::BLITT_BITMAP,
                                graphics::BLITA_Dest, rp, graphics::BLITA_DestType, graphics::BLITT_RASTPORT,
                                graphics::BLITA_DestX, box.Left + (box.Width - d->scaledWidth) / 2,
                                graphics::BLITA_DestY, box.Top + (box.Height - d->scaledHeight) / 2,
                                graphics::BLITA_Width, d->scaledWidth, graphics::BLITA_Height, d->scaledHeight,
                                graphics::BLITA_UseSrcAlpha, TRUE, utility::TAG_END);
        Vek_PreviewImagePreviewWidth = d->scaledWidth;
        Vek_PreviewImagePreviewHeight = d->scaledHeight;
    }
    if (hooked) graphics::InstallLayerHook(rp->Layer, oldHook);
    return 0;
}

// The nominal size is that of the source as read, which may be smaller than the file's own
// picture.
IPTR Domain(Class* cl, Object* o, gpDomain* msg) {
    Data* d = DataOf(cl, o);
    LONG w, h;
    switch (msg->gpd_Which) {
    case GDOMAIN_MINIMUM: w = h = 4; break;
    case GDOMAIN_NOMINAL: w = d->sourceWidth; h = d->sourceHeight; break;
    case GDOMAIN_MAXIMUM: w = h = 32767; break;
    default: return FALSE;
    }
    msg->gpd_Domain = IBox{0, 0, static_cast<WORD>(w), static_cast<WORD>(h)};
    return TRUE;
}

IPTR Dispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    // The superclass makes the object first, for the instance data lies inside it.
    case OM_NEW: {
        auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        SetAttributes(cl, obj, reinterpret_cast<opSet*>(msg), true);
        return reinterpret_cast<IPTR>(obj);
    }
    // The pictures go first, since the superclass frees the object and its Data with it.
    case OM_DISPOSE:
        ReleasePictures(DataOf(cl, o));
        return DoSuperMethodA(cl, o, msg);
    case OM_SET:
    case OM_UPDATE: return SetAttributes(cl, o, reinterpret_cast<opSet*>(msg), false);
    case GM_RENDER: return Render(cl, o, reinterpret_cast<gpRender*>(msg));
    case GM_LAYOUT: {
        Data* d = DataOf(cl, o);
        const IBox box = BoxOf(o, reinterpret_cast<gpLayout*>(msg)->gpl_GInfo);
        // Noted even without a picture, so that a file set later can be read for this box.
        RememberBox(d, box);
        if (d->source) ScaleForBox(d, box);
        return 0;
    }
    case GM_DOMAIN: return Domain(cl, o, reinterpret_cast<gpDomain*>(msg));
    default: return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

}  // namespace previewimage

BOOL Vek_PreviewImage_Init() {
    if (Vek_PreviewImageClass) return TRUE;
    Vek_PreviewImageClass = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(previewimage::Data), 0);
    if (!Vek_PreviewImageClass) return FALSE;
    SetDispatcher(Vek_PreviewImageClass, &previewimage::Dispatcher);
    return TRUE;
}

// FreeClass fails while objects of the class remain. The pointer is then kept, so a later call can
// try again and Vek_PreviewImage_Init makes no second class.
void Vek_PreviewImage_ShutDown() {
    if (Vek_PreviewImageClass && FreeClass(Vek_PreviewImageClass)) Vek_PreviewImageClass = nullptr;
}
