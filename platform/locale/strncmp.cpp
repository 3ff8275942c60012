// StrnCmp: the three comparison strengths.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/locale/internal.h"
#include "platform/locale/utf8.h"

namespace locale {

namespace {

// Base letters of U+00C0..U+00FF, with case and accent removed.
constexpr char kLatin1Base[] = "aaaaaaaceeeeiiiidnooooo\xD7ouuuuy\xFEsaaaaaaaceeeeiiiidnooooo\xF7ouuuuy\xFEy";

std::vector<ULONG> Characters(const char* text, LONG length) {
    std::vector<ULONG> out;
    // Only the bytes the first `length` characters can take: a search that
    // compares at every position of a long text must not copy all of it each time.
    const size_t bound = length < 0 ? SIZE_MAX : size_t(length) * 4;
    std::string s = text ? std::string(text, strnlen(text, bound)) : std::string();
    for (size_t pos = 0; pos < s.size() && (length < 0 || LONG(out.size()) < length);) {
        size_t len;
        out.push_back(DecodeUtf8(s, pos, len));
        pos += len;
    }
    return out;
}

ULONG Base(const Locale* loc, ULONG c) {
    if (c >= 0xC0 && c <= 0xFF) return static_cast<UBYTE>(kLatin1Base[c - 0xC0]);
    return ConvToLower(loc, c);
}

template <typename Key>
LONG Compare(const std::vector<ULONG>& a, const std::vector<ULONG>& b, Key key) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        ULONG ka = key(a[i]), kb = key(b[i]);
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

}  // namespace

LONG StrnCmp(const Locale* locale, CONST_STRPTR string1, CONST_STRPTR string2, LONG length, ULONG type) {
    std::vector<ULONG> a = Characters(string1, length), b = Characters(string2, length);
    auto lower = [&](ULONG c) { return ConvToLower(locale, c); };
    auto base = [&](ULONG c) { return Base(locale, c); };
    if (type == SC_ASCII) return Compare(a, b, lower);
    if (LONG r = Compare(a, b, base)) return r;
    if (type == SC_COLLATE1) return 0;
    if (LONG r = Compare(a, b, lower)) return r;
    // Same letters and accents: the lower-case form sorts first.
    return Compare(a, b, [&](ULONG c) { return lower(c) == c ? 0u : 1u; });
}

}  // namespace locale
