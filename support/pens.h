// Colours of the preferences as pens of a screen: RRGGBB texts to pens and
// back, and darker (shade) or lighter (tint) pens of a colour. The owner of a
// pen gives it back with graphics::ReleasePen; -1 means no pen.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/screen.h"

// The nearest pen for the colour; -1 for no screen or a text that is not
// six hexadecimal digits.
LONG Vek_ObtainPenFromHex(intuition::Screen* screen, CONST_STRPTR hex);
// The pen's colour as "RRGGBB" (upper case), cut to the buffer's size.
void Vek_PenToHex(intuition::Screen* screen, LONG pen, STRPTR buffer, ULONG bufferSize);
// The colour darkened to factor percent of itself (100 keeps it).
LONG Vek_ObtainShadePen(intuition::Screen* screen, CONST_STRPTR hex, float factor);
// The colour moved towards white by factor percent (0 keeps it, 100 is white).
LONG Vek_ObtainTintPen(intuition::Screen* screen, CONST_STRPTR hex, float factor);
