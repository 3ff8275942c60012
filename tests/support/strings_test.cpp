// Text operations: case, comparisons, find and replace, removals, trimming
// and measuring.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/graphics/rastport.h"
#include "platform/graphics/text.h"
#include "support/catalog.h"
#include "support/strings.h"
#include "support/system_font.h"

namespace {

// Runs an in-place operation on a copy of the text in a 1024-byte buffer.
template <typename F>
std::string InPlace(const char* text, F operation) {
    // The operations get no buffer size, so the copy leaves them room to grow the text in place.
    // The zero fill also keeps the bytes behind the text defined.
    char buffer[1024] = {};
    std::strcpy(buffer, text);
    operation(buffer);
    return buffer;
}

TEST(TextCase, UpperLowerAndTitle) {
    EXPECT_EQ(InPlace("Äpfel & Birnen", Vek_StringToUpper), "ÄPFEL & BIRNEN");
    EXPECT_EQ(InPlace("ÄPFEL Ö", Vek_StringToLower), "äpfel ö");
    // A letter is raised at the start and directly after a separator, and the other letters are
    // lowered. In "x..y" the second dot is the character after the first one, so y stays small.
    const std::pair<const char*, const char*> title[] = {
        {"", ""},
        {"my file.readme", "My File.Readme"},
        {"ABC.DEF", "Abc.Def"},
        {"abc ", "Abc "},
        {"abc.", "Abc."},
        {"a  b", "A  b"},  // the second blank is the character after a separator
        {"x..y", "X..y"},
        {"über ärger.öl", "Über Ärger.Öl"},  // two-byte letters keep their length
        {"ÉCOLE", "École"},
    };
    for (const auto& [in, out] : title) EXPECT_EQ(InPlace(in, Vek_ConvertToTitleCase), out) << in;
    EXPECT_EQ(InPlace("hello world.txt", Vek_ConvertToCamelCase), "HelloWorld.Txt");
    // Only the given separators go, and the letters behind them are not raised: "a-b-c" gives
    // "abc", not "aBC".
    EXPECT_EQ(InPlace("a-b-c", [](char* t) { Vek_ConvertToCamelCaseRemoveSpaces(t, "-"); }), "abc");
}

TEST(TextCompare, ThreeWayResults) {
    EXPECT_EQ(Vek_CompareValues32(2, 1), 1);
    EXPECT_EQ(Vek_CompareValues32(-5, 3), -1);
    EXPECT_EQ(Vek_CompareValues32(7, 7), 0);
    EXPECT_EQ(Vek_CompareValues64(-1, 1), -1) << "signed comparison";
    // The difference of these two values does not fit in 64 bits, so a result taken from the sign
    // of a subtraction would be wrong here.
    EXPECT_EQ(Vek_CompareValues64(INT64_MAX, INT64_MIN), 1);
    EXPECT_EQ(Vek_CompareValuesFloat(1.5, 1.5), 0.0f);
    EXPECT_EQ(Vek_CompareValuesFloat(2.0, 1.0), 1.0f);
    EXPECT_EQ(Vek_CompareValuesFloat(-2.0, 1.0), -1.0f);
    // NaN is neither greater nor less than 1.0, so the answer is 0, the same as for equal values.
    // A caller cannot take 0 as proof of equality.
    EXPECT_EQ(Vek_CompareValuesFloat(NAN, 1.0), 0.0f);
}

TEST(TextFind, PositionsWithinTheLength) {
    struct Case {
        const char* text;
        LONG length;
        const char* pattern;
        LONG mode;
        LONG position;
    };
    // Mode 0 ignores case and mode 1 respects it. The length limits the bytes searched, and a
    // match must end within them: "abc" at position 2 needs a length of at least 5. A length
    // beyond the terminator is allowed.
    const Case cases[] = {
        {"xxABCxx", 7, "abc", 0, 2},
        {"xxABCxx", 4, "abc", 0, -1},  // the match does not fit in the first four
        {"xxABCxx", 5, "abc", 0, 2},
        {"xxABCxx", 7, "abc", 1, -1},  // the locale's collation counts case
        {"xxabcxx", 7, "abc", 1, 2},
        {"xxÄbc", 20, "äb", 0, 2},
        {"abc", 2, "abc", 0, -1},      // pattern longer than length
        {"abc", 0, "a", 0, -1},
        {"", 5, "a", 0, -1},
        {"abc", 3, "", 0, -1},
        {"abc", 50, "c", 0, 2},        // the terminator ends the search
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vek_Find(c.text, c.length, c.pattern, c.mode), c.position) << c.text << " / " << c.pattern;
    // A null text or pattern is answered like a failed search, with -1.
    EXPECT_EQ(Vek_Find(nullptr, 5, "a", 0), -1);
    EXPECT_EQ(Vek_Find("abc", 3, nullptr, 0), -1);
}

TEST(TextReplace, FirstOrAllWithoutOverlap) {
    struct Case {
        const char* text;
        const char* find;
        const char* replace;
        LONG mode;
        BOOL all;
        const char* result;
        ULONG count;
    };
    // The count is the number of replacements made, not of matches present: with all set to FALSE,
    // "aXa" has two matches but gives 1. Mode has the same meaning as in Vek_Find, so with mode 1
    // "AXa" keeps its capital A.
    const Case cases[] = {
        {"aXa", "a", "bb", 0, FALSE, "bbXa", 1},
        {"aXa", "a", "bb", 0, TRUE, "bbXbb", 2},
        {"AXa", "a", "b", 0, TRUE, "bXb", 2},
        {"AXa", "a", "b", 1, TRUE, "AXb", 1},
        {"a.b.c", ".", "", 0, TRUE, "abc", 2},     // an empty replacement removes
        {"aaaa", "aa", "a", 0, TRUE, "aa", 2},      // matches do not overlap
        {"ab", "b", "bb", 0, TRUE, "abb", 1},       // replacements are not searched again
        {"abc", "", "x", 0, TRUE, "abc", 0},        // empty find: nothing
        {"ab", "abc", "x", 0, TRUE, "ab", 0},       // find longer than the text
        {"", "a", "x", 0, TRUE, "", 0},
    };
    for (const Case& c : cases) {
        // Vek_FindAndReplace takes no size and works to a limit of 1024 bytes, so even these short
        // texts get a buffer of that size.
        char buffer[1024] = {};
        std::strcpy(buffer, c.text);
        EXPECT_EQ(Vek_FindAndReplace(buffer, c.find, c.replace, c.mode, c.all), c.count) << c.text << " " << c.find;
        EXPECT_STREQ(buffer, c.result) << c.text << " " << c.find;
    }
    char buffer[1024] = "abc";
    // A null replacement differs from an empty one: nothing is removed, the count is 0 and the
    // text stays as it was.
    EXPECT_EQ(Vek_FindAndReplace(buffer, "a", nullptr, 0, TRUE), 0u);
    EXPECT_STREQ(buffer, "abc");
}

// A text whose replacements would outgrow its 1024-byte buffer is cut at
// 1023 bytes, at a character boundary, and never written past the buffer.
TEST(TextReplace, GrowingTextsStayInTheirBuffer) {
    auto* buffer = new char[1024];  // on the heap, so that a write past it is caught
    // The text already fills the buffer, and each replacement adds two bytes. 341 replacements of
    // three bytes make exactly 1023, so the result ends on a whole replacement and the other 682
    // letters are lost.
    std::memset(buffer, 'a', 1023);
    buffer[1023] = '\0';
    ULONG count = Vek_FindAndReplace(buffer, "a", "bbb", 0, TRUE);
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_EQ(count, 341u) << "only replacements the result holds are counted";
    EXPECT_EQ(std::string(buffer), std::string(1023, 'b'));

    // Replacing one byte of 1022 by four would give 1025 bytes, so two x at the end are cut off.
    // The inserted text at the front stays whole.
    std::memset(buffer, 'x', 1022);
    buffer[1022] = '\0';
    buffer[0] = 'y';
    EXPECT_EQ(Vek_FindAndReplace(buffer, "y", "\xC3\xA4\xC3\xA4", 0, FALSE), 1u);
    // 4 bytes replace 1: the text is cut to 1023 bytes, whole characters only.
    EXPECT_EQ(std::strlen(buffer), 1023u);
    EXPECT_EQ(std::string(buffer, 4), "\xC3\xA4\xC3\xA4");

    std::memset(buffer, 'x', 1021);
    // The third byte copied is the terminator, which lands at index 1023. Growing by one byte
    // would make 1024, and a cut at 1023 would leave half of the last character, so both its bytes
    // go and 1022 remain.
    std::memcpy(buffer + 1021, "\xC3\xA4", 3);  // 1023 bytes ending in a two-byte character
    buffer[0] = 'y';
    EXPECT_EQ(Vek_FindAndReplace(buffer, "y", "zz", 0, FALSE), 1u);
    EXPECT_EQ(std::strlen(buffer), 1022u) << "the last character is dropped whole, not split";
    delete[] buffer;
}

TEST(TextSearch, OccurrencesAndCounts) {
    const char* hay = "Work:a/B/c";
    // Case is ignored, and the result points into the searched text: "B/c" starts at index 7.
    EXPECT_EQ(Vek_strcasestr(hay, "b/C"), hay + 7);
    EXPECT_EQ(Vek_strcasestr(hay, ""), hay);
    // An empty pattern matches at the start of a text that has characters, but in an empty text it
    // finds nothing.
    EXPECT_EQ(Vek_strcasestr("", ""), nullptr);
    EXPECT_EQ(Vek_strcasestr("ab", "abc"), nullptr);
    EXPECT_EQ(Vek_strcasestr(hay, "x"), nullptr);
    // Comparing with a std::string checks the characters from the returned position to the end of
    // the text, so "/c" shows that the last slash was found, not the first.
    EXPECT_EQ(Vek_strrstr("a/b/c", "/"), std::string("/c"));
    EXPECT_EQ(Vek_strrstr("abab", "ab"), std::string("ab"));
    EXPECT_EQ(Vek_strrstr("abab", "AB"), nullptr) << "case counts";
    const char* s = "abc";
    // Searching backwards, an empty pattern matches at the terminator, three characters in.
    // Vek_strrchr does the same when asked for the character 0.
    EXPECT_EQ(Vek_strrstr(s, ""), s + 3);
    EXPECT_EQ(Vek_strrstr("ab", "abc"), nullptr);
    EXPECT_EQ(Vek_strrchr("a/b/c", '/'), std::string("/c"));
    EXPECT_EQ(Vek_strrchr(s, 0), s + 3);
    EXPECT_EQ(Vek_strrchr(s, 'x'), nullptr);
    // The second argument is a set of characters, not a pattern: two slashes are counted and the
    // absent x adds nothing.
    EXPECT_EQ(Vek_CountChars("a/b/c", "/x"), 2);
    // The set is matched by whole characters. Counting its two bytes one by one would give 4.
    EXPECT_EQ(Vek_CountChars("äaä", "ä"), 2);
    EXPECT_EQ(Vek_CountChars("abc", ""), 0);
}

TEST(TextRemove, RemovalsAndInsertion) {
    // InPlace wants an operation with one argument, so this returns a lambda that carries the text
    // to remove. It keeps only the pointer, which is enough for string literals.
    auto all = [](const char* sub) { return [sub](char* t) { Vek_RemoveAllOccurences(t, sub); }; };
    EXPECT_EQ(InPlace("aaaa", all("aa")), "");
    // The first pair is removed and the single letter left over no longer matches.
    EXPECT_EQ(InPlace("aaa", all("aa")), "a");
    EXPECT_EQ(InPlace("a b c", all(" ")), "abc");
    EXPECT_EQ(InPlace("abc", all("")), "abc");
    // The second "bc" stays, which sets this apart from removing all occurrences.
    EXPECT_EQ(InPlace("abcabc", [](char* t) { Vek_RemoveFirstOccurence(t, "bc"); }), "aabc");
    EXPECT_EQ(InPlace("abc", [](char* t) { Vek_RemoveFirstOccurence(t, "x"); }), "abc");
    EXPECT_EQ(InPlace("a/b/c", [](char* t) { Vek_RemoveLastOccurence(t, "/"); }), "a/bc");
    EXPECT_EQ(InPlace("abc", [](char* t) { Vek_RemoveLastOccurence(t, ""); }), "abc");
    // The text is inserted in front and the old one moves back, so the buffer must have room for
    // both.
    EXPECT_EQ(InPlace("World", [](char* t) { Vek_strins(t, "Hello "); }), "Hello World");
    EXPECT_EQ(InPlace("", [](char* t) { Vek_strins(t, "x"); }), "x");
}

TEST(TextTrim, FrontBackAndTheFirstCharacterStays) {
    struct Case {
        const char* text;
        BOOL front, back;
        const char* result;
    };
    // The two flags work independently. With only the back trimmed, three blanks leave one; with
    // the front trimmed as well, nothing is left. Tab, line ends, vertical tab and form feed count
    // as whitespace too.
    const Case cases[] = {
        {"  ab  ", TRUE, TRUE, "ab"},
        {"  ab  ", TRUE, FALSE, "ab  "},
        {"  ab  ", FALSE, TRUE, "  ab"},
        {"   ", FALSE, TRUE, " "},  // the first character is never removed from the back
        {"   ", TRUE, TRUE, ""},
        {"\t\r\n x \v\f", TRUE, TRUE, "x"},
        {"", TRUE, TRUE, ""},
        {"", FALSE, TRUE, ""},
    };
    for (const Case& c : cases) {
        char buffer[64];
        std::strcpy(buffer, c.text);
        // The returned pointer is what gets compared; what the buffer itself holds after a front
        // trim is not checked, so callers should use the result.
        EXPECT_STREQ(Vek_TrimWhitespace(buffer, c.front, c.back), c.result) << "'" << c.text << "'";
    }
}

TEST(TextReverse, ByCharacters) {
    EXPECT_EQ(InPlace("abc", Vek_ReverseString), "cba");
    EXPECT_EQ(InPlace("", Vek_ReverseString), "");
    // The umlaut has two bytes and the euro sign three. Reversing byte by byte would leave invalid
    // UTF-8, so each character keeps its own byte order.
    EXPECT_EQ(InPlace("aäb€c", Vek_ReverseString), "c€bäa");
    EXPECT_EQ(InPlace("ab", [](char* t) { Vek_swap(t, 0, 1); }), "ba");
    // Printable means 32 to 126, both included. Codes above ASCII such as 0xE4 do not count, even
    // where they stand for a letter in an eight-bit character set.
    EXPECT_FALSE(Vek_isprint(127));
    EXPECT_TRUE(Vek_isprint(32));
    EXPECT_TRUE(Vek_isprint(126));
    EXPECT_FALSE(Vek_isprint(31));
    EXPECT_FALSE(Vek_isprint(0xE4));
}

// Fonts need the GUI's font database; it is made once and deleted at the
// end, so that the font library's caches go with it.
class GuiEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these are
        // static and outlast this function.
        static int argc = 1;
        static char name[] = "test_support";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
    }
    // If an application existed already, app_ is still null and the delete does nothing, so only
    // an application made here is deleted.
    void TearDown() override { delete app_; }

  private:
    QGuiApplication* app_ = nullptr;
};
// Initialising this constant registers the environment before the tests run. GoogleTest owns the
// object from then on and deletes it, so nothing else may.
const auto* const kGui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

