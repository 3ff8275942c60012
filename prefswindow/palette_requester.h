// The colour requester of the Preferences window: a colour wheel, its
// brightness, red, green and blue, the colour as text and named swatches.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/window.h"

// The colour confirmed last, as "rrggbb", and whether Transparent was picked.
extern char PaletteHTMLColor[10];
extern BOOL PaletteIsTransparent;

// Opens the requester over parent with start (six hexadecimal digits) chosen;
// 1 when a colour was confirmed, 0 when cancelled or closed, -1 when start is
// not six characters long or the requester cannot be made.
LONG PaletteColorWheelReq(intuition::Screen* screen, intuition::Window* parent, CONST_STRPTR start,
                          BOOL offerTransparent);
