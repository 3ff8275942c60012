// Picture objects: reading every format, pixel arrays, scaling, saving and
// hostile input.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "platform/datatypes/picture.h"
#include "platform/dos/errors.h"
#include "platform/graphics/bitmap.h"

using namespace datatypes;
using fixtures::Bytes;

namespace {

// `which` counts from 0. On failure the result is null and DTLastError tells why.
Object* openFile(const std::string& path, uint32_t which = 0) {
    return NewDTObject(path.c_str(), DTA_SourceType, DTST_FILE, DTA_GroupID, GID_PICTURE, PDTA_DelayRead,
                       TRUE, PDTA_DestMode, PMODE_V43, PDTA_WhichPicture, which, utility::TAG_END);
}

// Several tests pass a temporary vector, so the object must not need these bytes once this call
// has returned. The exact size is given, which lets a shortened vector stand for a cut file.
Object* openMemory(const Bytes& data) {
    return NewDTObject(nullptr, DTA_SourceType, DTST_MEMORY, DTA_GroupID, GID_PICTURE, DTA_SourceAddress,
                       data.data(), DTA_SourceSize, data.size(), PDTA_DestMode, PMODE_V43, utility::TAG_END);
}

// An object without a source, to be filled by the test: size and depth through its header, then
// pixels, then a save. `format` names the output type and is looked up only when saving.
Object* newForWriting(const char* format) {
    return NewDTObject(nullptr, DTA_SourceType, DTST_RAM, DTA_BaseName, format, PDTA_DestMode, PMODE_V43,
                       utility::TAG_END);
}

// GetDTAttrs returns how many attributes it answered, hence the 1. The header is the object's own:
// tests set the size of a new picture by writing through this pointer, and must not use it after
// disposal.
BitMapHeader* header(Object* o) {
    BitMapHeader* bmh = nullptr;
    EXPECT_EQ(GetDTAttrs(o, PDTA_BitMapHeader, &bmh, utility::TAG_END), 1u);
    return bmh;
}

// `mod` is the distance in bytes from one row of the buffer to the next. All numbers are IPTR
// because they travel as variadic arguments, where a narrower integer would not be widened. The
// result is zero when the rectangle, buffer or format is refused.
IPTR readPixels(Object* o, void* buf, IPTR format, IPTR mod, IPTR left, IPTR top, IPTR w, IPTR h) {
    return DoDTMethod(o, nullptr, nullptr, PDTM_READPIXELARRAY, buf, format, mod, left, top, w, h);
}

IPTR writePixels(Object* o, const void* buf, IPTR format, IPTR mod, IPTR left, IPTR top, IPTR w, IPTR h) {
    return DoDTMethod(o, nullptr, nullptr, PDTM_WRITEPIXELARRAY, buf, format, mod, left, top, w, h);
}

// The whole picture as 0xAARRGGBB words (PBPAFMT_ARGB).
std::vector<uint32_t> argbOf(Object* o) {
    // The rows are stored without gaps, so pixel (x, y) is px[y * width + x]; the tests index the
    // result that way.
    BitMapHeader* bmh = header(o);
    std::vector<uint32_t> px(size_t(bmh->bmh_Width) * bmh->bmh_Height);
    EXPECT_TRUE(readPixels(o, px.data(), PBPAFMT_ARGB, bmh->bmh_Width * 4u, 0, 0, bmh->bmh_Width,
                           bmh->bmh_Height));
    return px;
}

// A 32 x 32 picture of four 16 x 16 colour blocks (whole JPEG blocks).
constexpr int kBlocks = 32;
QImage blocks(bool alpha) {
    QImage img(kBlocks, kBlocks, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < kBlocks; ++y)
        for (int x = 0; x < kBlocks; ++x) {
            // Red is top left, green bottom left, blue top right and white bottom right.
            QRgb c = x < 16 ? (y < 16 ? 0xFFFF0000 : 0xFF00FF00) : (y < 16 ? 0xFF0000FF : 0xFFFFFFFF);
            // One pixel at half opacity, so that the file has a use for its alpha channel.
            if (alpha && x == 0 && y == 0) c = 0x80FF0000;
            img.setPixel(x, y, c);
        }
    return img;
}

// JPEG blurs block edges; lossy checks look at the middle of each block.
bool inBlockMiddle(size_t i) {
    // `i` indexes a picture kBlocks wide. Columns and rows 4 to 11 of each block count: index 132
    // is (4, 4) and passes, index 3 is (3, 0) and does not.
    size_t x = i % kBlocks, y = i / kBlocks;
    return x % 16 >= 4 && x % 16 < 12 && y % 16 >= 4 && y % 16 < 12;
}

// Compares the four bytes one by one, alpha included; a difference of exactly `tol` still passes.
bool near(uint32_t a, uint32_t b, int tol) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > tol) return false;
    return true;
}

// Disposes at the end of the scope, also when a failed ASSERT returns from the test early.
struct Disposer {
    Object* o;
    ~Disposer() { DisposeDTObject(o); }
};

}  // namespace

// ---- reading ------------------------------------------------------------

TEST(PictureRead, EveryQtFormatAtItsSizeAndColours) {
    struct Case { const char* format; bool alpha; int tolerance; UBYTE depth; };
    // Depth is 32 only where the file has alpha; a true-colour file is 24 deep although the
    // picture uses just four colours.
    const Case cases[] = {
        {"png", true, 0, 32}, {"png", false, 0, 24}, {"bmp", false, 0, 24},
        {"jpeg", false, 40, 24}, {"tiff", false, 0, 24},
    };
    fixtures::TempDir dir;
    for (const auto& c : cases) {
        QImage img = blocks(c.alpha);
        std::string path = dir.file(std::string("pic.") + c.format);
        fixtures::writeFile(path, fixtures::encodeQt(img, c.format));
        Object* o = openFile(path);
        ASSERT_NE(o, nullptr) << c.format << " error " << DTLastError();
        Disposer d{o};
        BitMapHeader* bmh = header(o);
        EXPECT_EQ(bmh->bmh_Width, kBlocks) << c.format;
        EXPECT_EQ(bmh->bmh_Height, kBlocks) << c.format;
        EXPECT_EQ(bmh->bmh_Depth, c.depth) << c.format;
        auto px = argbOf(o);
        for (int y = 0; y < kBlocks; ++y)
            for (int x = 0; x < kBlocks; ++x)
                if (c.tolerance == 0 || inBlockMiddle(size_t(y) * kBlocks + x)) {
                    ASSERT_TRUE(near(px[size_t(y) * kBlocks + x], img.pixel(x, y), c.tolerance))
                        << c.format << " at " << x << "," << y << std::hex << ": " << px[size_t(y) * kBlocks + x];
                }
        IPTR w = 0, h = 0;
        // Without a box the nominal size is the pixel size.
        EXPECT_EQ(GetDTAttrs(o, DTA_NominalHoriz, &w, DTA_NominalVert, &h, utility::TAG_END), 2u);
        EXPECT_EQ(w, IPTR(kBlocks));
        EXPECT_EQ(h, IPTR(kBlocks));
    }
}

