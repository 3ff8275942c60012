// InfoData: attributes, measuring, and drawing into offscreen bitmaps (lines
// with pens, the "..." cut, partial redraws), hints and extent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "canvas.h"
#include "platform/gadgets/bevel.h"
#include "platform/graphics/colormap.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"
#include "support/progress_bar_class.h"

using namespace intuition;
using utility::TAG_END;

namespace {

// Away from the origin, so that drawing which left out the gadget's position would land in the
// wrong place.
constexpr LONG kLeft = 5, kTop = 4;
constexpr LONG kFrame = 2;  // the thickness of the default frame style

// The odd starting value exposes an attribute that is reported as answered although nothing was
// stored for it.
IPTR Get(Object* o, ULONG attr) {
    IPTR v = 0xDEAD;
    EXPECT_TRUE(GetAttr(attr, o, &v)) << std::hex << attr;
    return v;
}

infodata::Data* DataOf(Object* o) { return infodata::DataOf(InfoDataClass, o); }

// Counts lines from 0 and gives null when the gadget has fewer lines.
infodata::Line* LineOf(Object* o, int n) {
    infodata::Line* l = infodata::FirstLine(DataOf(o));
    while (l && n-- > 0) l = infodata::NextLine(l);
    return l;
}

std::string ValueOf(Object* o, int n) {
    infodata::Line* l = LineOf(o, n);
    return l && l->value ? l->value : "<none>";
}

// Measures the gadget in the canvas's font, lays it out and draws it in full.
void Show(Object* o, Canvas& c) {
    gpDomain m{GM_DOMAIN, c.gi(), c.rp(), static_cast<SIPTR>(GDOMAIN_NOMINAL), IBox{}, nullptr};
    DoMethodA(o, reinterpret_cast<Msg>(&m));
    LayOutAndDraw(o, c);
}

LONG Width(Canvas& c, CONST_STRPTR text) { return Class_TextLength(c.rp(), text); }

// Disposes of the object at the end of the scope, also when a failed ASSERT leaves the test early.
struct Owned {
    explicit Owned(Object* obj) : o(obj) {}
    ~Owned() { DisposeObject(o); }
    Object* o;
};

}  // namespace

TEST(InfoDataAttributes, DefaultsAndCreationValuesAreAnsweredAndCreationOnlyOnesStay) {
    Owned bare(NewObject(InfoDataClass, nullptr, TAG_END));
    ASSERT_NE(bare.o, nullptr);
    struct Expect {
        ULONG attr;
        IPTR bare;
        IPTR made;
    };
    // Each attribute given here gets a value other than its default, so one that was ignored at
    // creation shows in the comparison below.
    Owned made(NewObject(InfoDataClass, nullptr, GA_ID, 7, INFODATA_Gap, 4, INFODATA_Margin, 3,
                         INFODATA_LineSpacing, 2, INFODATA_MinChars, 5, INFODATA_MaxChars, 40, INFODATA_Lines, 3,
                         INFODATA_Frame, FALSE, INFODATA_CutText, FALSE, INFODATA_Transparent, TRUE, TAG_END));
    for (const Expect& e : {Expect{INFODATA_BackgroundPen, IPTR(-1), IPTR(-1)}, Expect{INFODATA_Gap, 0, 4},
                            Expect{INFODATA_Margin, 0, 3}, Expect{INFODATA_LineSpacing, 0, 2},
                            Expect{INFODATA_MinChars, 1, 5}, Expect{INFODATA_MaxChars, 32767, 40},
                            Expect{INFODATA_Lines, 0, 3}, Expect{INFODATA_Frame, TRUE, FALSE},
                            Expect{INFODATA_CutText, TRUE, FALSE}, Expect{INFODATA_Transparent, FALSE, TRUE},
                            Expect{GA_ID, 0, 7}, Expect{GA_TextAttr, 0, 0}, Expect{GA_BackFill, 0, 0}}) {
        EXPECT_EQ(Get(bare.o, e.attr), e.bare) << std::hex << e.attr;
        EXPECT_EQ(Get(made.o, e.attr), e.made) << std::hex << e.attr;
    }
    // Creation-only attributes are left alone later; settable ones are taken.
    EXPECT_EQ(SetAttrs(made.o, INFODATA_Gap, 9, INFODATA_Lines, 8, INFODATA_Frame, TRUE, TAG_END), ULONG(FALSE));
    // The attempted 9 and 8 were not taken, and the call answered FALSE because nothing in its
    // list could be set.
    EXPECT_EQ(Get(made.o, INFODATA_Gap), 4u);
    EXPECT_EQ(Get(made.o, INFODATA_Lines), 3u);
    EXPECT_EQ(SetAttrs(made.o, INFODATA_BackgroundPen, 3, INFODATA_CutText, TRUE, TAG_END), ULONG(TRUE));
    EXPECT_EQ(Get(made.o, INFODATA_BackgroundPen), 3u);
    EXPECT_EQ(SetAttrs(made.o, INFODATA_Transparent, TRUE, TAG_END), ULONG(TRUE));
    // Asking for transparency drops the background pen 3 that was set just before; -1 stands for
    // no pen.
    EXPECT_EQ(Get(made.o, INFODATA_BackgroundPen), IPTR(-1));
}

