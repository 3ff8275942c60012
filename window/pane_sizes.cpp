// The pane sizes read back from the window as weights (per cent) for the
// preferences; a pane that is off, or a measure of 0, keeps the preference.
#include "listing/content_gadget.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/window.h"
#include "prefs/prefs_record.h"
#include "window/gadget_ids.h"
#include "window/pane_group.h"

namespace {

const intuition::Gadget* GadgetIn(LONG slot) { return reinterpret_cast<const intuition::Gadget*>(Objects[slot]); }

// part * 100 / whole, unsigned and rounded: a truncated share loses up to a
// point at every rebuild and the pane shrinks restart after restart.
// `fallback` for a whole of 0.
LONG Share(ULONG part, ULONG whole, LONG fallback) {
    if (whole == 0) return fallback;
    return LONG((part * 100u + whole / 2) / whole);
}

ULONG WindowWidth() {
    intuition::Window* w = MainWindowWindow();
    return w ? ULONG(w->Width) : 0;
}

}  // namespace

LONG GetNavigationWidth() {
    const intuition::Gadget* nav = GadgetIn(OID_NAVIGATION);
    if (!Prefs->NavigationPane || !nav) return Prefs->NavigationWidth;
    return Share(ULONG(nav->Width), WindowWidth(), Prefs->NavigationWidth);
}

LONG GetContentSize() {
    const bool above = Prefs->PreviewStyle == 0;
    const LONG kept = above ? Prefs->ContentHeight : Prefs->ContentWidth;
    const intuition::Gadget* content = GadgetIn(OID_CONTENT);
    const intuition::Gadget* group = GadgetIn(OID_NAVRIGHTGROUP);
    if (!Prefs->PreviewPane || !content || !group) return kept;
    // A width measured under a preview above it (or a height beside) is no share of the other place.
    if (above != (BuiltPreviewStyle() == 0)) return kept;
    return above ? Share(ULONG(content->Height), ULONG(group->Height), kept)
                 : Share(ULONG(content->Width), ULONG(group->Width), kept);
}

LONG GetThumbnailWidth() {
    const intuition::Gadget* thumbnail = GadgetIn(OID_THUMBNAILPANE);
    if (!Prefs->DetailsPane || !Prefs->ThumbnailPane || !thumbnail) return Prefs->ThumbnailPreviewWidth;
    return Share(ULONG(thumbnail->Width), WindowWidth(), Prefs->ThumbnailPreviewWidth);
}

LONG GetDetailsHeight() {
    const intuition::Gadget* details = GadgetIn(OID_DETAILS);
    const intuition::Gadget* group = GadgetIn(OID_PANEGROUP);
    if (!Prefs->DetailsPane || !details || !group) return Prefs->DetailsHeight;
    return Share(ULONG(details->Height), ULONG(group->Height), Prefs->DetailsHeight);
}
