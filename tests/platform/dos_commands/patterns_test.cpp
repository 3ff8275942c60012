// Pattern parsing and matching: every syntax element, with and without case.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/patterns.h"

namespace {

struct Case {
    const char* pattern;
    const char* name;
    bool caseMatch;    // MatchPattern after ParsePattern
    bool noCaseMatch;  // MatchPatternNoCase after ParsePatternNoCase
};

bool matches(const char* pattern, const char* name, bool noCase) {
    char tokens[1024];
    LONG r = noCase ? dos::ParsePatternNoCase(pattern, tokens, sizeof tokens)
                    : dos::ParsePattern(pattern, tokens, sizeof tokens);
    EXPECT_GE(r, 0) << pattern;
    return noCase ? dos::MatchPatternNoCase(tokens, name) : dos::MatchPattern(tokens, name);
}

TEST(Patterns, EachSyntaxElement) {
    const Case cases[] = {
        {"abc", "abc", true, true},
        {"abc", "ABC", false, true},
        {"abc", "abcd", false, false},
        {"a?c", "abc", true, true},
        {"a?c", "ac", false, false},
        {"a?c", "a\xC3\xA9" "c", true, true},  // ? is one character, not one byte
        {"#?", "", true, true},
        {"#?", "anything.txt", true, true},
        {"#?.info", "Disk.info", true, true},
        {"#?.info", "Disk.info.bak", false, false},
        {"#?.INFO", "disk.info", false, true},
        {"#?.info", ".info", true, true},       // "#?" then text: the text may be all
        {"#?.info", "nfo", false, false},       // a name shorter than the text
        {"#?'?", "x?", true, true},             // an escaped wildcard is text
        {"#?'?", "xy", false, false},
        {"#?a#?", "xay", true, true},           // not of the simple shapes
        {"", "", true, true},
        {"", "a", false, false},
        {"#a", "", true, true},
        {"#a", "aaa", true, true},
        {"#ab", "aaab", true, true},
        {"#ab", "abab", false, false},
        {"#(ab)", "ababab", true, true},
        {"#(ab)c", "abac", false, false},
        {"[a-c]x", "bx", true, true},
        {"[a-c]x", "dx", false, false},
        {"[a-c]x", "Bx", false, true},
        {"[~a-c]x", "dx", true, true},
        {"[~a-c]x", "ax", false, false},
        {"[abc]", "c", true, true},
        {"[-a]", "-", true, true},
        {"(foo|bar).c", "bar.c", true, true},
        {"(foo|bar).c", "baz.c", false, false},
        {"(foo|)x", "x", true, true},
        {"()x", "x", true, true},              // an empty group first in the pattern
        {"()x", "ax", false, false},
        {"~(#?.info)", "readme", true, true},
        {"~(#?.info)", "readme.info", false, false},
        {"~(#?.INFO)", "readme.info", true, false},
        {"a%b", "ab", true, true},
        {"%", "", true, true},
        {"'#?", "#?", true, true},
        {"'#?", "a", false, false},
        {"''", "'", true, true},
        {"a*b", "a*b", true, true},  // * is not a wildcard
        {"a*b", "axb", false, false},
        {"a|b", "b", true, true},    // alternatives at the top level too
        {"caf\xC3\xA9", "CAF\xC3\x89", false, true},  // Latin-1 letters fold
        {"stra\xC3\x9F" "e", "STRASSE", false, false},
        {"#?\xC3\xA9", "caf\xC3\xA9", true, true},   // "#?" then text beyond ASCII
        {"#?\xC3\xA9", "CAF\xC3\x89", false, true},
        {"#?\xC3\xA9", "\xC3\xA9" "a", false, false},
        {"#?\xC3\xA9", "\xC3\x89", false, true},      // the text may be all
        {"#?x\xC3\xA9", "\xC3\xA9", false, false},   // a name shorter than the text
        {"#?#?#?#?#?#?#?#?#?#?#?#?#?#?b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches(c.pattern, c.name, false), c.caseMatch) << c.pattern << " / " << c.name;
        EXPECT_EQ(matches(c.pattern, c.name, true), c.noCaseMatch) << c.pattern << " / " << c.name << " nocase";
    }
}

// "?" takes one character of a valid UTF-8 sequence of any length, and one
// byte of a sequence that is not valid (overlong, a surrogate, past U+10FFFF).
TEST(Patterns, AQuestionMarkIsOneCharacterOrOneStrayByte) {
    const struct {
        const char* name;
        int characters;  // between the a and the c
    } cases[] = {
        {"a\xD0\xB6" "c", 1},          // U+0436
        {"a\xDF\xBF" "c", 1},          // U+07FF
        {"a\xE2\x82\xAC" "c", 1},      // U+20AC
        {"a\xED\x9F\xBF" "c", 1},      // U+D7FF, below the surrogates
        {"a\xEE\x80\x80" "c", 1},      // U+E000, above them
        {"a\xF0\x9F\x98\x80" "c", 1},  // U+1F600
        {"a\xF4\x8F\xBF\xBF" "c", 1},  // U+10FFFF
        {"a\xC0\x80" "c", 2},          // overlong
        {"a\xE0\x9F\xBF" "c", 3},      // overlong
        {"a\xED\xA0\x80" "c", 3},      // U+D800
        {"a\xED\xBF\xBF" "c", 3},      // U+DFFF
        {"a\xF4\x90\x80\x80" "c", 4},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        for (int n = 1; n <= 4; ++n) {
            const std::string pattern = "a" + std::string(size_t(n), '?') + "c";
            EXPECT_EQ(matches(pattern.c_str(), c.name, false), n == c.characters) << n << " in " << c.name;
        }
    }
}

TEST(Patterns, ResultTellsWildcardsFromPlainText) {
    const std::pair<const char*, LONG> cases[] = {
        {"plain.txt", 0}, {"a*b", 0}, {"'#x", 0}, {"", 0},
        {"#?", 1}, {"a?", 1}, {"[ab]", 1}, {"(a|b)", 1}, {"~a", 1}, {"%", 1},
    };
    char tokens[64];
    for (auto [pattern, expected] : cases) {
        EXPECT_EQ(dos::ParsePattern(pattern, tokens, sizeof tokens), expected) << pattern;
        EXPECT_EQ(dos::ParsePatternNoCase(pattern, tokens, sizeof tokens), expected) << pattern;
    }
}

TEST(Patterns, MalformedPatternsAreErrors) {
    const char* bad[] = {"(ab", "ab)", "((a|b)", "#", "a#", "~", "(#)", "[a-c", "[]", "[c-a]", "a'", "(a|#)", "[a'"};
    char tokens[64];
    for (const char* pattern : bad) {
        dos::SetIoErr(0);
        EXPECT_EQ(dos::ParsePattern(pattern, tokens, sizeof tokens), -1) << pattern;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_TEMPLATE) << pattern;
        EXPECT_EQ(dos::ParsePatternNoCase(pattern, tokens, sizeof tokens), -1) << pattern;
    }
}

TEST(Patterns, DeepNestingIsRefusedNotACrash) {
    std::string deep(5000, '(');
    deep += "a";
    deep += std::string(5000, ')');
    std::string tokens(deep.size() * 2 + 2, '\0');
    EXPECT_EQ(dos::ParsePattern(deep.c_str(), tokens.data(), static_cast<LONG>(tokens.size())), -1);
    std::string hashes(5000, '#');
    hashes += "a";
    EXPECT_EQ(dos::ParsePattern(hashes.c_str(), tokens.data(), static_cast<LONG>(tokens.size())), -1);
}

TEST(Patterns, SmallBufferIsAnErrorNotAnOverrun) {
    char tokens[8];
    dos::SetIoErr(0);
    EXPECT_EQ(dos::ParsePattern("#?.infofile", tokens, sizeof tokens), -1);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_BUFFER_OVERFLOW);
    // The documented minimum, twice the length plus two, always suffices.
    std::string p = "#?.info";
    std::string buf(p.size() * 2 + 2, '\0');
    EXPECT_EQ(dos::ParsePattern(p.c_str(), buf.data(), static_cast<LONG>(buf.size())), 1);
    // At the exact size the tokens fit, one byte less is refused; a heap block
    // of that size lets the sanitizers see a write one byte past its end.
    const LONG exact = static_cast<LONG>(p.size()) + 3;
    auto* fits = new char[size_t(exact)];
    EXPECT_EQ(dos::ParsePattern(p.c_str(), fits, exact), 1);
    EXPECT_EQ(dos::ParsePatternNoCase(p.c_str(), fits, exact), 1);
    EXPECT_TRUE(dos::MatchPatternNoCase(fits, "A.INFO"));
    EXPECT_EQ(dos::ParsePattern(p.c_str(), fits, exact - 1), -1);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_BUFFER_OVERFLOW);
    delete[] fits;
}