TEST(InfoDataAttributes, LineAttributesGoToTheCurrentLine) {
    // No line is picked after INFODATA_Lines, so the label goes to the line that is current then,
    // the last of the three.
    Owned info(NewObject(InfoDataClass, nullptr, INFODATA_Lines, 3, INFODATA_Label, "last", TAG_END));
    Object* o = info.o;
    EXPECT_STREQ(LineOf(o, 2)->label, "last");
    EXPECT_EQ(LineOf(o, 0)->label, nullptr);
    // Unless told otherwise, labels are aligned right (2) and values left (0).
    EXPECT_EQ(LineOf(o, 0)->labelAlign, 2);
    EXPECT_EQ(LineOf(o, 0)->valueAlign, 0);

    // A line number out of range stops the list: nothing after it is taken.
    EXPECT_EQ(SetAttrs(o, INFODATA_PickLine, 0, INFODATA_Value, "a", INFODATA_PickLine, 3, INFODATA_Value, "b",
                       TAG_END),
              ULONG(FALSE));
    EXPECT_EQ(ValueOf(o, 0), "a");
    EXPECT_EQ(DataOf(o)->pickedLine, 0);

    // A value, an image and a separator exclude each other.
    Owned image(NewObject(Vek_ProgressBarClass, nullptr, IA_Width, 20, IA_Height, 8, TAG_END));
    // Tags are taken in order, so the image given last removes the value given before it in the
    // same list.
    SetAttrs(o, INFODATA_PickLine, 1, INFODATA_Value, "text", INFODATA_Image, image.o, TAG_END);
    EXPECT_EQ(LineOf(o, 1)->image, image.o);
    EXPECT_EQ(ValueOf(o, 1), "<none>");
    SetAttrs(o, INFODATA_PickLine, 1, INFODATA_Separator, 0x10001, TAG_END);
    // Any such number is kept as a plain 1, and setting the separator has removed the image.
    EXPECT_EQ(LineOf(o, 1)->separator, 1);
    EXPECT_EQ(LineOf(o, 1)->image, nullptr);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type. The number becomes the line's value text and ends the separator.
    SetAttrs(o, INFODATA_PickLine, 1, INFODATA_Number, -2147483647 - 1, TAG_END);
    EXPECT_EQ(ValueOf(o, 1), "-2147483648");
    EXPECT_EQ(LineOf(o, 1)->separator, 0);

    // INFODATA_Lines 0 ends the creation list.
    Owned none(NewObject(InfoDataClass, nullptr, INFODATA_Lines, 0, INFODATA_Gap, 5, TAG_END));
    // The gap stands after INFODATA_Lines 0 in the list, so it is never read and keeps its
    // default.
    EXPECT_EQ(Get(none.o, INFODATA_Gap), 0u);
    EXPECT_EQ(Get(none.o, INFODATA_Lines), 0u);
}

