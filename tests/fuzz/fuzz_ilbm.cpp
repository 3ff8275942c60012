// Feeds arbitrary bytes to the ILBM reader, then reads every pixel and
// writes the picture back, as a loaded picture is used.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/datatypes/picture_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    datatypes::PictureData pic;
    long error = 0;
    if (!datatypes::DecodeILBM(data, size, pic, error)) return 0;
    if (pic.argb.size() != size_t(pic.width) * pic.height) __builtin_trap();
    if (pic.indexed() && pic.index.size() != pic.argb.size()) __builtin_trap();
    std::vector<uint8_t> out;
    datatypes::PictureData again;
    if (datatypes::EncodeILBM(pic, out, error) && !datatypes::DecodeILBM(out.data(), out.size(), again, error))
        __builtin_trap();  // what we write we must read
    return 0;
}
