// Images from picture files, icons and memory with the scale and ghost
// rules, copies, empty images and PNG saving.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gui_env.h"
#include "platform/gadgets/bitmap.h"
#include "platform/graphics/bitmap.h"
#include "platform/icon/icon.h"
#include "support/images.h"
#include "system_tree_fixture.h"
#include "window/window_services.h"

using intuition::Object;
using utility::TAG_END;

namespace {

// Loads, copies, creates and saves images and checks them by reading the size and single pixels
// back from the object. The test files go into PROGDIR:Images, which the fixture creates on the
// host as dir_. Images from the scaling loader carry a mark that they own their bitmap, and
// FreeImage goes by it to release both; images loaded by the class carry no mark and are only
// disposed of. Ghosted loads also need the global HalfAlphaBM, which TearDown frees so that each
// test begins without it.
class Images : public SystemTree {
protected:
    void SetUp() override {
        SystemTree::SetUp();
        dir_ = Host("home/user/Orvane/Images/");
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (HalfAlphaBM) graphics::FreeBitMap(HalfAlphaBM);
        // The global outlives the fixture. A stale pointer would be freed again by the next
        // TearDown and would upset the ghost test, which relies on beginning with null.
        HalfAlphaBM = nullptr;
        SystemTree::TearDown();
    }
    // A picture file PROGDIR:Images/<name> filled with one colour.
    std::string Picture(const char* name, int w, int h, QRgb argb = 0xFF000000) {
        QImage img(w, h, QImage::Format_ARGB32);
        img.fill(argb);
        EXPECT_TRUE(img.save(QString::fromStdString(dir_ + name), "PNG"));
        return std::string("PROGDIR:Images/") + name;
    }
    static QSize Size(Object* image) {
        // GetAttr stores a pointer-sized value whatever the attribute, so the variables are IPTR
        // and are narrowed afterwards.
        IPTR w = 0, h = 0;
        intuition::GetAttr(gadgets::BITMAP_Width, image, &w);
        intuition::GetAttr(gadgets::BITMAP_Height, image, &h);
        return QSize(int(w), int(h));
    }
    // The bitmap stays with the image, so the pointer must not be used after FreeImage.
    static graphics::BitMap* BitMapOf(Object* image) {
        IPTR bm = 0;
        intuition::GetAttr(gadgets::BITMAP_BitMap, image, &bm);
        return reinterpret_cast<graphics::BitMap*>(bm);
    }
    static ULONG Pixel(Object* image, LONG x, LONG y) { return graphics::BitMapPixel(BitMapOf(image), x, y); }

    std::string dir_;
};

TEST_F(Images, PicturesAreScaledByTheRules) {
    struct Case {
        int sw, sh;
        ULONG w, h;
        BOOL enlarge, keepAspect;
        // Keeping the aspect takes the smaller of the two ratios: 100x50 into 20x18 scales by
        // 20/100 to 20x10, and 50x100 scales by 18/100 to 9x18. Without enlarging, a picture that
        // already fits keeps its size, as 16x16 does in 32x32. For 400x1 into 20x18 the height
        // would come to 0.05 and is held at 1, so that no side vanishes.
        int ow, oh;
    } cases[] = {
        {48, 48, 20, 18, FALSE, TRUE, 18, 18},     {48, 48, 20, 18, FALSE, FALSE, 20, 18},
        {16, 16, 32, 32, FALSE, TRUE, 16, 16},     {16, 16, 32, 32, TRUE, TRUE, 32, 32},
        {100, 50, 20, 18, FALSE, TRUE, 20, 10},    {50, 100, 20, 18, TRUE, TRUE, 9, 18},
        {70, 40, VEK_OWN_SIZE, VEK_OWN_SIZE, TRUE, TRUE, 70, 40},
        {70, 40, 9999, 9999, FALSE, TRUE, 70, 40}, {32, 32, 32, 32, TRUE, FALSE, 32, 32},
        {400, 1, 20, 18, FALSE, TRUE, 20, 1},
    };
    for (const Case& c : cases) {
        std::string file = Picture("p.png", c.sw, c.sh);
        Object* image = Vek_LoadImage(file.c_str(), c.w, c.h, c.enlarge, c.keepAspect, FALSE);
        ASSERT_NE(image, nullptr) << c.sw << "x" << c.sh;
        EXPECT_EQ(Size(image), QSize(c.ow, c.oh)) << c.sw << "x" << c.sh << " into " << c.w << "x" << c.h;
        IPTR owns = 0;
        intuition::GetAttr(gadgets::BITMAP_OwnsBitMap, image, &owns);
        // FreeImage relies on this mark; without it the bitmap would be left behind.
        EXPECT_EQ(owns, 1u);
        FreeImage(image);
    }
}

TEST_F(Images, AnEnlargedPictureIsFilledToItsEdges) {
    std::string file = Picture("small.png", 16, 16, 0xFF0000FF);
    Object* image = Vek_LoadImage(file.c_str(), 32, 32, TRUE, TRUE, FALSE);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixel(image, 0, 0), 0xFF0000FFu);
    // Pixel 31,31 is the far corner of the enlarged picture, where an area filled too short would
    // show first.
    EXPECT_EQ(Pixel(image, 31, 31), 0xFF0000FFu);
    FreeImage(image);
}

