// Whether a PNG's chunks lie within its bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace datatypes {

// False when some chunk of the PNG at `data` claims more bytes than follow
// it. Qt's PNG reader sets aside a chunk's claimed length before reading it,
// so a few bytes claiming gigabytes cost that much memory, only to fail.
// Bytes that are not a PNG fit.
bool PngChunksFit(const uint8_t* data, size_t size);

}  // namespace datatypes