// The SVG datatype draws the picture at the size the file gives.
TEST(PictureRead, SvgIsDrawnAtItsOwnSize) {
    fixtures::TempDir dir;
    const std::string path = dir.file("pic.svg");
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
                            "<rect width='16' height='32' fill='#ff0000'/>"
                            "<rect x='16' width='16' height='32' fill='#0000ff'/></svg>";
    fixtures::writeFile(path, fixtures::Bytes(svg.begin(), svg.end()));
    Object* o = openFile(path);
    ASSERT_NE(o, nullptr) << "error " << DTLastError();
    Disposer d{o};
    EXPECT_EQ(header(o)->bmh_Width, kBlocks);
    EXPECT_EQ(header(o)->bmh_Height, kBlocks);
    const auto px = argbOf(o);
    // Row 8, columns 4 and 28: well inside the two halves, away from the edge where drawing could
    // blend them.
    EXPECT_TRUE(near(px[8 * kBlocks + 4], 0xFFFF0000, 0)) << std::hex << px[8 * kBlocks + 4];
    EXPECT_TRUE(near(px[8 * kBlocks + 28], 0xFF0000FF, 0)) << std::hex << px[8 * kBlocks + 28];
}

TEST(PictureRead, PalettePngGivesColourRegisters) {
    QImage img(4, 1, QImage::Format_Indexed8);
    // Three colours over four pixels: the indexes are 0, 1, 2, 0.
    img.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0), qRgb(0, 0, 255)});
    for (int x = 0; x < 4; ++x) img.setPixel(x, 0, uint(x % 3));
    Bytes png = fixtures::encodeQt(img, "png");
    Object* o = openMemory(png);
    ASSERT_NE(o, nullptr);
    Disposer d{o};
    IPTR colours = 0;
    ColorRegister* regs = nullptr;
    ULONG* cregs = nullptr;
    ASSERT_EQ(GetDTAttrs(o, PDTA_NumColors, &colours, PDTA_ColorRegisters, &regs, PDTA_CRegs, &cregs,
                         utility::TAG_END), 3u);
    EXPECT_LE(header(o)->bmh_Depth, 8);
    // At least three, since a reader may round the palette up.
    ASSERT_GE(colours, 3u);
    EXPECT_EQ(regs[1].red, 200);
    EXPECT_EQ(regs[1].green, 100);
    // PDTA_CRegs has three 32-bit values per colour, so entry 3 is the red of colour 1: 200 is
    // 0xC8, spread to 0xC8C8C8C8.
    EXPECT_EQ(cregs[3], 200u * 0x01010101u);
    uint8_t lut[4];
    ASSERT_TRUE(readPixels(o, lut, PBPAFMT_LUT8, 4, 0, 0, 4, 1));
    EXPECT_EQ(regs[lut[3]].blue, 30);  // pixel 3 is colour 0
}

TEST(PictureRead, IntoAGraphicsBitMapAsTheImageLoaderDoes) {
    Bytes png = fixtures::encodeQt(blocks(true), "png");
    Object* o = openMemory(png);
    ASSERT_NE(o, nullptr);
    Disposer d{o};
    BitMapHeader* bmh = header(o);
    graphics::BitMap* bm = graphics::AllocBitMapTags(bmh->bmh_Width, bmh->bmh_Height, 32, utility::TAG_END);
    APTR base = nullptr;
    ULONG bytesPerRow = 0;
    // The bitmap decides its own row length, so the bytes per row from the lock serve as `mod`;
    // width x 4 would go wrong if rows were padded.
    APTR lock = graphics::LockBitMapTags(bm, graphics::LBMI_BASEADDRESS, &base, graphics::LBMI_BYTESPERROW,
                                         &bytesPerRow, utility::TAG_END);
    ASSERT_TRUE(readPixels(o, base, PBPAFMT_ARGB, bytesPerRow, 0, 0, bmh->bmh_Width, bmh->bmh_Height));
    // The lock ends before the pixels are looked at through the graphics calls.
    graphics::UnlockBitMap(lock);
    EXPECT_EQ(graphics::BitMapPixel(bm, 0, 0), 0x80FF0000u);
    EXPECT_EQ(graphics::BitMapPixel(bm, 31, 31), 0xFFFFFFFFu);
    graphics::FreeBitMap(bm);

    // The object's own bitmap, which this test only looks at and does not free; `bm` above was
    // allocated here and is freed here.
    graphics::BitMap* own = nullptr;
    ASSERT_EQ(GetDTAttrs(o, PDTA_DestBitMap, &own, utility::TAG_END), 1u);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(graphics::GetBitMapAttr(own, graphics::BMA_WIDTH), 32u);
    // Column 20, row 3 lies in the top right block, which is blue.
    EXPECT_EQ(graphics::BitMapPixel(own, 20, 3), 0xFF0000FFu);
}

// A preview asks for no more than its box: the picture is read at the least
// size that covers it (aspect kept, never enlarged) and tells its own size.
TEST(PictureRead, APreviewIsReadWithinItsBoxAndKnowsItsOwnSize) {
    QImage wide(320, 240, QImage::Format_RGB32);
    wide.fill(0xFF204080);
    // The box has its width in the upper 16 bits and its height in the lower. For 80 x 80 the
    // larger of 80/320 and 80/240 is a third, giving 106 x 80 rounded down; 160 x 60 gives one
    // half, so 160 x 120. A box of 1000 would enlarge and one of 0 sets no limit, so both give 320
    // x 240.
    const struct {
        const char* format;
        IPTR box;
        UWORD width, height;
    } cases[] = {{"jpeg", 80 << 16 | 80, 106, 80},  {"png", 80 << 16 | 80, 106, 80},
                 {"png", 160 << 16 | 60, 160, 120},   {"png", 1000 << 16 | 1000, 320, 240},
                 {"jpeg", 0, 320, 240}};
    for (const auto& c : cases) {
        const Bytes data = fixtures::encodeQt(wide, c.format);
        Object* o = NewDTObject(nullptr, DTA_SourceType, DTST_MEMORY, DTA_GroupID, GID_PICTURE, DTA_SourceAddress,
                                data.data(), DTA_SourceSize, data.size(), PDTA_DecodeWithin, c.box, utility::TAG_END);
        ASSERT_NE(o, nullptr) << c.format;
        Disposer d{o};
        IPTR ownWidth = 0, ownHeight = 0;
        // The file's own size has to survive the smaller read, whatever the box was.
        ASSERT_EQ(GetDTAttrs(o, PDTA_OwnWidth, &ownWidth, PDTA_OwnHeight, &ownHeight, utility::TAG_END), 2u);
        EXPECT_EQ(header(o)->bmh_Width, c.width) << c.format << " within " << (c.box >> 16);
        EXPECT_EQ(header(o)->bmh_Height, c.height) << c.format << " within " << (c.box >> 16);
        EXPECT_EQ(ownWidth, 320u);
        EXPECT_EQ(ownHeight, 240u);
        const uint32_t p = argbOf(o)[0];  // JPEG's colours are near, not exact
        EXPECT_NEAR(int(p >> 16 & 0xFF), 0x20, 8) << c.format;
        EXPECT_NEAR(int(p & 0xFF), 0x80, 8) << c.format;
    }
}

