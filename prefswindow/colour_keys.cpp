// The colours the Preferences window edits at once (colour_keys.h).
#include "prefswindow/colour_keys.h"

#include <array>

#include "prefswindow/prefs_gadget_ids.h"
#include "support/bounded_copy.h"

namespace {

using P = PrefsRecord;

// Member pointers let one routine edit whichever colour a swatch stands for, in the record it is
// given. Lookup goes by swatchId and stops at the first match, so an id must not appear twice.
constexpr auto kKeys = std::to_array<ColourKey>({
    {PGID_IMAGE_BACKGROUND_SWATCH, &P::ImageBackgroundColor, &P::ImageBackgroundPen, true},
    {PGID_IMAGE_DETAILS_TEXT_SWATCH, &P::ImageDetailsTextColor, &P::ImageDetailsTextPen, false},
    {PGID_DEVICES_SWATCH, &P::DevicesColor, &P::DevicesPen, false},
    {PGID_ASSIGNS_SWATCH, &P::AssignsColor, &P::AssignsPen, false},
    {PGID_DRAWERS_SWATCH, &P::DrawersColor, &P::DrawersPen, false},
    {PGID_FILES_SWATCH, &P::FilesColor, &P::FilesPen, false},
    {PGID_LINKS_SWATCH, &P::LinksColor, &P::LinksPen, false},
    {PGID_NAV_BACKGROUND1_SWATCH, &P::NavBackground1Color, &P::NavBackground1Pen, false},
    {PGID_NAV_BACKGROUND2_SWATCH, &P::NavBackground2Color, &P::NavBackground2Pen, false},
    {PGID_BACKGROUND1_SWATCH, &P::Background1Color, &P::Background1Pen, false},
    {PGID_BACKGROUND2_SWATCH, &P::Background2Color, &P::Background2Pen, false},
});

// Position ties this list to the columns of kSchemes: swatch i takes colour i, so the two must be
// reordered together. The two image swatches are absent, and a scheme leaves their colours alone.
constexpr std::array<UWORD, kSchemeColourCount> kSchemeSwatches = {
    PGID_DEVICES_SWATCH,         PGID_ASSIGNS_SWATCH,         PGID_DRAWERS_SWATCH,
    PGID_FILES_SWATCH,           PGID_LINKS_SWATCH,           PGID_NAV_BACKGROUND1_SWATCH,
    PGID_NAV_BACKGROUND2_SWATCH, PGID_BACKGROUND1_SWATCH,     PGID_BACKGROUND2_SWATCH,
};

// By scheme: devices, assigns, drawers, files, links, navigation 1 and 2,
// content 1 and 2.
constexpr std::array<std::array<const char*, kSchemeColourCount>, kColourSchemeCount> kSchemes = {{
    {"000000", "000000", "000000", "000000", "000000", "CFCFCF", "C0C0C0", "CFCFCF", "C0C0C0"},
    {"000000", "FFFFFF", "FFFFFF", "000000", "000000", "CFCFCF", "BCBCBC", "CFCFCF", "BCBCBC"},
    {"000000", "5B80B0", "5B80B0", "000000", "000000", "AAAAAA", "AAAAAA", "AAAAAA", "AAAAAA"},
    {"FF8802", "FFFFFF", "FF8802", "FFFFFF", "FFFFFF", "1954AE", "1954AE", "1954AE", "1954AE"},
}};

// Six characters long, because LoadField refuses a stored colour of any other length and would put
// the default in its place.
constexpr char kTransparent[] = "ZZZZZZ";

// -1 stands for no pen. Writing it back after the release keeps a second call from releasing the
// same pen twice.
void ReleasePenOf(PrefsRecord& prefs, const ColourKey& key, const PenSource& pens) {
    LONG& pen = prefs.*key.pen;
    if (pen != -1 && pens.release) pens.release(pen);
    pen = -1;
}

}  // namespace

std::span<const ColourKey> ColourKeys() { return kKeys; }

// The pointer leads into the static table, so it stays valid and is not to be freed.
const ColourKey* ColourKeyOfSwatch(UWORD swatchId) {
    for (const ColourKey& key : kKeys)
        if (key.swatchId == swatchId) return &key;
    return nullptr;
}

std::span<const UWORD, kSchemeColourCount> SchemeSwatches() { return kSchemeSwatches; }

// Scheme 2, for example, gives "000000" for devices and "5B80B0" for assigns. The range test comes
// before the cast to size_t, which would turn a negative number into a huge index.
std::optional<std::span<const char* const, kSchemeColourCount>> SchemeColours(LONG scheme) {
    if (scheme < 0 || scheme >= kColourSchemeCount) return std::nullopt;
    return std::span<const char* const, kSchemeColourCount>(kSchemes[static_cast<size_t>(scheme)]);
}

// The old pen goes first, while its number is still in the record. The new one is obtained from
// the stored text, so pen and text agree even when the argument was cut. Without an obtain
// function the pen stays -1. The swatch on screen is left to the caller.
LONG SetColourKey(PrefsRecord& prefs, const ColourKey& key, CONST_STRPTR text, const PenSource& pens) {
    ReleasePenOf(prefs, key, pens);
    BoundedCopy(prefs.*key.text, text ? text : "", sizeof(prefs.*key.text));
    prefs.*key.pen = pens.obtain ? pens.obtain(prefs.*key.text) : -1;
    return prefs.*key.pen;
}

// Leaves the pen at -1, which ColourSwatch takes as the sign to show the transparent image when
// the page is built.
void SetColourTransparent(PrefsRecord& prefs, const ColourKey& key, const PenSource& pens) {
    ReleasePenOf(prefs, key, pens);
    BoundedCopy(prefs.*key.text, kTransparent, sizeof(prefs.*key.text));
}
