// Reading little-endian words out of byte buffers, whatever the host's order.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vek {

inline uint32_t LoadLE32(const unsigned char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

}  // namespace vek