// The box is width << 16 | height. The picture covers it and so may be larger than the box in one
// direction.
Object* openWithin(const Bytes& data, IPTR box) {
    return NewDTObject(nullptr, DTA_SourceType, DTST_MEMORY, DTA_GroupID, GID_PICTURE, DTA_SourceAddress,
                       data.data(), DTA_SourceSize, data.size(), PDTA_DecodeWithin, box, utility::TAG_END);
}

// A 64 x 48 PNG of every colour type (and interlaced) read within 16 x 16:
// 21 x 16 pixels, the left and right thirds in their own colours, the middle
// column a mix of both, transparency kept.
TEST(PictureRead, APngLargerThanItsBoxIsReadRowByRowInEveryColourType) {
    // `left` and `right` are raw sample bytes as the file holds them, leftArgb and rightArgb what
    // must come out. A pixel keyed out or fully transparent at black is expected as plain 0: the
    // grey 7 keeps none of its grey.
    const struct {
        const char* name;
        int type;
        bool interlaced;
        std::vector<uint8_t> left, right;  // samples of one pixel in the type's layout
        std::vector<uint8_t> palette, transparency;
        uint32_t leftArgb, rightArgb;
        UBYTE depth;
    } cases[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, false, {255, 0, 0}, {0, 0, 255}, {}, {}, 0xFFFF0000, 0xFF0000FF, 24},
        {"rgb interlaced", PNG_COLOR_TYPE_RGB, true, {255, 0, 0}, {0, 0, 255}, {}, {}, 0xFFFF0000, 0xFF0000FF, 24},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, false, {0, 255, 0, 128}, {0, 0, 0, 0}, {}, {}, 0x8000FF00, 0, 32},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, true, {0}, {1}, {10, 20, 30, 200, 100, 50}, {255, 64},
         0xFF0A141E, 0x40C86432, 32},
        {"grey keyed", PNG_COLOR_TYPE_GRAY, false, {90}, {7}, {}, {7}, 0xFF5A5A5A, 0, 32},
        {"grey alpha", PNG_COLOR_TYPE_GRAY_ALPHA, true, {200, 255}, {0, 255}, {}, {}, 0xFFC8C8C8, 0xFF000000, 32},
    };
    for (const auto& c : cases) {
        fixtures::PngShape shape{64, 48, c.type, c.interlaced, c.palette, c.transparency, nullptr};
        // Captures the case by reference, which holds because makePng calls it within this turn of
        // the loop. The row number is ignored: all rows are alike, left colour up to column 31,
        // right colour from 32.
        shape.row = [&](uint32_t, uint8_t* row) {
            for (size_t x = 0; x < 64; ++x)
                std::memcpy(row + x * c.left.size(), (x < 32 ? c.left : c.right).data(), c.left.size());
        };
        // The larger of 16/64 and 16/48 is a third, so 64 x 48 becomes 21 x 16.
        Object* o = openWithin(fixtures::makePng(shape), 16 << 16 | 16);
        ASSERT_NE(o, nullptr) << c.name;
        Disposer d{o};
        IPTR ownWidth = 0, ownHeight = 0;
        GetDTAttrs(o, PDTA_OwnWidth, &ownWidth, PDTA_OwnHeight, &ownHeight, utility::TAG_END);
        EXPECT_EQ(ownWidth, 64u) << c.name;
        EXPECT_EQ(ownHeight, 48u) << c.name;
        ASSERT_EQ(header(o)->bmh_Width, 21) << c.name;
        ASSERT_EQ(header(o)->bmh_Height, 16) << c.name;
        EXPECT_EQ(header(o)->bmh_Depth, c.depth) << c.name;
        const std::vector<uint32_t> px = argbOf(o);
        // First and last output row, each at its first and last column, so a shift or a lost row
        // at the end would show.
        for (size_t y : {size_t(0), size_t(15)}) {
            EXPECT_EQ(px[y * 21], c.leftArgb) << c.name << " row " << y;
            EXPECT_EQ(px[y * 21 + 20], c.rightArgb) << c.name << " row " << y;
        }
        // Source columns 31 to 33 meet in output column 10: one on the left, two on the right.
        const uint32_t mid = px[10];
        EXPECT_NE(mid, c.leftArgb) << c.name;
        EXPECT_NE(mid, c.rightArgb) << c.name;
    }
}

// 9,000 x 8,000 pixels are more than a picture may hold whole; within a
// box it is read at the box's size all the same, its rows in order.
TEST(PictureRead, APngBeyondThePixelLimitIsShownWithinItsBox) {
    fixtures::PngShape shape{9000, 8000, PNG_COLOR_TYPE_GRAY, false, {}, {}, nullptr};
    // The upper half is black and the lower white, so rows stored in the wrong order would show at
    // the top or bottom.
    shape.row = [](uint32_t y, uint8_t* row) { std::memset(row, y < 4000 ? 0 : 255, 9000); };
    const Bytes data = fixtures::makePng(shape);
    // 72 million pixels are over the limit when no box is given.
    EXPECT_EQ(openMemory(data), nullptr) << "whole, it is refused";
    // 300/9000 is a thirtieth and 200/8000 only a fortieth, so the width decides: 300 x 266,
    // rounded down from 266.7.
    Object* o = openWithin(data, 300 << 16 | 200);
    ASSERT_NE(o, nullptr) << DTLastError();
    Disposer d{o};
    ASSERT_EQ(header(o)->bmh_Width, 300);
    ASSERT_EQ(header(o)->bmh_Height, 266);
    const std::vector<uint32_t> px = argbOf(o);
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px[299], 0xFF000000u);
    // The first pixel of the last row, number 265.
    EXPECT_EQ(px[265 * 300], 0xFFFFFFFFu);
}

// A PNG cut anywhere before its last rows' bytes, read within a box: no
// picture rather than a part of one. (The last 20 bytes are the stream's
// check sums and the end chunk, after every row.)
TEST(PictureBadInput, ACutPngReadWithinABoxGivesNoPicture) {
    // Interlaced, so the early passes already cover the whole area coarsely; a reader content with
    // those would wrongly return a picture.
    fixtures::PngShape shape{64, 48, PNG_COLOR_TYPE_RGB, true, {}, {}, nullptr};
    shape.row = [](uint32_t y, uint8_t* row) {
        for (size_t i = 0; i < 64 * 3; ++i) row[i] = uint8_t(i * 7 + y * 13);
    };
    const Bytes full = fixtures::makePng(shape);
    for (size_t n = 0; n + 20 < full.size(); n += 5) {
        // A vector of its own, exactly as long as the cut, so that a read past it leaves the
        // allocation.
        Bytes cut(full.begin(), full.begin() + long(n));
        Object* o = openWithin(cut, 16 << 16 | 16);
        EXPECT_EQ(o, nullptr) << "cut to " << n;
        // Disposing of null is allowed, so the expected result needs no test here.
        DisposeDTObject(o);
    }
}

