/*
 * Chooses the picture of a row by view style: a slot in the image table, the box to load an icon
 * into, or the image itself. StyleImageSlot asks TilesImageSlot for tiles, and OwnOrDefaultIcon
 * takes its box from StylePictureBox.
 */
#include "listing/special_row_images.h"

#include "listing/special_list_build.h"
#include "prefs/prefs_record.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "window/window_services.h"

ULONG TilesIconPixels() {
    // Any other size, or missing Prefs, gives 0, which TilesImageSlot answers with the small slot.
    const LONG size = Prefs ? Prefs->TilesIconSize : 0;
    return (size == 32 || size == 64 || size == 128 || size == 256) ? ULONG(size) : 0;
}

// The four sizes must lie in consecutive slots: with slot32 at 10, a size of 128 gives slot 12.
LONG TilesImageSlot(LONG slot32, LONG smallSlot) {
    switch (TilesIconPixels()) {
    case 32: return slot32;
    case 64: return slot32 + 1;
    case 128: return slot32 + 2;
    case 256: return slot32 + 3;
    default: return smallSlot;
    }
}

LONG StyleImageSlot(LONG viewStyle, LONG slot32, LONG smallSlot) {
    if (viewStyle == VIEWSTYLE_CONTENT) return slot32;
    if (viewStyle == VIEWSTYLE_TILES) return TilesImageSlot(slot32, smallSlot);
    return smallSlot;
}

void StylePictureBox(LONG viewStyle, ULONG& width, ULONG& height) {
    if (viewStyle == VIEWSTYLE_TILES) {
        width = height = Prefs ? ULONG(Prefs->TilesIconSize) : 64;
    } else if (viewStyle == VIEWSTYLE_CONTENT) {
        width = height = 32;
    } else {
        width = 20;
        height = 18;
    }
}

intuition::Object* OwnOrDefaultIcon(LONG viewStyle, CONST_STRPTR ownIcon, LONG smallSlot, CONST_STRPTR defaultIcon) {
    ULONG width, height;
    StylePictureBox(viewStyle, width, height);
    if (Vek_FileExists(ownIcon)) {
        // In tiles an own icon keeps its own size; only the default icon is loaded to the box.
        if (viewStyle == VIEWSTYLE_TILES) return Vek_LoadImage(ownIcon, VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, TRUE, FALSE);
        return Vek_LoadImage(ownIcon, width, height, FALSE, TRUE, FALSE);
    }
    if (viewStyle == VIEWSTYLE_LIST || viewStyle == VIEWSTYLE_DETAILS) return CopyTableImage(smallSlot);
    return Vek_LoadImage(defaultIcon, width, height, viewStyle == VIEWSTYLE_TILES, TRUE, FALSE);
}
