// The picture page's info line: megapixels, scale and the whole line.
#include <gtest/gtest.h>

#include "preview/picture_texts.h"

namespace {

TEST(PictureTexts, Megapixels) {
    struct Case {
        ULONG w, h;
        const char* text;
    };
    const Case cases[] = {
        {1920, 1080, "2.07 MP"}, {6000, 4000, "24.00 MP"}, {100, 100, "0.01 MP"},
        {99, 99, "0.00 MP"},     {0, 0, "0.00 MP"},
        // Counted in unsigned 32 bits as the line always has: 70000 x 70000 wraps.
        {70000, 70000, "605.03 MP"},
    };
    for (const Case& c : cases) EXPECT_EQ(MegapixelText(c.w, c.h), c.text) << c.w << "x" << c.h;
}

TEST(PictureTexts, ScalePercent) {
    struct Case {
        LONG ow, oh, pw, ph;
        ULONG percent;
    };
    const Case cases[] = {
        {800, 600, 400, 300, 50},   // both scaled: by height
        {800, 600, 400, 600, 50},   // only narrower: by width
        {800, 600, 800, 200, 33},   // only lower: by height
        {300, 200, 300, 200, 100},  // smaller than the pane: never enlarged
        {0, 0, 0, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScalePercent(c.ow, c.oh, c.pw, c.ph), c.percent) << c.ow << "x" << c.oh << " " << c.pw << "x" << c.ph;
}

TEST(PictureTexts, InfoLine) {
    const PictureFacts facts{"JPEG", 1920, 1080, 24, "1.2 MB", 960, 540, 90};
    EXPECT_EQ(PictureInfoLine(facts), " JPEG | 1920x1080x24 | 2.07 MP | 1.2 MB | Scale: 50% 960x540 | Rotation: 90\xC2\xB0");
    const PictureFacts png{"PNG", 16, 8, 32, "75 B", 16, 8, 0};
    EXPECT_EQ(PictureInfoLine(png), " PNG | 16x8x32 | 0.00 MP | 75 B | Scale: 100% 16x8 | Rotation: 0\xC2\xB0");
}

}  // namespace