TEST(PictureRead, GifFramesAreCountedAndReadOneByOne) {
    fixtures::TempDir dir;
    std::string path = dir.file("anim.gif");
    fixtures::writeFile(path, fixtures::makeAnimatedGif(5, 3, {0xFF0000, 0x00FF00, 0x0000FF}));
    Object* first = openFile(path);
    ASSERT_NE(first, nullptr) << DTLastError();
    IPTR frames = 0;
    ASSERT_EQ(GetDTAttrs(first, PDTA_GetNumPictures, &frames, utility::TAG_END), 1u);
    // The count is that of the file, not of the one frame opened.
    EXPECT_EQ(frames, 3u);
    EXPECT_EQ(argbOf(first)[0], 0xFFFF0000u);
    DisposeDTObject(first);

    Object* third = openFile(path, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(header(third)->bmh_Width, 5);
    // The last of 5 x 3 = 15 pixels, so the whole frame must have been filled.
    EXPECT_EQ(argbOf(third)[14], 0xFF0000FFu);
    DisposeDTObject(third);

    // Frames are numbered 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(openFile(path, 3), nullptr);
    EXPECT_EQ(DTLastError(), dos::ERROR_OBJECT_NOT_FOUND);
}

// ---- ILBM -------------------------------------------------------------------

TEST(PictureIlbm, HandAssembledColourMapPicture) {
    // Both body forms, plain and ByteRun1, must give the same picture.
    for (bool packed : {false, true}) {
        fixtures::IlbmShape s;
        s.width = 18;  // rows of 4 bytes: a width that is no multiple of 16
        s.height = 2;
        s.planes = 2;
        s.byteRun1 = packed;
        s.cmap = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
        // Colours 0 to 3 in turn (black, red, green, blue). The count runs on over the row end, so
        // the second row starts with 18 % 4 = 2.
        for (int i = 0; i < 36; ++i) s.pixels.push_back(uint32_t(i % 4));
        Object* o = openMemory(fixtures::makeIlbm(s));
        ASSERT_NE(o, nullptr) << "packed " << packed << " error " << DTLastError();
        Disposer d{o};
        BitMapHeader* bmh = header(o);
        EXPECT_EQ(bmh->bmh_Width, 18);
        EXPECT_EQ(bmh->bmh_Depth, 2);
        // The aspect makeIlbm writes into the header, handed on unchanged.
        EXPECT_EQ(bmh->bmh_XAspect, 10);
        IPTR colours = 0;
        GetDTAttrs(o, PDTA_NumColors, &colours, utility::TAG_END);
        EXPECT_EQ(colours, 4u);
        auto px = argbOf(o);
        EXPECT_EQ(px[1], 0xFFFF0000u);
        EXPECT_EQ(px[2], 0xFF00FF00u);
        EXPECT_EQ(px[35], 0xFF0000FFu);
        uint8_t lut[18];
        // Reads the second row alone, so lut[0] is pixel 18 and lut[17] pixel 35.
        ASSERT_TRUE(readPixels(o, lut, PBPAFMT_LUT8, 18, 0, 1, 18, 1));
        EXPECT_EQ(lut[17], 35 % 4);
        EXPECT_EQ(lut[0], 18 % 4);
    }
}

TEST(PictureIlbm, DeepMaskedEhbAndHamPictures) {
    {  // 24 bits
        fixtures::IlbmShape s{3, 1, 24};
        s.pixels = {0x123456, 0xFEDCBA, 0x00FF01};
        Object* o = openMemory(fixtures::makeIlbm(s));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(header(o)->bmh_Depth, 24);
        EXPECT_EQ(argbOf(o), (std::vector<uint32_t>{0xFF123456, 0xFFFEDCBA, 0xFF00FF01}));
        uint8_t lut[3];
        // Refused rather than reduced to some palette.
        EXPECT_FALSE(readPixels(o, lut, PBPAFMT_LUT8, 3, 0, 0, 3, 1)) << "no palette in a deep picture";
        DisposeDTObject(o);
    }
    {  // a mask plane
        fixtures::IlbmShape s{2, 1, 1, 1, true};
        s.cmap = {0, 0, 0, 255, 255, 255};
        s.pixels = {1, 1};
        s.mask = {1, 0};
        Object* o = openMemory(fixtures::makeIlbm(s));
        ASSERT_NE(o, nullptr);
        // The masked pixel keeps its colour and loses only its alpha.
        EXPECT_EQ(argbOf(o), (std::vector<uint32_t>{0xFFFFFFFF, 0x00FFFFFF}));
        DisposeDTObject(o);
    }
    {  // extra half-brite: colour 32 + n is colour n at half brightness
        fixtures::IlbmShape s{2, 1, 6};
        s.camg = 0x80;
        // The file has 32 colours, the object 64: the upper half is made from the lower at half
        // brightness, so 200 becomes 100, or 0x64.
        s.cmap.assign(32 * 3, 0);
        s.cmap[3] = 200;  // colour 1 red
        s.pixels = {1, 33};
        Object* o = openMemory(fixtures::makeIlbm(s));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(argbOf(o), (std::vector<uint32_t>{0xFFC80000, 0xFF640000}));
        IPTR colours = 0;
        GetDTAttrs(o, PDTA_NumColors, &colours, utility::TAG_END);
        EXPECT_EQ(colours, 64u);
        DisposeDTObject(o);
    }
    {  // PBM: the chunky form, one byte a pixel, rows of even length
        fixtures::IlbmShape s{3, 2, 8};
        s.pixels.assign(6, 0);
        s.cmap.assign(256 * 3, 0);
        s.cmap[5 * 3 + 2] = 0xAB;
        Bytes b = fixtures::makeIlbm(s);
        // Bytes 8 to 11 are the form type. The header and colour map of the planar file are kept,
        // only the body is replaced.
        std::memcpy(&b[8], "PBM ", 4);
        const uint8_t rows[] = {5, 0, 5, 9, 0, 0, 5, 9};  // the fourth byte of each row is padding
        Bytes pbm(b.begin(), b.end() - 8);  // the planar body was 2 rows of 8 planes x 2 bytes: 32 bytes
        // With the 8 bytes left off above, this removes the 32 of the planar body and leaves the
        // BODY id and its length in place.
        pbm.resize(pbm.size() - 24);
        pbm.insert(pbm.end(), rows, rows + 8);
        uint32_t bodyLen = 8;
        // The length field sits just before the 8 new body bytes; it still says 32 and has to be
        // set to 8.
        size_t bodyAt = pbm.size() - 8 - 4;
        for (int i = 0; i < 4; ++i) pbm[bodyAt + size_t(i)] = uint8_t(bodyLen >> (24 - 8 * i));
        // The form length counts what follows the first 8 bytes of the file, and the file has
        // become shorter.
        uint32_t formLen = uint32_t(pbm.size() - 8);
        for (int i = 0; i < 4; ++i) pbm[4 + size_t(i)] = uint8_t(formLen >> (24 - 8 * i));
        Object* o = openMemory(pbm);
        ASSERT_NE(o, nullptr) << DTLastError();
        EXPECT_EQ(argbOf(o), (std::vector<uint32_t>{0xFF0000AB, 0xFF000000, 0xFF0000AB, 0xFF000000, 0xFF000000,
                                                    0xFF0000AB}));
        DisposeDTObject(o);
    }
    {  // HAM6: set from colour 1, then modify red, green and blue in turn
        fixtures::IlbmShape s{4, 1, 6};
        s.camg = 0x800;
        s.cmap = {0, 0, 0, 0x11, 0x22, 0x33};
        // The upper two bits choose: 0 takes a palette colour, 2 changes red, 3 green, 1 blue. The
        // lower four are the new value, doubled to a byte (F gives FF, 8 gives 88), while the
        // other components carry over from the pixel to the left: 112233, FF2233, FF0033, FF0088.
        s.pixels = {0x00 | 1, 0x20 | 0xF, 0x30 | 0x0, 0x10 | 0x8};
        Object* o = openMemory(fixtures::makeIlbm(s));
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(header(o)->bmh_Depth, 24) << "HAM pictures read as true colour";
        EXPECT_EQ(argbOf(o), (std::vector<uint32_t>{0xFF112233, 0xFFFF2233, 0xFFFF0033, 0xFFFF0088}));
        DisposeDTObject(o);
    }
}

TEST(PictureIlbm, WriterRoundTripsPaletteAndTrueColour) {
    fixtures::TempDir dir;
    // True colour with alpha: 24 planes and a mask plane.
    Object* rgb = newForWriting("ILBM");
    BitMapHeader* bmh = header(rgb);
    // Size and depth go into the header before the first line is written.
    bmh->bmh_Width = 17;
    bmh->bmh_Height = 3;
    bmh->bmh_Depth = 32;
    std::vector<uint32_t> line(17);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 17; ++x)
            line[size_t(x)] = uint32_t(x == 5 ? 0 : 0xFF) << 24 | uint32_t(x * 15) << 16 | uint32_t(y * 80) << 8 |
                              uint32_t(255 - x);
        // Each call hands over one line, placed by its `top`; the buffer is reused for the next.
        ASSERT_TRUE(writePixels(rgb, line.data(), PBPAFMT_ARGB, 17 * 4, 0, IPTR(y), 17, 1));
    }
    std::string path = dir.file("deep.ilbm");
    ASSERT_TRUE(SaveDTObjectA(rgb, nullptr, nullptr, path.c_str(), DTWM_RAW, FALSE, nullptr));
    // Read before the object goes, to compare with what the file gives back.
    auto written = argbOf(rgb);
    DisposeDTObject(rgb);
    Object* back = openFile(path);
    ASSERT_NE(back, nullptr) << DTLastError();
    // Alpha does not count as depth in an ILBM: the 32-bit picture comes back as 24 planes plus a
    // mask.
    EXPECT_EQ(header(back)->bmh_Depth, 24);
    EXPECT_EQ(header(back)->bmh_Masking, mskHasMask);
    auto read = argbOf(back);
    EXPECT_EQ(read[5] >> 24, 0u);
    // Its alpha was checked just above, so it is set opaque on both sides and the comparison is
    // left to judge the colour.
    read[5] |= 0xFF000000u;
    written[5] |= 0xFF000000u;
    EXPECT_EQ(read, written);
    DisposeDTObject(back);

    // Palette: LUT8 lines with a colour map of 5 colours (3 planes).
    Object* lut = newForWriting("ILBM");
    bmh = header(lut);
    bmh->bmh_Width = 9;
    bmh->bmh_Height = 2;
    // Three planes hold up to 8 colours, two would hold only 4.
    bmh->bmh_Depth = 3;
    ASSERT_EQ(SetDTAttrs(lut, nullptr, nullptr, PDTA_NumColors, 5, utility::TAG_END), 1u);
    ColorRegister* regs = nullptr;
    // Fetched after the number of colours is set, so that the registers are there to be filled.
    GetDTAttrs(lut, PDTA_ColorRegisters, &regs, utility::TAG_END);
    for (int i = 0; i < 5; ++i) regs[i] = {UBYTE(i * 50), UBYTE(255 - i * 50), 7};
    uint8_t idx[2][9];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) idx[y][x] = uint8_t((x + y) % 5);
    // Both rows in one call: `idx` is contiguous, 9 bytes a row.
    ASSERT_TRUE(writePixels(lut, idx, PBPAFMT_LUT8, 9, 0, 0, 9, 2));
    path = dir.file("lut.iff");
    ASSERT_TRUE(SaveDTObjectA(lut, nullptr, nullptr, path.c_str(), DTWM_IFF, FALSE, nullptr));
    DisposeDTObject(lut);
    back = openFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(header(back)->bmh_Depth, 3);
    uint8_t again[2][9];
    ASSERT_TRUE(readPixels(back, again, PBPAFMT_LUT8, 9, 0, 0, 9, 2));
    EXPECT_EQ(std::memcmp(again, idx, sizeof idx), 0);
    // Pixel 4 of the first row has index 4, whose registers are 4 * 50 = 200 (C8), 255 - 200 = 55
    // (37) and 7.
    EXPECT_EQ(argbOf(back)[4], 0xFFC83707u);  // colour 4
    DisposeDTObject(back);
}

