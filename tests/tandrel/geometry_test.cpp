// Where the pictures land: cells, margins, partial items and film edges of
// each style, orientation and position, read back from rendered pixels.
// The pictures are exactly cell-sized, so they are copied unscaled and each
// pixel tells which item and which picture pixel it shows.
#include "fixture.h"

namespace tandrel_test {
namespace {

struct Seen {
    LONG item, x, y;  // item -1: background
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{item " << s.item << " at " << s.x << "," << s.y << "}";
}

struct Geometry : ClassFixture {
    // Item i: red = 30 * (i + 1), green = picture y, blue = picture x.
    exec::List* Coded(int count, ULONG size) {
        std::vector<ULONG> colours(count, 0);
        exec::List* l = BitMapList(colours, size);
        for (int i = 0; i < count; ++i) {
            auto* bm = reinterpret_cast<graphics::BitMap*>(nodes[i].ln_Name);
            for (ULONG y = 0; y < size; ++y)
                for (ULONG x = 0; x < size; ++x)
                    graphics::SetBitMapPixel(bm, x, y, 0xFF000000u | ULONG(30 * (i + 1)) << 16 | y << 8 | x);
        }
        return l;
    }
    // Renders the gadget with its box at (10, 10) in a larger window.
    Object* Strip(LONG w, LONG h, std::initializer_list<std::pair<ULONG, LONG>> attrs, int count = 8, ULONG size = 84) {
        Object* o = Make(TANDREL_NodeType, 1, utility::TAG_END);
        SetAttrs(o, TANDREL_Nodes, Coded(count, size), utility::TAG_END);
        for (auto [tag, value] : attrs) SetAttrs(o, tag, value, utility::TAG_END);
        Window(w + 20, h + 20);
        Place(o, 10, 10, static_cast<WORD>(w), static_cast<WORD>(h));
        Render(o);
        return o;
    }
    // What the box's pixel (x, y) shows.
    Seen At(LONG x, LONG y) {
        ULONG p = Pixel(10 + x, 10 + y);
        if (p == Pen(1)) return {-1, 0, 0};
        if (p == Pen(2)) return {-2, 0, 0};
        return {static_cast<LONG>((p >> 16 & 0xFF) / 30) - 1, static_cast<LONG>(p & 0xFF), static_cast<LONG>(p >> 8 & 0xFF)};
    }
    static constexpr Seen kBack{-1, 0, 0};
    static constexpr Seen kHole{-2, 0, 0};
};

TEST_F(Geometry, FilmstripFromTheStartWithSprocketHoles) {
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 0}});
    for (LONG x = 0; x < 300; ++x) EXPECT_EQ(At(x, 50), (Seen{x / 84, x % 84, 42})) << x;  // last one partial: 48 px
    EXPECT_EQ(At(40, 8), (Seen{0, 40, 0}));
    EXPECT_EQ(At(40, 91), (Seen{0, 40, 83}));
    EXPECT_EQ(At(40, 7), kBack);
    EXPECT_EQ(At(40, 92), kBack);
    // Holes 5 x 5 at 10-14, 34-38, ... 274-278, rows 2-6 and 93-97.
    for (LONG i = 0; i < 12; ++i) {
        const LONG a = 10 + 24 * i;
        for (LONG y : {2, 6, 93, 97}) {
            EXPECT_EQ(At(a, y), kHole) << a << "," << y;
            EXPECT_EQ(At(a + 4, y), kHole) << a << "," << y;
            EXPECT_EQ(At(a - 1, y), kBack) << a << "," << y;
            EXPECT_EQ(At(a + 5, y), kBack) << a << "," << y;
        }
        EXPECT_EQ(At(a, 1), kBack);
        EXPECT_EQ(At(a, 7), kBack);
    }
    EXPECT_EQ(At(298, 2), kBack);
    EXPECT_EQ(Pixel(9, 50), 0xFF000000u);  // nothing outside the box (the window stays clear)
    EXPECT_EQ(graphics::BitMapPixel(windowBitMap, 310, 50), 0u);
}

