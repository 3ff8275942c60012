// RastPort drawing checked by pixels.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rastport.h"

using namespace graphics;

namespace {

// Fonts need the GUI's font database.
class GuiEnvironment : public ::testing::Environment {
public:
    // QGuiApplication keeps a reference to argc and uses argv as long as it lives, so these are
    // static and not locals that end with SetUp.
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_graphics";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QGuiApplication* app_ = nullptr;
};
// Registered while the program's globals are set up, which is before the tests run, as googletest
// needs. googletest then owns the environment and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The ARGB values of pens 0, 1, 2 and 3, which the tests draw with.
constexpr ULONG kGrey = 0xFFAAAAAA, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kBlue = 0xFF6688BB;

// Gives each test a fresh, cleared 40 × 30 bitmap with a RastPort on it. The RastPort borrows the
// bitmap; TearDown frees it.
struct Canvas : ::testing::Test {
    void SetUp() override {
        bm = AllocBitMap(40, 30, 32, BMF_CLEAR, nullptr);
        ASSERT_NE(bm, nullptr);
        InitRastPort(&rp);
        rp.BitMap = bm;
    }
    void TearDown() override { FreeBitMap(bm); }
    ULONG At(LONG x, LONG y) const { return BitMapPixel(bm, x, y); }
    // Counts pixels of exactly this colour. Both corners are included, and the defaults span the
    // whole canvas.
    int Count(ULONG argb, int x0 = 0, int y0 = 0, int x1 = 39, int y1 = 29) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += At(x, y) == argb;
        return n;
    }
    BitMap* bm = nullptr;
    RastPort rp;
};

}  // namespace

TEST_F(Canvas, NewBitMapIsClearedAndReportsItsSize) {
    EXPECT_EQ(GetBitMapAttr(bm, BMA_WIDTH), 40u);
    EXPECT_EQ(GetBitMapAttr(bm, BMA_HEIGHT), 30u);
    EXPECT_EQ(Count(0), 40 * 30);
    BitMap* deep = AllocBitMap(2, 2, 24, 0, nullptr);
    EXPECT_EQ(GetBitMapAttr(deep, BMA_DEPTH), 32u);
    FreeBitMap(deep);
    EXPECT_EQ(AllocBitMap(0, 5, 32, 0, nullptr), nullptr);
}

TEST_F(Canvas, RectFillIsInclusiveAndUsesTheForegroundPen) {
    SetAPen(&rp, 3);
    RectFill(&rp, 2, 3, 5, 4);
    EXPECT_EQ(Count(kBlue), 4 * 2);
    EXPECT_EQ(At(2, 3), kBlue);
    EXPECT_EQ(At(5, 4), kBlue);
    EXPECT_EQ(At(6, 4), 0u);
    EXPECT_EQ(At(5, 5), 0u);
    // An empty rectangle draws nothing.
    RectFill(&rp, 10, 10, 9, 12);
    EXPECT_EQ(Count(kBlue), 8);
}

TEST_F(Canvas, ComplementInvertsWhatIsThere) {
    SetAPen(&rp, 2);
    RectFill(&rp, 0, 0, 9, 9);
    SetDrMd(&rp, COMPLEMENT);
    // The squares 0 to 9 and 5 to 14 overlap in 5 to 9, so this one inverts white there and
    // cleared pixels elsewhere.
    RectFill(&rp, 5, 5, 14, 14);
    EXPECT_EQ(At(4, 4), kWhite);
    EXPECT_EQ(At(5, 5), kBlack);          // white inverted
    EXPECT_EQ(At(12, 12), 0x00FFFFFFu);   // cleared pixel inverted (alpha kept)
}

TEST_F(Canvas, DrawRunsFromThePenPositionAndMovesIt) {
    SetAPen(&rp, 1);
    Move(&rp, 1, 1);
    Draw(&rp, 8, 1);   // horizontal, both ends
    Draw(&rp, 8, 6);   // vertical
    // The first line has 8 pixels, x 1 to 8. The second adds 5, as it starts on 8,1, which is
    // already black.
    EXPECT_EQ(Count(kBlack), 8 + 5);
    EXPECT_EQ(At(1, 1), kBlack);
    EXPECT_EQ(At(8, 6), kBlack);
    EXPECT_EQ(rp.cp_x, 8);
    EXPECT_EQ(rp.cp_y, 6);
    WritePixel(&rp, 20, 20);
    EXPECT_EQ(ReadPixel(&rp, 20, 20), 1);
}

