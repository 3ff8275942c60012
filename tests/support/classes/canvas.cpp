/*
 * Prepares the GUI, the memory pool and the gadget classes once for the test program, and gives
 * tests an offscreen bitmap to draw into and read back. A Canvas joins its bitmap, RastPort, layer
 * and GadgetInfo, so what LayOutAndDraw and DrawChanges send to an object is drawn into that
 * bitmap. The column searches then compare its pixels with a colour or with a second canvas. Boxes
 * are inclusive at both ends throughout.
 */
#include "canvas.h"

#include <QApplication>

#include "platform/gadgets/reaction.h"
#include "platform/intuition/qtbridge.h"
#include "support/infodata_class.h"
#include "support/memory.h"
#include "support/preview_image_class.h"
#include "support/progress_bar_class.h"

using namespace intuition;

namespace {

// The GUI, the memory pool and the classes for the whole test program.
class ClassesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // Static because QApplication keeps references to argc and argv, which must stay valid as
        // long as it lives.
        static int argc = 1;
        static char name[] = "test_support_classes";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        RegisterQtPump();
        gadgets::InitGadgetClasses();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(InfoData_Init());
        ASSERT_TRUE(Vek_PreviewImage_Init());
        ASSERT_TRUE(Vek_ProgressBar_Init());
    }
    void TearDown() override {
        InfoData_ShutDown();
        Vek_PreviewImage_ShutDown();
        Vek_ProgressBar_ShutDown();
        EXPECT_EQ(InfoDataClass, nullptr) << "an object outlived its test";
        EXPECT_EQ(Vek_PreviewImageClass, nullptr);
        EXPECT_EQ(Vek_ProgressBarClass, nullptr);
        // The pool goes after the classes and the application last, the reverse of the order in
        // SetUp.
        Vek_MemoryCleanup();
        delete app_;
    }

  private:
    QApplication* app_ = nullptr;
};

// Initialising this variable registers the environment before main runs the tests. GoogleTest
// takes ownership and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ClassesEnvironment);

}  // namespace

Canvas::Canvas(LONG width, LONG height) : width_(width), height_(height) {
    bm_ = graphics::AllocBitMap(static_cast<ULONG>(width), static_cast<ULONG>(height), 32, graphics::BMF_CLEAR, nullptr);
    graphics::InitRastPort(&rp_);
    rp_.BitMap = bm_;
    // The RastPort and the layer point at each other inside this object, so a copied Canvas would
    // still refer to the first one.
    rp_.Layer = &layer_;
    layer_.rp = &rp_;
    // The bounds name the last pixel, not the size: a width of 300 gives 0 to 299.
    layer_.bounds = graphics::Rectangle{0, 0, static_cast<WORD>(width - 1), static_cast<WORD>(height - 1)};
    gi_.gi_Screen = LockPubScreen(nullptr);
    gi_.gi_DrInfo = GetScreenDrawInfo(gi_.gi_Screen);
    gi_.gi_RastPort = &rp_;
    fill(kMarker);
}

Canvas::~Canvas() {
    // The DrawInfo belongs to the screen, so it is given back while the screen is still locked.
    FreeScreenDrawInfo(gi_.gi_Screen, gi_.gi_DrInfo);
    UnlockPubScreen(nullptr, gi_.gi_Screen);
    graphics::FreeBitMap(bm_);
}

ULONG Canvas::pen(LONG pen) const { return graphics::PenARGB(gi_.gi_Screen->ViewPort.ColorMap, pen); }

void Canvas::fill(ULONG argb) { fill(0, 0, width_ - 1, height_ - 1, argb); }

void Canvas::fill(LONG x0, LONG y0, LONG x1, LONG y1, ULONG argb) {
    for (LONG y = y0; y <= y1; ++y)
        for (LONG x = x0; x <= x1; ++x) graphics::SetBitMapPixel(bm_, x, y, argb);
}

// An empty box, with x1 below x0, gives true here and false in any().
bool Canvas::all(LONG x0, LONG y0, LONG x1, LONG y1, ULONG argb) const {
    for (LONG y = y0; y <= y1; ++y)
        for (LONG x = x0; x <= x1; ++x)
            if (at(x, y) != argb) return false;
    return true;
}

bool Canvas::any(LONG x0, LONG y0, LONG x1, LONG y1, ULONG argb) const {
    for (LONG y = y0; y <= y1; ++y)
        for (LONG x = x0; x <= x1; ++x)
            if (at(x, y) == argb) return true;
    return false;
}

// Both canvases need the same size, since this one's size drives the loops. Equal columns in
// between do not show: differences in columns 3 and 7 alone give {3, 7}.
std::pair<LONG, LONG> Canvas::differingColumns(const Canvas& other) const {
    LONG first = -1, last = -1;
    for (LONG x = 0; x < width_; ++x)
        for (LONG y = 0; y < height_; ++y)
            if (at(x, y) != other.at(x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Counts a column once however many of its pixels differ, hence the break.
LONG Canvas::differingIn(const Canvas& other, LONG x0, LONG x1) const {
    LONG n = 0;
    for (LONG x = x0; x <= x1; ++x)
        for (LONG y = 0; y < height_; ++y)
            if (at(x, y) != other.at(x, y)) {
                ++n;
                break;
            }
    return n;
}

std::pair<LONG, LONG> Canvas::columnsOf(ULONG argb) const {
    LONG first = -1, last = -1;
    for (LONG x = 0; x < width_; ++x)
        if (any(x, 0, x, height_ - 1, argb)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

std::pair<LONG, LONG> Canvas::columnsNot(ULONG argb, LONG x0, LONG y0, LONG x1, LONG y1) const {
    LONG first = -1, last = -1;
    for (LONG x = x0; x <= x1; ++x)
        if (!all(x, y0, x, y1, argb)) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

void LayOutAndDraw(Object* o, Canvas& c) {
    DoMethod(o, GM_LAYOUT, c.gi(), TRUE);
    DoMethod(o, GM_RENDER, c.gi(), c.rp(), GREDRAW_REDRAW);
}

void DrawChanges(Object* o, Canvas& c) { DoMethod(o, GM_RENDER, c.gi(), c.rp(), GREDRAW_UPDATE); }