TEST(InfoDataMeasuring, DomainsFollowLabelsFrameMarginGapAndCharacters) {
    Canvas c(10, 10);
    const LONG cw = c.rp()->TxWidth, lh = c.rp()->TxHeight;
    const LONG widest = std::max(Width(c, "Name"), Width(c, "Size of it:"));
    struct Case {
        BOOL frame;
        LONG maxChars;
        // Margin and frame on both sides together: 2 * (3 + 2) = 10 with a frame, 2 * 3 = 6
        // without.
        LONG frameTotal;
    };
    for (const Case& k : {Case{TRUE, 40, 2 * (3 + kFrame)}, Case{FALSE, 32767, 2 * 3}}) {
        Owned info(NewObject(InfoDataClass, nullptr, GA_Width, 300, INFODATA_Frame, k.frame, INFODATA_Margin, 3,
                             INFODATA_Gap, 4, INFODATA_MinChars, 5, INFODATA_MaxChars, k.maxChars,
                             INFODATA_LineSpacing, 2, INFODATA_Lines, 3, INFODATA_PickLine, 0, INFODATA_Label, "Name",
                             INFODATA_PickLine, 2, INFODATA_Label, "Size of it:", TAG_END));
        // The box starts as 1, 1, 1, 1, so a result of 0 shows that the method wrote it. Without a
        // RastPort the gadget cannot measure and must use what it measured before.
        auto domain = [&](IPTR which, bool withRastPort) {
            gpDomain m{GM_DOMAIN, c.gi(), withRastPort ? c.rp() : nullptr, static_cast<SIPTR>(which), IBox{1, 1, 1, 1},
                       nullptr};
            IPTR r = DoMethodA(info.o, reinterpret_cast<Msg>(&m));
            return std::make_pair(r, m.gpd_Domain);
        };
        const LONG height = k.frameTotal + 3 * lh + 2 * 2;
        auto [r, min] = domain(GDOMAIN_MINIMUM, true);
        EXPECT_EQ(r, IPTR(TRUE));
        EXPECT_EQ(min.Left, 0);
        // The widest label, frame and margins, the gap of 4 and room for the 5 characters of
        // INFODATA_MinChars. The label is the widest of all lines, not that of the first.
        EXPECT_EQ(min.Width, widest + k.frameTotal + 4 + 5 * cw);
        EXPECT_EQ(min.Height, height);
        // 32767 means no limit and is passed on as it is, not multiplied by the character width.
        LONG max = k.maxChars == 32767 ? 32767 : widest + k.frameTotal + 4 + 40 * cw;
        // Asked without a RastPort, so this relies on the minimum having been asked for first,
        // with one.
        EXPECT_EQ(domain(GDOMAIN_MAXIMUM, false).second.Width, max);
        // Nominal: the box of the last full drawing.
        EXPECT_EQ(domain(GDOMAIN_NOMINAL, false).second.Width, 0);
        Canvas screen(320, 80);
        Show(info.o, screen);
        EXPECT_EQ(domain(GDOMAIN_NOMINAL, false).second.Width, 300);
        EXPECT_EQ(domain(GDOMAIN_NOMINAL, false).second.Height, height);
        // A kind of domain other than the three asked for above is refused.
        EXPECT_EQ(domain(3, true).first, IPTR(FALSE));
    }
}

// Before its first drawing a gadget asks for room for its widest value, so a
// layout that can grow shows it whole instead of cutting both ends.
TEST(InfoDataMeasuring, NominalWidthBeforeTheFirstDrawingHoldsTheWidestValue) {
    Canvas c(10, 10);
    const LONG cw = c.rp()->TxWidth;
    CONST_STRPTR size = "200.00 KB (204,800 Bytes)";
    const LONG label = Width(c, "Size"), wide = Width(c, size);
    struct Case {
        LONG maxChars;
        bool setLater;  // set while no RastPort can be had, after the first measuring
        LONG expected;
    };
    // All but the value itself: the label, margin and frame on both sides and the gap, here label
    // + 2 * (2 + 2) + 3 = label + 11.
    const LONG part = label + 2 * (2 + kFrame) + 3;
    // A limit of 4 characters caps the width at four character widths. A limit of 1000 is far
    // above the 25 characters of the text, so the text's own width counts.
    for (const Case& k : {Case{32767, false, part + wide}, Case{32767, true, part + wide}, Case{4, false, part + 4 * cw},
                          Case{1000, true, part + wide}}) {
        SCOPED_TRACE(testing::Message() << k.maxChars << " " << k.setLater);
        Owned info(NewObject(InfoDataClass, nullptr, GA_Width, 30, INFODATA_Margin, 2, INFODATA_Gap, 3,
                             INFODATA_MaxChars, k.maxChars, INFODATA_Lines, 2, INFODATA_PickLine, 0,
                             INFODATA_Label, "Size", INFODATA_PickLine, 1, INFODATA_Value, "16-Dec-26", TAG_END));
        auto nominal = [&] {
            gpDomain m{GM_DOMAIN, nullptr, c.rp(), static_cast<SIPTR>(GDOMAIN_NOMINAL), IBox{}, nullptr};
            DoMethodA(info.o, reinterpret_cast<Msg>(&m));
            return LONG(m.gpd_Domain.Width);
        };
        // Measures once while the date is the only value. The longer text set afterwards must
        // widen the result, so a width remembered from this call may not simply be used again.
        if (k.setLater) {
            EXPECT_EQ(nominal(), part + Width(c, "16-Dec-26"));
        }
        SetAttrs(info.o, INFODATA_PickLine, 0, INFODATA_Value, size, TAG_END);
        EXPECT_EQ(nominal(), k.expected);
        // Once drawn, the gadget keeps the box it was given.
        Canvas screen(320, 80);
        Show(info.o, screen);
        // The given width of 30 is too narrow for the value, yet it is kept: after the first
        // drawing the measured text no longer decides.
        EXPECT_EQ(nominal(), 30);
    }
}

