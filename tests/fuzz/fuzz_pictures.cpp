// The picture readers other than ILBM on any bytes: the header reader a
// drawer's columns use, Qt's decoders for the first frames of a picture or
// an animation, and the PNG reader that decodes within a box. What the
// header reader calls known must be what a decode reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/datatypes/picture_data.h"
#include "platform/datatypes/picture_header.h"

using namespace datatypes;

namespace {

void CheckDecoded(const PictureData& pic) {
    if (pic.argb.size() != size_t(pic.width) * pic.height) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PictureHeader header;
    const HeaderRead read = ReadPictureHeader(data, size, true, header);
    long error = 0;
    for (uint32_t which = 0; which < 3; ++which) {
        PictureData pic;
        if (!DecodeWithQt(data, size, which, pic, error)) break;
        CheckDecoded(pic);
        if (which == 0 && read == HeaderRead::known && (pic.width != header.width || pic.height != header.height))
            std::abort();
    }
    PictureData within;
    if (DecodePNGWithin(data, size, DecodeBox{16, 16}, within, error) == PngWithin::decoded) CheckDecoded(within);
    return 0;
}
