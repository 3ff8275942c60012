// Vek_ProgressBar drawn into offscreen bitmaps: frame, fill by percent,
// shine and shadow, the percentage text.
#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/graphics/text.h"
#include "support/progress_bar_class.h"

using namespace intuition;

namespace {

constexpr LONG kX = 3, kY = 2;  // where the bar is drawn
constexpr LONG kRecessedFrame = 2;  // a recessed frame is two pixels thick

// Each Bar owns its image object and disposes of it on leaving scope. Tests declare the Canvas
// first, so the screen the object was given outlives it.
struct Bar {
    Bar(LONG width, LONG height, LONG percent, BOOL text, Screen* screen)
        : o(NewObject(Vek_ProgressBarClass, nullptr, IA_Width, width, IA_Height, height, PROGRESSBAR_Screen, screen,
                      PROGRESSBAR_Percent, percent, PROGRESSBAR_ShowText, text, utility::TAG_END)) {}
    ~Bar() { DisposeObject(o); }
    void draw(Canvas& c, IPTR state = IDS_NORMAL) {
        DrawImageState(c.rp(), reinterpret_cast<Image*>(o), kX, kY, state, c.gi()->gi_DrInfo);
    }
    Object* o;
};

// Two lookups: the role, such as FILLPEN, gives a pen number in the DrawInfo, and the canvas turns
// that number into the colour found in its pixels.
ULONG DriPen(Canvas& c, UWORD which) { return c.pen(c.gi()->gi_DrInfo->dri_Pens[which]); }

// The text as the bar must show it, drawn by hand over a bar without text.
void DrawTextByHand(Canvas& c, CONST_STRPTR text, LONG innerWidth, LONG innerHeight, UWORD pen) {
    graphics::TextFont* font = graphics::OpenFont(c.screen()->Font);
    ASSERT_NE(font, nullptr);
    graphics::RastPort* rp = c.rp();
    // The old font is put back before CloseFont, so the RastPort is never left pointing at a font
    // that has been closed.
    graphics::TextFont* old = rp->Font;
    graphics::SetFont(rp, font);
    graphics::SetAPen(rp, c.gi()->gi_DrInfo->dri_Pens[pen]);
    // JAM1 draws only the pixels of the letters, leaving the bar visible between them.
    graphics::SetDrMd(rp, graphics::JAM1);
    // TextLength measures with the font set in the RastPort, so SetFont has to come first.
    LONG width = graphics::TextLength(rp, text, static_cast<ULONG>(std::strlen(text)));
    // Text is placed by its baseline, hence tf_Baseline on top of the centring. A text 24 wide in
    // 200 columns starts at 3 + 2 + (200 - 24) / 2 = 93. The integer divisions must round as the
    // class does, since the results are compared pixel by pixel.
    graphics::Move(rp, kX + kRecessedFrame + (innerWidth - width) / 2,
                   kY + kRecessedFrame + font->tf_Baseline + (innerHeight - font->tf_YSize) / 2);
    graphics::Text(rp, text, static_cast<ULONG>(std::strlen(text)));
    graphics::SetFont(rp, old);
    graphics::CloseFont(font);
}

}  // namespace

// The width is that of the whole bar with its frame; filled is the expected number of inner
// columns covered.
struct FillCase {
    LONG width;
    LONG percent;
    LONG filled;
};

class ProgressBarFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ProgressBarFill, FillsItsShareOfTheInnerWidthWithShineAndShadow) {
    const FillCase& p = GetParam();
    Canvas c(p.width + 10, 20);
    Bar bar(p.width, 14, p.percent, FALSE, c.screen());
    ASSERT_NE(bar.o, nullptr);
    bar.draw(c);
    // For a bar of 204 by 14 the inner area is columns 5 to 204 and rows 4 to 13, which is 200 by
    // 10.
    const LONG innerLeft = kX + kRecessedFrame, innerTop = kY + kRecessedFrame;
    const LONG innerRight = kX + p.width - 1 - kRecessedFrame, innerBottom = kY + 14 - 1 - kRecessedFrame;
    // The recessed frame: dark top-left, light bottom-right.
    EXPECT_EQ(c.at(kX, kY), DriPen(c, SHADOWPEN));
    EXPECT_EQ(c.at(kX + p.width - 1, kY + 13), DriPen(c, SHINEPEN));
    EXPECT_EQ(c.at(kX - 1, kY), kMarker);
    EXPECT_EQ(c.at(kX + p.width, kY), kMarker);
    // An empty bar has no shine or shadow lines either. Returning here also keeps x1 from falling
    // to the left of the inner area.
    if (p.filled == 0) {
        EXPECT_TRUE(c.all(innerLeft, innerTop, innerRight, innerBottom, DriPen(c, BACKGROUNDPEN)));
        return;
    }
    const LONG x1 = innerLeft + p.filled - 1;
    EXPECT_TRUE(c.all(innerLeft + 1, innerTop + 1, x1 - 1, innerBottom - 1, DriPen(c, FILLPEN)));
    // The shine stops one pixel short at the bottom left and at the top right; both corners belong
    // to the shadow lines.
    EXPECT_TRUE(c.all(innerLeft, innerTop, innerLeft, innerBottom - 1, DriPen(c, FILLSHINEPEN)));
    EXPECT_TRUE(c.all(innerLeft, innerTop, x1 - 1, innerTop, DriPen(c, FILLSHINEPEN)));
    EXPECT_TRUE(c.all(x1, innerTop, x1, innerBottom, DriPen(c, FILLSHADOWPEN)));
    EXPECT_TRUE(c.all(innerLeft, innerBottom, x1, innerBottom, DriPen(c, FILLSHADOWPEN)));
    // A full bar ends at innerRight, leaving no background columns to check.
    if (x1 < innerRight) {
        EXPECT_TRUE(c.all(x1 + 1, innerTop, innerRight, innerBottom, DriPen(c, BACKGROUNDPEN)));
    }
}

