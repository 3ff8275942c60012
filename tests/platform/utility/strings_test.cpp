#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/utility/strings.h"

using namespace utility;

namespace {

int Sign(LONG v) { return (v > 0) - (v < 0); }

}  // namespace

TEST(Text, CharacterCaseAsciiAndLatin1) {
    struct Case {
        ULONG in, upper, lower;
    };
    const Case cases[] = {
        {'a', 'A', 'a'}, {'Z', 'Z', 'z'}, {'1', '1', '1'}, {'_', '_', '_'},
        {0xE4, 0xC4, 0xE4},  // ä Ä
        {0xC4, 0xC4, 0xE4},  // Ä
        {0xF7, 0xF7, 0xF7},  // ÷ is no letter
        {0xD7, 0xD7, 0xD7},  // × neither
        {0xDF, 0xDF, 0xDF},  // ß has no one-letter capital
        {0xFF, 0xFF, 0xFF},  // ÿ: its capital is outside Latin-1
        {0xFE, 0xDE, 0xFE},  // þ Þ
        {0x100, 0x100, 0x100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUpper(c.in), c.upper) << std::hex << c.in;
        EXPECT_EQ(ToLower(c.in), c.lower) << std::hex << c.in;
    }
}

TEST(Text, StricmpFoldsUtf8AndLatin1) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"Work", "WORK", 0},
        {"\xC3\x84pfel", "\xC3\xA4PFEL", 0},  // Äpfel / äPFEL in UTF-8
        {"caf\xC3\xA9", "CAF\xC3\x89", 0},    // café / CAFÉ
        {"\xC4pfel", "\xC3\xA4pfel", 0},      // a raw Latin-1 Ä meets UTF-8 ä
        {"abc", "abd", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"", "a", -1},
        {"a_b", "aab", 1},                     // compared upper-cased: '_' > 'A'
        {"\xC3\xB6", "z", 1},                  // ö after the ASCII letters
        {"\xE2\x82\xAC", "\xE2\x82\xAC", 0},  // € is left alone
        {"File_a\xC3\xA4", "FILE_A\xC4", 0},      // ASCII run, then UTF-8 against Latin-1
        {"File_a\xC3\xA4", "file_aZ", 1},         // ASCII run, then ä against Z
        {"x[", "X\xC3\xA4", -1},                  // ASCII against a letter past Z
        {"ab\xC3", "AB\xC3", 0},                  // a cut-off UTF-8 lead byte is Latin-1
    };
    for (const Case& c : cases) EXPECT_EQ(Sign(Stricmp(c.a, c.b)), c.sign) << c.a << " / " << c.b;
}

// Sorts compare the keys bytewise in place of Stricmp: every pair of texts
// (ASCII, UTF-8 of two to four bytes, raw Latin-1, cut-off sequences,
// overlong forms) must come out in the same order and tie alike.
TEST(Text, StricmpKeysOrderAsStricmp) {
    const char* const texts[] = {
        "", "a", "A", "ab", "AB", "a_b", "aab", "z", "Z[", "\x7f",
        "\xC3\xA4", "\xC3\x84", "\xC4", "\xE4", "\xC3\xB6", "\xC3\xBF", "\xFF", "\xD7", "\xF7",
        "\xC3", "ab\xC3", "AB\xC3", "\xC0\x80", "\xE0\x80\x80", "\xC4\x80", "\xE2\x82\xAC", "\xEF\xBF\xBF",
        "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\xF7\xBF\xBF\xBF", "\xE2\x82", "caf\xC3\xA9", "CAF\xC3\x89",
        "File_a\xC3\xA4", "FILE_A\xC4", "file_aZ", "0File_000001.txt", "1file_000001.TXT",
    };
    for (const char* a : texts) {
        for (const char* b : texts) {
            std::string keys;
            AppendStricmpKey(keys, a);
            const size_t second = keys.size();
            AppendStricmpKey(keys, b);
            EXPECT_EQ(Sign(std::strcmp(keys.c_str(), keys.c_str() + second)), Sign(Stricmp(a, b)))
                << testing::PrintToString(a) << " / " << testing::PrintToString(b);
        }
    }
}

TEST(Text, StrnicmpCountsBytesOfTheFirst) {
    struct Case {
        const char* a;
        const char* b;
        LONG n;
        int sign;
    };
    const Case cases[] = {
        {"Workbench", "WORKSHOP", 4, 0},  {"Workbench", "WORKSHOP", 5, -1}, {"abc", "ABCDEF", 3, 0},
        {"abc", "ABCDEF", 4, -1},         {"x", "y", 0, 0},                 {"\xC3\xA4x", "\xC3\x84y", 2, 0},
        {"\xC3\xA4x", "\xC3\x84y", 1, 0},  // a character starting within the count is compared whole
        {"\xC3\xA4x", "\xC3\xB6y", 1, -1},
        {"ab\xC3\xA4x", "AB\xC3\x84y", 3, 0},  // ASCII run, then a character counted whole
        {"ab_", "ABa", 2, 0},
        {"ab_", "ABa", 3, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Sign(Strnicmp(c.a, c.b, c.n)), c.sign) << c.a << " / " << c.b << " " << c.n;
}

TEST(Text, WholeTextCaseKeepsUtf8Intact) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"M\xC3\xBCller.info", "M\xC3\x9CLLER.INFO", "m\xC3\xBCller.info"},
        {"\xC3\x9F-\xE2\x82\xAC", "\xC3\x9F-\xE2\x82\xAC", "\xC3\x9F-\xE2\x82\xAC"},  // ß and € stay
        {"\xE4", "\xC4", "\xE4"},                                                      // raw Latin-1 byte
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string up = c.in, low = c.in;
        EXPECT_EQ(std::string(ToUpperText(up.data())), c.upper);
        EXPECT_EQ(std::string(ToLowerText(low.data())), c.lower);
    }
    EXPECT_EQ(ToUpperText(nullptr), nullptr);
}

TEST(Text, HexToLong) {
    struct Case {
        const char* text;
        LONG used;
        ULONG value;
    };
    const Case cases[] = {
        {"FF8000", 6, 0xFF8000}, {"ff8000", 6, 0xFF8000}, {"0", 1, 0},           {"12zz", 2, 0x12},
        {"FFFFFFFF", 8, 0xFFFFFFFF}, {"123456789", -1, 0}, {"zz", -1, 0},         {"", -1, 0},
        {"-1", -1, 0},
    };
    for (const Case& c : cases) {
        ULONG v = 12345;
        EXPECT_EQ(HexToLong(c.text, &v), c.used) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}
