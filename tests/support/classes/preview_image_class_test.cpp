// Vek_PreviewImage: pictures, icons and the caller's bitmaps scaled into the
// box (never enlarged, aspect kept when asked), centred, drawn offscreen.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <vector>

#include "canvas.h"
#include "platform/icon/icon.h"
#include "support/preview_image_class.h"
#include "support/preview_image_class_internal.h"
#include "support/system_tree_fixture.h"

using namespace intuition;
using utility::TAG_END;

namespace {

constexpr LONG kBox = 10;  // the box's left and top edge in the canvas
// Locate compares all 32 bits, so the alpha byte FF is part of each colour that has to match.
constexpr ULONG kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// The caller owns the bitmap returned and frees it with FreeBitMap, after disposing of any gadget
// still showing it.
graphics::BitMap* SolidBitMap(LONG w, LONG h, ULONG argb) {
    graphics::BitMap* bm = graphics::AllocBitMap(static_cast<ULONG>(w), static_cast<ULONG>(h), 32, graphics::BMF_CLEAR,
                                                 nullptr);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) graphics::SetBitMapPixel(bm, x, y, argb);
    return bm;
}

// The gadget starts with no picture. A canvas must be larger than kBox plus the box on each axis,
// so a margin remains that shows drawing outside the box: 220 for a 200 box leaves 10 pixels on
// every side.
Object* NewPreview(LONG w, LONG h, Screen* screen, BOOL keepAspect) {
    return NewObject(Vek_PreviewImageClass, nullptr, GA_Left, kBox, GA_Top, kBox, GA_Width, w, GA_Height, h,
                     PREVIEWIMAGE_Screen, screen, PREVIEWIMAGE_KeepAspect, keepAspect, TAG_END);
}

// Sets attributes as a shown gadget gets them: the change is drawn at once.
IPTR SetShown(Object* o, Canvas& c, std::vector<IPTR> tags) {
    // The vector is read as an array of TagItem, so callers pass tag and value in turn, always in
    // pairs. It is taken by value, which lets the terminating pair be appended here without
    // touching the caller's list.
    tags.push_back(TAG_END);
    tags.push_back(0);
    // The GadgetInfo in the message is what lets the class draw during OM_SET; the method's answer
    // is handed back for tests that check it.
    opSet m{OM_SET, reinterpret_cast<TagItem*>(tags.data()), c.gi()};
    return DoMethodA(o, reinterpret_cast<Msg>(&m));
}

// Where the picture lies in the canvas: the box of pixels of its colour.
struct Found {
    // Minus one in every field means that no pixel had the colour, so a test for x0 equal to -1 is
    // a test for absence.
    LONG x0 = -1, y0 = -1, x1 = -1, y1 = -1;
};
Found Locate(const Canvas& c, ULONG argb) {
    Found f;
    for (LONG y = 0; y < c.height(); ++y)
        for (LONG x = 0; x < c.width(); ++x)
            if (c.at(x, y) == argb) {
                // Rows are scanned from top to bottom, so the first hit fixes y0 and the latest
                // hit is always y1. Columns start again on each row, so x0 and x1 need a real
                // minimum and maximum.
                if (f.x0 < 0 || x < f.x0) f.x0 = x;
                if (f.y0 < 0) f.y0 = y;
                f.x1 = std::max(f.x1, x);
                f.y1 = y;
            }
    return f;
}

}  // namespace

TEST(PreviewImageScaling, PicturesAreScaledDownNeverUp) {
    struct Case {
        LONG sw, sh, w, h;
        bool keep;
        LONG ow, oh;
        ULONG fx, fy;
    };
    // Factors are 16.16 fixed point, 0x10000 being 1.0. When a side shrinks, the factor is (result
    // + 1) / source: 400 to 100 gives 101 / 400 * 65536, cut to 16547. In the last case 5000x2
    // shrinks to a fiftieth, which would make the height 0.04; it is held at 1, and its factor
    // becomes 2 / 2, exactly 1.0.
    const Case cases[] = {
        {100, 50, 100, 50, true, 100, 50, 0x10000, 0x10000},  // fits: its own size
        {400, 200, 100, 100, true, 100, 50, ULONG(101.0f / 400 * 65536), ULONG(51.0f / 200 * 65536)},
        {400, 200, 100, 100, false, 100, 100, ULONG(101.0f / 400 * 65536), ULONG(101.0f / 200 * 65536)},
        {200, 400, 100, 100, true, 50, 100, ULONG(51.0f / 200 * 65536), ULONG(101.0f / 400 * 65536)},
        {5000, 2, 100, 100, true, 100, 1, ULONG(101.0f / 5000 * 65536), ULONG(2.0f / 2 * 65536)},
    };
    for (const Case& k : cases) {
        previewimage::Scale s = previewimage::ScaleFor(k.sw, k.sh, k.w, k.h, k.keep);
        EXPECT_EQ(s.width, k.ow) << k.sw << "x" << k.sh << " keep " << k.keep;
        EXPECT_EQ(s.height, k.oh) << k.sw << "x" << k.sh << " keep " << k.keep;
        EXPECT_EQ(s.factorX, k.fx);
        EXPECT_EQ(s.factorY, k.fy);
    }
}