class InfoDataDrawing : public ::testing::Test {
  protected:
    // One gadget at kLeft, kTop of the given width with two lines.
    Object* Make(LONG width, std::initializer_list<IPTR> extra = {}) {
        // Tags as pairs of number and value. Those of the caller come after the position and size.
        std::vector<IPTR> tags = {GA_Left, kLeft, GA_Top, kTop, GA_Width, IPTR(width), GA_Height, 40};
        tags.insert(tags.end(), extra.begin(), extra.end());
        // The end tag needs a value beside it as well, because the vector is read as an array of
        // TagItem.
        tags.push_back(TAG_END);
        tags.push_back(0);
        // Replaces the pointer without disposing of an earlier object, so a test that makes a
        // second gadget has to dispose of the first itself.
        o_ = NewObjectA(InfoDataClass, nullptr, reinterpret_cast<const TagItem*>(tags.data()));
        return o_;
    }
    // A test that has disposed of its gadget must set o_ to null, or the gadget would be disposed
    // of twice.
    void TearDown() override { DisposeObject(o_); }
    // The value column and its inside, as the gadget placed them.
    LONG VL() { return DataOf(o_)->valueLeft; }
    LONG VW() { return DataOf(o_)->valueWidth; }
    Object* o_ = nullptr;
};

TEST_F(InfoDataDrawing, LabelsAndValuesTakeTheirColumnsPensAndFrame) {
    Canvas c(300, 50);
    Make(280, {INFODATA_Gap, 6, INFODATA_Margin, 2, INFODATA_Lines, 2, INFODATA_PickLine, 0, INFODATA_Label,
               IPTR("Name:"), INFODATA_LabelColor, IPTR("FF0000"), INFODATA_Value, IPTR("left"), INFODATA_ValuePen, 3,
               INFODATA_PickLine, 1, INFODATA_Label, IPTR("Size:"), INFODATA_Value, IPTR("right"), INFODATA_ValueAlign,
               2, INFODATA_ValueColor, IPTR("00FF00")});
    Show(o_, c);
    const LONG widest = std::max(Width(c, "Name:"), Width(c, "Size:"));
    const ULONG red = 0xFFFF0000u, blue = c.pen(3), green = 0xFF00FF00u;
    // The value column begins after the widest label and the gap of 6, and takes the rest of the
    // 280 pixels.
    EXPECT_EQ(VL(), kLeft + widest + 6);
    EXPECT_EQ(VW(), 280 - 6 - widest);
    // The frame is recessed; inside it the screen's background fills the column.
    const UWORD* pens = c.gi()->gi_DrInfo->dri_Pens;
    // Dark at the top left and light at the bottom right is what makes the frame look sunk.
    EXPECT_EQ(c.at(VL(), kTop), c.pen(pens[SHADOWPEN]));
    const LONG H = DataOf(o_)->neededHeight;
    EXPECT_EQ(c.at(VL() + VW() - 1, kTop + H - 1), c.pen(pens[SHINEPEN]));
    EXPECT_EQ(c.at(VL() + VW() - 3 - 2 - 1, kTop + H / 2), c.pen(pens[BACKGROUNDPEN]));
    // The first pixel to the right of the gadget keeps the marker, so nothing was drawn past its
    // width.
    EXPECT_EQ(c.at(VL() + VW(), kTop), kMarker);
    // Labels (right-aligned, colour obtained at layout) stay in the label column.
    auto labels = c.columnsOf(red);
    ASSERT_NE(labels.first, -1);
    EXPECT_GE(labels.first, kLeft);
    EXPECT_LE(labels.second, kLeft + widest - 1);
    // The left value starts at the inner edge; the right one ends at it.
    EXPECT_TRUE(c.any(VL(), kTop, VL() + VW() - 1, kTop + H - 1, blue));
    EXPECT_TRUE(c.any(VL(), kTop, VL() + VW() - 1, kTop + H - 1, green));
    // The inner edges for text: frame 2 and margin 2 from either side of the column.
    const LONG IL = VL() + kFrame + 2, IR = VL() + VW() - 1 - 2 - kFrame;
    const LONG lh = DataOf(o_)->lineHeight, y0 = kTop + kFrame + 2;
    const ULONG fill = c.pen(pens[BACKGROUNDPEN]);
    // Searches from the inside of the frame on the left to that on the right, so text straying
    // into the margin is found while the frame itself is not.
    auto left = c.columnsNot(fill, IL - 2, y0, IR + 2, y0 + lh - 2);
    EXPECT_GE(left.first, IL);
    // One pixel of play, because a letter's shape may leave its outermost column empty.
    EXPECT_LE(left.first - IL, 1);
    auto right = c.columnsNot(fill, IL - 2, y0 + lh + 1, IR + 2, y0 + 2 * lh - 1);
    EXPECT_LE(right.second, IR);
    EXPECT_LE(IR - right.second, 1);
}

