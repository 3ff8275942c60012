// The colours the Preferences window edits at once: which swatch shows which
// colour of the preferences, the four ready colour schemes, and the step that
// gives a colour a new text and exchanges its pen.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "platform/exec/types.h"
#include "prefs/prefs_record.h"

struct ColourKey {
    UWORD swatchId;
    char (PrefsRecord::*text)[10];
    LONG PrefsRecord::*pen;
    bool transparentOffered;
};

// Every swatch of the Preview and Appearance pages.
std::span<const ColourKey> ColourKeys();
// The colour a swatch edits; nullptr for any other gadget.
const ColourKey* ColourKeyOfSwatch(UWORD swatchId);

constexpr LONG kColourSchemeCount = 4;
constexpr size_t kSchemeColourCount = 9;
// The swatches a scheme sets, in the order it sets them.
std::span<const UWORD, kSchemeColourCount> SchemeSwatches();
// The nine RRGGBB texts of scheme 0 to 3; empty for any other number.
std::optional<std::span<const char* const, kSchemeColourCount>> SchemeColours(LONG scheme);

// How pens are obtained and released on the screen in use.
struct PenSource {
    std::function<LONG(CONST_STRPTR hex)> obtain;
    std::function<void(LONG pen)> release;
};

// Releases the colour's pen, takes the text (at most 9 characters) and
// obtains a pen for it; gives the new pen.
LONG SetColourKey(PrefsRecord& prefs, const ColourKey& key, CONST_STRPTR text, const PenSource& pens);
// The image background made transparent: its pen released, no pen, "ZZZZZZ".
void SetColourTransparent(PrefsRecord& prefs, const ColourKey& key, const PenSource& pens);