TEST_F(Geometry, CentredFilmstripWalksBackToThePartlyShownFirstItem) {
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 2}});
    struct Span {
        LONG from, to, item, srcFrom;
    } spans[] = {{0, 23, 0, 60}, {24, 107, 1, 0}, {108, 191, 2, 0}, {192, 275, 3, 0}, {276, 299, 4, 0}};
    for (const Span& s : spans)
        for (LONG x = s.from; x <= s.to; ++x) EXPECT_EQ(At(x, 30), (Seen{s.item, s.srcFrom + x - s.from, 22})) << x;
}

TEST_F(Geometry, CentredWithoutACurrentItemPutsTheFirstInItsPlace) {
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_CurrentPosition, 1}});
    EXPECT_EQ(At(107, 50), kBack);
    EXPECT_EQ(At(108, 50), (Seen{0, 0, 42}));
    EXPECT_EQ(At(192, 50), (Seen{1, 0, 42}));
    EXPECT_EQ(At(299, 50), (Seen{2, 23, 42}));
}

TEST_F(Geometry, PlainStyleUsesTheWholeHeight) {
    Strip(300, 100, {{TANDREL_Current, 1}}, 8, 100);
    for (LONG x = 0; x < 300; x += 7) EXPECT_EQ(At(x, 0), (Seen{1 + x / 100, x % 100, 0})) << x;
    EXPECT_EQ(At(250, 99), (Seen{3, 50, 99}));
    EXPECT_EQ(At(5, 5), (Seen{1, 5, 5}));  // no holes in style 0
}

TEST_F(Geometry, TheLastItemsEndTheStrip) {
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 6}});
    EXPECT_EQ(At(10, 50), (Seen{6, 10, 42}));
    EXPECT_EQ(At(100, 50), (Seen{7, 16, 42}));
    EXPECT_EQ(At(200, 50), kBack);
    // A current item past the list draws no item at all.
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 9}});
    EXPECT_EQ(At(40, 50), kBack);
}

TEST_F(Geometry, AStripShorterThanOneCellShowsPartOfTheCurrentItem) {
    Strip(60, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 3}});
    for (LONG x = 0; x < 60; ++x) EXPECT_EQ(At(x, 50), (Seen{3, x, 42})) << x;
    Strip(60, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 3}, {TANDREL_CurrentPosition, 1}});
    for (LONG x = 0; x < 60; ++x) EXPECT_EQ(At(x, 50), (Seen{3, 12 + x, 42})) << x;
    // The 3D style shows nothing of it across a horizontal strip.
    Strip(60, 100, {{TANDREL_Style, 2}, {TANDREL_Current, 3}});
    EXPECT_EQ(At(30, 50), kBack);
}

TEST_F(Geometry, AnUnknownPositionDrawsTheBackgroundOnly) {
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 0}, {TANDREL_CurrentPosition, 2}});
    EXPECT_EQ(At(40, 50), kBack);
    EXPECT_EQ(At(10, 2), kHole);
}

TEST_F(Geometry, VerticalFilmstripRunsDown) {
    Strip(100, 300, {{TANDREL_Style, 1}, {TANDREL_Vertical, TRUE}, {TANDREL_Current, 0}});
    for (LONG y = 0; y < 300; ++y) EXPECT_EQ(At(50, y), (Seen{y / 84, 42, y % 84})) << y;
    EXPECT_EQ(At(8, 20), (Seen{0, 0, 20}));
    EXPECT_EQ(At(7, 20), kBack);
    EXPECT_EQ(At(92, 20), kBack);
    EXPECT_EQ(At(2, 10), kHole);
    EXPECT_EQ(At(97, 14), kHole);
    EXPECT_EQ(At(50, 10), (Seen{0, 42, 10}));
}

