// The colour arithmetic of the colour requester: six-digit colour texts,
// 32-bit fractions, the brightness level and knob, and the swatch tables.
#pragma once

#include <cstddef>
#include <span>

#include "platform/exec/types.h"

// A component from the two characters at text: read as base 16 up to the
// first character that is not a hexadecimal digit (a pair that begins with
// one reads as 0).
LONG ColourComponent(CONST_STRPTR text);
struct Rgb8 {
    LONG r, g, b;
};
// The three components of a colour text of at least six characters.
Rgb8 ColourOfText(CONST_STRPTR text);
// "rrggbb" in lower case into buffer (at least 7 bytes).
void ColourText(const Rgb8& colour, char* buffer, size_t size);
// "ZZZZZZ" in any case: the transparent choice.
bool IsTransparentText(CONST_STRPTR text);

// An 8-bit component as a fraction (in all four bytes) and back (top byte).
constexpr ULONG ColourFraction(LONG component) { return static_cast<ULONG>(component & 0xFF) * 0x01010101u; }
constexpr LONG ComponentOf(ULONG fraction) { return static_cast<LONG>(fraction >> 24); }
// The brightness percentage of a top byte, and the knob for a level.
constexpr LONG BrightnessLevelOf(LONG topByte) { return topByte * 100 / 255; }
constexpr LONG BrightnessKnob(LONG level) { return 100 - level; }
// A component scaled by a brightness level, truncated.
constexpr LONG ScaledComponent(LONG component, LONG level) { return component * level / 100; }

// A swatch button of the requester: its gadget id, its name (message) and
// its colour (RRGGBB; nullptr for a screen pen, whose colour the screen
// keeps).
struct PaletteSwatch {
    UWORD id;
    LONG message;
    const char* colour;
};
// The seven screen pens (3 to 9, in the order of the screen pen table) and
// the 38 named colours (10 to 47, in the order of the named pen table).
std::span<const PaletteSwatch> SystemSwatches();
std::span<const PaletteSwatch> NamedSwatches();
// The swatch of a gadget id, or nullptr.
const PaletteSwatch* PaletteSwatchOf(UWORD id);