// Draws the same text with and without INFODATA_CutText. The columns in which the two canvases
// differ are then exactly what the cutting changed.
TEST_F(InfoDataDrawing, ValuesThatDoNotFitAreCutWithDots) {
    Canvas probe(10, 10);
    const CONST_STRPTR text = "A long value text";
    const LONG tw = Width(probe, text), dots = Width(probe, "...");
    struct Case {
        LONG align;
        LONG overflow;  // pixels the text is wider than the inside
        bool cut;
    };
    // Alignment 0 is left, 1 centred and 2 right. An overflow of 0 fits exactly and must stay
    // whole; 1 is the smallest that must be cut.
    for (const Case& k : {Case{0, 0, false}, Case{0, 1, true}, Case{0, 25, true}, Case{2, 0, false},
                          Case{2, 25, true}, Case{1, 25, true}}) {
        SCOPED_TRACE("align " + std::to_string(k.align) + " overflow " + std::to_string(k.overflow));
        Canvas withCut(tw + 20, 40), withoutCut(tw + 20, 40);
        for (Canvas* c : {&withCut, &withoutCut}) {
            // There is no margin, label or gap, so the inside is the text's width less the
            // overflow: with a text of 100 pixels and an overflow of 25, 75 remain.
            Make(tw + 2 * kFrame - k.overflow, {INFODATA_Lines, 1, INFODATA_Value, IPTR(text), INFODATA_ValueAlign,
                                                IPTR(k.align), INFODATA_CutText, c == &withCut});
            Show(o_, *c);
            // The next Make overwrites o_, so each gadget is disposed of as soon as it is drawn.
            DisposeObject(o_);
        }
        // Keeps TearDown from disposing of the last gadget again.
        o_ = nullptr;
        const LONG VLx = kLeft, VWx = tw + 2 * kFrame - k.overflow;
        const LONG IL = VLx + kFrame, IR = VLx + VWx - 1 - kFrame;
        if (!k.cut) {
            EXPECT_EQ(withCut.differingColumns(withoutCut), std::make_pair(LONG(-1), LONG(-1)));
            continue;
        }
        auto diff = withCut.differingColumns(withoutCut);
        ASSERT_NE(diff.first, -1);
        // Only the cut ends change, and the dots are there.
        if (k.align == 0) {
            // Left-aligned text keeps its beginning, so differences may appear only in the space
            // of the dots at the right.
            EXPECT_GE(diff.first, IR - dots);
        }
        if (k.align == 2) {
            EXPECT_LE(diff.second, IL + dots);
        }
        if (k.align == 1) {
            EXPECT_LE(diff.first, IL + dots);
            EXPECT_GE(diff.second, IR - dots);
            // Centred text loses both ends, but the part between the two groups of dots must not
            // move.
            EXPECT_EQ(withCut.differingIn(withoutCut, IL + dots + 1, IR - dots - 1), 0);
        }
        // Right-aligned text has its dots at the left edge, the other two at the right edge; for
        // centred text only the right-hand dots are looked for.
        const LONG dotsAt = k.align == 2 ? IL : IR - dots;
        EXPECT_TRUE(withCut.any(dotsAt, 0, dotsAt + dots - 1, 39, withCut.pen(1)));
    }
}

