// glyph.image: small drawn symbols (check mark, arrows, pop-up marks).
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag GLYPH_Dummy = REACTION_Dummy + 0x1C000;
constexpr Tag GLYPH_Glyph = GLYPH_Dummy + 1;     // GLYPH_ kind
constexpr Tag GLYPH_DrawInfo = GLYPH_Dummy + 2;

constexpr IPTR GLYPH_NONE = 0;
constexpr IPTR GLYPH_DOWNARROW = 1;
constexpr IPTR GLYPH_UPARROW = 2;
constexpr IPTR GLYPH_LEFTARROW = 3;
constexpr IPTR GLYPH_RIGHTARROW = 4;
constexpr IPTR GLYPH_DROPDOWN = 5;
constexpr IPTR GLYPH_POPUP = 6;
constexpr IPTR GLYPH_CHECKMARK = 7;
constexpr IPTR GLYPH_POPFONT = 8;
constexpr IPTR GLYPH_POPFILE = 9;
constexpr IPTR GLYPH_POPDRAWER = 10;
constexpr IPTR GLYPH_POPSCREENMODE = 11;
constexpr IPTR GLYPH_POPTIME = 12;
constexpr IPTR GLYPH_RADIOBUTTON = 13;

// The public class "glyph.image".
Class* GlyphClass();

}  // namespace gadgets
