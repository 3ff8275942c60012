// GIF writing through giflib (Qt reads GIF but cannot write it). True-colour
// pictures are reduced to a 256-colour palette first.
#include <gif_lib.h>

#include <QImage>

#include <cstring>

#include "platform/datatypes/picture_data.h"

namespace datatypes {
namespace {

// giflib's output callback: UserData is the vector passed to EGifOpen, and returning the full
// length tells giflib that the write succeeded.
int appendBytes(GifFileType* gif, const GifByteType* data, int len) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + len);
    return len;
}

// The picture as palette indexes: its own palette, or one made by Qt.
void paletteOf(const PictureData& pic, std::vector<ColorRegister>& palette, std::vector<uint8_t>& index) {
    if (pic.indexed()) {
        palette = pic.palette;
        index = pic.index;
        return;
    }
    // This QImage only wraps the pixels of `pic` without copying them, at four bytes a pixel;
    // RGB32 ignores the alpha byte.
    QImage rgb(reinterpret_cast<const uchar*>(pic.argb.data()), int(pic.width), int(pic.height),
               int(pic.width * 4), QImage::Format_RGB32);
    QImage img = rgb.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
    palette.clear();
    for (QRgb c : img.colorTable()) palette.push_back({UBYTE(qRed(c)), UBYTE(qGreen(c)), UBYTE(qBlue(c))});
    index.resize(size_t(pic.width) * pic.height);
    // Copied row by row because QImage pads each line to a multiple of four bytes: a picture 5
    // wide has lines of 8 bytes, while `index` holds 5.
    for (uint32_t y = 0; y < pic.height; ++y)
        std::memcpy(index.data() + size_t(y) * pic.width, img.constScanLine(int(y)), pic.width);
}

}  // namespace

bool EncodeGIF(const PictureData& pic, std::vector<uint8_t>& out, long& error) {
    // Set in advance so that every early return reports it; cleared only on success.
    error = DTERROR_COULDNT_SAVE;
    std::vector<ColorRegister> palette;
    std::vector<uint8_t> index;
    paletteOf(pic, palette, index);
    if (palette.empty() || palette.size() > 256) return false;
    // giflib wants a colour map whose size is a power of two, so the palette is rounded up: 5
    // colours need 3 bits and 8 entries, the last three filled with black. One colour still takes
    // 1 bit.
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return false;
    for (size_t i = 0; i < size_t(1) << bits; ++i) {
        ColorRegister c = i < palette.size() ? palette[i] : ColorRegister{0, 0, 0};
        map->Colors[i] = {c.red, c.green, c.blue};
    }
    out.clear();
    int err = 0;
    GifFileType* gif = EGifOpen(&out, appendBytes, &err);
    bool ok = gif != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, true);
        // giflib keeps its own copy of the screen's colour map, so `map` is still freed below. The
        // image passes no map and uses the screen's.
        ok = EGifPutScreenDesc(gif, int(pic.width), int(pic.height), bits, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, int(pic.width), int(pic.height), false, nullptr) == GIF_OK;
        for (uint32_t y = 0; ok && y < pic.height; ++y)
            ok = EGifPutLine(gif, index.data() + size_t(y) * pic.width, int(pic.width)) == GIF_OK;
        // Closing comes before `&& ok` so that it also runs after a failed line, as it releases
        // `gif`.
        ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
    }
    GifFreeMapObject(map);
    if (ok) error = 0;
    return ok;
}

}  // namespace datatypes