TEST_F(InfoDataDrawing, OnlyChangedLinesAreDrawnAgain) {
    Canvas c(300, 60);
    // No margin is given, so the inside of the value column begins directly at the frame.
    Make(280, {INFODATA_Lines, 2, INFODATA_PickLine, 0, INFODATA_Label, IPTR("One"), INFODATA_Value, IPTR("first"),
               INFODATA_PickLine, 1, INFODATA_Label, IPTR("Two"), INFODATA_Value, IPTR("second")});
    Show(o_, c);
    infodata::Data* d = DataOf(o_);
    const LONG lh = d->lineHeight;
    const LONG IL = VL() + kFrame, right = VL() + VW() - 1 - kFrame;
    const LONG y0 = kTop + kFrame, y1 = y0 + lh;
    // Without a GadgetInfo the change waits for the next drawing.
    c.fill(kMarker);
    EXPECT_EQ(SetAttrs(o_, INFODATA_PickLine, 1, INFODATA_Value, "changed", TAG_END), ULONG(TRUE));
    EXPECT_TRUE(c.all(0, 0, c.width() - 1, c.height() - 1, kMarker));
    // The changed value must have been remembered since the SetAttrs call, which drew nothing.
    DrawChanges(o_, c);
    EXPECT_TRUE(c.all(IL, y0, right, y0 + lh - 3, kMarker)) << "line 0 was drawn again";
    EXPECT_TRUE(c.all(kLeft, kTop, VL() - 1, kTop + d->neededHeight - 1, kMarker)) << "labels were drawn again";
    EXPECT_TRUE(c.all(VL(), kTop, VL(), kTop + d->neededHeight - 1, kMarker)) << "the frame was drawn again";
    // No marker pixel may be left, so the line's background is filled again along with its text,
    // which removes the old value.
    EXPECT_FALSE(c.any(IL, y1, right, y1 + lh - 1, kMarker)) << "line 1 was not drawn";
    // Through a GadgetInfo the change shows at once; a label change redraws the labels.
    c.fill(kMarker);
    // The message is built by hand because it carries the GadgetInfo, which SetAttrs above did not
    // supply. With it the object can draw while it handles OM_SET.
    opSet set{OM_SET, nullptr, c.gi()};
    IPTR tags[] = {INFODATA_PickLine, 0, INFODATA_Label, IPTR("Uno"), TAG_END, 0};
    set.ops_AttrList = reinterpret_cast<TagItem*>(tags);
    EXPECT_EQ(DoMethodA(o_, reinterpret_cast<Msg>(&set)), IPTR(TRUE));
    EXPECT_FALSE(c.all(kLeft, kTop, VL() - 1, kTop + d->neededHeight - 1, kMarker));
    EXPECT_TRUE(c.all(IL, y0, right, y0 + lh - 3, kMarker));
}

TEST_F(InfoDataDrawing, TransparentColumnsAreNeverFilledAndClearThroughTheBackfill) {
    struct Fill {
        // Paints the box it is handed, both ends included, straight into the bitmap from h_Data,
        // in a green that tells its pixels from marker and text.
        static IPTR Entry(utility::Hook* hook, APTR, APTR message) {
            auto* m = static_cast<graphics::BackFillMessage*>(message);
            auto* bm = static_cast<graphics::BitMap*>(hook->h_Data);
            for (LONG y = m->Bounds.MinY; y <= m->Bounds.MaxY; ++y)
                for (LONG x = m->Bounds.MinX; x <= m->Bounds.MaxX; ++x) graphics::SetBitMapPixel(bm, x, y, 0xFF00AA00u);
            return 0;
        }
    };
    Canvas c(300, 60);
    utility::Hook hook;
    hook.h_Entry = &Fill::Entry;
    hook.h_Data = c.bitmap();
    Make(280, {INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE, INFODATA_Margin, 3, GA_BackFill, IPTR(&hook),
               INFODATA_Lines, 1, INFODATA_Value, IPTR("v")});
    Show(o_, c);
    const LONG H = DataOf(o_)->neededHeight;
    // No frame: the text starts at the margin; nothing filled the column.
    auto text = c.columnsNot(kMarker, VL(), kTop + 3, VL() + VW() - 1, kTop + H - 4);
    // The text begins after the margin of 3, with one pixel of play for the shape of the letter.
    EXPECT_GE(text.first, VL() + 3);
    EXPECT_LE(text.first, VL() + 4);
    EXPECT_EQ(c.at(VL() + VW() - 1, kTop + H - 1), kMarker);
    EXPECT_EQ(c.at(VL(), kTop), kMarker);
    // The hook may be on the layer only during the drawing; left there, it would also serve later
    // drawing that is not the gadget's.
    EXPECT_EQ(c.rp()->Layer->BackFill, nullptr) << "the hook stays installed";
    // The old letter has to be cleared before the new one is drawn, and a transparent column has
    // no pen for that, so the hook is called.
    SetAttrs(o_, INFODATA_Value, "w", TAG_END);
    DrawChanges(o_, c);
    // The last column inside the margin, far to the right of the single letter, so it shows the
    // hook's colour and not text.
    EXPECT_EQ(c.at(VL() + VW() - 4, kTop + 3 + 2), 0xFF00AA00u);
}