TEST_F(Canvas, TextJam1LeavesTheBackgroundJam2FillsIt) {
    ASSERT_NE(rp.Font, nullptr);
    ASSERT_GT(rp.TxHeight, 0);
    SetAPen(&rp, 2);
    SetBPen(&rp, 3);
    SetDrMd(&rp, JAM1);
    // Text stands on its baseline, so this puts the top of the text cell at y 1.
    Move(&rp, 1, rp.TxBaseline + 1);
    Text(&rp, "HH", 2);
    WORD w = TextLength(&rp, "HH", 2);
    EXPECT_GT(w, 0);
    EXPECT_EQ(rp.cp_x, 1 + w);
    EXPECT_GT(Count(kWhite), 0);
    EXPECT_GT(40 * 30 - Count(0), 10);  // glyph pixels (edges may be blended)
    EXPECT_EQ(Count(kBlue), 0);

    SetDrMd(&rp, JAM2);
    Move(&rp, 1, rp.TxBaseline + 1);
    Text(&rp, "HH", 2);
    // The cell's top-left corner (left of the glyphs' side bearing) is background.
    EXPECT_EQ(At(1, 1), kBlue);
    // Nothing outside the text cell.
    EXPECT_EQ(Count(kBlue, 1 + w, 0, 39, 29) + Count(kWhite, 1 + w, 0, 39, 29), 0);

    // INVERSVID swaps the pens.
    SetDrMd(&rp, JAM2 | INVERSVID);
    Move(&rp, 1, rp.TxBaseline + 1);
    Text(&rp, "HH", 2);
    EXPECT_EQ(At(1, 1), kWhite);
}

TEST_F(Canvas, TextFitCountsWholeCharactersThatFit) {
    WORD one = TextLength(&rp, "M", 1);
    struct TextExtent te;
    EXPECT_EQ(TextFit(&rp, "MMMM", 4, &te, nullptr, 1, one * 2, 100), 2u);
    EXPECT_EQ(te.te_Width, TextLength(&rp, "MM", 2));
    // One pixel short of two characters leaves room for one; nothing is rounded up.
    EXPECT_EQ(TextFit(&rp, "MMMM", 4, &te, nullptr, 1, one * 2 - 1, 100), 1u);
    EXPECT_EQ(TextFit(&rp, "MMMM", 4, &te, nullptr, 1, 32767, 100), 4u);
    // Too low a box fits nothing.
    EXPECT_EQ(TextFit(&rp, "MMMM", 4, &te, nullptr, 1, 32767, rp.TxHeight - 1), 0u);
    // A two-byte character is never split.
    EXPECT_EQ(TextFit(&rp, "\xC3\xA9", 1, &te, nullptr, 1, 32767, 100), 0u);
    // Lengths and results count bytes: these two bytes are one UTF-8 character, so a length of 1
    // fits nothing and 2 fits both.
    EXPECT_EQ(TextFit(&rp, "\xC3\xA9", 2, &te, nullptr, 1, 32767, 100), 2u);
}

TEST_F(Canvas, SoftStyleSwitchesOnlyEnabledBits) {
    EXPECT_EQ(SetSoftStyle(&rp, FSF_BOLD | FSF_ITALIC, FSF_BOLD), FSF_BOLD);
    // Bold is outside the enable mask and stays. Italic is enabled and set; underline is enabled
    // but not asked for, so it is off.
    EXPECT_EQ(SetSoftStyle(&rp, FSF_ITALIC, FSF_ITALIC | FSF_UNDERLINED), ULONG(FSF_BOLD | FSF_ITALIC));
    EXPECT_EQ(SetSoftStyle(&rp, 0, FSF_BOLD | FSF_ITALIC), 0u);
}