// ---- pixel arrays -------------------------------------------------------

TEST(PicturePixelArray, LineByLineInEveryFormatMatchesTheWhole) {
    QImage img(5, 3, QImage::Format_ARGB32);
    // Every pixel differs from its neighbours, and alpha runs from 255 down to 251, so swapped
    // channels or columns show.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) img.setPixel(x, y, qRgba(x * 50, y * 100, 7, 255 - x));
    Bytes png = fixtures::encodeQt(img, "png");
    Object* o = openMemory(png);
    ASSERT_NE(o, nullptr);
    Disposer d{o};
    struct Fmt { IPTR format; size_t bpp; };
    for (Fmt f : {Fmt{PBPAFMT_ARGB, 4}, Fmt{PBPAFMT_RGB, 3}, Fmt{PBPAFMT_RGBA, 4}}) {
        // For RGB that is 18 bytes a row, for the others 23.
        const size_t mod = 5 * f.bpp + 3;  // rows with padding between them
        std::vector<uint8_t> buf(mod * 3, 0xEE);
        for (IPTR y = 0; y < 3; ++y)
            ASSERT_TRUE(readPixels(o, buf.data() + y * mod, f.format, mod, 0, y, 5, 1));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const uint8_t* p = &buf[size_t(y) * mod + size_t(x) * f.bpp];
                QRgb c = img.pixel(x, y);
                if (f.format == PBPAFMT_ARGB) {
                    uint32_t word;
                    // The odd row length puts words at unaligned addresses, so the word is copied
                    // out and not read in place. ARGB is compared as a whole word, the other
                    // formats byte by byte.
                    std::memcpy(&word, p, 4);
                    EXPECT_EQ(word, c);
                    continue;
                }
                EXPECT_EQ(p[0], qRed(c));
                if (f.format == PBPAFMT_RGBA) {
                    EXPECT_EQ(p[3], qAlpha(c));
                }
            }
        // The first byte after row 0; one written byte too many would have replaced 0xEE.
        EXPECT_EQ(buf[5 * f.bpp], 0xEE) << "padding untouched";
    }
    uint8_t lut[5];
    EXPECT_FALSE(readPixels(o, lut, PBPAFMT_LUT8, 5, 0, 0, 5, 1)) << "a true-colour picture has no indexes";
}