TEST_F(InfoDataDrawing, ColourTextsBecomePensAtLayoutAndAreGivenBack) {
    Canvas c(300, 60);
    graphics::ColorMap* cm = c.screen()->ViewPort.ColorMap;
    Make(280, {INFODATA_BackgroundColor, IPTR("00FF00"), INFODATA_Lines, 2, INFODATA_PickLine, 0,
               INFODATA_LabelColor, IPTR("FF0000"), INFODATA_PickLine, 1, INFODATA_LabelColor, IPTR("F00")});
    // The test takes its own use of both pens first. That gives it their numbers and a count to
    // compare with, and keeps the pens allocated when the gadget gives its uses back.
    LONG red = Class_ObtainPenFromHex(c.screen(), "FF0000");
    LONG green = Class_ObtainPenFromHex(c.screen(), "00FF00");
    const LONG redUsers = graphics::PenUseCount(cm, red), greenUsers = graphics::PenUseCount(cm, green);
    EXPECT_EQ(LineOf(o_, 0)->labelPen, -1) << "pens are obtained at layout";
    Show(o_, c);
    EXPECT_EQ(LineOf(o_, 0)->labelPen, red);
    // The three-digit form "F00" is not accepted, so this line is left without a pen of its own.
    EXPECT_EQ(LineOf(o_, 1)->labelPen, -1);
    EXPECT_EQ(Get(o_, INFODATA_BackgroundPen), IPTR(green));
    // The line has no value text, so the middle of the column shows the background colour.
    EXPECT_EQ(c.at(VL() + VW() / 2, kTop + kFrame + 1), 0xFF00FF00u);
    EXPECT_EQ(graphics::PenUseCount(cm, red), redUsers + 1);
    EXPECT_EQ(graphics::PenUseCount(cm, green), greenUsers + 1);
    // A pen given later replaces the colour and gives its pen back.
    SetAttrs(o_, INFODATA_BackgroundPen, 3, TAG_END);
    // Pen 3 was given by number, not obtained by the gadget, so the green pen's use must end here
    // and not at disposal.
    EXPECT_EQ(graphics::PenUseCount(cm, green), greenUsers);
    DisposeObject(o_);
    o_ = nullptr;
    // Disposing of the gadget gives back the pen that it obtained for the label.
    EXPECT_EQ(graphics::PenUseCount(cm, red), redUsers);
    // Ends the test's own uses, taken at the start.
    graphics::ReleasePen(cm, red);
    graphics::ReleasePen(cm, green);
    EXPECT_EQ(Class_ObtainPenFromHex(c.screen(), ""), -1);
    // A text with other than hex digits gives -1, as does a missing screen below.
    EXPECT_EQ(Class_ObtainPenFromHex(c.screen(), "GG0000"), -1);
    EXPECT_EQ(Class_ObtainPenFromHex(nullptr, "FF0000"), -1);
}

