// A picture's size read from its header gives what a decode gives, and
// leaves to a decode what the header cannot tell.
#include <gtest/gtest.h>

#include <QImage>

#include <png.h>

#include <cstring>
#include <string>

#include "fixtures.h"
#include "platform/datatypes/picture.h"
#include "platform/datatypes/picture_header.h"

using namespace datatypes;
using fixtures::Bytes;

namespace {

// Drawn in ARGB32, where setPixel takes a colour, and converted last; in an indexed format it
// would take a palette index. The factors keep red at 234 and green at 230 at most.
QImage gradient(QImage::Format format) {
    QImage img(40, 24, QImage::Format_ARGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) img.setPixel(x, y, qRgba(x * 6, y * 10, 90, 255));
    return img.convertToFormat(format);
}

// A 21 x 13 picture with `samples` bytes a pixel. With `colours` set, the palette gets that many
// triples and the row bytes are indexes kept below it by the modulo; without, they are plain
// samples that wrap at 256.
Bytes png(int colourType, size_t samples, size_t colours = 0, std::vector<uint8_t> transparency = {}) {
    fixtures::PngShape shape{21, 13, colourType, false, {}, std::move(transparency), nullptr};
    for (size_t i = 0; i < colours * 3; ++i) shape.palette.push_back(uint8_t(i * 7));
    shape.row = [=](uint32_t y, uint8_t* row) {
        for (size_t x = 0; x < 21 * samples; ++x) row[x] = uint8_t(colours ? (x + y) % colours : x * 11 + y);
    };
    return fixtures::makePng(shape);
}

// While `opened` is false the header holds only its defaults and is not worth comparing.
struct Decoded {
    bool opened = false;
    PictureHeader header;
};

// The reference answer: opens the file as a picture object and takes size, depth and number of
// pictures from that.
Decoded decode(const std::string& path) {
    Decoded d;
    Object* o = NewDTObject(path.c_str(), DTA_SourceType, DTST_FILE, DTA_GroupID, GID_PICTURE, PDTA_DestMode,
                            PMODE_V43, utility::TAG_END);
    if (!o) return d;
    BitMapHeader* bmh = nullptr;
    IPTR pictures = 0;
    GetDTAttrs(o, PDTA_BitMapHeader, &bmh, PDTA_GetNumPictures, &pictures, utility::TAG_END);
    d.opened = true;
    // Copied out before the object is disposed of, since bmh was obtained from it.
    d.header = {bmh->bmh_Width, bmh->bmh_Height, bmh->bmh_Depth, pictures > 1};
    DisposeDTObject(o);
    return d;
}

}  // namespace

TEST(PictureHeader, GivesWhatADecodeGivesForTheCommonFormats) {
    Bytes transparentGif = fixtures::makeAnimatedGif(9, 7, {0x102030});
    // Byte 40: 13 bytes of header, 24 of colour table, then the extension's two marker bytes and
    // its length. The transparent index stored there is 0, the very colour the only frame is
    // filled with.
    transparentGif[13 + 24 + 3] |= 1;  // the graphic control's transparency flag
    const struct {
        const char* name;
        Bytes data;
    } cases[] = {
        {"png rgb", png(PNG_COLOR_TYPE_RGB, 3)},
        {"png rgba", png(PNG_COLOR_TYPE_RGB_ALPHA, 4)},
        {"png rgb keyed", png(PNG_COLOR_TYPE_RGB, 3, 0, {0, 1, 0, 2, 0, 3})},
        {"png grey", png(PNG_COLOR_TYPE_GRAY, 1)},
        {"png grey keyed", png(PNG_COLOR_TYPE_GRAY, 1, 0, {7})},
        {"png grey alpha", png(PNG_COLOR_TYPE_GRAY_ALPHA, 2)},
        {"png 2 colours", png(PNG_COLOR_TYPE_PALETTE, 1, 2)},
        {"png 5 colours with alpha", png(PNG_COLOR_TYPE_PALETTE, 1, 5, {255, 64})},
        {"png 200 colours", png(PNG_COLOR_TYPE_PALETTE, 1, 200)},
        {"png by Qt, 1 bit", fixtures::encodeQt(gradient(QImage::Format_Mono), "png")},
        {"jpeg colour", fixtures::encodeQt(gradient(QImage::Format_RGB32), "jpeg")},
        {"jpeg grey", fixtures::encodeQt(gradient(QImage::Format_Grayscale8), "jpeg")},
        {"gif still", fixtures::makeAnimatedGif(9, 7, {0xFF0000})},
        {"gif still, transparent", transparentGif},
        {"gif animated", fixtures::makeAnimatedGif(5, 3, {0xFF0000, 0x00FF00, 0x0000FF})},
        {"gif animated beyond the first bytes",
         fixtures::gifWithComment(fixtures::makeAnimatedGif(5, 3, {0xFF0000, 0x00FF00}), 100000)},
    };
    fixtures::TempDir dir;
    for (const auto& c : cases) {
        // The name has no extension and is the same for each case, so only the bytes can tell the
        // format.
        const std::string path = dir.file("picture");
        fixtures::writeFile(path, c.data);
        const Decoded decoded = decode(path);
        ASSERT_TRUE(decoded.opened) << c.name;
        PictureHeader read;
        // The fields are compared only once the header is known to have given an answer.
        ASSERT_EQ(ReadPictureHeaderOf(path.c_str(), read), HeaderRead::known) << c.name;
        EXPECT_EQ(read.width, decoded.header.width) << c.name;
        EXPECT_EQ(read.height, decoded.header.height) << c.name;
        EXPECT_EQ(read.depth, decoded.header.depth) << c.name;
        EXPECT_EQ(read.several, decoded.header.several) << c.name;
    }
}