TEST_F(Images, MissingOrUnreadableFilesGiveNoImage) {
    EXPECT_EQ(Vek_LoadImage("PROGDIR:Images/none.png", 16, 16, FALSE, TRUE, FALSE), nullptr);
    // The file exists and is named like a picture, so this failure comes from reading its
    // contents.
    std::ofstream(dir_ + "bad.png") << "not a picture";
    EXPECT_EQ(Vek_LoadImage("PROGDIR:Images/bad.png", 16, 16, FALSE, TRUE, FALSE), nullptr);
    EXPECT_EQ(Vek_LoadImage(nullptr, 16, 16, FALSE, TRUE, FALSE), nullptr);
}

TEST_F(Images, GhostingLaysHalfTransparentWhiteOver) {
    std::string file = Picture("black.png", 8, 8, 0xFF000000);
    // Without HalfAlphaBM a ghosted load fails as a whole; it does not fall back to the plain
    // picture.
    EXPECT_EQ(Vek_LoadImage(file.c_str(), 8, 8, FALSE, TRUE, TRUE), nullptr) << "no ghost picture yet";
    HalfAlphaBM = Vek_CreateHalfAlphaImage();
    ASSERT_NE(HalfAlphaBM, nullptr);
    EXPECT_EQ(graphics::GetBitMapAttr(HalfAlphaBM, graphics::BMA_WIDTH), 256u);
    // This is white with an alpha of 0x7F, just under half. Reading the last pixel shows that the
    // fill reaches the far corner.
    EXPECT_EQ(graphics::BitMapPixel(HalfAlphaBM, 255, 255), 0x7FFFFFFFu);
    Object* image = Vek_LoadImage(file.c_str(), 8, 8, FALSE, TRUE, TRUE);
    ASSERT_NE(image, nullptr);
    // White at alpha 127 over black gives 255 * 127 / 255 = 127, or 0x7F, in each colour; the red
    // byte is checked with a margin of 2 for rounding. The alpha stays full because the picture
    // underneath is opaque.
    ULONG p = Pixel(image, 3, 3);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x7F, 2);
    FreeImage(image);
}

TEST_F(Images, IconsGiveTheirNormalOrSelectedImage) {
    // Plain red and plain green let a single pixel tell which of the two images was read. Both
    // arrays live to the end of the test, so the pointers handed to IconControl stay valid while
    // the icon is written.
    std::vector<ULONG> normal(10 * 6, 0xFFFF0000u), selected(10 * 6, 0xFF00FF00u);
    icon::DiskObject* icon = icon::NewDiskObject(icon::WBPROJECT);
    ASSERT_NE(icon, nullptr);
    icon::IconControl(icon, {{icon::ICONCTRLA_SetWidth, 10},
                             {icon::ICONCTRLA_SetHeight, 6},
                             {icon::ICONCTRLA_SetARGBImage1, IPTR(normal.data())},
                             {icon::ICONCTRLA_SetARGBImage2, IPTR(selected.data())},
                             {icon::ICONCTRLA_SetForm, icon::ICONFORM_PNG},
                             {TAG_END, 0}});
    // PutDiskObject adds .info to the name itself, while the loaders below are given the full file
    // name.
    ASSERT_TRUE(icon::PutDiskObject("PROGDIR:Images/Disk", icon));
    icon::FreeDiskObject(icon);

    Object* image = Vek_LoadImage("PROGDIR:Images/Disk.info", VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, TRUE, FALSE);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Size(image), QSize(10, 6));
    EXPECT_EQ(Pixel(image, 5, 3), 0xFFFF0000u);
    FreeImage(image);

    // The 2 asks for the selected image. 10x6 into 20x20 can only double before the width is used
    // up, which gives 20x12.
    Object* sel = Vek_LoadImageIcon("PROGDIR:Images/Disk.info", 2, 20, 20, TRUE, TRUE);
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(Size(sel), QSize(20, 12));
    EXPECT_EQ(Pixel(sel, 10, 6), 0xFF00FF00u);
    FreeImage(sel);
    EXPECT_EQ(Vek_LoadImageIcon("PROGDIR:Images/NoSuch.info", 1, 20, 20, TRUE, TRUE), nullptr);
}

TEST_F(Images, APictureInMemoryIsReadAtTheGivenSize) {
    QImage img(12, 7, QImage::Format_ARGB32);
    img.fill(0xFF336699);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buffer, "PNG"));
    // The length is passed along because PNG data contains zero bytes and cannot be measured like
    // a string.
    Object* image = Vek_LoadImageInternal(bytes.constData(), ULONG(bytes.size()), 12, 7);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Size(image), QSize(12, 7));
    EXPECT_EQ(Pixel(image, 11, 6), 0xFF336699u);
    FreeImage(image);
    EXPECT_EQ(Vek_LoadImageInternal("junk", 4, 12, 7), nullptr);
}

