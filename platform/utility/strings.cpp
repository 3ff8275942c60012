/*
 * Folds, compares and converts text one character at a time, without using the locale. Decode is
 * the shared reader: it yields a code and the bytes it took, and falls back to a single Latin-1
 * byte when the sequence is malformed. ToUpper and ToLower work on those codes, so the in-place
 * conversion, the comparison and the sort keys share one folding rule, with AsciiUpper as its
 * shortcut for plain bytes. HexToLong stands apart and reads bytes directly.
 */
#include "platform/utility/strings.h"

#include <cstring>

namespace utility {

namespace {

struct Char {
    ULONG code;
    int length;  // bytes
};

// One character; bytes that do not form UTF-8 are single Latin-1 characters.
Char Decode(const unsigned char* s) {
    const unsigned char c = s[0];
    if (c < 0x80) return {c, 1};
    int len = 0;
    ULONG code = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        code = c & 0x07;
    } else {
        // A continuation byte with no lead, or a byte from 0xF8 up, stands for itself.
        return {c, 1};
    }
    for (int i = 1; i < len; ++i) {
        // The terminating NUL fails this test too, so a sequence cut short by the end of the text
        // is never read past it.
        if ((s[i] & 0xC0) != 0x80) return {c, 1};
        code = (code << 6) | (s[i] & 0x3F);
    }
    static const ULONG minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 would decode to 0, below the minimum of 0x80 for two bytes, so C0 is taken alone as a
    // Latin-1 character.
    if (code < minimum[len]) return {c, 1};  // overlong
    return {code, len};
}

// 0xF7 and 0xD7 are the division and multiplication signs, not letters. 0xDF and 0xFF are left out
// because their capitals are not 0x20 below them in Latin-1.
bool IsLatin1Lower(ULONG c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7); }
bool IsLatin1Upper(ULONG c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// Rewrites one character of the same class in place (ASCII stays one byte,
// Latin-1 letters keep their encoding's length).
void Store(unsigned char* s, Char ch, ULONG code) {
    // Length 1 covers ASCII and stray Latin-1 bytes alike. Upper-casing "ä" held as C3 A4 turns
    // code 0xE4 into 0xC4, stored as C3 84.
    if (ch.length == 1) {
        s[0] = static_cast<unsigned char>(code);
    } else if (ch.length == 2) {
        s[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
        s[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
}

STRPTR ConvertText(STRPTR text, ULONG (*convert)(ULONG)) {
    if (!text) return text;
    auto* s = reinterpret_cast<unsigned char*>(text);
    while (*s) {
        const Char ch = Decode(s);
        if (ch.code <= 0xFF) Store(s, ch, convert(ch.code));
        s += ch.length;
    }
    return text;
}

ULONG AsciiUpper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20u : c; }

LONG Compare(CONST_STRPTR a, CONST_STRPTR b, LONG length, bool bounded) {
    // A null text sorts before any other, and two nulls are equal.
    if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
    auto* s1 = reinterpret_cast<const unsigned char*>(a);
    auto* s2 = reinterpret_cast<const unsigned char*>(b);
    LONG used = 0;
    while (!bounded || used < length) {
        // Most names are ASCII: fold those bytes without decoding.
        if ((*s1 | *s2) < 0x80) {
            // When just one text has ended, its 0 differs from the other's byte and the function
            // returns here, so neither pointer steps past its NUL.
            if (*s1 != *s2) {
                const ULONG u1 = AsciiUpper(*s1);
                const ULONG u2 = AsciiUpper(*s2);
                if (u1 != u2) return u1 < u2 ? -1 : 1;
            } else if (*s1 == 0) {
                return 0;
            }
            ++s1;
            ++s2;
            ++used;
            continue;
        }
        // The end of a text becomes code 0, which sorts below every real character.
        const Char c1 = *s1 ? Decode(s1) : Char{0, 0};
        const Char c2 = *s2 ? Decode(s2) : Char{0, 0};
        const ULONG u1 = ToUpper(c1.code);
        const ULONG u2 = ToUpper(c2.code);
        if (u1 != u2) return u1 < u2 ? -1 : 1;
        if (u1 == 0) return 0;
        // The pointers advance separately because equal characters may differ in size: "ä" can be
        // one byte E4 in one text and C3 A4 in the other.
        s1 += c1.length;
        s2 += c2.length;
        // The limit is counted in bytes of the first text, so swapping the arguments can change
        // where the comparison stops.
        used += c1.length;
    }
    return 0;
}

}  // namespace

ULONG ToUpper(ULONG c) { return IsLatin1Lower(c) ? c - 0x20 : c; }
ULONG ToLower(ULONG c) { return IsLatin1Upper(c) ? c + 0x20 : c; }

LONG Stricmp(CONST_STRPTR string1, CONST_STRPTR string2) { return Compare(string1, string2, 0, false); }

void AppendStricmpKey(std::string& keys, CONST_STRPTR text) {
    auto* s = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*s) {
        if (*s < 0x80) {
            keys += char(AsciiUpper(*s++));
            continue;
        }
        // UTF-8 keeps the order of the codes, a byte that is not UTF-8
        // included (as its Latin-1 code).
        const Char c = Decode(s);
        // The folded code is encoded anew, so a lone E4 byte and the pair C3 A4 both add C3 84 to
        // the key.
        const ULONG code = ToUpper(c.code);
        if (code < 0x800) {
            keys += char(0xC0 | (code >> 6));
        } else {
            if (code < 0x10000) {
                keys += char(0xE0 | (code >> 12));
            } else {
                keys += char(0xF0 | (code >> 18));
                keys += char(0x80 | ((code >> 12) & 0x3F));
            }
            keys += char(0x80 | ((code >> 6) & 0x3F));
        }
        keys += char(0x80 | (code & 0x3F));
        s += c.length;
    }
    // The NUL makes a text sort before its own extensions and lets many keys lie one after another
    // in the same string.
    keys += '\0';
}

LONG Strnicmp(CONST_STRPTR string1, CONST_STRPTR string2, LONG length) {
    // Nothing is compared for such a length, so even a null and a non-null text count as equal.
    if (length <= 0) return 0;
    return Compare(string1, string2, length, true);
}

STRPTR ToUpperText(STRPTR text) { return ConvertText(text, ToUpper); }
STRPTR ToLowerText(STRPTR text) { return ConvertText(text, ToLower); }

ULONG NextCharacter(CONST_STRPTR text, LONG* length) {
    // At a NUL the length is still 1, so a loop must test for the end of the text itself.
    const Char c = Decode(reinterpret_cast<const unsigned char*>(text));
    *length = c.length;
    return c.code;
}

LONG HexToLong(CONST_STRPTR string, ULONG* value) {
    ULONG result = 0;
    LONG count = 0;
    // A null string skips the loop and ends as -1, like a text without digits.
    for (; string; ++count) {
        const char c = string[count];
        ULONG digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        // A ninth digit voids the whole number instead of dropping its top bits: "1Fg" returns 2
        // with the value 31, "123456789" returns -1 with the value 0.
        if (count == 8) {  // more than 32 bits
            count = 0;
            break;
        }
        result = (result << 4) | digit;
    }
    if (value) *value = count ? result : 0;
    return count ? count : -1;
}

}  // namespace utility
