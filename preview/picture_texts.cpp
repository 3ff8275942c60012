// The info line's texts (declared in preview/picture_texts.h).
#include "preview/picture_texts.h"

#include <cstdio>

#include "platform/locale/locale.h"
#include "support/catalog.h"

namespace {

// Formats the figures of the picture page's info line. PictureInfoLine joins the facts it is given
// with the results of MegapixelText and ScalePercent, and none of them touches a gadget or keeps
// state.
constexpr LONG MSG_MP = 1097;
constexpr LONG MSG_SCALE = 1332;
constexpr LONG MSG_ROTATION = 1333;
// The host's texts are UTF-8: the degree sign is its two bytes, not Latin-1's one.
constexpr char kDegreeSign[] = "\xC2\xB0";

// A missing locale or an empty decimal point falls back to ".".
const char* DecimalPoint() {
    return Locale && Locale->loc_DecimalPoint && Locale->loc_DecimalPoint[0] ? Locale->loc_DecimalPoint : ".";
}

}  // namespace

std::string MegapixelText(ULONG width, ULONG height) {
    // Unsigned 32-bit as the line has always counted (a huge picture wraps).
    const ULONG m = static_cast<ULONG>(width * height) / 10000u;
    char text[64];
    // The value is in hundredths of a megapixel: 1920 x 1080 = 2073600 pixels give 207, printed as
    // 2, the point and 07. The two-digit padding keeps that zero.
    std::snprintf(text, sizeof text, "%lu%s%02lu %s", static_cast<unsigned long>(m / 100), DecimalPoint(),
                  static_cast<unsigned long>(m % 100), Vek_LocaleString(MSG_MP));
    return text;
}

ULONG ScalePercent(LONG ownWidth, LONG ownHeight, LONG drawnWidth, LONG drawnHeight) {
    if (ownWidth <= 0 || ownHeight <= 0) return 100;
    // Only the width shrank, so it gives the scale: 960 drawn of 1920 is 50.
    if (drawnWidth < ownWidth && drawnHeight == ownHeight)
        return static_cast<ULONG>(static_cast<long long>(drawnWidth) * 100 / ownWidth);
    // Here the height decides: 540 drawn of 1080 is 50. Results round down, and a picture drawn
    // larger than its own size counts as 100.
    if (drawnWidth <= ownWidth && drawnHeight < ownHeight)
        return static_cast<ULONG>(static_cast<long long>(drawnHeight) * 100 / ownHeight);
    return 100;
}

std::string PictureInfoLine(const PictureFacts& f) {
    char line[1024];
    std::snprintf(line, sizeof line - 1, " %s | %lux%lux%lu | %s | %s | %s %lu%% %lux%lu | %s %lu", f.typeText,
                  static_cast<unsigned long>(f.width), static_cast<unsigned long>(f.height),
                  static_cast<unsigned long>(f.depth), MegapixelText(ULONG(f.width), ULONG(f.height)).c_str(),
                  f.sizeText, Vek_LocaleString(MSG_SCALE),
                  static_cast<unsigned long>(ScalePercent(f.width, f.height, f.drawnWidth, f.drawnHeight)),
                  static_cast<unsigned long>(f.drawnWidth), static_cast<unsigned long>(f.drawnHeight),
                  Vek_LocaleString(MSG_ROTATION), static_cast<unsigned long>(f.rotation));
    // Added after formatting, so cutting an overlong line in the buffer cannot drop it.
    return std::string(line) + kDegreeSign;
}
