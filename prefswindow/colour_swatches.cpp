// The colour swatches and the scheme drop-down (colour_swatches.h).
#include "prefswindow/colour_swatches.h"

#include <array>

#include "app/app_services.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/graphics/colormap.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/colour_keys.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/palette_requester.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/pens.h"
#include "support/requesters.h"
#include "window/window_services.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

constexpr LONG IMG_TRANSPARENT_BIG = 133;
constexpr LONG kSwatchWidth = 50, kSwatchHeight = 24;
constexpr LONG MSG_COLOUR_SCHEME = 1015;

// The functions read ActiveScreen when they are called, not when the PenSource is made. Releasing
// needs the screen's colour map, so without a screen that step is passed over.
PenSource ScreenPens() {
    return {[](CONST_STRPTR hex) { return Vek_ObtainPenFromHex(ActiveScreen, hex); },
            [](LONG pen) {
                if (ActiveScreen) graphics::ReleasePen(ActiveScreen->ViewPort.ColorMap, pen);
            }};
}

// Takes exactly three tag pairs; a caller with fewer fills the rest with TAG_IGNORE, whose value
// is skipped. A swatch whose gadget does not exist is passed over, so the preference can change
// without anything to redraw.
void SetSwatch(UWORD id, utility::Tag tag1, IPTR value1, utility::Tag tag2, IPTR value2, utility::Tag tag3,
               IPTR value3) {
    auto* gadget = reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]);
    if (gadget)
        Vek_RefreshSetPageGadgetAttrs(gadget, PrefsParts.pageGroup, PrefsWindow, nullptr, tag1, value1, tag2, value2,
                                      tag3, value3, TAG_END);
}

// Background and fill pen get the same number, so the swatch keeps its colour while it is pressed.
// With clearImage the image is set to 0, which takes away the transparent picture that would
// otherwise stay over the new colour.
void ShowPen(const ColourKey& key, LONG pen, bool clearImage) {
    const auto p = static_cast<IPTR>(pen);
    SetSwatch(key.swatchId, BUTTON_BackgroundPen, p, BUTTON_FillPen, p,
              clearImage ? BUTTON_RenderImage : utility::TAG_IGNORE, 0);
}

void PickColour(UWORD id) {
    const ColourKey* key = ColourKeyOfSwatch(id);
    if (!key) return;
    // Every path from here runs on to the unblocking call at the end; a return added in between
    // would leave the Preferences window blocked.
    Vek_BlockWindow(PrefsParts.windowObject, 1);
    PrefsRecord& p = *Prefs;
    // A result other than 1 leaves text, pen and swatch as they were.
    if (PaletteColorWheelReq(ActiveScreen, PrefsWindow, p.*key->text, key->transparentOffered ? TRUE : FALSE) == 1) {
        // The palette's transparent flag counts just for a colour that offers transparency; for
        // the others the chosen RRGGBB text is taken.
        if (PaletteIsTransparent && key->transparentOffered) {
            SetColourTransparent(p, *key, ScreenPens());
            SetSwatch(id, BUTTON_RenderImage, reinterpret_cast<IPTR>(ImgObjects[IMG_TRANSPARENT_BIG]),
                      utility::TAG_IGNORE, 0, utility::TAG_IGNORE, 0);
        } else {
            // SetColourKey runs first, as an argument: it changes the record and returns the new
            // pen that ShowPen then displays.
            ShowPen(*key, SetColourKey(p, *key, PaletteHTMLColor, ScreenPens()), key->transparentOffered);
        }
    }
    Vek_BlockWindow(PrefsParts.windowObject, 0);
}

// Handlers in the table are functions without parameters, so the swatch id is built in as a
// template argument.
template <UWORD Id>
void Pick() {
    PickColour(Id);
}

