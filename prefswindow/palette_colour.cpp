// The colour requester's arithmetic and swatch tables (palette_colour.h).
#include "prefswindow/palette_colour.h"

#include <strings.h>

#include <cstdio>

#include <cstring>

namespace {

// Converts between six-digit colour texts and 8-bit components, and serves the fixed swatch
// tables. ColourOfText cuts a text into three pairs for ColourComponent, which stops at the first
// character this function answers with -1. The tables are constant, so spans and pointers into
// them stay valid while the program runs.
LONG HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The screen's pens in the order of the screen pen table.
constexpr PaletteSwatch kSystem[] = {
    {3, 1101, nullptr}, {4, 1102, nullptr}, {5, 1103, nullptr}, {6, 1104, nullptr},
    {7, 1105, nullptr}, {8, 1106, nullptr}, {9, 1107, nullptr},
};

// Ids rise by one without gaps, because the requester turns an id into a pen index by subtraction.
// A colour does not identify an entry: FFFFFF stands under both 13 and 27.
constexpr PaletteSwatch kNamed[] = {
    {10, 729, "000000"},
    {11, 731, "C0C0C0"},
    {12, 730, "808080"},
    {13, 732, "FFFFFF"},
    {14, 733, "800000"},
    {15, 734, "FF0000"},
    {16, 743, "800080"},
    {17, 744, "FF00FF"},
    {18, 737, "008000"},
    {19, 738, "00FF00"},
    {20, 735, "808000"},
    {21, 736, "FFFF00"},
    {22, 741, "000080"},
    {23, 742, "0000FF"},
    {24, 739, "008080"},
    {25, 740, "00FFFF"},
    {26, 746, "EEEEEE"},
    {27, 747, "FFFFFF"},
    {28, 748, "F9F7ED"},
    {29, 749, "FFFF88"},
    {30, 750, "CDEB8B"},
    {31, 751, "C3D9FF"},
    {32, 752, "36393D"},
    {33, 753, "FF1A00"},
    {34, 754, "CC0000"},
    {35, 755, "FF7400"},
    {36, 756, "008C00"},
    {37, 757, "006E2E"},
    {38, 758, "4096EE"},
    {39, 759, "FF0084"},
    {40, 760, "B02B2C"},
    {41, 761, "D15600"},
    {42, 762, "C79810"},
    {43, 763, "73880A"},
    {44, 764, "6BBA70"},
    {45, 765, "3F4C6B"},
    {46, 766, "356AA0"},
    {47, 767, "D01F3C"},
};

}  // namespace

LONG ColourComponent(CONST_STRPTR text) {
    LONG value = 0;
    // Takes at most two digits and gives 0 for null. "C7" is 12 * 16 + 7 = 199, and "4g" is 4.
    for (int i = 0; i < 2 && text && text[i]; ++i) {
        const LONG digit = HexDigit(text[i]);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

Rgb8 ColourOfText(CONST_STRPTR text) {
    // A short text reads as 0 past its end rather than past its terminator.
    const size_t length = text ? strnlen(text, 6) : 0;
    // For "ABC" the length is 3, so the components are 171, 12 and 0.
    const auto pair = [&](size_t at) { return at < length ? ColourComponent(text + at) : 0; };
    return {pair(0), pair(2), pair(4)};
}

void ColourText(const Rgb8& colour, char* buffer, size_t size) {
    // The masks hold each part to two digits: 199, 152, 16 becomes "c79810".
    std::snprintf(buffer, size, "%02lx%02lx%02lx", static_cast<unsigned long>(colour.r & 0xFF),
                  static_cast<unsigned long>(colour.g & 0xFF), static_cast<unsigned long>(colour.b & 0xFF));
}

bool IsTransparentText(CONST_STRPTR text) { return text && strcasecmp(text, "ZZZZZZ") == 0; }

std::span<const PaletteSwatch> SystemSwatches() { return kSystem; }
std::span<const PaletteSwatch> NamedSwatches() { return kNamed; }

// Ids are unique across both tables; an empty cell's 0 finds nothing.
const PaletteSwatch* PaletteSwatchOf(UWORD id) {
    for (auto table : {SystemSwatches(), NamedSwatches()})
        for (const PaletteSwatch& s : table)
            if (s.id == id) return &s;
    return nullptr;
}
