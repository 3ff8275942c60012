// Interconnection: OM_NOTIFY → OM_UPDATE on ICA_TARGET through ICA_MAP.
#include <algorithm>
#include <vector>

#include "platform/graphics/region.h"
#include "platform/intuition/gadget_internal.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/tags_internal.h"
#include "platform/intuition/window_internal.h"

namespace intuition::detail {

namespace {

// Objects whose notification is being delivered on this thread: two objects
// linked both ways (a scroller and what it scrolls) must not bounce an update
// back and forth.
thread_local std::vector<Object*> tNotifying;

// Renames tags in a copy, so the sender's list stays as it was. The map's ti_Data is the new tag
// and the value is kept: {A, 5} with A mapped to B becomes {B, 5}. Each tag is looked up once, so
// a further entry B to C doesn't apply to it.
std::vector<TagItem> MapTags(const TagItem* attrs, const TagItem* map) {
    std::vector<TagItem> out = CopyTags(attrs);
    if (!map) return out;
    for (TagItem& t : out) {
        if (t.ti_Tag == utility::TAG_END) break;
        if (const TagItem* m = FindTag(t.ti_Tag, map)) t.ti_Tag = static_cast<Tag>(m->ti_Data);
    }
    return out;
}

}  // namespace

IPTR Notify(Object* source, IPTR target, const TagItem* map, opUpdate* msg) {
    if (!target || !msg->opu_AttrList) return 0;
    std::vector<TagItem> tags = MapTags(msg->opu_AttrList, map);
    if (target == ICTARGET_IDCMP) {
        Window* win = msg->opu_GInfo ? msg->opu_GInfo->gi_Window : Header(source)->window;
        if (!win) return 0;
        IntuiMessage im;
        im.Class = IDCMP_IDCMPUPDATE;
        // Read from the mapped list, so a map can turn an ordinary attribute into the message's
        // Code by renaming it to ICSPECIAL_CODE. Only the low 16 bits fit. This must come before
        // the list is moved into the queue.
        im.Code = static_cast<UWORD>(GetTag(ICSPECIAL_CODE, 0, tags.data()));
        im.IAddress = source;  // replaced by the queue's own copy of the list
        QueueIdcmpUpdate(win, im, std::move(tags));
        return 1;
    }
    auto* dest = reinterpret_cast<Object*>(target);
    // With A and B linked both ways, A's update makes B notify A; A is still on the stack here, so
    // the chain ends with 0.
    if (std::find(tNotifying.begin(), tNotifying.end(), dest) != tNotifying.end()) return 0;
    tNotifying.push_back(source);
    GadgetView* view = ObjectView(dest);
    opUpdate update{OM_UPDATE, tags.data(), view ? view->gadgetInfo() : nullptr, msg->opu_Flags};
    IPTR r = DoMethodA(dest, reinterpret_cast<Msg>(&update));
    // The view is looked up again because the method may have created or removed it. It is told
    // only now, when the object has handled the new values.
    if ((view = ObjectView(dest))) view->attributesChanged(tags.data());
    tNotifying.pop_back();
    return r;
}

void ApplyBoxToRegion(const Gadget& g, graphics::Region* region, IPTR action) {
    // Rectangle edges are inclusive: LeftEdge 10 with Width 20 ends at 29.
    graphics::Rectangle r{g.LeftEdge, g.TopEdge, static_cast<WORD>(g.LeftEdge + g.Width - 1),
                          static_cast<WORD>(g.TopEdge + g.Height - 1)};
    switch (action) {
    case GEXTENT_CLEAR: graphics::ClearRectRegion(region, &r); break;
    case GEXTENT_OR: graphics::OrRectRegion(region, &r); break;
    case GEXTENT_XOR: graphics::XorRectRegion(region, &r); break;
    case GEXTENT_AND: graphics::AndRectRegion(region, &r); break;
    default: break;
    }
}

}  // namespace intuition::detail

namespace intuition {

IPTR NotifyAttrsA(Object* o, GadgetInfo* gi, ULONG flags, const TagItem* tags) {
    // The message lives on this stack frame, so it is valid only until DoMethodA returns.
    opUpdate msg{OM_NOTIFY, const_cast<TagItem*>(tags), gi, flags};
    return DoMethodA(o, reinterpret_cast<Msg>(&msg));
}

}  // namespace intuition
