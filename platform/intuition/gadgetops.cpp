// Gadget calls that need the gadget's window: attribute changes with a
// GadgetInfo, methods, RastPorts for drawing, the gadget's box.
#include "platform/graphics/rastport.h"
#include "platform/graphics/region.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/tags_internal.h"
#include "platform/intuition/view.h"
#include "platform/intuition/window.h"

namespace intuition {

namespace {

// The view of a gadget shown in `win`, or nullptr.
GadgetView* ViewIn(Gadget* g, Window* win) {
    // Requires the view to sit in this very window. With a view in another window, or none,
    // callers get nullptr and send the method with a null GadgetInfo.
    GadgetView* v = ObjectView(reinterpret_cast<Object*>(g));
    return v && win && v->window() == win ? v : nullptr;
}

// Must run on the main thread; SetGadgetAttrsA sees to that. The tags go to the class first and to
// the view second, so the view refreshes from the updated object.
ULONG ApplyGadgetSet(Gadget* g, Window* win, const TagItem* tags) {
    auto* o = reinterpret_cast<Object*>(g);
    GadgetView* view = ViewIn(g, win);
    opSet msg{OM_SET, const_cast<TagItem*>(tags), view ? view->gadgetInfo() : nullptr};
    auto r = static_cast<ULONG>(DoMethodA(o, reinterpret_cast<Msg>(&msg)));
    // Looked up afresh after the method has run, and without the window test, so a view in a
    // window other than `win` is told as well.
    if ((view = ObjectView(o))) view->attributesChanged(tags);
    return r;
}

}  // namespace

ULONG SetGadgetAttrsA(Gadget* g, Window* win, Requester* /*req*/, const TagItem* tags) {
    if (!g) return 0;
    if (OnMainThread()) return ApplyGadgetSet(g, win, tags);
    // The queued call owns this copy, so it does not depend on the caller's tag list staying in
    // place.
    auto copy = detail::CopyTags(tags);
    // The serial pins down this object: the pointer alone could not tell it from a later object at
    // the same address.
    uint64_t serial = detail::SerialOf(reinterpret_cast<Object*>(g));
    RunOnMainThread([g, win, serial, copy = std::move(copy)] {
        if (detail::IsLive(reinterpret_cast<Object*>(g), serial)) ApplyGadgetSet(g, win, copy.data());
    });
    // Off the main thread the caller gets 0, whatever OM_SET returns.
    return 0;
}

// Writes the GadgetInfo into the caller's own message, so the message must be writable and laid
// out as its method id says.
IPTR DoGadgetMethodA(Gadget* g, Window* win, Requester* /*req*/, Msg msg) {
    if (!g || !msg) return 0;
    GadgetView* view = ViewIn(g, win);
    GadgetInfo* gi = view ? view->gadgetInfo() : nullptr;
    // Messages that carry a GadgetInfo have it right after the method id.
    switch (msg->MethodID) {
    case OM_NEW:
    case OM_DISPOSE:
    case OM_GET:
    case OM_ADDTAIL:
    case OM_REMOVE:
    case OM_ADDMEMBER:
    case OM_REMMEMBER:
        break;
    case OM_SET:
    case OM_UPDATE:
        reinterpret_cast<opSet*>(msg)->ops_GInfo = gi;
        break;
    default:
        if (msg->MethodID < OM_Dummy || msg->MethodID == OM_NOTIFY || msg->MethodID == GM_CLIPRECT) {
            // Index 1 is the second pointer-sized slot, byte offset 8 with 8-byte pointers. Ids
            // that fail the test above are passed on untouched.
            reinterpret_cast<GadgetInfo**>(msg)[1] = gi;
        }
        break;
    }
    IPTR r = DoMethodA(reinterpret_cast<Object*>(g), msg);
    // The same follow-up as in ApplyGadgetSet, needed because an attribute change can also arrive
    // here as a plain message.
    if ((msg->MethodID == OM_SET || msg->MethodID == OM_UPDATE) && (view = ObjectView(reinterpret_cast<Object*>(g)))) {
        view->attributesChanged(reinterpret_cast<opSet*>(msg)->ops_AttrList);
    }
    return r;
}

BOOL ActivateGadget(Gadget* g, Window* win, Requester* req) {
    if (!g) return FALSE;
    auto* o = reinterpret_cast<Object*>(g);
    if (GadgetView* view = ObjectView(o)) {
        view->activate();
        return TRUE;
    }
    // Not shown: the gadget may still act on activation (a hidden chooser pops up).
    if (!win) return FALSE;
    GadgetInfo gi;
    gi.gi_Window = win;
    gi.gi_Screen = win->WScreen;
    gi.gi_Requester = req;
    gi.gi_DrInfo = ScreenDrawInfo(win->WScreen);
    LONG termination = 0;
    // The null event marks an activation by the program. The answer is not examined, so TRUE means
    // that the request was delivered.
    gpInput m{GM_GOACTIVE, &gi, nullptr, &termination, {0, 0}, nullptr};
    DoMethodA(o, reinterpret_cast<Msg>(&m));
    return TRUE;
}

graphics::RastPort* ObtainGIRPort(GadgetInfo* gi) {
    // Each port obtained here must go back through ReleaseGIRPort, because the view counts its
    // users.
    if (!gi || !gi->gi_Host || !OnMainThread()) return nullptr;
    return static_cast<GadgetView*>(gi->gi_Host)->obtainRastPort();
}

void ReleaseGIRPort(graphics::RastPort* rp) {
    // The port itself names its view, so no GadgetInfo is needed to return it.
    if (rp && rp->hostOwner) static_cast<GadgetView*>(rp->hostOwner)->releaseRastPort(rp);
}

void DoRender(Object* o, GadgetInfo* gi, ULONG flags) {
    if (!o || !gi) return;
    graphics::RastPort* rp = ObtainGIRPort(gi);
    if (!rp) return;
    gpRender msg{GM_RENDER, gi, rp, static_cast<SIPTR>(flags)};
    DoMethodA(o, reinterpret_cast<Msg>(&msg));
    ReleaseGIRPort(rp);
}

// Without GBF_BOUNDS the box is a Rectangle with inclusive edges: LeftEdge 10 and Width 20 give
// MinX 10 and MaxX 29.
BOOL GadgetBox(Gadget* g, APTR /*domain*/, ULONG /*domainType*/, ULONG flags, APTR box) {
    if (!g || !box) return FALSE;
    // Gadget positions are kept absolute (window coordinates) by the host,
    // so the domain adds nothing.
    if (flags & GBF_BOUNDS) {
        *static_cast<IBox*>(box) = IBox{g->LeftEdge, g->TopEdge, g->Width, g->Height};
    } else {
        *static_cast<graphics::Rectangle*>(box) =
            graphics::Rectangle{g->LeftEdge, g->TopEdge, static_cast<WORD>(g->LeftEdge + g->Width - 1),
                                static_cast<WORD>(g->TopEdge + g->Height - 1)};
    }
    return TRUE;
}

}  // namespace intuition
