// gadgetclass's instance slice and the notification machinery.
#pragma once

#include "platform/intuition/gadgetclass.h"

namespace intuition::detail {

struct GadgetData {
    Gadget gadget;             // first: a gadget object is a Gadget*
    CONST_STRPTR text = nullptr;
    IPTR icaTarget = 0;        // object, or ICTARGET_IDCMP
    TagItem* icaMap = nullptr; // {from, to} pairs; the caller's list
};
GadgetData* GadgetDataOf(Gadget* g);

// OM_NOTIFY as gadgetclass and icclass do it: map the attributes and send
// OM_UPDATE to the target, or IDCMPUPDATE to the window.
IPTR Notify(Object* source, IPTR target, const TagItem* map, opUpdate* msg);

// GM_EXTENT's default: the gadget's box applied to a region.
void ApplyBoxToRegion(const Gadget& g, graphics::Region* region, IPTR action);

}  // namespace intuition::detail
