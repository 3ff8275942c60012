// The three classes shown in a window by the generic host widget: sizes
// from GM_DOMAIN, drawing through GM_RENDER and IM_DRAW, and a value change
// drawn at once through the GadgetInfo.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include "canvas.h"
#include "platform/gadgets/layout.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"
#include "support/preview_image_class.h"
#include "support/progress_bar_class.h"

using namespace intuition;
using utility::TAG_END;

namespace {

QImage Grab(Object* o) {
    GadgetView* view = ObjectView(o);
    EXPECT_NE(view, nullptr);
    return view ? view->widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Pixels of text drawn in the blue pen, smoothed edges included.
int Bluish(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 20;
    return n;
}

int Count(const QImage& image, QRgb argb) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == argb;
    return n;
}

}  // namespace

TEST(HostedClasses, ShowInAWindowAndRedrawChangedValues) {
    Screen* screen = LockPubScreen(nullptr);
    graphics::BitMap* picture = graphics::AllocBitMap(40, 30, 32, graphics::BMF_CLEAR, nullptr);
    for (LONG y = 0; y < 30; ++y)
        for (LONG x = 0; x < 40; ++x) graphics::SetBitMapPixel(picture, x, y, 0xFFFF0000u);
    Object* info = NewObject(InfoDataClass, nullptr, GA_ID, 1, INFODATA_Lines, 2, INFODATA_PickLine, 0,
                             INFODATA_Label, "Name:", INFODATA_Value, "first", INFODATA_ValuePen, 3,
                             INFODATA_PickLine, 1, INFODATA_Label, "Size:", INFODATA_Value, "1 KB", TAG_END);
    Object* preview = NewObject(Vek_PreviewImageClass, nullptr, GA_ID, 2, PREVIEWIMAGE_Screen, screen,
                                PREVIEWIMAGE_KeepAspect, TRUE, PREVIEWIMAGE_BitMap, picture,
                                PREVIEWIMAGE_BitMapWidth, 40, PREVIEWIMAGE_BitMapHeight, 30, TAG_END);
    Object* bar = NewObject(Vek_ProgressBarClass, nullptr, IA_Width, 204, IA_Height, 14, PROGRESSBAR_Screen, screen,
                            PROGRESSBAR_Percent, 50, TAG_END);
    Object* layout = NewObject(nullptr, "layout.gadget", gadgets::LAYOUT_Orientation, gadgets::LAYOUT_ORIENT_VERT,
                               gadgets::LAYOUT_AddChild, info, gadgets::LAYOUT_AddChild, preview,
                               gadgets::LAYOUT_AddImage, bar, TAG_END);
    Object* win = NewObject(nullptr, "window.class", WINDOW_Layout, layout, WA_Width, 320, WA_Height, 200, TAG_END);
    auto* window = reinterpret_cast<Window*>(DoMethod(win, WM_OPEN));
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();

    // The InfoData asks for its measured height; its value shows in its pen.
    GadgetView* infoView = ObjectView(info);
    ASSERT_NE(infoView, nullptr);
    EXPECT_EQ(infoView->widget()->minimumSizeHint().height(), infodata::DataOf(InfoDataClass, info)->neededHeight);
    QImage before = Grab(info);
    EXPECT_GT(Bluish(before), 0);
    // A change made through the window is drawn at once, on its line only.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(info), window, nullptr, INFODATA_PickLine, 1, INFODATA_Value,
                   "2 KB", INFODATA_ValuePen, 3, TAG_END);
    QImage after = Grab(info);
    EXPECT_GT(Bluish(after), Bluish(before));
    const infodata::Data* d = infodata::DataOf(InfoDataClass, info);
    const Gadget* g = reinterpret_cast<Gadget*>(info);
    for (int y = 0; y < d->boxTop - g->TopEdge + 2 + d->lineHeight - 2; ++y)
        for (int x = 0; x < before.width(); ++x) ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;

    // The picture is centred in its box; the bar is filled to half.
    QImage shown = Grab(preview);
    EXPECT_EQ(Count(shown, 0xFFFF0000u), 40 * 30);
    const Gadget* pg = reinterpret_cast<Gadget*>(preview);
    if (pg->Width >= 40 && pg->Height >= 30) {
        EXPECT_EQ(shown.pixel((pg->Width - 40) / 2, (pg->Height - 30) / 2), 0xFFFF0000u);
    }
    QImage gauge = Grab(bar);
    DrawInfo* dri = GetScreenDrawInfo(screen);
    EXPECT_EQ(Count(gauge, graphics::PenARGB(screen->ViewPort.ColorMap, dri->dri_Pens[FILLPEN])), 98 * 8);
    FreeScreenDrawInfo(screen, dri);

    DisposeObject(win);
    graphics::FreeBitMap(picture);
    UnlockPubScreen(nullptr, screen);
}
