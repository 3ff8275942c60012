// Image classes: bevel frames, label runs, bitmap pictures, glyphs.
#include <QImage>
#include <filesystem>

#include "common/private_tree_config.h"
#include "gui_env.h"
#include "platform/dos/dos.h"
#include "platform/dos/namespace.h"
#include "platform/gadgets/viewbase.h"
#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/text.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;
namespace fs = std::filesystem;

namespace {

// Builds bevel, label, bitmap and glyph images from tags and checks them without opening a window:
// sizes come from attributes or the Image fields, pixels from ImagePixmap or BitMapImagePicture.
// The tests on picture files run in a temporary tree that the fixture fills before the test and
// removes after it, so files are reached through PROGDIR: names. No layout owns the objects here,
// so the tests dispose them by hand. The pixmaps need the QApplication that gui_env.h sets up.
const Image* Im(Object* o) { return reinterpret_cast<const Image*>(o); }

TEST(Bevel, InnerBoxOfEachStyle) {
    struct Case {
        IPTR style;
        // What is left of a 10 by 10 box once the frame is taken off both sides: 6 means a frame 2
        // pixels thick, 8 one of 1 pixel, 10 no frame.
        ULONG inner;
    } cases[] = {{BVS_DISPLAY, 6}, {BVS_THIN, 8}, {BVS_NONE, 10}, {BVS_BUTTON, 6}};
    for (const Case& c : cases) {
        Object* b = NewObject(BevelClass(), nullptr, BEVEL_Style, c.style, IA_Width, 10, IA_Height, 10, TAG_END);
        EXPECT_EQ(Get(b, BEVEL_InnerWidth), c.inner) << c.style;
        EXPECT_EQ(Get(b, BEVEL_InnerHeight), c.inner) << c.style;
        // The frame is equally thick on both sides, so an inner width of 6 starts at (10 - 6) / 2
        // = 2.
        EXPECT_EQ(Get(b, BEVEL_InnerLeft), (10 - c.inner) / 2) << c.style;
        DisposeObject(b);
    }
}

TEST(Bevel, SeparatorDrawsTwoLines) {
    Object* b = NewObject(BevelClass(), nullptr, BEVEL_Style, BVS_SBAR_VERT, IA_Width, 20, IA_Height, 2, TAG_END);
    QImage img = ImagePixmap(b).toImage();
    ASSERT_EQ(img.size(), QSize(20, 2));
    EXPECT_NE(img.pixel(5, 0), img.pixel(5, 1)) << "a dark line above a light one";
    EXPECT_EQ(qAlpha(img.pixel(5, 0)), 255);
    DisposeObject(b);
}

TEST(Label, RunsLinesAndSpacing) {
    Object* icon = NewObject(BevelClass(), nullptr, BEVEL_Style, BVS_BUTTON, IA_Width, 16, IA_Height, 16, TAG_END);
    Object* one = NewObject(LabelClass(), nullptr, LABEL_Text, "Name", TAG_END);
    // Order matters in this tag list: the underscore, style and pen settings stand before the text
    // they are meant for. The "\n" ends the first line, which holds the icon and the disk name.
    Object* l = NewObject(LabelClass(), nullptr, LABEL_VerticalSpacing, 2, LABEL_Image, icon, LABEL_Underscore, ~IPTR(0),
                          LABEL_Text, " ", LABEL_SoftStyle, graphics::FSF_BOLD, LABEL_Underscore, ~IPTR(0), LABEL_Text,
                          "Work_Disk", LABEL_Text, "\n", LABEL_SoftStyle, 0, IA_FGPen, 3, LABEL_Text, "2 GB free",
                          TAG_END);
    EXPECT_EQ(LabelPlainText(l), " Work_Disk\n2 GB free") << "underscores kept as ordinary characters";
    // The first line holds the 16 pixel icon and a text longer than "Name", so it must be wider
    // than both together.
    EXPECT_GT(Im(l)->Width, Im(one)->Width + 16);
    // The first line is as high as the icon, 16, and the second as high as a plain line of text,
    // which the label "Name" measures.
    EXPECT_EQ(Im(l)->Height, 16 + 2 + Im(one)->Height) << "line heights plus the spacing";
    QImage img = ImagePixmap(l).toImage();
    ASSERT_FALSE(img.isNull());
    int ink = 0;
    // Starts at column 20, past the 16 pixel icon, so that only ink from the texts is counted.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 20; x < img.width(); ++x) ink += qAlpha(img.pixel(x, y)) > 0;
    EXPECT_GT(ink, 20) << "the texts are drawn";

    // With no LABEL_Underscore given, the underscore marks the key: it is dropped from the text
    // and the key is told in lower case.
    Object* keyed = NewObject(LabelClass(), nullptr, LABEL_Text, "_Path", TAG_END);
    EXPECT_EQ(LabelPlainText(keyed), "Path");
    EXPECT_EQ(Get(keyed, LABEL_Key), ULONG('p'));
    // The icon goes last, after the label that shows it; disposing the label leaves the icon to
    // its maker.
    for (Object* o : {l, one, keyed, icon}) DisposeObject(o);
}

// A private namespace with PROGDIR: in a temporary directory.
class BitMapFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/orvane-classes1-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tmp_ = fs::canonical(pattern).string();
        const dos::HostConfig c = PrivateTreeConfig(tmp_);
        images_ = c.progDir + "/Images";
        // QImage::save does not create directories, so the drawer must exist before the pictures
        // are written.
        fs::create_directories(images_);
        ASSERT_TRUE(dos::InitNamespace(c));
        QImage red(8, 6, QImage::Format_ARGB32);
        // Half transparent, so that the test can tell whether alpha survives loading and whether
        // ghosting lowers it further.
        red.fill(QColor(255, 0, 0, 128));
        ASSERT_TRUE(red.save(QString::fromStdString(images_ + "/Go.png")));
        QImage blue(8, 6, QImage::Format_ARGB32);
        blue.fill(Qt::blue);
        ASSERT_TRUE(blue.save(QString::fromStdString(images_ + "/Go_s.png")));
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed removal cannot end the test
        // program.
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    std::string tmp_;
    std::string images_;  // PROGDIR:Images
};