TEST(PicturePixelArray, RectanglesOutsideThePictureAreRefused) {
    Bytes png = fixtures::encodeQt(blocks(false), "png");
    Object* o = openMemory(png);
    ASSERT_NE(o, nullptr);
    Disposer d{o};
    std::vector<uint8_t> buf(kBlocks * kBlocks * 4 + 64);
    struct R { IPTR left, top, w, h, mod; };
    // In turn: too wide, below the picture, past the right edge, a row length under the 128 bytes
    // needed, no width, and two negative starts. For the last two, -1 + 2 and -2 + 3 both come to
    // 1, so a check of the sum alone would let them through.
    const R bad[] = {{0, 0, 33, 1, 132}, {0, 32, 1, 1, 4}, {31, 0, 2, 1, 8}, {0, 0, 32, 1, 127},
                     {0, 0, 0, 1, 128}, {IPTR(-1), 0, 2, 1, 8}, {0, IPTR(-2), 1, 3, 4}};
    for (const R& r : bad)
        EXPECT_FALSE(readPixels(o, buf.data(), PBPAFMT_ARGB, r.mod, r.left, r.top, r.w, r.h))
            << r.left << "," << r.top << " " << r.w << "x" << r.h;
    EXPECT_FALSE(readPixels(o, nullptr, PBPAFMT_ARGB, 128, 0, 0, 32, 1));
    // 99 is not a pixel format the object offers.
    EXPECT_FALSE(readPixels(o, buf.data(), 99, 128, 0, 0, 32, 1));
    // The last pixel by itself is still inside: 31 + 1 is just 32.
    EXPECT_TRUE(readPixels(o, buf.data(), PBPAFMT_ARGB, 4, 31, 31, 1, 1));
}

// ---- conversion, scaling, saving -------------------------------------------

// Copies a picture into a new object of `format` line by line, as the image
// conversion does, and saves it.
bool convert(Object* src, const char* format, const std::string& path) {
    Object* dst = newForWriting(format);
    BitMapHeader *sh = header(src), *dh = header(dst);
    IPTR colours = 0;
    ColorRegister* sregs = nullptr;
    ULONG* scregs = nullptr;
    // All three attributes must be answered, or the copy has nothing to go by.
    if (GetDTAttrs(src, PDTA_NumColors, &colours, PDTA_ColorRegisters, &sregs, PDTA_CRegs, &scregs,
                   utility::TAG_END) != 3)
        return false;
    *dh = *sh;
    // The copied value tells how the source file was packed, which means nothing for the new
    // object.
    dh->bmh_Compression = 0;
    SetDTAttrs(dst, nullptr, nullptr, PDTA_SourceMode, PMODE_V43, PDTA_NumColors, colours, DTA_NominalHoriz,
               dh->bmh_Width, DTA_NominalVert, dh->bmh_Height, utility::TAG_END);
    if (colours) {
        // The destination's registers are asked for after PDTA_NumColors has set how many there
        // are.
        ColorRegister* dregs = nullptr;
        GetDTAttrs(dst, PDTA_ColorRegisters, &dregs, utility::TAG_END);
        for (IPTR i = 0; i < colours; ++i) dregs[i] = sregs[i];
    }
    // The format follows the depth: up to 8 bits indexes are copied and the palette stays, 24 goes
    // as RGB, anything else as ARGB. The bytes per pixel below must match: 1, 3 or 4.
    IPTR fmt = sh->bmh_Depth <= 8 ? PBPAFMT_LUT8 : sh->bmh_Depth == 24 ? PBPAFMT_RGB : PBPAFMT_ARGB;
    size_t bpp = fmt == PBPAFMT_LUT8 ? 1 : fmt == PBPAFMT_RGB ? 3 : 4;
    std::vector<uint8_t> line(sh->bmh_Width * bpp);
    bool ok = true;
    // Stops at the first line that fails, and then nothing is saved.
    for (IPTR y = 0; ok && y < sh->bmh_Height; ++y)
        ok = readPixels(src, line.data(), fmt, line.size(), 0, y, sh->bmh_Width, 1) &&
             writePixels(dst, line.data(), fmt, line.size(), 0, y, sh->bmh_Width, 1);
    ok = ok && SaveDTObjectA(dst, nullptr, nullptr, path.c_str(), DTWM_RAW, FALSE, nullptr);
    DisposeDTObject(dst);
    return ok;
}

TEST(PictureConvert, EveryOutputFormatReadsBackAlike) {
    fixtures::TempDir dir;
    fixtures::IlbmShape s{kBlocks, kBlocks, 2};
    s.cmap = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    for (int i = 0; i < kBlocks * kBlocks; ++i) {
        int x = i % kBlocks, y = i / kBlocks;
        // The same four blocks as blocks() draws, here as palette indexes.
        s.pixels.push_back(uint32_t(x < 16 ? (y < 16 ? 0 : 1) : (y < 16 ? 2 : 3)));
    }
    std::string ilbm = dir.file("src.ilbm");
    fixtures::writeFile(ilbm, fixtures::makeIlbm(s));
    std::string jpeg = dir.file("src.jpeg");
    fixtures::writeFile(jpeg, fixtures::encodeQt(blocks(false), "jpeg"));

    struct Case { const char* format; const char* magic; int tolerance; };
    // TIFF has no fixed start to compare, since its first two bytes depend on the byte order.
    const Case cases[] = {{"PNG", "\x89PNG", 0}, {"BMP", "BM", 0},       {"GIF", "GIF8", 0},
                          {"ILBM", "FORM", 0},   {"TIFF", nullptr, 0},   {"jpeg", "\xFF\xD8", 40}};
    // One source with a palette and one in true colour, so each format is written from both.
    for (const std::string& source : {ilbm, jpeg}) {
        Object* src = openFile(source);
        ASSERT_NE(src, nullptr);
        // Taken from the opened source, so what JPEG lost in the source file is not held against
        // the conversion.
        auto expected = argbOf(src);
        for (const auto& c : cases) {
            std::string out = dir.file(std::string("out.") + c.format);
            ASSERT_TRUE(convert(src, c.format, out)) << source << " -> " << c.format << ": " << DTLastError();
            Bytes bytes = fixtures::readFile(out);
            if (c.magic) {
                EXPECT_EQ(std::memcmp(bytes.data(), c.magic, std::strlen(c.magic)), 0) << c.format;
            }
            Object* back = openFile(out);
            ASSERT_NE(back, nullptr) << c.format;
            auto got = argbOf(back);
            ASSERT_EQ(got.size(), expected.size()) << c.format;
            // A JPEG source adds 40 because its many shades may have to be reduced, as for GIF;
            // JPEG to JPEG is allowed 80.
            int tol = c.tolerance + (source == jpeg ? 40 : 0);
            for (size_t i = 0; i < got.size(); ++i)
                if (tol == 0 || inBlockMiddle(i)) {
                    ASSERT_TRUE(near(got[i], expected[i], tol)) << source << " -> " << c.format << " pixel " << i;
                }
            DisposeDTObject(back);
        }
        DisposeDTObject(src);
    }
}