TEST(PreviewImageBitMap, TheCallersBitMapIsCentredAndNotEnlarged) {
    Canvas c(220, 220);
    graphics::BitMap* bm = SolidBitMap(100, 50, kRed);
    Object* o = NewPreview(200, 200, c.screen(), TRUE);
    EXPECT_EQ(SetShown(o, c, {PREVIEWIMAGE_BitMap, IPTR(bm), PREVIEWIMAGE_BitMapWidth, 100,
                              PREVIEWIMAGE_BitMapHeight, 50}),
              IPTR(TRUE));
    // The 100x50 picture in a 200x200 box leaves (200 - 100) / 2 = 50 columns and (200 - 50) / 2 =
    // 75 rows before it, so it covers columns 50 to 149 and rows 75 to 124 of the box.
    Found f = Locate(c, kRed);
    EXPECT_EQ(f.x0, kBox + 50);
    EXPECT_EQ(f.y0, kBox + 75);
    EXPECT_EQ(f.x1, kBox + 149);
    EXPECT_EQ(f.y1, kBox + 124);
    // The rest of the box is cleared, nothing outside it touched.
    EXPECT_EQ(c.at(kBox, kBox), c.pen(0));
    EXPECT_EQ(c.at(kBox + 199, kBox + 199), c.pen(0));
    EXPECT_EQ(c.at(kBox - 1, kBox), kMarker);
    // The class reports the source size and the drawn size in globals, not through the object, so
    // these values belong to whichever preview was updated last.
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 100);
    EXPECT_EQ(Vek_PreviewImagePreviewWidth, 100);
    EXPECT_EQ(Vek_PreviewImagePreviewHeight, 50);
    // A background pen fills the box; the box is left alone when clearing is off.
    SetShown(o, c, {PREVIEWIMAGE_BackgroundPen, 3, PREVIEWIMAGE_BitMap, IPTR(bm)});
    EXPECT_EQ(c.at(kBox, kBox), c.pen(3));
    // Painting the whole canvas with the marker first makes every pixel the next render leaves
    // alone recognisable.
    c.fill(kMarker);
    // This switch is global to all previews. It is set back right after the render and before the
    // checks, so later tests do not run with clearing off.
    Vek_ClearPreviewBeforeUpdating = FALSE;
    DoMethod(o, GM_RENDER, c.gi(), c.rp(), GREDRAW_REDRAW);
    Vek_ClearPreviewBeforeUpdating = TRUE;
    EXPECT_EQ(c.at(kBox, kBox), kMarker);
    // The first pixel of the picture is still at 50, 75: the size given with the first set was
    // kept, although the second set passed the bitmap alone.
    EXPECT_EQ(c.at(kBox + 50, kBox + 75), kRed);
    DisposeObject(o);
    // Disposing of the object also resets the reported preview size.
    EXPECT_EQ(Vek_PreviewImagePreviewWidth, 0);
    EXPECT_EQ(Vek_PreviewImagePreviewHeight, 0);
    // The caller's bitmap is still the caller's.
    EXPECT_EQ(graphics::BitMapPixel(bm, 0, 0), kRed);
    // The bitmap is freed only after the gadget that referred to it is gone.
    graphics::FreeBitMap(bm);
}