TEST_F(BitMapFiles, NormalSelectedAndGhostedForms) {
    // Go_g.png is not among the files written by SetUp, so the disabled form has to be derived
    // from the normal picture.
    Object* b = NewObject(BitMapClass(), nullptr, BITMAP_SourceFile, "PROGDIR:Images/Go.png", BITMAP_SelectSourceFile,
                          "PROGDIR:Images/Go_s.png", BITMAP_DisabledSourceFile, "PROGDIR:Images/Go_g.png",
                          BITMAP_Masking, TRUE, BITMAP_Precision, -1, TAG_END);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Im(b)->Width, 8);
    EXPECT_EQ(Im(b)->Height, 6);
    EXPECT_EQ(Get(b, BITMAP_Width), 8u);  // told before the picture is first drawn
    QImage normal = BitMapImagePicture(b, IDS_NORMAL);
    EXPECT_EQ(qRed(normal.pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(normal.pixel(1, 1)), 128) << "alpha kept";
    EXPECT_EQ(qBlue(BitMapImagePicture(b, IDS_SELECTED).pixel(1, 1)), 255);
    QImage ghost = BitMapImagePicture(b, IDS_DISABLED);
    EXPECT_LT(qAlpha(ghost.pixel(1, 1)), 128) << "a missing disabled file gives a ghosted picture";
    DisposeObject(b);

    // A missing source file does not make NewObject fail: the object exists with width 0 and gives
    // null pictures.
    Object* none = NewObject(BitMapClass(), nullptr, BITMAP_SourceFile, "PROGDIR:Images/Missing.png", TAG_END);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Get(none, BITMAP_Width), 0u);
    EXPECT_TRUE(BitMapImagePicture(none, IDS_NORMAL).isNull());
    EXPECT_TRUE(ImagePixmap(none).isNull());
    DisposeObject(none);
}