TEST_F(Canvas, ClipRegionLimitsEveryOperation) {
    Layer layer;
    layer.bounds = Rectangle{0, 0, 39, 29};
    rp.Layer = &layer;
    Region* clip = NewRegion();
    Rectangle a{0, 0, 9, 9}, b{20, 0, 29, 9};
    OrRectRegion(clip, &a);
    OrRectRegion(clip, &b);
    EXPECT_EQ(InstallClipRegion(&layer, clip), nullptr);
    SetAPen(&rp, 1);
    RectFill(&rp, 0, 0, 39, 29);
    EXPECT_EQ(Count(kBlack), 200);
    EXPECT_EQ(At(15, 5), 0u);
    Move(&rp, 0, 12);
    Draw(&rp, 39, 12);  // entirely outside
    EXPECT_EQ(Count(kBlack), 200);
    // Xor takes a piece out; And keeps only the overlap.
    Rectangle hole{0, 0, 4, 9};
    // The region is edited while it is installed. The hole lies wholly within the first rectangle,
    // so Xor removes it; any part outside would have been added.
    XorRectRegion(clip, &hole);
    EXPECT_FALSE(RegionContains(clip, 2, 2));
    EXPECT_TRUE(RegionContains(clip, 6, 2));
    Rectangle keep{25, 0, 39, 29};
    AndRectRegion(clip, &keep);
    EXPECT_FALSE(RegionContains(clip, 6, 2));
    EXPECT_TRUE(RegionContains(clip, 27, 2));
    ClearRegion(clip);
    EXPECT_TRUE(RegionIsEmpty(clip));
    BeginRefresh(&layer);
    EXPECT_TRUE(layer.Flags & LAYERREFRESH);
    EndRefresh(&layer, TRUE);
    EXPECT_FALSE(layer.Flags & LAYERREFRESH);
    // Installing null takes the clip out and hands back the old one, which still belongs to the
    // test. It must leave the layer before it is disposed of.
    EXPECT_EQ(InstallClipRegion(&layer, nullptr), clip);
    DisposeRegion(clip);
}

TEST_F(Canvas, LayerOriginPlacesRastPortCoordinates) {
    Layer layer;
    layer.bounds = Rectangle{10, 10, 19, 19};  // RastPort (0,0) is bitmap (10,10)
    rp.Layer = &layer;
    SetAPen(&rp, 2);
    // In bitmap coordinates this is 5 to 110, cut to the layer's 10 to 19.
    RectFill(&rp, -5, -5, 100, 100);
    EXPECT_EQ(At(9, 9), 0u);          // outside the layer's bounds
    EXPECT_EQ(At(10, 10), kWhite);
    EXPECT_EQ(At(19, 19), kWhite);
    EXPECT_EQ(At(20, 19), 0u);
    WritePixel(&rp, 1, 2);
    EXPECT_EQ(ReadPixel(&rp, 1, 2), 2);
    // A clip region is in layer coordinates.
    Region* clip = NewRegion();
    Rectangle r{0, 0, 1, 1};
    OrRectRegion(clip, &r);
    InstallClipRegion(&layer, clip);
    SetAPen(&rp, 3);
    // Layer 0 to 5 is cut by the clip to 0 to 1, which is bitmap 10 to 11, so 12,12 keeps the
    // white from before.
    RectFill(&rp, 0, 0, 5, 5);
    EXPECT_EQ(At(11, 11), kBlue);
    EXPECT_EQ(At(12, 12), kWhite);
    InstallClipRegion(&layer, nullptr);
    DisposeRegion(clip);
}

namespace {
// A backfill hook gets the RastPort as its object and the area in the message, both ends included.
// This one writes to the bitmap directly, without pens, clipping or layer offset, which fits here
// as the layer starts at 0,0.
IPTR FillRed(utility::Hook*, APTR object, APTR message) {
    auto* rp = static_cast<RastPort*>(object);
    auto* m = static_cast<BackFillMessage*>(message);
    for (int y = m->Bounds.MinY; y <= m->Bounds.MaxY; ++y)
        for (int x = m->Bounds.MinX; x <= m->Bounds.MaxX; ++x) SetBitMapPixel(rp->BitMap, x, y, 0xFFFF0000);
    return 0;
}
}  // namespace

TEST_F(Canvas, EraseRectGoesThroughTheBackfillHook) {
    EraseRect(&rp, 0, 0, 1, 1);  // no layer: pen 0
    EXPECT_EQ(At(0, 0), kGrey);
    Layer layer;
    layer.bounds = Rectangle{0, 0, 39, 29};
    rp.Layer = &layer;
    utility::Hook hook;
    hook.h_Entry = &FillRed;
    EXPECT_EQ(InstallLayerHook(&layer, &hook), nullptr);
    EraseRect(&rp, 3, 3, 4, 5);
    EXPECT_EQ(Count(0xFFFF0000), 6);
    // LAYERS_NOBACKFILL is a marker and not a hook to call: the erase after it leaves the pixels
    // as they are. The previous hook is returned.
    EXPECT_EQ(InstallLayerHook(&layer, LAYERS_NOBACKFILL), &hook);
    EraseRect(&rp, 10, 10, 12, 12);
    EXPECT_EQ(At(10, 10), 0u);
}
