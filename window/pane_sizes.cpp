// The pane sizes read back from the window as the weights the panes were
// built with, for the preferences; a pane that is off keeps the preference.
// The layout keeps each weight in step with the user's drags and spreads
// every resize by them, so the weight is the share the user set at any
// window size; a share measured in pixels against the window would not
// give back the weight it was built from, and minimum and maximum sizes
// would bend it, so the panes crept at every rebuild after a resize.
#include "listing/content_gadget.h"
#include "platform/gadgets/layout.h"
#include "prefs/prefs_record.h"
#include "window/gadget_ids.h"
#include "window/pane_group.h"

namespace {

// The weight of `child` in `layout` along its orientation, or `kept` when
// either is missing.
LONG WeightIn(LONG layoutSlot, intuition::Object* child, bool across, LONG kept) {
    const gadgets::LayoutChild* c = child ? gadgets::FindLayoutChild(Objects[layoutSlot], child) : nullptr;
    if (!c) return kept;
    return across ? c->weightedWidth : c->weightedHeight;
}

// The group holding the content page and the preview pane: the last child
// of the navigation's row.
intuition::Object* RightHandGroup() {
    const ULONG count = gadgets::LayoutChildCount(Objects[OID_NAVRIGHTGROUP]);
    const gadgets::LayoutChild* last = count ? gadgets::LayoutChildAt(Objects[OID_NAVRIGHTGROUP], count - 1) : nullptr;
    return last ? last->object : nullptr;
}

}  // namespace

LONG GetNavigationWidth() {
    if (!Prefs->NavigationPane) return Prefs->NavigationWidth;
    return WeightIn(OID_NAVRIGHTGROUP, Objects[OID_NAVIGATION], true, Prefs->NavigationWidth);
}

LONG GetContentSize() {
    const bool above = Prefs->PreviewStyle == 0;
    const LONG kept = above ? Prefs->ContentHeight : Prefs->ContentWidth;
    if (!Prefs->PreviewPane || !Objects[OID_PREVIEW]) return kept;
    // A width weighed under a preview above it (or a height beside) is no share of the other place.
    if (above != (BuiltPreviewStyle() == 0)) return kept;
    intuition::Object* group = RightHandGroup();
    const gadgets::LayoutChild* page = group ? gadgets::FindLayoutChild(group, Objects[OID_CONTENTPAGE]) : nullptr;
    if (!page) return kept;
    return above ? page->weightedHeight : page->weightedWidth;
}

LONG GetThumbnailWidth() {
    if (!Prefs->DetailsPane || !Prefs->ThumbnailPane) return Prefs->ThumbnailPreviewWidth;
    // Built with one more than the preference.
    const LONG weight = WeightIn(OID_DETAILS, Objects[OID_THUMBNAILPANE], true, Prefs->ThumbnailPreviewWidth + 1);
    return weight > 0 ? weight - 1 : 0;
}

LONG GetDetailsHeight() {
    if (!Prefs->DetailsPane) return Prefs->DetailsHeight;
    return WeightIn(OID_PANEGROUP, Objects[OID_DETAILS], false, Prefs->DetailsHeight);
}