TEST_F(BitMapFiles, APictureRewrittenUnderItsNameIsReadAgain) {
    const std::string file = images_ + "/Shared";  // no suffix, as toolbar pictures
    // Makes a new object for each reading, so a picture held by an earlier object cannot answer
    // for the file.
    auto pixelOf = [] {
        Object* b = NewObject(BitMapClass(), nullptr, BITMAP_SourceFile, "PROGDIR:Images/Shared", TAG_END);
        const QRgb pixel = BitMapImagePicture(b, IDS_NORMAL).pixel(1, 1);
        DisposeObject(b);
        return pixel;
    };
    for (QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(colour);
        // The name has no suffix to tell the format, so "PNG" must be given.
        ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));  // in place, same size
        EXPECT_EQ(QColor(pixelOf()), colour);
        EXPECT_EQ(QColor(pixelOf()), colour) << "asked again, unchanged";
    }
}

TEST(BitMap, ProgramBitMapWithOwnershipMarkAndBox) {
    QImage pic(4, 4, QImage::Format_ARGB32);
    pic.fill(Qt::green);
    graphics::BitMap* bm = graphics::NewBitMapFromImage(pic, 32);
    Object* b = NewObject(BitMapClass(), nullptr, BITMAP_BitMap, bm, BITMAP_Width, 4, BITMAP_Height, 4,
                          BITMAP_OwnsBitMap, TRUE, BITMAP_HasAlpha, TRUE, TAG_END);
    EXPECT_EQ(reinterpret_cast<graphics::BitMap*>(static_cast<IPTR>(Get(b, BITMAP_BitMap))), bm);
    // The mark is only kept and told back. Disposing this object does not free the bitmap, which
    // is used again below and freed by hand.
    EXPECT_EQ(Get(b, BITMAP_OwnsBitMap), 1u);
    EXPECT_EQ(Im(b)->Width, 4);
    DisposeObject(b);

    // Filled into a larger box: the picture repeats.
    Object* tiled = NewObject(BitMapClass(), nullptr, BITMAP_BitMap, bm, IA_FillBox, TRUE, IA_Width, 10, IA_Height, 6,
                              TAG_END);
    QImage img = BitMapImagePicture(tiled, IDS_NORMAL);
    ASSERT_EQ(img.size(), QSize(10, 6));
    // With tiles of 4 by 4, pixel (9, 5) lies in the third column and second row of tiles, so it
    // is green only if the picture repeats both ways.
    EXPECT_EQ(qGreen(img.pixel(9, 5)), 255);
    DisposeObject(tiled);
    // Freed only after the last object that draws from it is gone.
    graphics::FreeBitMap(bm);
}

TEST(Glyph, DrawsEachKind) {
    for (IPTR kind : {GLYPH_CHECKMARK, GLYPH_DOWNARROW, GLYPH_UPARROW, GLYPH_LEFTARROW, GLYPH_RIGHTARROW, GLYPH_POPUP,
                      GLYPH_POPFILE, GLYPH_POPDRAWER, GLYPH_POPFONT}) {
        Object* g = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, kind, IA_Width, 14, IA_Height, 14, TAG_END);
        QImage img = ImagePixmap(g).toImage();
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink += qAlpha(img.pixel(x, y)) > 0;
        // A low bound out of 196 pixels: it proves that something was drawn for this kind, not
        // what shape it has.
        EXPECT_GT(ink, 5) << kind;
        EXPECT_EQ(Get(g, GLYPH_Glyph), kind);
        DisposeObject(g);
    }
}

}  // namespace
