// Colour maps: shared pens with reference counts.
#include <gtest/gtest.h>

#include "platform/graphics/colormap.h"

using namespace graphics;

namespace {
ULONG C(ULONG c8) { return c8 * 0x01010101u; }
}  // namespace

TEST(Pens, SharedPensAreCountedAndFreedAtTheLastRelease) {
    ColorMap* cm = GetColorMap(256);
    LONG red = ObtainBestPen(cm, C(0xFF), C(0), C(0), OBP_Precision, PRECISION_EXACT, OBP_FailIfBad, FALSE,
                             utility::TAG_END);
    ASSERT_GE(red, 8);  // not a system pen
    ULONG rgb[3];
    GetRGB32(cm, red, 1, rgb);
    EXPECT_EQ(rgb[0] >> 24, 0xFFu);
    EXPECT_EQ(rgb[1] >> 24, 0u);
    EXPECT_EQ(ObtainBestPen(cm, C(0xFF), C(0), C(0), utility::TAG_END), red);  // the same colour shares
    EXPECT_EQ(PenUseCount(cm, red), 2);
    ReleasePen(cm, red);
    EXPECT_EQ(PenUseCount(cm, red), 1);
    ReleasePen(cm, red);
    EXPECT_EQ(PenUseCount(cm, red), 0);
    ReleasePen(cm, red);  // an extra release does no harm
    EXPECT_EQ(PenUseCount(cm, red), 0);
    // The freed entry is handed out again for another colour.
    LONG green = ObtainBestPen(cm, C(0), C(0xFF), C(0), utility::TAG_END);
    EXPECT_EQ(green, red);
    FreeColorMap(cm);
}

TEST(Pens, SystemPensHoldTheGreySchemeAndAreShared) {
    ColorMap* cm = GetColorMap(256);
    EXPECT_EQ(PenARGB(cm, 0), 0xFFAAAAAAu);
    EXPECT_EQ(PenARGB(cm, 1), 0xFF000000u);
    EXPECT_EQ(PenARGB(cm, 2), 0xFFFFFFFFu);
    EXPECT_EQ(ObtainBestPen(cm, C(0), C(0), C(0), utility::TAG_END), 1);  // black is pen 1
    ReleasePen(cm, 1);
    EXPECT_EQ(PenARGB(cm, 1), 0xFF000000u);  // system pens are never freed
    FreeColorMap(cm);
}

TEST(Pens, FullMapGivesTheNearestOrFails) {
    ColorMap* cm = GetColorMap(256);
    for (int i = 8; i < 256; ++i) ASSERT_EQ(ObtainPen(cm, -1, C(i), C(0), C(0), 0), i);
    EXPECT_EQ(ObtainPen(cm, -1, C(1), C(2), C(3), 0), -1);
    // Nearest of the shared colours: this blue is nearest the scheme's blue pen 3.
    EXPECT_EQ(ObtainBestPen(cm, C(0x60), C(0x88), C(0xBB), OBP_FailIfBad, FALSE, utility::TAG_END), 3);
    EXPECT_EQ(ObtainBestPen(cm, C(0x60), C(0x88), C(0xBB), OBP_FailIfBad, TRUE, utility::TAG_END), -1);
    // An exclusive pen is not shared.
    ReleasePen(cm, 100);
    EXPECT_EQ(ObtainPen(cm, 100, C(9), C(9), C(9), PEN_EXCLUSIVE), 100);
    EXPECT_EQ(ObtainPen(cm, 100, C(9), C(9), C(9), 0), -1);
    FreeColorMap(cm);
}
