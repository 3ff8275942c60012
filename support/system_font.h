// The screen font's text attributes, for measuring texts and for the About
// window; nullptr measures in the default font.
#pragma once

#include "platform/graphics/text.h"

extern graphics::TextAttr* Vek_SystemFont;
