/*
 * Turns colour texts into pens of a screen's colour map and pens back into text. The plain, shade
 * and tint calls share ObtainChangedPen, which parses the text, widens each 8-bit part to 32 bits,
 * applies the caller's change and asks for a pen. A bad text or a null screen ends there with -1,
 * before a pen is obtained.
 */
#include "support/pens.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics/colormap.h"

namespace {

// Repeats the byte in all four places, so 0x80 becomes 0x80808080 and 0xFF the full 0xFFFFFFFF.
constexpr ULONG Spread(ULONG component) { return component * 0x01010101u; }

// Reads exactly six hexadecimal digits; anything else is no colour.
bool ParseHexColour(CONST_STRPTR hex, ULONG* rgb) {
    if (!hex || std::strlen(hex) != 6) return false;
    ULONG value = 0;
    for (int i = 0; i < 6; ++i) {
        char c = hex[i];
        ULONG digit;
        if (c >= '0' && c <= '9') digit = ULONG(c - '0');
        else if (c >= 'a' && c <= 'f') digit = ULONG(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = ULONG(c - 'A' + 10);
        else return false;
        // Moves the earlier digits up four bits: "1A" goes from 1 to 0x1A. Six digits fill 24
        // bits, with red at the top.
        value = (value << 4) | digit;
    }
    *rgb = value;
    return true;
}

// A single-precision value as a 32-bit component; values past the ends
// (0xFFFFFFFF itself rounds up to 2^32 in single precision) are clamped.
ULONG ToComponent(float v) {
    // The negated test also sends NaN to 0; converting it to an integer would be undefined.
    if (!(v > 0.0f)) return 0;
    if (v >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<ULONG>(v);
}

LONG BestPen(intuition::Screen* screen, ULONG r, ULONG g, ULONG b) {
    return graphics::ObtainBestPen(screen->ViewPort.ColorMap, r, g, b, graphics::OBP_Precision,
                                   graphics::PRECISION_EXACT, graphics::OBP_FailIfBad, FALSE, utility::TAG_END);
}

template <class F>
LONG ObtainChangedPen(intuition::Screen* screen, CONST_STRPTR hex, F change) {
    ULONG rgb = 0;
    if (!screen || !ParseHexColour(hex, &rgb)) return -1;
    return BestPen(screen, change(Spread((rgb >> 16) & 0xFF)), change(Spread((rgb >> 8) & 0xFF)),
                   change(Spread(rgb & 0xFF)));
}

}  // namespace

LONG Vek_ObtainPenFromHex(intuition::Screen* screen, CONST_STRPTR hex) {
    return ObtainChangedPen(screen, hex, [](ULONG s) { return s; });
}

void Vek_PenToHex(intuition::Screen* screen, LONG pen, STRPTR buffer, ULONG bufferSize) {
    if (!buffer || bufferSize == 0) return;
    // Stays at zero, giving "000000", for a null screen or a negative pen.
    ULONG rgb[3] = {0, 0, 0};
    if (screen && pen >= 0) graphics::GetRGB32(screen->ViewPort.ColorMap, ULONG(pen), 1, rgb);
    std::snprintf(buffer, bufferSize, "%02lX%02lX%02lX", static_cast<unsigned long>(rgb[0] >> 24),
                  static_cast<unsigned long>(rgb[1] >> 24), static_cast<unsigned long>(rgb[2] >> 24));
}

LONG Vek_ObtainShadePen(intuition::Screen* screen, CONST_STRPTR hex, float factor) {
    float f = factor / 100.0f;
    // Factor 50 takes 0x80808080 to about 0x40404040; above 100 the part grows until ToComponent
    // clamps it.
    return ObtainChangedPen(screen, hex, [f](ULONG s) { return ToComponent(float(s) * f); });
}

LONG Vek_ObtainTintPen(intuition::Screen* screen, CONST_STRPTR hex, float factor) {
    float f = factor / 100.0f;
    // Adds a share of the distance to full: at factor 50, 0 becomes about 0x80000000, while a full
    // part stays full.
    return ObtainChangedPen(screen, hex,
                            [f](ULONG s) { return ToComponent(float(s) + f * float(0xFFFFFFFFu - s)); });
}
