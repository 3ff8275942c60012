/*
 * Steps from one chunk header to the next after the signature, checking each claimed length
 * against the bytes left, with no look at chunk contents or CRC values.
 */
#include "platform/datatypes/png_chunks.h"

#include <cstring>

namespace datatypes {

namespace png_chunks {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kLengthAndType = 8, kCrc = 4;

uint32_t ChunkLength(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

}  // namespace png_chunks

bool PngChunksFit(const uint8_t* data, size_t size) {
    using namespace png_chunks;
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return true;
    size_t at = sizeof kSignature;
    while (size - at >= kLengthAndType) {
        const uint32_t length = ChunkLength(data + at);
        // Subtracting from what remains cannot wrap: with 20 bytes left, a length of 8 just fits,
        // 9 leaves no room.
        if (length > size - at - kLengthAndType || size - at - kLengthAndType - length < kCrc) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) return true;
        at += kLengthAndType + length + kCrc;
    }
    return true;
}

}  // namespace datatypes
