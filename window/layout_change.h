// Switching panes on and off while the window is open: the pane group is
// taken out, the preference changed, the group built again and every list,
// the filmstrip's pictures and the details texts put back.
#pragma once

#include "platform/exec/types.h"
#include "window/window_services.h"
#include "platform/utility/tagitem.h"

// The element ChangeLayout switches (the entry of the Layout popup).
enum LayoutElement : LONG {
    LAYOUT_BOOKMARKSBAR = 0,
    LAYOUT_TOOLBAR = 1,
    LAYOUT_USERBUTTONSBAR = 2,
    LAYOUT_NAVIGATION = 3,
    LAYOUT_PREVIEW_ABOVE = 4,
    LAYOUT_PREVIEW_BESIDE = 5,
    LAYOUT_DETAILS = 6,
    LAYOUT_THUMBNAIL = 7,
    LAYOUT_STATUSBAR = 8,
    LAYOUT_READ_SIZES = 99,
};

// Fills the Layout popup (slot 16), marking the elements that are on.
void UpdateGadgets_Layout();

// How the pane group is built; the failure tests put a failing builder here.
extern BOOL (*BuildPaneGroup)();

extern const utility::TagItem MapFilmstripToScroller[];
extern const utility::TagItem MapScrollerToFilmstrip[];