TEST_F(Images, CopiesHaveTheirOwnPicture) {
    std::string file = Picture("c.png", 5, 4, 0xFF112233);
    Object* image = Vek_LoadImage(file.c_str(), VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, TRUE, FALSE);
    Object* copy = Vek_CopyImage(image);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(BitMapOf(copy), BitMapOf(image));
    EXPECT_EQ(Size(copy), QSize(5, 4));
    EXPECT_EQ(Pixel(copy, 4, 3), 0xFF112233u);
    // The original goes first on purpose: if the copy shared its bitmap, the next read would touch
    // freed memory.
    FreeImage(image);
    EXPECT_EQ(Pixel(copy, 0, 0), 0xFF112233u);
    FreeImage(copy);
    EXPECT_EQ(Vek_CopyImage(nullptr), nullptr);
    // This image is loaded by the class, and copying it gives null. It has no ownership mark, so
    // it is disposed of directly.
    Object* noBitMap = Vek_LoadImageGadget(file.c_str(), nullptr, nullptr);
    EXPECT_EQ(Vek_CopyImage(noBitMap), nullptr);
    intuition::DisposeObject(noBitMap);
}

TEST_F(Images, EmptyImagesAreFullyTransparent) {
    EXPECT_EQ(Vek_CreateEmptyImage(0, 5), nullptr);
    EXPECT_EQ(Vek_CreateEmptyImage(5, 0), nullptr);
    Object* image = Vek_CreateEmptyImage(24, 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Size(image), QSize(24, 1));
    // Only the alpha counts, since a fully transparent pixel shows no colour.
    for (LONG x = 0; x < 24; ++x) EXPECT_EQ(Pixel(image, x, 0) >> 24, 0u);
    FreeImage(image);
}

TEST_F(Images, SavedPngsReadBackTheSame) {
    QImage img(6, 3, QImage::Format_ARGB32);
    // A half-transparent fill next to one opaque pixel shows whether alpha and colour both survive
    // being saved.
    img.fill(0x80FF8000);
    img.setPixel(0, 0, 0xFF0000FF);
    ASSERT_TRUE(img.save(QString::fromStdString(dir_ + "src.png"), "PNG"));
    Object* image = Vek_LoadImage("PROGDIR:Images/src.png", VEK_OWN_SIZE, VEK_OWN_SIZE, FALSE, TRUE, FALSE);
    ASSERT_NE(image, nullptr);
    // A leftover value, so that the 0 below must have been set by the successful save.
    error = 12345;
    ASSERT_TRUE(Vek_SaveBitMap(image, "PROGDIR:Images/out.png"));
    EXPECT_EQ(error, 0);
    QImage back(QString::fromStdString(dir_ + "out.png"));
    ASSERT_FALSE(back.isNull());
    // Qt chooses the format when it loads a file, so the picture is brought to the one it was made
    // in before exact values are compared.
    back = back.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(back.size(), QSize(6, 3));
    EXPECT_EQ(back.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(back.pixel(5, 2), 0x80FF8000u);

    // Now the other way round: starting from 0, the error must come from the failed save.
    error = 0;
    EXPECT_FALSE(Vek_SaveBitMap(image, "PROGDIR:NoSuchDrawer/out.png"));
    EXPECT_NE(error, 0);
    FreeImage(image);

    Object* noBitMap = Vek_LoadImageGadget("PROGDIR:Images/src.png", nullptr, nullptr);
    EXPECT_FALSE(Vek_SaveBitMap(noBitMap, "PROGDIR:Images/none.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "none.png"));
    intuition::DisposeObject(noBitMap);
}

TEST_F(Images, ClassLoadedImagesCarryNoOwnershipMark) {
    std::string normal = Picture("n.png", 8, 8), sel = Picture("n_s.png", 8, 8), dis = Picture("n_g.png", 8, 8);
    Object* gadget = Vek_LoadImageGadget(normal.c_str(), sel.c_str(), dis.c_str());
    ASSERT_NE(gadget, nullptr);
    // Starts at 7 so that the 0 expected below must come from the object and not from this line.
    IPTR owns = 7;
    intuition::GetAttr(gadgets::BITMAP_OwnsBitMap, gadget, &owns);
    EXPECT_EQ(owns, 0u);
    intuition::DisposeObject(gadget);
    Object* clipped = Vek_LoadImageClipped(normal.c_str(), 1, 2, 4, 3);
    ASSERT_NE(clipped, nullptr);
    // The object pointer of a BOOPSI image can be read as an Image structure. Of the arguments 1,
    // 2, 4 and 3, the first, third and fourth come back as left edge, width and height.
    auto* im = reinterpret_cast<intuition::Image*>(clipped);
    EXPECT_EQ(im->LeftEdge, 1);
    EXPECT_EQ(im->Width, 4);
    EXPECT_EQ(im->Height, 3);
    intuition::DisposeObject(clipped);
}

}  // namespace