TEST_F(Geometry, NoUpscaleKeepsASmallPictureAtTheCellCorner) {
    Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 0}, {TANDREL_NoUpscale, TRUE}}, 3, 40);
    EXPECT_EQ(At(39, 39), (Seen{0, 39, 31}));  // y 8 + 31 = 39
    EXPECT_EQ(At(40, 20), kBack);
    EXPECT_EQ(At(20, 48), kBack);
    EXPECT_EQ(At(84, 8), (Seen{1, 0, 0}));
}

// The 3D style: current item flat, others skewed towards it.
TEST_F(Geometry, ThreeDimensionalItemsLeanTowardsTheCurrentOne) {
    Strip(300, 100, {{TANDREL_Style, 2}, {TANDREL_Current, 0}});
    EXPECT_EQ(At(0, 8).item, 0);   // the current one: the whole cell
    EXPECT_EQ(At(83, 91).item, 0);
    EXPECT_EQ(At(40, 7), kBack);
    // Next one: 64 x 64 at (84 + 10, 18), its top-left corner lowered by 20.
    EXPECT_EQ(At(96, 20), kBack);
    EXPECT_EQ(At(96, 45).item, 1);
    EXPECT_EQ(At(155, 20).item, 1);
    EXPECT_EQ(At(155, 16), kBack);
    EXPECT_EQ(At(120, 80).item, 1);
    EXPECT_EQ(At(120, 83), kBack);
    EXPECT_EQ(At(93, 60), kBack);
    EXPECT_EQ(At(159, 60), kBack);
}

TEST_F(Geometry, ThreeDimensionalItemsBeforeTheCurrentOneLowerTheirOtherCorner) {
    Strip(300, 100, {{TANDREL_Style, 2}, {TANDREL_Current, 2}, {TANDREL_CurrentPosition, 1}});
    // Item 1 at 24: picture 64 x 64 at (34, 18), top-right corner lowered.
    EXPECT_EQ(At(36, 20).item, 1);
    EXPECT_EQ(At(95, 20), kBack);
    EXPECT_EQ(At(95, 45).item, 1);
    // The current one flat at 108.
    EXPECT_EQ(At(108, 8), (Seen{2, 0, 0}));
    EXPECT_EQ(At(191, 91), (Seen{2, 83, 83}));
}

TEST_F(Geometry, ReflectionsMirrorEachPictureBelowIt) {
    Strip(300, 100, {{TANDREL_Style, 2}, {TANDREL_Current, 0}, {TANDREL_Effect, 1}});
    // Current 64 x 64 at (10, 18); its mirror image below from y 82, faint.
    EXPECT_EQ(At(9, 40), kBack);
    EXPECT_EQ(At(10, 18), (Seen{0, 0, 0}));
    EXPECT_EQ(At(73, 81).item, 0);
    EXPECT_EQ(At(74, 50), kBack);
    ULONG mirror = Pixel(10 + 40, 10 + 83);
    EXPECT_NE(mirror | 0xFF000000u, Pen(1));
    ULONG red = mirror >> 16 & 0xFF;
    EXPECT_NEAR(red, 30 * 0.2, 3);  // 0.2 of the picture over the black background
    // Others 44 x 44 at inset 20: item 1 from x 104 to 147.
    EXPECT_EQ(At(102, 60), kBack);
    EXPECT_EQ(At(125, 60).item, 1);
    EXPECT_NEAR(Pixel(10 + 125, 10 + 90) >> 16 & 0xFF, 60 * 0.2, 3);
}

TEST_F(Geometry, VerticalThreeDimensionalItemsMoveTheirLeftCorners) {
    Strip(100, 300, {{TANDREL_Style, 2}, {TANDREL_Vertical, TRUE}, {TANDREL_Current, 1}, {TANDREL_CurrentPosition, 1}});
    // Item 0 above: picture (18, 34) 64 x 64, bottom-left corner moved right.
    EXPECT_EQ(At(20, 36).item, 0);
    EXPECT_EQ(At(20, 95), kBack);
    EXPECT_EQ(At(70, 95).item, 0);
    // The current one flat at y 108.
    EXPECT_EQ(At(8, 108), (Seen{1, 0, 0}));
    // Item 2 below: picture (18, 202), top-left corner moved right.
    EXPECT_EQ(At(20, 204), kBack);
    EXPECT_EQ(At(70, 204).item, 2);
    EXPECT_EQ(At(20, 260).item, 2);
}