TEST(Patterns, UnparsedBufferNeverMatches) {
    EXPECT_FALSE(dos::MatchPattern("#?", "x"));
    EXPECT_FALSE(dos::MatchPatternNoCase("", "x"));
}

TEST(Patterns, LongNamesMatch) {
    std::string name = std::string(150, 'a') + "x" + std::string(100, 'b');
    EXPECT_TRUE(matches("#?x#?", name.c_str(), false));
    EXPECT_TRUE(matches("#a~(#?y#?)", name.c_str(), true));
    EXPECT_FALSE(matches("#?y#?", name.c_str(), false));
    EXPECT_FALSE(matches("#?#?#?#?#?#?#?#?#?#?#?#?c", name.c_str(), false));
}

// Nested repetitions take time in proportion to pattern and name length:
// a long text is answered at once, not after minutes.
TEST(Patterns, NestedRepetitionsStayFastOnLongTexts) {
    const std::string text(6000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(matches("#(#(#?a)#?)b", text.c_str(), false));
    EXPECT_TRUE(matches("#(#(a|aa)#a)", text.c_str(), true));
    EXPECT_TRUE(matches("~(#?b)", text.c_str(), false));
    // A '~' part may start anywhere: it is answered per start position.
    const std::string shorter(600, 'a');
    EXPECT_FALSE(matches("#(#(a|aa)#a)~(#?)", (shorter + "b").c_str(), false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(Patterns, InvalidUtf8NamesMatchByteForByte) {
    EXPECT_TRUE(matches("a?b", "a\xFF" "b", false));
    EXPECT_TRUE(matches("a\xFF" "b", "a\xFF" "b", true));
    EXPECT_FALSE(matches("a\xFE" "b", "a\xFF" "b", true));
}

TEST(Patterns, EscapedTextMatchesOnlyItself) {
    const char* names[] = {"(a|b)#?", "it's [1]", "100%", "~x", "a*b"};
    for (const char* name : names) {
        std::string pattern = dos::EscapePattern(name) + "/#?";
        char tokens[256];
        ASSERT_EQ(dos::ParsePattern(pattern.c_str(), tokens, sizeof tokens), 1) << pattern;
        EXPECT_TRUE(dos::MatchPattern(tokens, (std::string(name) + "/x").c_str())) << pattern;
        EXPECT_FALSE(dos::MatchPattern(tokens, "a/x")) << pattern;
    }
}

}  // namespace
