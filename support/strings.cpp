/*
 * Edits, compares, searches and measures zero-terminated UTF-8 texts. CharLength is the common
 * stride: title-casing, forward searching, replacing and counting advance by it, so they look at
 * whole characters, while the removals and the backward search compare bytes. Vek_Find and
 * Vek_FindAndReplace share MatchesAt, so a mode means the same in both. The removals find a hit
 * and let RemoveAt close the gap in place. Nothing is kept between calls, but collation depends on
 * the global Locale and pixel widths on Vek_SystemFont.
 */
#include "support/strings.h"

#include <cmath>
#include <cstring>

#include "platform/intuition/intuitext.h"
#include "platform/locale/locale.h"
#include "platform/utility/strings.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/system_font.h"

namespace {

// Bytes of the character at p: 1 for ASCII and for a byte that starts no
// valid sequence.
size_t CharLength(const char* p) {
    auto lead = static_cast<unsigned char>(*p);
    size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The terminator is no continuation byte, so a character cut short by the end of the text
    // counts as 1 and the loop reads no further.
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
    return length;
}

void ChangeCase(char* p, size_t length, bool upper) {
    // The case functions work on terminated texts, so the character is copied out alone: at most 4
    // bytes and a zero.
    char one[5] = {};
    std::memcpy(one, p, length);
    if (upper)
        utility::ToUpperText(one);
    else
        utility::ToLowerText(one);
    std::memcpy(p, one, length);  // case changes keep the byte length
}

// Whether pattern (patternLength bytes) stands at `at`, by the mode's comparison.
bool MatchesAt(const char* at, const char* pattern, size_t patternLength, LONG mode) {
    // Strnicmp is given the pattern's length in bytes, StrnCmp its length in characters: for "é"
    // that is 2 and 1.
    if (mode == 0) return utility::Strnicmp(at, pattern, LONG(patternLength)) == 0;
    return locale::StrnCmp(Locale, at, pattern, LONG(Utf8Length(pattern)), locale::SC_COLLATE2) == 0;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The regions overlap, hence memmove; the + 1 brings the terminator along.
void RemoveAt(char* hit, size_t length) { std::memmove(hit, hit + length, std::strlen(hit + length) + 1); }

}  // namespace

STRPTR Vek_StringToLower(STRPTR text) { return utility::ToLowerText(text); }

STRPTR Vek_StringToUpper(STRPTR text) { return utility::ToUpperText(text); }

STRPTR Vek_ConvertToTitleCase(STRPTR text) {
    if (!*text) return text;
    char* p = text;
    size_t length = CharLength(p);
    // The first character has no separator before it, so it is raised outside the loop.
    ChangeCase(p, length, true);
    p += length;
    while (*p) {
        if (*p == ' ' || *p == '.') {
            // The character after a separator is upper-cased and not itself
            // taken as a separator.
            if (!*++p) break;
            length = CharLength(p);
            ChangeCase(p, length, true);
        } else {
            length = CharLength(p);
            ChangeCase(p, length, false);
        }
        p += length;
    }
    return text;
}

STRPTR Vek_ConvertToCamelCaseRemoveSpaces(STRPTR text, CONST_STRPTR substring) {
    Vek_RemoveAllOccurences(text, substring);
    return text;
}

STRPTR Vek_ConvertToCamelCase(STRPTR text) {
    Vek_ConvertToTitleCase(text);
    // Title case comes first because the blanks mark where words start; with them gone, 'hello
    // world' would end as 'Helloworld'.
    Vek_RemoveAllOccurences(text, " ");
    return text;
}

// Comparing rather than subtracting gives the right sign even where a - b would overflow.
LONG Vek_CompareValues32(LONG a, LONG b) { return a > b ? 1 : a < b ? -1 : 0; }

QUAD Vek_CompareValues64(QUAD a, QUAD b) { return a > b ? 1 : a < b ? -1 : 0; }

float Vek_CompareValuesFloat(double a, double b) { return a > b ? 1.0f : a < b ? -1.0f : 0.0f; }

LONG Vek_Find(CONST_STRPTR text, LONG length, CONST_STRPTR pattern, LONG mode) {
    // A negative length must be turned away here, before the casts to size_t make it huge.
    if (!text || !*text || !pattern || !*pattern || length <= 0) return -1;
    size_t patternLength = std::strlen(pattern);
    if (patternLength > size_t(length)) return -1;
    for (size_t pos = 0; text[pos]; pos += CharLength(text + pos)) {
        // Ends the search once the pattern no longer fits: with length 5 and a 3-byte pattern,
        // position 2 is still tried, and at 3 only 2 bytes are left.
        if (size_t(length) - pos < patternLength) return -1;
        if (MatchesAt(text + pos, pattern, patternLength, mode)) return LONG(pos);
    }
    return -1;
}

// Builds the result in work and copies it back at the end, so replaced text is never searched
// again: "a" by "aa" in "aba" gives "aabaa" and a count of 2.
ULONG Vek_FindAndReplace(STRPTR text, CONST_STRPTR find, CONST_STRPTR replace, LONG mode, BOOL all) {
    if (!text || !*text || !find || !*find || !replace) return 0;
    size_t findLength = std::strlen(find);
    if (findLength > std::strlen(text)) return 0;
    constexpr size_t kResultMax = 1023;  // the text's buffer holds 1024 bytes
    // On the stack: a paste runs this for every entry it lists.
    char work[kResultMax + 1];
    size_t replaceLength = std::strlen(replace);
    size_t used = 0;
    ULONG count = 0;
    bool allowed = true;
    const char* p = text;
    while (*p) {
        if (allowed && MatchesAt(p, find, findLength, mode)) {
            // A replacement that the result cannot hold whole ends the text there.
            if (used + replaceLength > kResultMax) break;
            std::memcpy(work + used, replace, replaceLength);
            used += replaceLength;
            p += findLength;
            ++count;
            // With all FALSE this ends the matching after one replacement; the loop then only
            // copies the rest.
            allowed = all;
            continue;
        }
        size_t length = CharLength(p);
        // Stops before a character that does not fit whole, so the cut never leaves part of one.
        if (used + length > kResultMax) break;
        std::memcpy(work + used, p, length);
        used += length;
        p += length;
    }
    work[used] = '\0';
    std::memcpy(text, work, used + 1);
    return count;
}

STRPTR Vek_strcasestr(CONST_STRPTR haystack, CONST_STRPTR needle) {
    size_t needleLength = std::strlen(needle);
    // The empty haystack is refused before the empty needle is looked at, so searching "" for ""
    // gives nullptr, unlike strstr.
    if (needleLength > std::strlen(haystack) || !*haystack) return nullptr;
    if (!*needle) return const_cast<STRPTR>(haystack);
    for (const char* p = haystack; *p; p += CharLength(p))
        if (utility::Strnicmp(p, needle, LONG(needleLength)) == 0) return const_cast<STRPTR>(p);
    return nullptr;
}

STRPTR Vek_strrstr(CONST_STRPTR haystack, CONST_STRPTR needle) {
    size_t haystackLength = std::strlen(haystack), needleLength = std::strlen(needle);
    if (needleLength > haystackLength) return nullptr;
    // The empty needle is found at its last possible place, the terminator.
    if (!needleLength) return const_cast<STRPTR>(haystack + haystackLength);
    // Starts at the last place where the needle fits, offset 3 for 2 bytes in 5, and tests for the
    // start of haystack before stepping back, so p never goes below it.
    for (const char* p = haystack + haystackLength - needleLength;; --p) {
        if (std::memcmp(p, needle, needleLength) == 0) return const_cast<STRPTR>(p);
        if (p == haystack) return nullptr;
    }
}

STRPTR Vek_strrchr(CONST_STRPTR text, int character) { return const_cast<STRPTR>(std::strrchr(text, character)); }

LONG Vek_CountChars(CONST_STRPTR text, CONST_STRPTR characters) {
    if (!*characters) return 0;
    size_t length = CharLength(characters);
    LONG count = 0;
    for (const char* p = text; *p; p += CharLength(p))
        if (std::strncmp(p, characters, length) == 0) ++count;
    return count;
}

void Vek_RemoveAllOccurences(STRPTR text, CONST_STRPTR substring) {
    size_t length = std::strlen(substring);
    // strstr finds an empty substring at once every time, so the loop below would never end.
    if (!length) return;
    char* from = text;
    while (char* hit = std::strstr(from, substring)) {
        RemoveAt(hit, length);
        // Goes on from the gap, not from the start, so text joined by a removal is not matched
        // across it: taking "ab" out of "aabb" leaves "ab".
        from = hit;
    }
}

void Vek_RemoveFirstOccurence(STRPTR text, CONST_STRPTR substring) {
    if (!*substring) return;
    if (char* hit = std::strstr(text, substring)) RemoveAt(hit, std::strlen(substring));
}

void Vek_RemoveLastOccurence(STRPTR text, CONST_STRPTR substring) {
    if (!*substring) return;
    if (char* hit = Vek_strrstr(text, substring)) RemoveAt(hit, std::strlen(substring));
}

STRPTR Vek_strins(STRPTR destination, CONST_STRPTR text) {
    size_t length = std::strlen(text);
    // The old text, terminator included, must move up before the new text is copied over its
    // place.
    std::memmove(destination + length, destination, std::strlen(destination) + 1);
    std::memcpy(destination, text, length);
    return destination;
}

STRPTR Vek_TrimWhitespace(STRPTR text, BOOL front, BOOL back) {
    char* start = text;
    if (front) {
        while (IsWhite(*start)) ++start;
        // A text of white space alone ends here as the empty string at its terminator.
        if (!*start) return start;
    }
    if (back) {
        size_t length = std::strlen(start);
        if (length == 0) return start;
        char* last = start + length - 1;
        // At most length - 1 steps back, which keeps the first character: two blanks trimmed only
        // at the back leave one.
        for (size_t looked = 0; looked < length - 1 && IsWhite(*last); ++looked) --last;
        last[1] = '\0';
    }
    return start;
}

void Vek_swap(STRPTR text, LONG i, LONG j) {
    char c = text[i];
    text[i] = text[j];
    text[j] = c;
}

void Vek_ReverseString(STRPTR text) {
    LONG length = LONG(std::strlen(text));
    for (LONG i = 0, j = length - 1; i < j; ++i, --j) Vek_swap(text, i, j);
    // Each multi-byte character now stands backwards (its continuation bytes
    // first): turn it round again.
    for (LONG i = 0; i < length;) {
        LONG end = i;
        while (end < length && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        // The lead byte now follows its continuation bytes: "aé" (61 C3 A9) was turned into A9 C3
        // 61, and swapping the first two gives C3 A9 61, "éa".
        if (end > i && end < length && static_cast<unsigned char>(text[end]) >= 0xC0 && end - i <= 3) {
            for (LONG a = i, b = end; a < b; ++a, --b) Vek_swap(text, a, b);
            i = end + 1;
        } else {
            // Continuation bytes without a fitting lead byte stay as they are; either way i moves
            // on, so the loop ends.
            i = end > i ? end : i + 1;
        }
    }
}

LONG Vek_StrLenPixels(CONST_STRPTR text) {
    intuition::IntuiText itext;
    itext.FrontPen = 0;
    itext.BackPen = 0;
    itext.DrawMode = graphics::JAM1;
    itext.ITextFont = Vek_SystemFont;
    itext.IText = text;
    return intuition::IntuiTextLength(&itext);
}

LONG Vek_LongestStrLenCharacters(LONG first, LONG last) {
    LONG longest = 0;
    for (LONG id = first; id <= last; ++id) {
        LONG length = LONG(Utf8Length(Vek_LocaleString(id)));
        if (length > longest) longest = length;
    }
    return longest;
}

LONG Vek_LongestStrLenPixels(LONG first, LONG last) {
    LONG longest = 0;
    for (LONG id = first; id <= last; ++id) {
        LONG width = Vek_StrLenPixels(Vek_LocaleString(id));
        if (width > longest) longest = width;
    }
    return longest;
}

BOOL Vek_isprint(int character) { return character >= 32 && character <= 126 ? TRUE : FALSE; }