// The share is rounded down: width 205 has 201 inner columns, and half of them is 100. Percentages
// are limited to 0 to 100 for the fill, so 150 fills 200 columns and -5 none. The largest LONG
// times 200 would not fit in 32 bits, yet must also give a full bar.
INSTANTIATE_TEST_SUITE_P(Percents, ProgressBarFill,
                         ::testing::Values(FillCase{204, 0, 0}, FillCase{204, 50, 100}, FillCase{205, 50, 100},
                                           FillCase{204, 100, 200}, FillCase{204, 150, 200},
                                           FillCase{204, -5, 0}, FillCase{204, 2147483647, 200},
                                           FillCase{204, 7, 14}));

TEST(ProgressBar, ShowsThePercentCentredInTheTextPen) {
    struct Case {
        LONG percent;
        CONST_STRPTR text;
        IPTR state;
        UWORD pen;
    };
    // The text follows other limits than the fill. A negative value shows as 0%, but 1000 is not
    // cut to 100 and appears without its percent sign. The selected state changes only the pen
    // expected for the text.
    for (const Case& k : {Case{50, "50%", IDS_NORMAL, TEXTPEN}, Case{100, "100%", IDS_NORMAL, TEXTPEN},
                          Case{1000, "1000", IDS_NORMAL, TEXTPEN}, Case{-3, "0%", IDS_NORMAL, TEXTPEN},
                          Case{50, "50%", IDS_SELECTED, SELECTTEXTPEN}}) {
        SCOPED_TRACE(k.text);
        Canvas shown(220, 20), expected(220, 20), bare(220, 20);
        Bar withText(204, 14, k.percent, TRUE, shown.screen());
        withText.draw(shown, k.state);
        Bar plain(204, 14, k.percent, FALSE, expected.screen());
        plain.draw(expected, k.state);
        plain.draw(bare, k.state);
        DrawTextByHand(expected, k.text, 200, 10, k.pen);
        // A pair of -1 means that no column differs.
        EXPECT_EQ(shown.differingColumns(expected), std::make_pair(LONG(-1), LONG(-1)));
        // The text really is there.
        EXPECT_NE(shown.differingColumns(bare).first, -1);
    }
}

TEST(ProgressBar, DrawsAtTheOffsetTheHolderGivesAndTakesNewSizes) {
    Canvas c(240, 30);
    Bar bar(100, 14, 100, FALSE, c.screen());
    // Size and percentage are changed after creation, so the next draw must work from the new
    // values and not from those given to NewObject.
    SetAttrs(bar.o, IA_Width, 120, IA_Height, 20, PROGRESSBAR_Percent, 50, utility::TAG_END);
    DrawImageState(c.rp(), reinterpret_cast<Image*>(bar.o), 10, 5, IDS_NORMAL, c.gi()->gi_DrInfo);
    EXPECT_EQ(c.at(10, 5), DriPen(c, SHADOWPEN));
    // The offset 10, 5 and the size 120 by 20 put the last pixel at 10 + 120 - 1 = 129 and 5 + 20
    // - 1 = 24.
    EXPECT_EQ(c.at(129, 24), DriPen(c, SHINEPEN));
    EXPECT_EQ(c.at(9, 5), kMarker);
    EXPECT_EQ(c.at(130, 24), kMarker);
    // 50 percent of 116 inner columns, from column 12.
    EXPECT_EQ(c.at(12 + 57, 15), DriPen(c, FILLSHADOWPEN));
    // Half of 116 is 58 columns, 12 to 69. Column 69 is the shadow edge and column 70 the first of
    // the background; row 15 is clear of the top and bottom lines.
    EXPECT_EQ(c.at(12 + 58, 15), DriPen(c, BACKGROUNDPEN));
}

TEST(ProgressBar, WithoutARastPortDrawsNothingAndAnswersItsExtent) {
    Canvas c(10, 10);
    Bar bar(204, 14, 50, TRUE, c.screen());
    // Both the RastPort and the DrawInfo are null, and the text is switched on, so the method must
    // return before it needs any of them.
    impDraw m{IM_DRAW, nullptr, {0, 0}, IDS_NORMAL, nullptr, {0, 0}};
    EXPECT_EQ(DoMethodA(bar.o, reinterpret_cast<Msg>(&m)), 0u);
    impExtent e{IM_EXTENT, nullptr, nullptr, 0, nullptr, nullptr, 0};
    EXPECT_EQ(DoMethodA(bar.o, reinterpret_cast<Msg>(&e)), GMR_EXTENT_DONE);
    EXPECT_EQ(SetAttrs(bar.o, PROGRESSBAR_Percent, 10, utility::TAG_END), ULONG(TRUE));
}
