#include "support/crc.h"

#include <array>

#include "support/byte_order.h"

namespace vek {

namespace {

// Slicing by 16: table k holds the register change of a byte followed by k
// zero bytes, so sixteen bytes are folded with sixteen independent lookups.
constexpr int kSlices = 16;
using Tables = std::array<std::array<uint32_t, 256>, kSlices>;

constexpr Tables MakeTables(uint32_t reflectedPoly) {
    Tables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? (c >> 1) ^ reflectedPoly : c >> 1;
        t[0][i] = c;
    }
    for (int k = 1; k < kSlices; ++k)
        for (uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

constexpr Tables kCrc16Tables = MakeTables(0xA001);      // reflection of 0x8005
constexpr Tables kCrc32Tables = MakeTables(0xEDB88320);  // reflection of 0x04C11DB7

// Works for any reflected CRC of up to 32 bits: the register lines up with
// the first bytes of each word.
uint32_t Update(const Tables& t, uint32_t crc, const void* data, size_t length) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (length >= kSlices) {
        const uint32_t w0 = LoadLE32(p) ^ crc, w1 = LoadLE32(p + 4), w2 = LoadLE32(p + 8),
                       w3 = LoadLE32(p + 12);
        crc = t[15][w0 & 0xFF] ^ t[14][(w0 >> 8) & 0xFF] ^ t[13][(w0 >> 16) & 0xFF] ^ t[12][w0 >> 24] ^
              t[11][w1 & 0xFF] ^ t[10][(w1 >> 8) & 0xFF] ^ t[9][(w1 >> 16) & 0xFF] ^ t[8][w1 >> 24] ^
              t[7][w2 & 0xFF] ^ t[6][(w2 >> 8) & 0xFF] ^ t[5][(w2 >> 16) & 0xFF] ^ t[4][w2 >> 24] ^
              t[3][w3 & 0xFF] ^ t[2][(w3 >> 8) & 0xFF] ^ t[1][(w3 >> 16) & 0xFF] ^ t[0][w3 >> 24];
        p += kSlices;
        length -= kSlices;
    }
    while (length--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace

uint16_t DoCRC16_1(uint16_t crc, const void* data, size_t length) {
    return static_cast<uint16_t>(Update(kCrc16Tables, crc, data, length));
}

uint32_t DoCRC32_2(uint32_t crc, const void* data, size_t length) {
    return Update(kCrc32Tables, crc, data, length);
}

}  // namespace vek
