// A decoded picture as the picture objects keep it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datatypes/picture.h"

namespace datatypes {

// Hostile headers must not make us allocate without end.
constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 26;

struct PictureData {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t depth = 0;                   // 1-8: `index` and `palette` hold the picture
    std::vector<ColorRegister> palette;  // depth <= 8: 2^depth entries (or more for EHB)
    std::vector<uint8_t> index;          // depth <= 8: width * height palette indexes
    std::vector<uint32_t> argb;          // always: width * height pixels 0xAARRGGBB
    uint8_t masking = mskNone;
    uint16_t transparent = 0;
    uint8_t xAspect = 1;
    uint8_t yAspect = 1;
    uint32_t numPictures = 1;            // pictures (frames) in the source
    uint32_t ownWidth = 0;               // the source's own size; 0: width and height
    uint32_t ownHeight = 0;

    bool indexed() const { return depth >= 1 && depth <= 8 && !index.empty(); }
    bool hasAlpha() const;
    // Sizes both pixel arrays; false when the size is refused.
    bool allocate(uint32_t w, uint32_t h);
    // Recomputes argb from index and palette (transparent colour included).
    void argbFromIndex();
};

// Decoding and encoding. Each returns false with a DOS or DTERROR_ code in `error`.
bool LooksLikeILBM(const uint8_t* data, size_t size);
bool DecodeILBM(const uint8_t* data, size_t size, PictureData& out, long& error);
bool EncodeILBM(const PictureData& pic, std::vector<uint8_t>& out, long& error);
// A box to decode within; 0 x 0: the picture's own size.
struct DecodeBox {
    uint32_t width = 0;
    uint32_t height = 0;
};
// The least size, aspect kept, that covers the box; never more than the own
// size, which a 0 x 0 box leaves as it is.
DecodeBox CoveringBox(uint32_t ownWidth, uint32_t ownHeight, DecodeBox box);
// A PNG larger than its box read row by row straight to CoveringBox's size.
enum class PngWithin { decoded, failed, notMine };
PngWithin DecodePNGWithin(const uint8_t* data, size_t size, DecodeBox within, PictureData& out, long& error);
// Qt's readers: PNG, JPEG, GIF, BMP, TIFF ...; `which` selects the frame. A
// first picture larger than `within` is read at the least size covering it.
bool DecodeWithQt(const uint8_t* data, size_t size, uint32_t which, PictureData& out, long& error,
                  DecodeBox within = {});
// Runs `work` on a thread of its own while the calling task waits for it (the
// main thread runs the GUI's events meanwhile); inline when no signal is free.
void RunAside(const std::function<void()>& work);
// Writers by datatype name (any case): "PNG", "JPEG", "BMP", "TIFF", "GIF", "ILBM".
bool EncodePicture(const PictureData& pic, const std::string& format, std::vector<uint8_t>& out,
                   long& error);
bool EncodeGIF(const PictureData& pic, std::vector<uint8_t>& out, long& error);

}  // namespace datatypes
