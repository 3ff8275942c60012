// The fonts of the preview pane's lists and text, taken from the preferences
// each time the pane is built.
#include <cstring>

#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

// Own copies of the names: the preferences record is replaced on a reload.
char previewName[128] = "";
char monoName[128] = "";

}  // namespace

graphics::TextAttr PreviewTextFont{};
graphics::TextAttr MonoPreviewTextFont{};

void SetPreviewTextFonts() {
    if (!Prefs) return;
    PreviewTextFont = {};
    if (!Prefs->UseDefaultFont && Prefs->TextFont[0]) {
        BoundedCopy(previewName, Prefs->TextFont, sizeof previewName);
        PreviewTextFont = {previewName, static_cast<UWORD>(Prefs->TextFontSize), 0, 0};
    }
    BoundedCopy(monoName, Prefs->MonoTextFont, sizeof monoName);
    MonoPreviewTextFont = {monoName, static_cast<UWORD>(Prefs->MonoTextFontSize), 0, 0};
}