TEST_F(Geometry, AFirstItemShowingLessThanItsInsetIsLeftOut) {
    // 114 long: start = 57 - 42 = 15; item 0 shows 15 pixels, less than its inset of 20.
    Strip(114, 100, {{TANDREL_Style, 2}, {TANDREL_Current, 1}, {TANDREL_CurrentPosition, 1}, {TANDREL_Effect, 1}});
    for (LONG y = 0; y < 100; ++y)
        for (LONG x = 0; x < 15; ++x) ASSERT_EQ(At(x, y), kBack) << x << "," << y;
    EXPECT_EQ(At(25, 18), (Seen{1, 0, 0}));
    // With 40 pixels showing, it is squeezed into 20 from the box's edge.
    Strip(164, 100, {{TANDREL_Style, 2}, {TANDREL_Current, 1}, {TANDREL_CurrentPosition, 1}, {TANDREL_Effect, 1}});
    EXPECT_EQ(At(2, 50).item, 0);
    EXPECT_EQ(At(22, 50), kBack);
}

TEST_F(Geometry, TheNameOfTheCurrentPictureIsWrittenAtTheBottom) {
    Object* o = Make(TANDREL_ShowName, TRUE, utility::TAG_END);
    exec::List l;
    exec::NewList(&l);
    exec::Node n[2];
    char a[] = "Work:Pictures/First.png";
    char b[] = "Work:Pictures/WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.png";
    n[0].ln_Name = a;
    n[1].ln_Name = b;
    exec::AddTail(&l, &n[0]);
    exec::AddTail(&l, &n[1]);
    SetAttrs(o, TANDREL_Nodes, &l, TANDREL_Current, 0, utility::TAG_END);
    graphics::RastPort* rp = Window(320, 120);
    Place(o, 10, 10, 300, 100);
    Render(o);
    // Pen-2 text (smoothed) on the background in the last text line of the box, from X + 1.
    auto textPixels = [&](LONG x0, LONG x1) {
        int count = 0;
        for (LONG y = 10 + 100 - 2 - rp->TxHeight; y < 110; ++y)
            for (LONG x = x0; x < x1; ++x) count += Pixel(x, y) != Pen(1);
        return count;
    };
    EXPECT_GT(textPixels(11, 11 + graphics::TextLength(rp, "First.png", 9)), 10);
    EXPECT_EQ(textPixels(30 + graphics::TextLength(rp, "First.png", 9), 310), 0);
    EXPECT_EQ(textPixels(10, 11), 0);
    // A name too long for the box is cut at the box's edge.
    SetAttrs(o, TANDREL_Current, 1, utility::TAG_END);
    Render(o);
    EXPECT_GT(textPixels(280, 310), 0);
    EXPECT_EQ(graphics::BitMapPixel(windowBitMap, 311, 105), 0u);
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
}

TEST_F(Geometry, AFailedFinalBlitIsReportedToTheDebugOutput) {
    Object* o = Make(utility::TAG_END);
    Place(o, 0, 0, 100, 50);
    graphics::RastPort noBitMap;
    graphics::InitRastPort(&noBitMap);
    // Caught by the program's own hook: the class prints through the host.
    std::string seen;
    exec::SetDebugOutput([&](const std::string& text) { seen += text; });
    DoMethod(o, GM_RENDER, &gi, &noBitMap, GREDRAW_REDRAW);
    exec::SetDebugOutput(nullptr);
    EXPECT_EQ(seen, "tandrel.gadget: ALERT DrawGadget() Blitting error, code=1\n");
}

}  // namespace
}  // namespace tandrel_test