// An emptied gadget, or one whose new file cannot be read, clears its box:
// nothing of the picture before stays on show.
TEST(PreviewImageBitMap, AnEmptiedOrFailedPictureClearsTheBox) {
    Canvas c(220, 220);
    graphics::BitMap* bm = SolidBitMap(100, 50, kRed);
    Object* o = NewPreview(200, 200, c.screen(), TRUE);
    for (CONST_STRPTR next : {"", "/nonexistent/picture.png"}) {
        // The bitmap is set again on each pass, so both ways of losing the picture start from one
        // that is on show.
        SetShown(o, c, {PREVIEWIMAGE_BitMap, IPTR(bm), PREVIEWIMAGE_BitMapWidth, 100, PREVIEWIMAGE_BitMapHeight, 50});
        // Pixel 100, 100 of the box lies inside the picture's 50 to 149 by 75 to 124. Without this
        // check, the later test for no red could pass because nothing was ever drawn.
        ASSERT_EQ(c.at(kBox + 100, kBox + 100), kRed);
        SetShown(o, c, {PREVIEWIMAGE_File, IPTR(next)});
        EXPECT_EQ(Locate(c, kRed).x0, -1) << "after \"" << next << "\"";
        EXPECT_EQ(c.at(kBox + 100, kBox + 100), c.pen(0));
        EXPECT_EQ(c.at(kBox - 1, kBox), kMarker) << "nothing outside the box touched";
    }
    DisposeObject(o);
    graphics::FreeBitMap(bm);
}

TEST(PreviewImageBitMap, SizesForTheLayoutGroup) {
    Canvas c(10, 10);
    graphics::BitMap* bm = SolidBitMap(30, 20, kRed);
    Object* o = NewObject(Vek_PreviewImageClass, nullptr, PREVIEWIMAGE_BitMap, bm, PREVIEWIMAGE_BitMapWidth, 30,
                          PREVIEWIMAGE_BitMapHeight, 20, TAG_END);
    struct Case {
        IPTR which;
        IPTR answer;
        WORD w, h;
    };
    // The minimum is a fixed 4x4, the nominal size is that of the bitmap, and the maximum is
    // 32767, the largest WORD. A request that is none of these three is answered FALSE.
    for (const Case& k : {Case{GDOMAIN_MINIMUM, TRUE, 4, 4}, Case{GDOMAIN_NOMINAL, TRUE, 30, 20},
                          Case{GDOMAIN_MAXIMUM, TRUE, 32767, 32767}, Case{7, FALSE, 0, 0}}) {
        // The domain box starts zeroed, so 0 by 0 after the unknown request shows that the method
        // wrote nothing into it.
        gpDomain m{GM_DOMAIN, c.gi(), nullptr, static_cast<SIPTR>(k.which), IBox{}, nullptr};
        EXPECT_EQ(DoMethodA(o, reinterpret_cast<Msg>(&m)), k.answer);
        EXPECT_EQ(m.gpd_Domain.Width, k.w);
        EXPECT_EQ(m.gpd_Domain.Height, k.h);
    }
    DisposeObject(o);
    graphics::FreeBitMap(bm);
}

class PreviewImageFiles : public SystemTree {
  protected:
    // The path is relative to the fixture's tree and turned into a host path by Host. A file
    // written as data/wide.png is the one the gadget opens as DH1:wide.png.
    void WritePicture(const std::string& rel, int w, int h, ULONG argb) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(argb);
        ASSERT_TRUE(image.save(QString::fromStdString(Host(rel)), "PNG"));
    }
    // Unlike WritePicture, this takes a DH1: style name, without the .info ending that
    // PutDiskObject adds.
    void WriteIcon(CONST_STRPTR name, LONG w, LONG h, ULONG argb) {
        icon::DiskObject* dob = icon::NewDiskObject(icon::WBPROJECT);
        ASSERT_NE(dob, nullptr);
        // The pixels live until the function returns, so they outlast both the writing and the
        // freeing of the icon.
        std::vector<ULONG> pixels(size_t(w * h), argb);
        icon::IconControl(dob, {{icon::ICONCTRLA_SetWidth, IPTR(w)},
                                {icon::ICONCTRLA_SetHeight, IPTR(h)},
                                {icon::ICONCTRLA_SetARGBImage1, reinterpret_cast<IPTR>(pixels.data())},
                                {icon::ICONCTRLA_SetForm, IPTR(icon::ICONFORM_PNG)}});
        ASSERT_TRUE(icon::PutDiskObject(name, dob));
        icon::FreeDiskObject(dob);
    }
};

