// Image objects: drawn through IM_DRAW by DrawImageState and by the host widget.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/graphics/rastport.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"

using namespace intuition;

namespace {

// Fills its box at the draw offset: pen 2 normally, pen 3 when selected.
IPTR BlockDispatcher(Class* cl, Object* o, Msg msg) {
    // Methods other than IM_DRAW go up to the superclass. IM_DRAWFRAME takes this way as well and
    // comes back as a plain IM_DRAW, which is why a frame request still fills the box.
    if (msg->MethodID != IM_DRAW) return DoSuperMethodA(cl, o, msg);
    auto* m = reinterpret_cast<impDraw*>(msg);
    auto* im = reinterpret_cast<Image*>(o);
    if (!m->imp_RPort) return 0;
    graphics::SetAPen(m->imp_RPort, m->imp_State == IDS_SELECTED ? 3 : 2);
    // The image's own edges are added to the offset, so a nonzero IA_Left or IA_Top would shift
    // the block further.
    LONG x = m->imp_Offset.X + im->LeftEdge, y = m->imp_Offset.Y + im->TopEdge;
    // RectFill includes both corners, hence the - 1: a width of 4 from x = 2 covers columns 2 to
    // 5.
    graphics::RectFill(m->imp_RPort, x, y, x + im->Width - 1, y + im->Height - 1);
    return 0;
}

// The class adds no instance data, since its dispatcher needs nothing beyond the Image record and
// the message.
struct Blocks : ::testing::Test {
    void SetUp() override {
        cl = MakeClass(nullptr, "imageclass", nullptr, 0, 0);
        SetDispatcher(cl, &BlockDispatcher);
    }
    void TearDown() override { EXPECT_TRUE(FreeClass(cl)); }
    Class* cl = nullptr;
};

}  // namespace

TEST_F(Blocks, DrawImageStateDrawsAtTheOffsetInTheState) {
    Object* o = NewObject(cl, nullptr, IA_Width, 4, IA_Height, 3, utility::TAG_END);
    graphics::BitMap* bm = graphics::AllocBitMap(10, 10, 32, graphics::BMF_CLEAR, nullptr);
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    rp.BitMap = bm;
    // A 4 by 3 image at (2, 1) covers x 2 to 5 and y 1 to 3. So (5, 3) is its last pixel, while
    // (6, 3) and (1, 1) keep the cleared value.
    DrawImageState(&rp, reinterpret_cast<Image*>(o), 2, 1, IDS_NORMAL, nullptr);
    EXPECT_EQ(graphics::BitMapPixel(bm, 2, 1), 0xFFFFFFFFu);
    EXPECT_EQ(graphics::BitMapPixel(bm, 5, 3), 0xFFFFFFFFu);
    EXPECT_EQ(graphics::BitMapPixel(bm, 6, 3), 0u);
    EXPECT_EQ(graphics::BitMapPixel(bm, 1, 1), 0u);
    DrawImageState(&rp, reinterpret_cast<Image*>(o), 2, 1, IDS_SELECTED, nullptr);
    EXPECT_EQ(graphics::BitMapPixel(bm, 3, 2), 0xFF6688BBu);
    // IM_DRAWFRAME of a class without frame drawing draws plainly.
    impDraw frame{IM_DRAWFRAME, &rp, {0, 6}, IDS_NORMAL, nullptr, {8, 8}};
    DoMethodA(o, reinterpret_cast<Msg>(&frame));
    EXPECT_EQ(graphics::BitMapPixel(bm, 0, 6), 0xFFFFFFFFu);
    graphics::FreeBitMap(bm);
    DisposeObject(o);
}

TEST_F(Blocks, AnImageInAWindowIsShownByTheHostWidget) {
    Object* o = NewObject(cl, nullptr, IA_Width, 24, IA_Height, 12, utility::TAG_END);
    Object* win = NewObject(nullptr, "window.class", WINDOW_Layout, o, WA_Width, 100, WA_Height, 60, utility::TAG_END);
    ASSERT_NE(DoMethod(win, WM_OPEN), 0u);
    GadgetView* view = ObjectView(o);
    ASSERT_NE(view, nullptr);
    QWidget* w = view->widget();
    EXPECT_EQ(w->sizeHint(), QSize(24, 12));
    QImage shot = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shot.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(23, 11), 0xFFFFFFFFu);
    // The layout may give the widget more room than its size hint; column 24 exists only then.
    if (w->width() > 24) {
        EXPECT_EQ(shot.pixel(24, 0), w->palette().color(QPalette::Window).rgb());  // the rest is the window's background
    }
    DisposeObject(win);  // disposes the image with the tree
}
