/*
 * Maps file names between the host's bytes and Amiga text, and compares names without regard to
 * case. A ':' ends a device name in an Amiga path, so one in a host name travels as U+F022, and
 * bytes that are not valid UTF-8 travel as U+DC80 to U+DCFF; AmigaToHostName turns both back.
 * Decoding is strict for host names, so that bad bytes are escaped, and lenient for Amiga names
 * and comparisons. FoldedName and NameEqualsNoCase fold alike, so names that compare equal give
 * equal map keys.
 */
#include "platform/dos/hostnames.h"

#include <cstdint>

namespace dos {

namespace {

constexpr uint32_t kColonStandIn = 0xF022;
constexpr uint32_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF carry bytes 0x80..0xFF

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one strict UTF-8 sequence at s[i]; returns its length, 0 when invalid.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = b(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Refuses overlong forms, such as C0 AF, which gives 0x2F, below the 0x80 that two bytes must
    // reach, and surrogates. Refusing surrogates makes HostToAmigaName escape a host name's own ED
    // B2 80 byte by byte, so it cannot be mistaken for an escape.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Lenient decoding for Amiga text, which may carry our escape code points.
size_t DecodeLoose(std::string_view s, size_t i, uint32_t& cp) {
    size_t n = DecodeUtf8(s, i, cp);
    if (n) return n;
    // Accept an encoded escape code point U+DC80..U+DCFF.
    if (i + 3 <= s.size() && static_cast<unsigned char>(s[i]) == 0xED) {
        unsigned char b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
        if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80) {
            // ED B2 80 gives 0xD000 | 0xC80 | 0, which is U+DC80, the escape of byte 0x80.
            cp = 0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
            return 3;
        }
    }
    // A byte that starts no sequence counts as the code point of its own value, so the caller
    // moves on by one.
    cp = static_cast<unsigned char>(s[i]);
    return 1;
}

uint32_t Fold(uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    // Latin-1 capitals lie 0x20 below their small letters: U+00C9 becomes U+00E9. U+00D7 is the
    // multiplication sign, and letters beyond U+00DE keep their case.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    return cp;
}

// Most names are ASCII alone, which every mapping below leaves as it is
// (but ':' and case): those are taken without decoding each character.
bool IsAscii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string HostToAmigaName(std::string_view host) {
    if (IsAscii(host) && host.find(':') == std::string_view::npos) return std::string(host);
    std::string out;
    out.reserve(host.size());
    for (size_t i = 0; i < host.size();) {
        uint32_t cp;
        size_t n = DecodeUtf8(host, i, cp);
        if (n == 0) {
            // Only one byte is skipped, so a valid character right after a bad byte is still read
            // whole.
            AppendUtf8(out, kEscapeBase + static_cast<unsigned char>(host[i]));
            ++i;
            continue;
        }
        if (cp == ':') {
            AppendUtf8(out, kColonStandIn);
        } else if (cp == kColonStandIn) {
            // A real stand-in goes as escaped bytes, so it never reads back as ':'.
            for (size_t k = 0; k < n; ++k) AppendUtf8(out, kEscapeBase + static_cast<unsigned char>(host[i + k]));
        } else {
            out.append(host.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::string AmigaToHostName(std::string_view name) {
    if (IsAscii(name)) return std::string(name);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        uint32_t cp;
        size_t n = DecodeLoose(name, i, cp);
        if (cp == kColonStandIn) out += ':';
        else if (cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF) out += static_cast<char>(cp - kEscapeBase);
        else out.append(name.substr(i, n));
        i += n;
    }
    return out;
}

std::string FoldedName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    if (IsAscii(name)) {
        for (const char c : name) out += static_cast<char>(Fold(static_cast<unsigned char>(c)));
        return out;
    }
    for (size_t i = 0; i < name.size();) {
        uint32_t cp;
        i += DecodeLoose(name, i, cp);
        // A stray byte E9 comes out as C3 A9, so the result serves as a key and not as a name to
        // open.
        AppendUtf8(out, Fold(cp));
    }
    return out;
}

bool NameEqualsNoCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    // The ASCII start of both, a byte a character, is compared as it stands.
    for (; i < a.size() && i < b.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Both names are at the start of a character here, as all before was ASCII, so decoding
        // can begin at the same index in each.
        if ((x | y) >= 0x80) break;
        if (Fold(x) != Fold(y)) return false;
    }
    size_t j = i;
    while (i < a.size() && j < b.size()) {
        uint32_t ca, cb;
        i += DecodeLoose(a, i, ca);
        j += DecodeLoose(b, j, cb);
        if (Fold(ca) != Fold(cb)) return false;
    }
    return i == a.size() && j == b.size();
}

}  // namespace dos
