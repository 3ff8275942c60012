// Tag text decoding (declared in preview/audio_text.h).
#include "preview/audio_text.h"

#include "platform/locale/utf8.h"

namespace {

// Control characters would break the list rows; "^" is left out as the
// tag lists always have.
bool Shown(char32_t c) { return c >= 0x20 && c != 0x7F && c != U'^' && !(c >= 0x80 && c < 0xA0); }

void AppendUtf8(std::string& out, char32_t c) {
    if (!Shown(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
    locale::AppendUtf8(out, ULONG(c));
}

std::string_view UpToZero(std::string_view bytes) {
    const size_t end = bytes.find('\0');
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

std::string FromLatin1(std::string_view bytes) {
    std::string out;
    for (char b : UpToZero(bytes)) AppendUtf8(out, char32_t(uint8_t(b)));
    return out;
}

// One UTF-8 character at bytes[i]: its code, and i moved past it; an
// invalid sequence gives 0xFFFFFFFF and moves one byte.
char32_t NextUtf8(std::string_view bytes, size_t& i) {
    const uint8_t lead = uint8_t(bytes[i]);
    size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 9;
    if (extra == 9 || extra >= bytes.size() - i) {
        ++i;
        return extra == 0 ? lead : 0xFFFFFFFF;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const uint8_t b = uint8_t(bytes[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFFFFFF;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    i += extra + 1;
    return c < kLeast[extra] ? 0xFFFFFFFF : c;  // overlong forms are refused
}

bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();)
        if (NextUtf8(bytes, i) == 0xFFFFFFFF) return false;
    return true;
}

std::string FromUtf8(std::string_view bytes) {
    bytes = UpToZero(bytes);
    std::string out;
    for (size_t i = 0; i < bytes.size();) AppendUtf8(out, NextUtf8(bytes, i));
    return out;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    char32_t high = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint8_t a = uint8_t(bytes[i]), b = uint8_t(bytes[i + 1]);
        const char32_t unit = bigEndian ? (char32_t(a) << 8 | b) : (char32_t(b) << 8 | a);
        if (unit == 0) break;
        if (unit == 0xFEFF) continue;  // a byte-order mark repeated inside the text
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (high) AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            high = 0;
            continue;
        }
        high = 0;
        AppendUtf8(out, unit);
    }
    return out;
}

}  // namespace

std::string DecodeTagText(std::string_view bytes, TagTextEncoding encoding) {
    switch (encoding) {
        case TagTextEncoding::Latin1: return FromLatin1(bytes);
        case TagTextEncoding::Utf8: return FromUtf8(bytes);
        case TagTextEncoding::Utf16BigEndian: return FromUtf16(bytes, true);
        case TagTextEncoding::Utf16WithBom:
            // Without a mark the text is taken as little-endian, as most writers make it.
            if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF)
                return FromUtf16(bytes.substr(2), true);
            if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) bytes.remove_prefix(2);
            return FromUtf16(bytes, false);
    }
    return {};
}

std::string DecodeUnlabelledText(std::string_view bytes) {
    bytes = UpToZero(bytes);
    return IsValidUtf8(bytes) ? FromUtf8(bytes) : FromLatin1(bytes);
}