TEST_F(InfoDataDrawing, SeparatorsAndImagesTakeTheValuePlace) {
    Canvas c(300, 60);
    Owned bar(NewObject(Vek_ProgressBarClass, nullptr, IA_Width, 40, IA_Height, 10, PROGRESSBAR_Screen, c.screen(),
                        PROGRESSBAR_Percent, 100, TAG_END));
    Make(280, {INFODATA_Lines, 2, INFODATA_PickLine, 0, INFODATA_Label, IPTR("Hidden"), INFODATA_Separator, 1,
               INFODATA_PickLine, 1, INFODATA_Image, IPTR(bar.o), INFODATA_ImageAlign, 2});
    Show(o_, c);
    infodata::Data* d = DataOf(o_);
    const UWORD* pens = c.gi()->gi_DrInfo->dri_Pens;
    const LONG IL = VL() + kFrame;
    const LONG bar0 = kTop + kFrame + d->baseline - 1 - (d->lineHeight - d->baseline) / 2 - 2;
    EXPECT_EQ(c.at(IL + 5, bar0), c.pen(pens[SHADOWPEN]));
    EXPECT_EQ(c.at(IL + 5, bar0 + 1), c.pen(pens[SHINEPEN]));
    // A separator line shows no label.
    EXPECT_TRUE(c.all(kLeft, kTop, VL() - 1, kTop + d->lineHeight, c.pen(0)));
    // The image is right-aligned at the line's top less two rows.
    const LONG x = VL() + VW() - kFrame - 40, y = kTop + kFrame + d->lineHeight - 2;
    // The bar's own top left corner, 40 pixels before the inner right edge, is dark like that of a
    // sunk frame.
    EXPECT_EQ(c.at(x, y), c.pen(pens[SHADOWPEN]));
    // At 100 percent the inside of the bar is filled, so this point has the fill colour.
    EXPECT_EQ(c.at(x + 5, y + 5), c.pen(pens[FILLPEN]));
}

TEST_F(InfoDataDrawing, HintAndExtentFollowTheBox) {
    Canvas c(300, 60);
    Make(200, {GA_HintInfo, IPTR("the hint"), INFODATA_Lines, 1});
    Show(o_, c);
    const LONG H = DataOf(o_)->neededHeight;
    struct Case {
        LONG x, y;
        bool hint;
    };
    // The last column is 5 + 199 = 204 and still answers, 205 does not. Downwards the needed
    // height decides, not the 40 given as GA_Height.
    for (const Case& k : {Case{kLeft, kTop, true}, Case{kLeft + 199, kTop + H - 1, true}, Case{kLeft + 200, kTop, false},
                          Case{kLeft, kTop + H, false}, Case{kLeft - 1, kTop, false}}) {
        InputEvent ie;
        ie.ie_X = static_cast<WORD>(k.x);
        ie.ie_Y = static_cast<WORD>(k.y);
        STRPTR text = nullptr;
        // The gadget answers by storing the address of its hint in text, and leaves the query
        // unanswered outside its box.
        gpQuery q{GM_QUERY, c.gi(), &ie, GMQ_HINTINFO, &text};
        EXPECT_EQ(DoMethodA(o_, reinterpret_cast<Msg>(&q)), k.hint ? GMR_QUERY_ANSWERED : 0u) << k.x << "," << k.y;
        if (k.hint) {
            EXPECT_STREQ(text, "the hint");
        }
    }
    graphics::Region* region = graphics::NewRegion();
    gpExtent e{GM_EXTENT, c.gi(), c.rp(), region, GEXTENT_OR, nullptr};
    EXPECT_EQ(DoMethodA(o_, reinterpret_cast<Msg>(&e)), GMR_EXTENT_DONE);
    EXPECT_TRUE(graphics::RegionContains(region, kLeft, kTop));
    // The extent covers the full 40 rows of GA_Height, unlike the hint's box, which ends with the
    // needed height.
    EXPECT_TRUE(graphics::RegionContains(region, kLeft + 199, kTop + 39));
    EXPECT_FALSE(graphics::RegionContains(region, kLeft + 200, kTop));
    e.gpe_Action = GEXTENT_CLEAR;
    DoMethodA(o_, reinterpret_cast<Msg>(&e));
    // The same box that was added is taken out again, so nothing may remain.
    EXPECT_TRUE(graphics::RegionIsEmpty(region));
    graphics::DisposeRegion(region);
    e.gpe_Region = nullptr;
    // Without a region there is nothing to add to or clear, and the method answers 0 instead of
    // done.
    EXPECT_EQ(DoMethodA(o_, reinterpret_cast<Msg>(&e)), 0u);
    EXPECT_EQ(DoMethod(o_, GM_CLIPRECT, c.gi(), nullptr, 0), GMR_CLIPDONE);
}
