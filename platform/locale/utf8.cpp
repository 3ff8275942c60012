/*
 * Turns UTF-8 bytes into character numbers and back, one character per call, with no error result:
 * a byte that starts no sequence decodes as its own value.
 */
#include "platform/locale/utf8.h"

namespace locale {

ULONG DecodeUtf8(const std::string& text, size_t pos, size_t& len) {
    auto byte = [&](size_t i) { return static_cast<UBYTE>(text[i]); };
    UBYTE b = byte(pos);
    len = 1;
    size_t need = (b >= 0xC2 && b < 0xE0) ? 1 : (b >= 0xE0 && b < 0xF0) ? 2 : (b >= 0xF0 && b < 0xF5) ? 3 : 0;
    if (need == 0) return b;
    // Keeps the payload bits of the lead byte: C3 A9 has need 1 and mask 1F, which leaves 3, and 3
    // << 6 | 29 gives E9.
    ULONG c = b & (0x3F >> need);
    for (size_t i = 1; i <= need; ++i) {
        // A broken or cut-off sequence uses up its first byte alone, as len is still 1 here.
        if (pos + i >= text.size() || (byte(pos + i) & 0xC0) != 0x80) return b;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    len = need + 1;
    return c;
}

void AppendUtf8(std::string& out, ULONG c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace locale