class TextWidths : public testing::Test {
  protected:
    // The tests point the global at a TextAttr on their own stack, which is gone after the test.
    void TearDown() override { Vek_SystemFont = nullptr; }

    // Measures a text directly through a RastPort, as an independent value to hold the Vek_
    // functions against. The font is closed only after the measuring, since the RastPort uses it
    // until then.
    static LONG Measured(const char* text, const graphics::TextAttr* attr) {
        graphics::RastPort rp;
        graphics::InitRastPort(&rp);
        graphics::TextFont* font = graphics::OpenFont(attr);
        graphics::SetFont(&rp, font);
        LONG width = graphics::TextLength(&rp, text, ULONG(std::strlen(text)));
        graphics::CloseFont(font);
        return width;
    }
};

TEST_F(TextWidths, PixelWidthsInTheSystemFont) {
    graphics::TextAttr big{"DejaVu Sans.font", 30, graphics::FS_NORMAL, 0};
    Vek_SystemFont = &big;
    EXPECT_EQ(Vek_StrLenPixels(""), 0);
    LONG wide = Vek_StrLenPixels("Terminate");
    EXPECT_EQ(wide, Measured("Terminate", &big));
    EXPECT_GT(wide, Vek_StrLenPixels("OK"));
    graphics::TextAttr small{"DejaVu Sans.font", 10, graphics::FS_NORMAL, 0};
    Vek_SystemFont = &small;
    // Only the global pointer has changed since the first measurement, so the width must follow
    // the current font and not one remembered from before.
    EXPECT_LT(Vek_StrLenPixels("Terminate"), wide);

    // The longest of the texts of messages 26 ("_OK") to 31 ("_Terminate").
    LONG longest = 0;
    // Both ends of the range are included, and the texts are measured with their underscore, as
    // Vek_LongestStrLenPixels must do to give the same width.
    for (LONG id = 26; id <= 31; ++id) longest = std::max(longest, Measured(Vek_LocaleString(id), &small));
    EXPECT_EQ(Vek_LongestStrLenPixels(26, 31), longest);
    // A range whose first id is above its last is empty and gives 0.
    EXPECT_EQ(Vek_LongestStrLenPixels(31, 26), 0);
    // The underscore counts here as well, which makes 10 characters.
    EXPECT_EQ(Vek_LongestStrLenCharacters(26, 31), LONG(std::strlen("_Terminate")));
    EXPECT_EQ(Vek_LongestStrLenCharacters(31, 26), 0);
}

}  // namespace