TEST(PictureConvert, ScaleChangesTheHeaderAndKeepsThePalette) {
    fixtures::IlbmShape s{4, 2, 1};
    s.cmap = {0, 0, 0, 250, 250, 250};
    s.pixels = {0, 1, 0, 1, 1, 0, 1, 0};
    Object* o = openMemory(fixtures::makeIlbm(s));
    ASSERT_NE(o, nullptr);
    SetDTAttrs(o, nullptr, nullptr, PDTA_ScaleQuality, 1, PDTA_DitherQuality, 2, utility::TAG_END);
    ASSERT_TRUE(DoDTMethod(o, nullptr, nullptr, PDTM_SCALE, 8, 6, 0));
    BitMapHeader* bmh = header(o);
    EXPECT_EQ(bmh->bmh_Width, 8);
    EXPECT_EQ(bmh->bmh_Height, 6);
    EXPECT_EQ(bmh->bmh_Depth, 1);
    uint8_t lut[8];
    // Row 5 of 6 comes from source row 1, whose indexes 1 0 1 0 are doubled to 1 1 0 0 1 1 0 0.
    // Mixed colours would have broken the one-bit depth.
    ASSERT_TRUE(readPixels(o, lut, PBPAFMT_LUT8, 8, 0, 5, 8, 1));
    EXPECT_EQ(lut[0], 1);
    EXPECT_EQ(lut[2], 0);
    // A size of zero is refused.
    EXPECT_FALSE(DoDTMethod(o, nullptr, nullptr, PDTM_SCALE, 0, 6, 0));
    DisposeDTObject(o);

    Bytes png = fixtures::encodeQt(blocks(false), "png");
    o = openMemory(png);
    ASSERT_TRUE(DoDTMethod(o, nullptr, nullptr, PDTM_SCALE, 2, 2, 0));
    EXPECT_EQ(header(o)->bmh_Width, 2);
    // Each 16 x 16 block shrinks to one pure pixel, listed row by row: red, blue, then green,
    // white.
    EXPECT_EQ(argbOf(o), (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF}));
    DisposeDTObject(o);
}

TEST(PictureSave, HalfTransparentArgbPictureSavedAsPng) {
    fixtures::TempDir dir;
    Object* o = newForWriting("PNG");
    BitMapHeader* bmh = header(o);
    *bmh = {};
    bmh->bmh_Width = 4;
    bmh->bmh_Height = 4;
    bmh->bmh_Depth = 32;
    SetDTAttrs(o, nullptr, nullptr, PDTA_SourceMode, PMODE_V43, DTA_NominalHoriz, 4, DTA_NominalVert, 4,
               utility::TAG_END);
    std::vector<uint32_t> px(4 * 4, 0x7FFFFFFFu);  // white at half opacity
    ASSERT_TRUE(writePixels(o, px.data(), PBPAFMT_ARGB, 16, 0, 0, 4, 4));
    std::string path = dir.file("half.png");
    ASSERT_TRUE(SaveDTObjectA(o, nullptr, nullptr, path.c_str(), DTWM_RAW, FALSE, nullptr));
    DisposeDTObject(o);
    // Read back by Qt from the host path, so the datatype's own reader cannot hide a mistake of
    // the writer.
    QImage back(QString::fromStdString(dir.host("half.png")), "PNG");
    ASSERT_EQ(back.size(), QSize(4, 4));
    // The colour is still full white: alpha is stored beside it and not multiplied in.
    EXPECT_EQ(back.pixel(3, 3), 0x7FFFFFFFu);
}

TEST(PictureSave, FailuresLeaveTheFileAndSayWhy) {
    fixtures::TempDir dir;
    std::string path = dir.file("keep.png");
    // Known old content, to show below that a failed save has not replaced or emptied the file.
    fixtures::writeFile(path, {'o', 'l', 'd'});
    Object* empty = newForWriting("PNG");  // no pixels written: nothing to save
    EXPECT_FALSE(SaveDTObjectA(empty, nullptr, nullptr, path.c_str(), DTWM_RAW, FALSE, nullptr));
    EXPECT_NE(DTLastError(), 0);
    EXPECT_EQ(fixtures::readFile(path), (Bytes{'o', 'l', 'd'}));
    DisposeDTObject(empty);

    Object* o = openMemory(fixtures::encodeQt(blocks(false), "png"));
    EXPECT_FALSE(SaveDTObjectA(o, nullptr, nullptr, dir.file("no/such/dir.png").c_str(), DTWM_RAW, FALSE,
                               nullptr));
    EXPECT_EQ(DTLastError(), dos::ERROR_DIR_NOT_FOUND);
    DisposeDTObject(o);

    Object* later = newForWriting("XYZ");  // the format is checked when saving
    EXPECT_NE(later, nullptr);
    DisposeDTObject(later);
    // With no base name there is no format to write, so this fails at once, unlike the unknown
    // name above.
    Object* unknown = NewDTObject(nullptr, DTA_SourceType, DTST_RAM, utility::TAG_END);
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(DTLastError(), DTERROR_UNKNOWN_DATATYPE);
}

// ---- bad input ------------------------------------------------------------

TEST(PictureBadInput, MissingAndNonPictureFiles) {
    fixtures::TempDir dir;
    EXPECT_EQ(openFile(dir.file("none.png")), nullptr);
    EXPECT_EQ(DTLastError(), dos::ERROR_OBJECT_NOT_FOUND);
    std::string text = dir.file("readme.txt");
    // Plain text is recognised, but it is not in the picture group that openFile asks for, hence
    // the wrong type and not bad data.
    fixtures::writeFile(text, Bytes(200, 'a'));
    EXPECT_EQ(openFile(text), nullptr);
    EXPECT_EQ(DTLastError(), dos::ERROR_OBJECT_WRONG_TYPE);
    EXPECT_EQ(NewDTObject(text.c_str(), DTA_GroupID, GID_SOUND, utility::TAG_END), nullptr);
    DisposeDTObject(nullptr);
    Object* bogus = reinterpret_cast<Object*>(&dir);
    DisposeDTObject(bogus);  // not an object: ignored
    // &dir stands where the answer would go: nothing may be stored there, or the directory object
    // would be overwritten.
    EXPECT_EQ(GetDTAttrs(bogus, PDTA_NumColors, &dir, utility::TAG_END), 0u);
}

