// Reading pictures through Qt's image readers and writing them in the formats
// of the image conversion: PNG, JPEG, BMP, TIFF (Qt), GIF (giflib), ILBM (ours).
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/datatypes/picture_data.h"
#include "platform/datatypes/png_chunks.h"
#include "platform/dos/errors.h"

namespace datatypes {

// Turns encoded picture bytes into PictureData and back. DecodeWithQt asks CoveringBox for a
// reduced size, reads up to the wanted frame and hands it to fromIndexed, fromGrey or
// fromTrueColour. These write into arrays that allocate must have sized first; argb is filled on
// each path, index only for palette and grey pictures. EncodePicture goes the other way: ILBM and
// GIF to their own encoders, the rest through toQImage and writeWithQt.
bool PictureData::hasAlpha() const {
    return std::any_of(argb.begin(), argb.end(), [](uint32_t p) { return (p >> 24) != 0xFF; });
}

// A refused size leaves the picture untouched. The limit itself is allowed: 8192 x 8192 is exactly
// 2^26 pixels and passes, one more column does not.
bool PictureData::allocate(uint32_t w, uint32_t h) {
    if (w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF || uint64_t(w) * h > kMaxPicturePixels) return false;
    width = w;
    height = h;
    // Both arrays get full size here; a true-colour filler empties index again afterwards, since
    // indexed() looks at it.
    argb.assign(size_t(w) * h, 0);
    index.assign(size_t(w) * h, 0);
    return true;
}

// Walks index, so argb must be at least as long; with an empty index nothing changes.
void PictureData::argbFromIndex() {
    bool keyed = masking == mskHasTransparentColor;
    for (size_t i = 0; i < index.size(); ++i) {
        uint8_t n = index[i];
        // A palette may be shorter than the depth allows, for instance after PDTA_NumColors; such
        // pixels turn opaque black instead of reading past its end.
        if (n >= palette.size()) {
            argb[i] = 0xFF000000u;
            continue;
        }
        const ColorRegister& c = palette[n];
        uint32_t a = (keyed && n == transparent) ? 0 : 0xFF;
        // Red 0x12, green 0x34, blue 0x56 give 0xFF123456; as the transparent colour they give
        // 0x00123456, so the colour survives under alpha 0.
        argb[i] = a << 24 | uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
    }
}

namespace {

// The smallest depth whose 2^depth reaches the count: 2 gives 1, 3 gives 2, 17 gives 5. No colours
// still give 1, and the result stops at 8.
uint8_t depthForColours(int colours) {
    uint8_t d = 1;
    while (d < 8 && (1 << d) < colours) ++d;
    return d;
}

bool fromIndexed(const QImage& src, PictureData& out) {
    // Mono formats pack eight pixels into a byte; the conversion gives one byte per pixel, which
    // the loop below relies on.
    QImage img = src.format() == QImage::Format_Indexed8 ? src : src.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> table = img.colorTable();
    // Nothing in `out` has changed yet, so the caller can still fall back to true colour.
    if (table.isEmpty()) return false;
    out.depth = depthForColours(int(table.size()));
    // The palette is padded with black to a full power of two: 5 colours give depth 3 and 8
    // entries.
    out.palette.assign(size_t(1) << out.depth, ColorRegister{0, 0, 0});
    for (qsizetype i = 0; i < table.size() && size_t(i) < out.palette.size(); ++i)
        out.palette[size_t(i)] = {UBYTE(qRed(table[i])), UBYTE(qGreen(table[i])), UBYTE(qBlue(table[i]))};
    for (uint32_t y = 0; y < out.height; ++y) {
        const uchar* line = img.constScanLine(int(y));
        for (uint32_t x = 0; x < out.width; ++x) {
            uint8_t n = line[x];
            out.index[size_t(y) * out.width + x] = n;
            // The pixel comes from Qt's table and not from the palette just built, because the
            // table also carries alpha.
            out.argb[size_t(y) * out.width + x] = n < table.size() ? table[n] : 0xFF000000u;
        }
    }
    return true;
}

void fromTrueColour(const QImage& src, PictureData& out) {
    out.index.clear();
    // The depth picks the target format: RGB32 has 0xFF in its top byte, so hasAlpha() is false
    // for a picture of depth 24.
    out.depth = src.hasAlphaChannel() ? 32 : 24;
    QImage img = src.convertToFormat(out.depth == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (uint32_t y = 0; y < out.height; ++y)
        std::memcpy(out.argb.data() + size_t(y) * out.width, img.constScanLine(int(y)), size_t(out.width) * 4);
}

// Grey becomes a palette picture whose index equals its brightness, so indexed() holds for it.
void fromGrey(const QImage& src, PictureData& out) {
    out.depth = 8;
    out.palette.resize(256);
    for (int i = 0; i < 256; ++i) out.palette[size_t(i)] = {UBYTE(i), UBYTE(i), UBYTE(i)};
    QImage img = src.convertToFormat(QImage::Format_Grayscale8);
    for (uint32_t y = 0; y < out.height; ++y) {
        const uchar* line = img.constScanLine(int(y));
        for (uint32_t x = 0; x < out.width; ++x) {
            out.index[size_t(y) * out.width + x] = line[x];
            // The multiplication repeats the grey in three channels: 0x80 becomes 0x808080, then
            // 0xFF808080.
            out.argb[size_t(y) * out.width + x] = 0xFF000000u | uint32_t(line[x]) * 0x010101u;
        }
    }
}

}  // namespace

// A 4000 x 3000 picture in a 100 x 100 box gives 133 x 100: the shorter side fills the box and the
// longer one overhangs.
DecodeBox CoveringBox(uint32_t ownWidth, uint32_t ownHeight, DecodeBox box) {
    const DecodeBox own{ownWidth, ownHeight};
    if (box.width == 0 || box.height == 0 || ownWidth == 0 || ownHeight == 0) return own;
    const QSize covering = QSize(int(ownWidth), int(ownHeight))
                               .scaled(int(box.width), int(box.height), Qt::KeepAspectRatioByExpanding)
                               .expandedTo(QSize(1, 1));
    // Prevents enlarging: 200 x 50 for a 100 x 100 box would need 400 x 100, so the own size is
    // returned.
    if (uint32_t(covering.width()) >= ownWidth || uint32_t(covering.height()) >= ownHeight) return own;
    return {uint32_t(covering.width()), uint32_t(covering.height())};
}

bool DecodeWithQt(const uint8_t* data, size_t size, uint32_t which, PictureData& out, long& error,
                  DecodeBox within) {
    // Preset for the plain `return false` exits below; the other failures overwrite it.
    error = DTERROR_INVALID_DATA;
    if (!PngChunksFit(data, size)) return false;
    // fromRawData does not copy, so `data` must stay alive until the reading is over.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // Qt's own limit (128 MB) refused camera pictures that our own limit takes.
    reader.setAllocationLimit(int((kMaxPicturePixels * 4) >> 20) + 1);
    if (!reader.canRead()) {
        error = DTERROR_UNKNOWN_DATATYPE;
        return false;
    }
    // Qt reports 0 when a format cannot tell its count; that is taken as one picture.
    int count = reader.imageCount();
    out.numPictures = count > 0 ? uint32_t(count) : 1;
    if (which >= out.numPictures) {
        error = dos::ERROR_OBJECT_NOT_FOUND;
        return false;
    }
    // Frames of an animation build on the ones before, so only a lone first
    // picture is read smaller.
    const QSize own = reader.size();
    if (which == 0 && own.isValid()) {
        const DecodeBox covering = CoveringBox(uint32_t(own.width()), uint32_t(own.height()), within);
        if (covering.width != uint32_t(own.width()) || covering.height != uint32_t(own.height()))
            reader.setScaledSize(QSize(int(covering.width), int(covering.height)));
    }
    QImage img;
    // The reader only moves forward, so frame 2 takes three reads, and a broken earlier frame
    // fails the call.
    for (uint32_t i = 0; i <= which; ++i) {
        img = reader.read();
        if (img.isNull()) return false;
    }
    // Sized from the image actually read, which may be smaller than the header's size.
    if (!out.allocate(uint32_t(img.width()), uint32_t(img.height()))) {
        error = dos::ERROR_NO_FREE_STORE;
        return false;
    }
    // Keeps the source's size after a reduced read: 4000 x 3000 read as 133 x 100 still reports
    // 4000 x 3000.
    out.ownWidth = own.isValid() ? uint32_t(own.width()) : out.width;
    out.ownHeight = own.isValid() ? uint32_t(own.height()) : out.height;
    switch (img.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            // This break leaves the switch; without a colour table the picture goes on as true
            // colour.
            if (fromIndexed(img, out)) break;
            fromTrueColour(img, out);
            break;
        case QImage::Format_Grayscale8:
            fromGrey(img, out);
            break;
        default:
            fromTrueColour(img, out);
    }
    error = 0;
    return true;
}

namespace {

QImage toQImage(const PictureData& pic, bool keepIndexes) {
    if (keepIndexes && pic.indexed()) {
        QImage img(int(pic.width), int(pic.height), QImage::Format_Indexed8);
        QList<QRgb> table;
        for (const ColorRegister& c : pic.palette) table.append(qRgb(c.red, c.green, c.blue));
        img.setColorTable(table);
        for (uint32_t y = 0; y < pic.height; ++y)
            std::memcpy(img.scanLine(int(y)), pic.index.data() + size_t(y) * pic.width, pic.width);
        return img;
    }
    // An opaque picture is handed over as RGB32, so the writer sees no alpha channel.
    bool alpha = pic.hasAlpha();
    QImage img(int(pic.width), int(pic.height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (uint32_t y = 0; y < pic.height; ++y)
        std::memcpy(img.scanLine(int(y)), pic.argb.data() + size_t(y) * pic.width, size_t(pic.width) * 4);
    return img;
}

// A negative quality keeps the writer's default; `out` is replaced only after a successful write.
bool writeWithQt(const QImage& img, const char* format, int quality, std::vector<uint8_t>& out) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(img)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

bool EncodePicture(const PictureData& pic, const std::string& format, std::vector<uint8_t>& out,
                   long& error) {
    error = DTERROR_COULDNT_SAVE;
    // toQImage copies whole rows by width and height, so argb must match them exactly. A picture
    // without pixels ends here.
    if (pic.width == 0 || pic.height == 0 || pic.argb.size() != size_t(pic.width) * pic.height) return false;
    const char* f = format.c_str();
    if (!strcasecmp(f, "ilbm") || !strcasecmp(f, "iff")) return EncodeILBM(pic, out, error);
    if (!strcasecmp(f, "gif")) return EncodeGIF(pic, out, error);
    const char* qtFormat = nullptr;
    int quality = -1;
    bool keepIndexes = true;
    if (!strcasecmp(f, "png")) qtFormat = "png";
    else if (!strcasecmp(f, "bmp")) qtFormat = "bmp";
    else if (!strcasecmp(f, "tiff") || !strcasecmp(f, "tif")) qtFormat = "tiff";
    else if (!strcasecmp(f, "jpeg") || !strcasecmp(f, "jpg")) {
        qtFormat = "jpeg";
        quality = 90;
        // JPEG stores no palette, so the pixels are taken from argb.
        keepIndexes = false;
    }
    // Qt's formats depend on the installed plugins, so even a name matched above can be refused
    // here.
    if (!qtFormat || !QImageWriter::supportedImageFormats().contains(qtFormat)) {
        error = DTERROR_UNKNOWN_DATATYPE;
        return false;
    }
    if (!writeWithQt(toQImage(pic, keepIndexes), qtFormat, quality, out)) return false;
    error = 0;
    return true;
}

}  // namespace datatypes
