#include "listing/byte_units.h"

#include <charconv>
#include <cstdio>

#include "support/bounded_copy.h"
#include "support/catalog.h"

char BTUBuffer[BTU_BUFFER_SIZE];

namespace {

constexpr LONG MSG_BYTES_B = 277;
constexpr LONG MSG_BYTES_KB = 278;
constexpr LONG MSG_BYTES_MB = 279;
constexpr LONG MSG_BYTES_GB = 280;
constexpr LONG MSG_BYTES_TB = 281;

CONST_STRPTR DecimalPoint() {
    if (Locale && Locale->loc_DecimalPoint && *Locale->loc_DecimalPoint) return Locale->loc_DecimalPoint;
    return ".";
}

}  // namespace

void BytesToUnit(UQUAD bytes) {
    char text[64];
    if (bytes < 1024) {
        // Without a format: the sizes of a search's many small hits.
        char* end = std::to_chars(text, text + sizeof text, bytes).ptr;
        *end++ = ' ';
        BoundedCopy(end, Vek_LocaleString(MSG_BYTES_B), sizeof text - size_t(end - text));
    } else {
        // The unit is chosen before rounding, so 1048575 bytes read 1024.00 KB.
        unsigned shift = bytes >= (1ull << 40) ? 40 : bytes >= (1ull << 30) ? 30 : bytes >= (1ull << 20) ? 20 : 10;
        LONG unit = shift == 40 ? MSG_BYTES_TB : shift == 30 ? MSG_BYTES_GB : shift == 20 ? MSG_BYTES_MB : MSG_BYTES_KB;
        // 128 bits: b x 100 overflows 64 bits above about 2^57 bytes.
        unsigned __int128 scaled = static_cast<unsigned __int128>(bytes) * 100u + (static_cast<unsigned __int128>(1) << (shift - 1));
        auto hundredths = static_cast<unsigned long long>(scaled >> shift);
        std::snprintf(text, sizeof text, "%llu%s%s%02llu %s", hundredths / 100, DecimalPoint(), "", hundredths % 100,
                      Vek_LocaleString(unit));
    }
    BoundedCopy(BTUBuffer, text, sizeof BTUBuffer);
}