TEST(PictureBadInput, EveryTruncationFailsCleanly) {
    // 20 x 5 pixels with four planes, a mask plane and ByteRun1, so a cut can fall into each of
    // these.
    fixtures::IlbmShape s{20, 5, 4, 1, true};
    s.cmap.assign(16 * 3, 9);
    for (int i = 0; i < 100; ++i) s.pixels.push_back(uint32_t(i % 16));
    s.mask.assign(100, 1);
    const Bytes ilbm = fixtures::makeIlbm(s);
    // Each length from nothing to one byte short must be refused.
    for (size_t n = 0; n < ilbm.size(); ++n) {
        Bytes cut(ilbm.begin(), ilbm.begin() + long(n));  // exact size, so ASan sees any overrun
        Object* o = openMemory(cut);
        EXPECT_EQ(o, nullptr) << "ILBM cut to " << n;
        DisposeDTObject(o);
    }
    for (const char* format : {"png", "gif", "bmp", "jpeg", "tiff"}) {
        // Compared as a std::string because `format` is a plain pointer. Two frames, so a cut can
        // also fall between them.
        Bytes full = format == std::string("gif") ? fixtures::makeAnimatedGif(9, 9, {1, 2})
                                                  : fixtures::encodeQt(blocks(false), format);
        for (size_t n = 0; n < full.size(); n += 7) {
            Bytes cut(full.begin(), full.begin() + long(n));
            Object* o = openMemory(cut);
            if (o) {  // a reader may show what it got; it must still be sane
                EXPECT_LE(header(o)->bmh_Width, kBlocks);
                // Reading all the pixels makes a sanitizer notice rows the decoder never really
                // had.
                argbOf(o);
            }
            DisposeDTObject(o);
        }
    }
}

namespace {

// The most memory this process has held since `ResetPeakMemory`, in kB.
long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    // The line reads like "VmHWM:    1234 kB"; std::stol skips the blanks after the six-character
    // label and stops before the unit. Without such a line the result is -1.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Linux sets the peak back to the present use when 5 is written here. The temporary stream closes
// at the end of the statement, so the reset is done on return.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

// A chunk's length says how much to set aside before its bytes are read: a
// short file claiming gigabytes is refused unread. The same chunk whole reads.
TEST(PictureBadInput, APngChunkClaimingMoreThanTheFileHoldsIsRefusedUnread) {
    const Bytes png = fixtures::encodeQt(blocks(false), "png");
    // Past the 8-byte signature and the header chunk: 4 bytes of length, 4 of type, 13 of data and
    // 4 of check sum.
    const auto afterHeader = png.begin() + 8 + 25;
    // Length 4, type, four data bytes and the check sum: complete, so it shows that a text chunk
    // at this place is not itself the reason for refusal.
    const Bytes text = {0, 0, 0, 4, 't', 'E', 'X', 't', 'k', 0, 'v', 'v', 0x9b, 0xa0, 0xac, 0x33};
    Bytes whole(png.begin(), afterHeader);
    whole.insert(whole.end(), text.begin(), text.end());
    whole.insert(whole.end(), afterHeader, png.end());
    Object* o = openMemory(whole);
    EXPECT_NE(o, nullptr) << "a text chunk whose bytes are all there";
    DisposeDTObject(o);

    Bytes claiming(png.begin(), afterHeader);
    // The length 0x60606060 is about 1.6 billion bytes, while only some 65 follow.
    const Bytes hugeText = {0x60, 0x60, 0x60, 0x60, 't', 'E', 'X', 't', 'k', 0, 'v'};
    claiming.insert(claiming.end(), hugeText.begin(), hugeText.end());
    claiming.resize(claiming.size() + 64, 'v');
    // Earlier tests decode far larger pictures; without the reset their peak would hide what
    // happens here.
    ResetPeakMemory();
    const long before = PeakMemoryKb();
    EXPECT_EQ(openMemory(claiming), nullptr);
    EXPECT_EQ(DTLastError(), DTERROR_INVALID_DATA);
    EXPECT_EQ(openWithin(claiming, 16 << 16 | 16), nullptr) << "read row by row within a box";
    EXPECT_EQ(DTLastError(), DTERROR_INVALID_DATA);
    // Far below the claimed size, so setting it aside and touching it would show, while ordinary
    // noise would not.
    EXPECT_LT(PeakMemoryKb() - before, 256 * 1024) << "kB held while refusing a 100-byte file";
}

TEST(PictureBadInput, HostileIlbmHeaders) {
    // Makes a valid 2 x 1 picture and overwrites header fields in place. The BMHD data start at
    // byte 20, after the 12 bytes of the form and the chunk's own 8: width at 20, height at 22,
    // planes at 28, compression at 30. The body keeps its few bytes, whatever size is claimed.
    auto withHeader = [](uint16_t w, uint16_t h, uint8_t planes, uint8_t compression) {
        fixtures::IlbmShape s{2, 1, 1};
        s.pixels = {0, 1};
        Bytes b = fixtures::makeIlbm(s);
        b[20] = uint8_t(w >> 8); b[21] = uint8_t(w);
        b[22] = uint8_t(h >> 8); b[23] = uint8_t(h);
        b[28] = planes;
        b[30] = compression;
        return b;
    };
    // `error` tells apart data that make no sense and a compression that is merely not supported.
    struct Case { Bytes data; LONG error; const char* what; };
    const Case cases[] = {
        {withHeader(65535, 65535, 8, 1), DTERROR_INVALID_DATA, "huge size, tiny body"},
        {withHeader(2, 1, 0, 0), DTERROR_INVALID_DATA, "no planes"},
        {withHeader(2, 1, 9, 0), DTERROR_INVALID_DATA, "nine planes"},
        {withHeader(0, 1, 1, 0), DTERROR_INVALID_DATA, "no width"},
        {withHeader(2, 1, 1, 2), dos::ERROR_NOT_IMPLEMENTED, "unknown compression"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(openMemory(c.data), nullptr) << c.what;
        EXPECT_EQ(DTLastError(), c.error) << c.what;
    }
    // A chunk whose length runs far past the file, and a FORM claiming 4 GB.
    Bytes b = withHeader(2, 1, 1, 0);
    Bytes lying = b;
    // Unlike the form length below, an overlong chunk length is not forgiven.
    lying[16] = lying[17] = lying[18] = lying[19] = 0xFF;  // BMHD length
    EXPECT_EQ(openMemory(lying), nullptr);
    lying = b;
    lying[4] = lying[5] = lying[6] = lying[7] = 0xFF;  // FORM length
    Object* o = openMemory(lying);
    EXPECT_NE(o, nullptr) << "a FORM length past the data reads what is there";
    DisposeDTObject(o);
    // ByteRun1 runs that overshoot the row are cut, not written past it.
    fixtures::IlbmShape s{16, 1, 1, 0, false};
    s.cmap = {0, 0, 0, 255, 255, 255};
    s.pixels.assign(16, 1);
    Bytes runs = fixtures::makeIlbm(s);
    // 16 pixels in one plane make a body of 2 bytes, the last two of the file.
    size_t body = runs.size() - 2;  // two bytes of BODY: make them one long repeat run
    // -127 asks for 128 copies of the next byte, where the row has room for 2.
    runs[body] = uint8_t(int8_t(-127));
    runs[body + 1] = 0xFF;
    // The picture was made unpacked; this marks the body as ByteRun1 so that the two bytes are
    // read as a run.
    runs[30] = 1;
    o = openMemory(runs);
    ASSERT_NE(o, nullptr);
    // All 16 bits are set, so the last pixel is colour 1, white: the run filled the row and the
    // rest was dropped.
    EXPECT_EQ(argbOf(o)[15], 0xFFFFFFFFu);
    DisposeDTObject(o);
}
