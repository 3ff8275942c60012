// Pictures at the cell size: loading by path, stretching, no-upscale, and
// the item cache: made once per cell size, dropped with style changes and
// with its node.
#include <list>

#include <QImage>
#include <QTemporaryDir>

#include "fixture.h"
#include "platform/exec/libraries.h"

namespace tandrel_test {
namespace {

struct Cache : ClassFixture {
    void SetUp() override {
        ClassFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // A PNG of the given size: red, with a green pixel at its top-left.
    std::string Png(const char* name, int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(0xFFCC0000);
        image.setPixel(0, 0, 0xFF00CC00);
        std::string path = dir.filePath(name).toStdString();
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    // Path nodes (NodeType 0) for the given files.
    exec::List* PathList(const std::vector<std::string>& files) {
        exec::NewList(&list);
        nodes.clear();
        nodes.reserve(files.size());
        for (const std::string& f : files) {
            names.push_back(f);
            nodes.emplace_back();
            nodes.back().ln_Name = names.back().data();
            exec::AddTail(&list, &nodes.back());
        }
        return &list;
    }
    // A plain strip 100 high: cells of 100.
    Object* Strip(exec::List* l, LONG nodeType, LONG width = 400) {
        Object* o = Make(TANDREL_NodeType, nodeType, TANDREL_Nodes, l, utility::TAG_END);
        SetAttrs(o, TANDREL_Current, 0, utility::TAG_END);
        Window(width, 100);
        Place(o, 0, 0, static_cast<WORD>(width), 100);
        Layout(o, TRUE);
        Render(o);
        return o;
    }
    void Layout(Object* o, bool initial) {
        gpLayout m{GM_LAYOUT, &gi, static_cast<IPTR>(initial)};
        DoMethodA(o, reinterpret_cast<Msg>(&m));
    }
    std::pair<ULONG, ULONG> CachedSize(Object* o, LONG n) {
        TandrelItem* item = Item(o, n);
        if (!item || !item->ti_Cached) return {0, 0};
        return {graphics::GetBitMapAttr(item->ti_Cached, graphics::BMA_WIDTH),
                graphics::GetBitMapAttr(item->ti_Cached, graphics::BMA_HEIGHT)};
    }
    QTemporaryDir dir;
    std::list<std::string> names;  // the nodes' texts, kept in place
};

using Size = std::pair<ULONG, ULONG>;

TEST_F(Cache, PicturesAreStretchedToTheirSquareCell) {
    exec::List* l = PathList({Png("big.png", 640, 480), Png("exact.png", 100, 100), Png("wide.png", 100, 80)});
    Object* o = Strip(l, TANDREL_NODE_PATH);
    EXPECT_EQ(CachedSize(o, 0), Size(100, 100));
    EXPECT_EQ(Item(o, 0)->ti_Width, 640);  // the picture's own size is noted
    EXPECT_EQ(Item(o, 0)->ti_Height, 480);
    EXPECT_EQ(CachedSize(o, 1), Size(100, 100));
    EXPECT_EQ(CachedSize(o, 2), Size(100, 100));
    // A picture of the cell's size is copied pixel for pixel.
    EXPECT_EQ(Pixel(100, 0), 0xFF00CC00u);
    EXPECT_EQ(Pixel(101, 0), 0xFFCC0000u);
    EXPECT_EQ(Pixel(150, 50), 0xFFCC0000u);
    EXPECT_EQ(Pixel(250, 99), 0xFFCC0000u);
    EXPECT_EQ(Pixel(350, 50), Pen(1));
}

TEST_F(Cache, NoUpscaleKeepsPicturesSmallerInBothDimensions) {
    exec::List* l = PathList({Png("small.png", 40, 30), Png("tall.png", 40, 300)});
    Object* o = Make(TANDREL_NoUpscale, TRUE, utility::TAG_END);
    SetAttrs(o, TANDREL_Nodes, l, TANDREL_Current, 0, utility::TAG_END);
    Window(300, 100);
    Place(o, 0, 0, 300, 100);
    Render(o);
    EXPECT_EQ(CachedSize(o, 0), Size(40, 30));
    EXPECT_EQ(Item(o, 0)->ti_CachedWidth, 40u);
    EXPECT_EQ(CachedSize(o, 1), Size(100, 100));
    EXPECT_EQ(Pixel(39, 29), 0xFFCC0000u);
    EXPECT_EQ(Pixel(40, 10), Pen(1));
    EXPECT_EQ(Pixel(10, 30), Pen(1));
}

TEST_F(Cache, ReadyBitMapsAreScaledIntoThirtyTwoBits) {
    graphics::BitMap* deep = graphics::AllocBitMap(50, 20, 24, graphics::BMF_CLEAR, nullptr);
    bitmaps.push_back(deep);
    exec::List l;
    exec::NewList(&l);
    exec::Node n;
    n.ln_Name = reinterpret_cast<char*>(deep);
    exec::AddTail(&l, &n);
    Object* o = Strip(&l, TANDREL_NODE_BITMAP);
    EXPECT_EQ(CachedSize(o, 0), Size(100, 100));
    EXPECT_EQ(graphics::GetBitMapAttr(Item(o, 0)->ti_Cached, graphics::BMA_DEPTH), 32u);
    EXPECT_EQ(Item(o, 0)->ti_BitMap, deep);  // the client's bitmap stays the client's
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
}

TEST_F(Cache, TandrelNodesTakeTheirBitMapThenTheirPathThenNothing) {
    TandrelNode tn[3] = {};
    graphics::BitMap* bm = Solid(30, 30, 0xFF0000CC);
    tn[0].tn_BitMap = bm;
    tn[0].tn_Width = 10;  // only this part of it
    tn[0].tn_Height = 10;
    std::string png = Png("p.png", 120, 60);
    tn[1].tn_Path = png.data();
    exec::List l;
    exec::NewList(&l);
    for (TandrelNode& t : tn) exec::AddTail(&l, reinterpret_cast<exec::Node*>(&t));
    Object* o = Strip(&l, TANDREL_NODE_TANDREL);
    EXPECT_EQ(CachedSize(o, 0), Size(100, 100));
    EXPECT_EQ(CachedSize(o, 1), Size(100, 100));
    EXPECT_EQ(Item(o, 2)->ti_Cached, nullptr);
    EXPECT_EQ(Pixel(50, 50), 0xFF0000CCu);
    EXPECT_EQ(Pixel(150, 50), 0xFFCC0000u);
    EXPECT_EQ(Pixel(250, 50), Pen(1));  // an empty cell
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
}

TEST_F(Cache, AMissingPictureLeavesItsCellEmptyAndIsTriedAgain) {
    std::string missing = dir.filePath("missing.png").toStdString();
    exec::List* l = PathList({missing, Png("b.png", 10, 10)});
    Object* o = Strip(l, TANDREL_NODE_PATH);
    EXPECT_EQ(Item(o, 0)->ti_Cached, nullptr);
    EXPECT_EQ(Pixel(50, 50), Pen(1));
    EXPECT_EQ(Pixel(150, 50), 0xFFCC0000u);  // the next one follows
    Png("missing.png", 10, 10);
    Render(o);
    EXPECT_EQ(CachedSize(o, 0), Size(100, 100));
}

TEST_F(Cache, WithoutAScreenNothingIsPrepared) {
    exec::List* l = BitMapList({0xFF00FF00});
    gi.gi_Screen = nullptr;
    Object* o = Strip(l, TANDREL_NODE_BITMAP);
    EXPECT_EQ(Item(o, 0)->ti_Cached, nullptr);
    EXPECT_EQ(Pixel(50, 50), Pen(1));
}

TEST_F(Cache, PicturesAreScaledOncePerCellSize) {
    exec::List* l = BitMapList({0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444, 0xFF555555, 0xFF666666}, 64);
    Object* o = Strip(l, TANDREL_NODE_BITMAP, 250);  // items 0-2 drawn, 3 onwards not
    graphics::BitMap* first = Item(o, 0)->ti_Cached;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Item(o, 3)->ti_Cached, nullptr);
    // Redraws, scrolling and the settings that keep the cache reuse it.
    Render(o);
    SetAttrs(o, TANDREL_NoUpscale, TRUE, TANDREL_Effect, 1, TANDREL_CurrentPosition, 1, utility::TAG_END);
    Render(o);
    SetAttrs(o, TANDREL_CurrentPosition, 0, TANDREL_Current, 1, utility::TAG_END);
    Render(o);
    SetAttrs(o, TANDREL_NoUpscale, FALSE, utility::TAG_END);
    EXPECT_EQ(Item(o, 0)->ti_Cached, first);
    EXPECT_NE(Item(o, 3)->ti_Cached, nullptr);  // now shown
    // A new size: the items drawn next are rescaled once, the rest keep theirs.
    SetAttrs(o, TANDREL_Current, 2, utility::TAG_END);
    Window(250, 80);
    Place(o, 0, 0, 250, 80);
    Layout(o, false);
    EXPECT_TRUE(Data(o)->boxChanged);
    Render(o);
    EXPECT_FALSE(Data(o)->boxChanged);
    EXPECT_EQ(CachedSize(o, 2), Size(80, 80));
    EXPECT_EQ(CachedSize(o, 4), Size(80, 80));
    EXPECT_EQ(CachedSize(o, 1), Size(100, 100));
    graphics::BitMap* rescaled = Item(o, 2)->ti_Cached;
    Render(o);
    EXPECT_EQ(Item(o, 2)->ti_Cached, rescaled);
    // Style and orientation drop every cached picture.
    for (ULONG attr : {TANDREL_Style, TANDREL_Vertical}) {
        Render(o);
        SetAttrs(o, attr, 0, utility::TAG_END);
        for (LONG i = 0; i < 6; ++i) EXPECT_EQ(Item(o, i)->ti_Cached, nullptr) << i;
    }
    // And a new list drops them with their items (ASan watches the frees).
    Render(o);
    SetAttrs(o, TANDREL_Nodes, l, utility::TAG_END);
    EXPECT_EQ(Item(o, 2)->ti_Cached, nullptr);
    Render(o);
}

// Each new cell size scales the original picture, never the last copy.
TEST_F(Cache, ResizeScalesFromTheOriginal) {
    exec::List* l = PathList({Png("small.png", 40, 30)});
    Object* o = Make(TANDREL_NoUpscale, TRUE, utility::TAG_END);
    SetAttrs(o, TANDREL_Nodes, l, TANDREL_Current, 0, utility::TAG_END);
    const struct {
        WORD cell;
        Size cached;
    } steps[] = {{100, {40, 30}}, {20, {20, 20}}, {100, {40, 30}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cell);
        Window(300, step.cell);
        Place(o, 0, 0, 300, step.cell);
        Layout(o, false);
        Render(o);
        EXPECT_EQ(CachedSize(o, 0), step.cached);
    }
    EXPECT_EQ(Pixel(0, 0), 0xFF00CC00u) << "the corner pixel is sharp again";
    EXPECT_EQ(Pixel(1, 1), 0xFFCC0000u);
}

// The same pictures through the path of an older graphics library.
struct CacheWithoutCompositing : Cache {
    // The class reads the version when it opens: it is put back once the
    // class has given graphics up.
    void SetUp() override {
        exec::AddHostLibrary("graphics.library", 52, 9);
        Cache::SetUp();
    }
    void TearDown() override {
        Cache::TearDown();
        exec::AddHostLibrary("graphics.library", 54, 1);
    }
};

TEST_F(CacheWithoutCompositing, ScalesAndCopiesWithBlits) {
    ASSERT_EQ(reinterpret_cast<TandrelBase*>(lib)->tb_Compositing, 0);
    exec::List* l = PathList({Png("big.png", 640, 480), Png("exact.png", 100, 100)});
    Object* o = Strip(l, TANDREL_NODE_PATH);
    EXPECT_EQ(CachedSize(o, 0), Size(100, 100));
    EXPECT_EQ(CachedSize(o, 1), Size(100, 100));
    EXPECT_EQ(Pixel(50, 50), 0xFFCC0000u);
    EXPECT_EQ(Pixel(100, 0), 0xFF00CC00u);
    // A ready bitmap too, also when rescaled after a size change.
    SetAttrs(o, TANDREL_NodeType, 1, TANDREL_Nodes, BitMapList({0xFF123456}, 30), utility::TAG_END);
    Render(o);
    EXPECT_EQ(CachedSize(o, 0), Size(100, 100));
    Place(o, 0, 0, 300, 50);
    Layout(o, false);
    Render(o);
    EXPECT_EQ(CachedSize(o, 0), Size(50, 50));
    EXPECT_EQ(Pixel(25, 25), 0xFF123456u);
}

}  // namespace
}  // namespace tandrel_test