// Broken: no decode could open it either. Undecided: only a decode can tell.
TEST(PictureHeader, BrokenAndUndecidedPictures) {
    // Its first 33 bytes are the 8-byte signature and the 25-byte header chunk; the cut below
    // leaves exactly these and no picture data.
    const Bytes goodPng = png(PNG_COLOR_TYPE_RGB, 3);
    Bytes exifJpeg = fixtures::encodeQt(gradient(QImage::Format_RGB32), "jpeg");
    // An APP1 segment: its length 0x10 counts itself, the six bytes of the Exif mark and an
    // eight-byte TIFF header. No orientation entry follows, so the segment's presence alone has to
    // make the answer undecided.
    const Bytes exif{0xFF, 0xE1, 0x00, 0x10, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8};
    // Right after the two-byte start marker, which has to stay first in a JPEG.
    exifJpeg.insert(exifJpeg.begin() + 2, exif.begin(), exif.end());
    Bytes sixteenBits = png(PNG_COLOR_TYPE_GRAY, 1);
    // Offset 24 is past the signature (8), the chunk's length and type (8) and width and height
    // (8). The chunk's check sum is left as it was.
    sixteenBits[8 + 8 + 8] = 16;  // the header's bit depth; no decode is asked for
    const struct {
        const char* name;
        Bytes data;
        HeaderRead expected;
    } cases[] = {
        {"signature only", [] {
             // After the signature come 32 zero bytes where the header chunk should start.
             Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
             b.resize(40, 0);
             return b;
         }(), HeaderRead::broken},
        {"gif without pictures", [] {
             // Zero bytes after the signature mean a screen of no size, no colour table and no
             // picture.
             Bytes b{'G', 'I', 'F', '8', '9', 'a'};
             b.resize(38, 0);
             return b;
         }(), HeaderRead::broken},
        {"png cut before its data", Bytes(goodPng.begin(), goodPng.begin() + 33), HeaderRead::undecided},
        {"png of 16 bits", sixteenBits, HeaderRead::undecided},
        {"jpeg that may be turned", exifJpeg, HeaderRead::undecided},
        {"bmp", fixtures::encodeQt(gradient(QImage::Format_RGB32), "bmp"), HeaderRead::undecided},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, HeaderRead::undecided},
    };
    fixtures::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.file("picture");
        fixtures::writeFile(path, c.data);
        PictureHeader read;
        EXPECT_EQ(ReadPictureHeaderOf(path.c_str(), read), c.expected) << c.name;
        // Only "broken" promises that a decode fails too; "undecided" promises nothing, so it is
        // not checked further.
        if (c.expected == HeaderRead::broken) {
            EXPECT_FALSE(decode(path).opened) << c.name;
        }
    }
    // A file that cannot be opened is undecided, not broken.
    PictureHeader read;
    EXPECT_EQ(ReadPictureHeaderOf(dir.file("missing").c_str(), read), HeaderRead::undecided);
}

// A camera picture of more than 32 million pixels: too large for the header
// answer, so its size comes from a decode, which must not refuse it.
TEST(PictureHeader, APictureLargerThanTheHeaderAnswersStillDecodes) {
    // 36 million pixels: above what the header answers for, yet still decoded whole, unlike the 72
    // million of the picture tests.
    fixtures::PngShape shape{6000, 6000, PNG_COLOR_TYPE_GRAY, false, {}, {}, nullptr};
    // Grey has one byte a pixel, so a row is 6000 bytes.
    shape.row = [](uint32_t y, uint8_t* row) { std::memset(row, int(y % 256), 6000); };
    fixtures::TempDir dir;
    const std::string path = dir.file("large.png");
    fixtures::writeFile(path, fixtures::makePng(shape));
    PictureHeader read;
    ASSERT_EQ(ReadPictureHeaderOf(path.c_str(), read), HeaderRead::undecided);
    const Decoded d = decode(path);
    ASSERT_TRUE(d.opened);
    EXPECT_EQ(d.header.width, 6000u);
    EXPECT_EQ(d.header.height, 6000u);
}