TEST_F(PreviewImageFiles, APictureFileIsReadAndFittedKeepingItsAspect) {
    WritePicture("data/wide.png", 400, 200, kBlue);
    Canvas c(120, 120);
    Object* o = NewPreview(100, 100, c.screen(), TRUE);
    SetShown(o, c, {PREVIEWIMAGE_File, IPTR("DH1:wide.png"), PREVIEWIMAGE_BackgroundPen, 0});
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 400);
    EXPECT_EQ(Vek_PreviewImageOrigHeight, 200);
    EXPECT_GT(Vek_PreviewImageOrigDepth, 0);
    // Fitting 400x200 into 100x100 with its aspect kept gives 100x50, with (100 - 50) / 2 = 25
    // empty rows above. The picture fills rows 25 to 74, and the checks take the rows on both
    // sides of each edge.
    EXPECT_EQ(Vek_PreviewImagePreviewWidth, 100);
    EXPECT_EQ(Vek_PreviewImagePreviewHeight, 50);
    EXPECT_EQ(c.at(kBox + 50, kBox + 25), kBlue);
    EXPECT_EQ(c.at(kBox + 50, kBox + 74), kBlue);
    EXPECT_EQ(c.at(kBox + 50, kBox + 24), c.pen(0));
    EXPECT_EQ(c.at(kBox + 50, kBox + 75), c.pen(0));
    // Changing only the aspect redraws the picture held, without reading the file.
    std::filesystem::remove(Host("data/wide.png"));
    // Without the aspect each axis is fitted alone, 400 to 100 and 200 to 100, so the picture now
    // reaches from the first row of the box to the last.
    SetShown(o, c, {PREVIEWIMAGE_KeepAspect, FALSE});
    EXPECT_EQ(Vek_PreviewImagePreviewHeight, 100);
    EXPECT_EQ(c.at(kBox + 50, kBox), kBlue);
    EXPECT_EQ(c.at(kBox + 50, kBox + 99), kBlue);
    // A file that cannot be read shows an empty box, nothing of the picture
    // before; the next good one shows again.
    c.fill(kMarker);
    SetShown(o, c, {PREVIEWIMAGE_File, IPTR("DH1:wide.png")});
    // After a failed read the original width is reported as 1, not 0; the preview width is what
    // tells that nothing is shown.
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 1);
    EXPECT_EQ(Vek_PreviewImagePreviewWidth, 0);
    EXPECT_TRUE(c.all(kBox, kBox, kBox + 99, kBox + 99, c.pen(0)));
    EXPECT_EQ(c.at(kBox - 1, kBox), kMarker);
    WritePicture("data/small.png", 10, 8, kGreen);
    SetShown(o, c, {PREVIEWIMAGE_File, IPTR("DH1:small.png")});
    Found f = Locate(c, kGreen);
    // KeepAspect is still FALSE here, yet the 10x8 picture is not stretched to the box. It starts
    // at (100 - 10) / 2 = 45 and (100 - 8) / 2 = 46.
    EXPECT_EQ(f.x0, kBox + 45);
    EXPECT_EQ(f.y0, kBox + 46);
    EXPECT_EQ(f.x1 - f.x0 + 1, 10);
    DisposeObject(o);
}

TEST_F(PreviewImageFiles, AnInfoFileShowsTheIconImageAndAPlainNameThePicture) {
    WriteIcon("DH1:Disk", 32, 16, kGreen);
    // The picture has no file name ending, and it sits beside Disk.info, so only the name given to
    // the gadget decides which of the two is shown.
    WritePicture("data/Disk", 20, 20, kBlue);
    Canvas c(120, 120);
    Object* o = NewPreview(100, 100, c.screen(), TRUE);
    SetShown(o, c, {PREVIEWIMAGE_File, IPTR("DH1:Disk.info")});
    Found icon = Locate(c, kGreen);
    EXPECT_EQ(icon.x0, kBox + 34);
    EXPECT_EQ(icon.x1 - icon.x0 + 1, 32);
    EXPECT_EQ(icon.y1 - icon.y0 + 1, 16);
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 32);
    SetShown(o, c, {PREVIEWIMAGE_File, IPTR("DH1:Disk")});
    // The 20x20 picture covers columns 40 to 59, while the icon covered 34 to 65. Green would
    // remain at both sides if the box were not cleared between the two.
    EXPECT_EQ(Locate(c, kGreen).x0, -1);
    Found picture = Locate(c, kBlue);
    EXPECT_EQ(picture.x1 - picture.x0 + 1, 20);
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 20);
    // An icon file without an icon shows nothing.
    SetShown(o, c, {PREVIEWIMAGE_File, IPTR("DH1:None.info")});
    EXPECT_EQ(Vek_PreviewImagePreviewWidth, 0);
    DisposeObject(o);
}
