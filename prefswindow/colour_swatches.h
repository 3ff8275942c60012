// The colour swatches of the Preview and Appearance pages and the scheme
// drop-down: swatches change the preferences at once, not on OK.
#pragma once

#include <span>

#include "platform/intuition/boopsi.h"
#include "prefswindow/pages.h"

// The swatch of a colour, filled with its pen (the image background's shows
// the transparent picture while it has no pen), 50 by 24 pixels.
intuition::Object* ColourSwatch(UWORD swatchId);
// The scheme drop-down of the Appearance page.
intuition::Object* ColourSchemeChooser();
// Every swatch opens the colour requester; the drop-down applies a scheme.
std::span<const PageHandler> ColourHandlers();