// Writes the scheme straight into Prefs, one colour after another, exchanging pens as it goes.
// Scheme 3 gives devices "FF8802" and assigns "FFFFFF". A chooser number outside 0 to 3 changes
// nothing.
void ApplyScheme() {
    const auto colours = SchemeColours(ControlNumber(PGID_COLOUR_SCHEME));
    if (!colours) return;
    const auto swatches = SchemeSwatches();
    for (size_t i = 0; i < swatches.size(); ++i) {
        const ColourKey* key = ColourKeyOfSwatch(swatches[i]);
        // No image needs clearing here, since none of the nine scheme colours offers transparency.
        if (key) ShowPen(*key, SetColourKey(*Prefs, *key, (*colours)[i], ScreenPens()), false);
    }
}

// The id must stand the same in both columns: the first says which gadget calls the handler, the
// template argument which colour it edits.
constexpr PageHandler kHandlers[] = {
    {PGID_IMAGE_BACKGROUND_SWATCH, Pick<PGID_IMAGE_BACKGROUND_SWATCH>},
    {PGID_IMAGE_DETAILS_TEXT_SWATCH, Pick<PGID_IMAGE_DETAILS_TEXT_SWATCH>},
    {PGID_DEVICES_SWATCH, Pick<PGID_DEVICES_SWATCH>},
    {PGID_ASSIGNS_SWATCH, Pick<PGID_ASSIGNS_SWATCH>},
    {PGID_DRAWERS_SWATCH, Pick<PGID_DRAWERS_SWATCH>},
    {PGID_FILES_SWATCH, Pick<PGID_FILES_SWATCH>},
    {PGID_LINKS_SWATCH, Pick<PGID_LINKS_SWATCH>},
    {PGID_NAV_BACKGROUND1_SWATCH, Pick<PGID_NAV_BACKGROUND1_SWATCH>},
    {PGID_NAV_BACKGROUND2_SWATCH, Pick<PGID_NAV_BACKGROUND2_SWATCH>},
    {PGID_BACKGROUND1_SWATCH, Pick<PGID_BACKGROUND1_SWATCH>},
    {PGID_BACKGROUND2_SWATCH, Pick<PGID_BACKGROUND2_SWATCH>},
    {PGID_COLOUR_SCHEME, ApplyScheme},
};

}  // namespace

// Gives nullptr for an id without a colour. Prefs must exist by now, as the pen is read from it.
intuition::Object* ColourSwatch(UWORD swatchId) {
    const ColourKey* key = ColourKeyOfSwatch(swatchId);
    if (!key) return nullptr;
    const LONG pen = Prefs->*key->pen;
    // A pen of -1 means transparent just where that is offered, and the button then starts with
    // the image in place of pens. Elsewhere the pen is passed on as it is.
    intuition::Object* swatch =
        key->transparentOffered && pen == -1
            ? intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, swatchId, intuition::GA_RelVerify, TRUE,
                                   BUTTON_RenderImage, ImgObjects[IMG_TRANSPARENT_BIG], TAG_END)
            : intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, swatchId, intuition::GA_RelVerify, TRUE,
                                   BUTTON_BackgroundPen, pen, BUTTON_FillPen, pen, TAG_END);
    return FixedSize(PageControl(swatchId, swatch), kSwatchWidth, kSwatchHeight);
}

// ApplyScheme uses the chooser's number directly as the index into the schemes, so the labels in
// PrefsLists.colourSchemes have to keep the order of kSchemes, and the list must be made before
// this call.
intuition::Object* ColourSchemeChooser() {
    // A command, not a setting: it always shows its title, never a scheme.
    return PageControl(PGID_COLOUR_SCHEME,
                       intuition::NewObject(ChooserClass(), nullptr, intuition::GA_ID, PGID_COLOUR_SCHEME,
                                            intuition::GA_RelVerify, TRUE, CHOOSER_DropDown, TRUE, CHOOSER_Title,
                                            Vek_LocaleString(MSG_COLOUR_SCHEME), CHOOSER_Labels,
                                            PrefsLists.colourSchemes, TAG_END));
}

std::span<const PageHandler> ColourHandlers() { return kHandlers; }
