// Message texts: the built-in table, the catalog over it, grouped numbers.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "support/catalog.h"
#include "support/count_words.h"
#include "support/messages/messages.h"
#include "system_tree_fixture.h"

namespace fs = std::filesystem;

namespace {

// The ids run without a gap from 1 to 1502, so the text of an id sits at index id - 1: id 42 is
// entry 41. Inserting an entry in the middle would shift all later ids.
TEST(MessageTable, EntryKHoldsIdKPlusOne) {
    EXPECT_EQ(Vek_NumAppStrings, 1502);
    for (LONG k = 0; k < Vek_NumAppStrings; ++k) {
        ASSERT_EQ(CatCompArray[k].cca_ID, k + 1);
        ASSERT_STREQ(CatCompArray[k].cca_Str, messages::BuiltinText(k + 1));
    }
    // With a catalog open, Vek_LocaleString could answer from it, and the built-in texts below
    // would not be what is tested.
    ASSERT_EQ(Catalog, nullptr);
    EXPECT_STREQ(Vek_LocaleString(42), "Could not create Exec list.");
    EXPECT_STREQ(Vek_LocaleString(1086), "Hard link device paths must match.");
    // 0 and 1503 lie just outside the table at either end. INT_MIN catches a lookup that subtracts
    // one before checking the range, which would overflow. All of them give an empty text, not a
    // null pointer.
    for (LONG id : {0, -1, 1503, INT_MIN}) EXPECT_STREQ(Vek_LocaleString(id), "") << id;
}

// The arguments of each call of `function` in code whose argument list
// holds no nested parentheses, trimmed.
std::vector<std::vector<std::string>> CallArguments(const std::string& code, const std::string& function) {
    std::vector<std::vector<std::string>> calls;
    // The search goes on one character after the last match, so a continue in the loop drops that
    // match alone.
    for (size_t at = code.find(function); at != std::string::npos; at = code.find(function, at + 1)) {
        // A letter, digit or underscore before the match means it is the tail of a longer name.
        // The cast is needed because isalnum is undefined for negative char values.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_')) continue;
        size_t open = at + function.size();
        while (open < code.size() && std::isspace(static_cast<unsigned char>(code[open]))) ++open;
        // Drops mentions without an argument list, and longer names that merely begin with the
        // function's name.
        if (open >= code.size() || code[open] != '(') continue;
        // Looks for the next parenthesis of either kind. If it is an opening one the arguments are
        // nested, and the call is skipped instead of being split wrongly.
        size_t close = code.find_first_of("()", open + 1);
        if (close == std::string::npos || code[close] != ')') continue;
        std::vector<std::string> arguments;
        std::stringstream list(code.substr(open + 1, close - open - 1));
        // Splits at each comma, also at one inside a string literal. An empty list gives no
        // arguments, because getline fails at once on an empty stream.
        for (std::string argument; std::getline(list, argument, ',');) {
            size_t first = argument.find_first_not_of(" \t\n");
            size_t last = argument.find_last_not_of(" \t\n");
            arguments.push_back(first == std::string::npos ? "" : argument.substr(first, last - first + 1));
        }
        calls.push_back(arguments);
    }
    return calls;
}

// Digits only: a sign, a constant's name, a suffix or an empty text makes it false, so std::stol
// is never given something it cannot begin to read.
bool IsNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Every message id that the program's code asks for by number has a text.
// The table has no text for many ids, so a typo in an id shows here.
TEST(MessageTable, EveryIdTheCodeAsksForHasAText) {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // Function, and the positions of its first and last id (equal for one id).
    const struct {
        const char* function;
        // Positions count from 0. Vek_LocalizeString takes the table first, so in (table, 19, 21)
        // the ids are at 1 and 2.
        size_t first, last;
    } askers[] = {
        {"Vek_LocaleString", 0, 0},
        {"Vek_LongestStrLenCharacters", 0, 1},
        {"Vek_LongestStrLenPixels", 0, 1},
        {"Vek_GadToolsLongestString", 0, 1},
        {"Vek_LocalizeString", 1, 2},
    };
    // A set, so an id that is missing several times in one file is reported once for that file.
    std::set<std::string> missing;
    int asked = 0;
    for (const char* folder : {"support", "prefs", "listing", "tandrel", "app", "window", "browse", "fileops",
                               "preview", "tools", "online", "prefswindow"}) {
        fs::path dir = fs::path(source) / folder;
        // The directory iterator throws for a folder that does not exist, so such a folder is
        // passed over.
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const auto& asker : askers) {
                for (const auto& arguments : CallArguments(text.str(), asker.function)) {
                    // The size is checked first because it guards the two index accesses. Calls
                    // with variables or named constants are skipped, and so are declarations,
                    // whose parameters are not numbers.
                    if (arguments.size() <= asker.last || !IsNumber(arguments[asker.first]) ||
                        !IsNumber(arguments[asker.last]))
                        continue;
                    // A range measures the widest text in it, so a gap inside is harmless; its ends must exist.
                    for (long id : {std::stol(arguments[asker.first]), std::stol(arguments[asker.last])}) {
                        // For a function with one id, first and last are the same argument, so
                        // such a call adds two here.
                        ++asked;
                        // This name hides the stream called text above. The stream was already
                        // read when the loop over the calls began.
                        const char* text = messages::BuiltinText(LONG(id));
                        if (!text || !*text) missing.insert(entry.path().string() + ": " + std::to_string(id));
                    }
                }
            }
        }
    }
    for (const std::string& m : missing) ADD_FAILURE() << "message without a text: " << m;
    RecordProperty("ids_asked", asked);
}

// Of the three places in the first text, only the first counts: the second has nested parentheses,
// and the third is the tail of a longer name.
TEST(MessageTable, TheScanFindsIdsInCalls) {
    auto calls = CallArguments("x = Vek_LocaleString(42); Vek_LocaleString (Id(3)); My_Vek_LocaleString(5)",
                               "Vek_LocaleString");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0], "42");
    calls = CallArguments("Vek_LocalizeString(table, 19,\n 21)", "Vek_LocalizeString");
    ASSERT_EQ(calls.size(), 1u);
    // The argument was cut out as a line break, a space and 21, so this also checks the trimming.
    EXPECT_EQ(calls[0][2], "21");
}

// Numbers in IFF files have the highest byte first: 106 becomes the bytes 00 00 00 6A.
std::string BE32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    return s;
}

// The size field leaves out the pad byte that brings an odd body to an even length: a body of 5
// bytes says 5 but takes 6 after its header.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id + BE32(uint32_t(body.size())) + body;
    if (body.size() & 1) s += '\0';
    return s;
}

// A catalog file of the IFF CTLG form.
std::string CatalogBytes(const std::string& language, int version, const std::vector<std::pair<int, std::string>>& strings) {
    std::string strs;
    for (const auto& [id, text] : strings) {
        // The text is ended with a zero byte and padded to a multiple of four, while the length
        // field counts text and terminator only. "Zusatz" has length 7 and takes 8 bytes;
        // "_Jawohl" fills its 8 exactly.
        std::string data = text + '\0';
        while (data.size() % 4) data += '\0';
        strs += BE32(uint32_t(id)) + BE32(uint32_t(text.size() + 1)) + data;
    }
    std::string version_text = "$VER: orvane.catalog " + std::to_string(version) + ".0 (14.12.2026)";
    // The form type CTLG stands bare at the front of the body; the chunks follow it, and the whole
    // is then wrapped as one FORM chunk.
    std::string body = "CTLG" + Chunk("FVER", version_text + '\0') + Chunk("LANG", language + '\0') +
                       Chunk("CSET", BE32(106) + std::string(28, '\0')) + Chunk("STRS", strs);
    return Chunk("FORM", body);
}

class CatalogTexts : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        // One id that replaces a built-in text, one with an empty text and one past the end of the
        // built-in table.
        Install("german", 2, {{26, "_Jawohl"}, {19, ""}, {1503, "Zusatz"}});
        // Differs from the built-in "_OK", so a test can tell if this catalog was opened when it
        // should not be.
        Install("english", 1, {{26, "_Okay"}});
    }
    // The open catalog, the locale and the preferred language are globals that outlive the
    // fixture, and other tests here assert that Catalog or Locale is null.
    void TearDown() override {
        Vek_LocaleClose();
        Vek_PreferredLanguage[0] = '\0';
        SystemTree::TearDown();
    }
    void Install(const std::string& language, int version, const std::vector<std::pair<int, std::string>>& strings) {
        std::string dir = Host("home/user/Orvane/Catalogs/" + language);
        fs::create_directories(dir);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test opens it. An earlier catalog of the same language is overwritten.
        std::ofstream(dir + "/orvane.catalog", std::ios::binary) << CatalogBytes(language, version, strings);
    }
};

TEST_F(CatalogTexts, CatalogTextsWithBuiltInFallback) {
    std::strcpy(Vek_PreferredLanguage, "german");
    SetupLocale();
    ASSERT_NE(Catalog, nullptr);
    ASSERT_NE(Locale, nullptr);
    EXPECT_STREQ(Vek_LocaleString(26), "_Jawohl");
    EXPECT_STREQ(Vek_LocaleString(19), "Load preferences") << "an empty catalog text falls back";
    EXPECT_STREQ(Vek_LocaleString(42), "Could not create Exec list.") << "a missing one too";
    EXPECT_STREQ(Vek_LocaleString(1503), "Zusatz") << "the catalog may have ids the table lacks";
    Vek_LocaleClose();
    EXPECT_EQ(Catalog, nullptr);
    EXPECT_EQ(Locale, nullptr);
    EXPECT_STREQ(Vek_LocaleString(26), "_OK");
    Vek_LocaleClose();  // twice is harmless
}

// A count of one takes the singular, in the built-in texts and in a
// catalog whose "items selected" begins with its word for "items"; one
// worded otherwise keeps its text.
TEST_F(CatalogTexts, CountsOfOneTakeTheSingular) {
    struct Case {
        QUAD count;
        LONG message;
        const char* english;
        const char* german;
        const char* otherwise;
    } cases[] = {
        {1, MSG_COUNT_ITEMS, "1 item", "1 Objekt", "1 Objekt"},
        {2, MSG_COUNT_ITEMS, "2 items", "2 Objekte", "2 Objekte"},
        {0, MSG_COUNT_ITEMS, "0 items", "0 Objekte", "0 Objekte"},
        {1, MSG_COUNT_ITEMS_SELECTED, "1 item selected", "1 Objekt ausgewaehlt", "1 Gewaehlte Objekte"},
        {3, MSG_COUNT_ITEMS_SELECTED, "3 items selected", "3 Objekte ausgewaehlt", "3 Gewaehlte Objekte"},
    };
    // The two catalogs differ only in 284. "Objekte ausgewaehlt" begins with the text of 282, so
    // its front can be exchanged for 1144, giving "1 Objekt ausgewaehlt". "Gewaehlte Objekte" does
    // not begin so and stays as it is.
    Install("deutsch", 2, {{282, "Objekte"}, {284, "Objekte ausgewaehlt"}, {1144, "Objekt"}});
    Install("anders", 2, {{282, "Objekte"}, {284, "Gewaehlte Objekte"}, {1144, "Objekt"}});
    char text[128];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        // The English text is checked before a catalog is opened in this round, which is why the
        // catalog is closed again after each language.
        FormatCount(text, sizeof text, c.count, c.message);
        EXPECT_STREQ(text, c.english);
        for (auto [language, expected] : {std::pair{"deutsch", c.german}, std::pair{"anders", c.otherwise}}) {
            std::strcpy(Vek_PreferredLanguage, language);
            SetupLocale();
            ASSERT_NE(Catalog, nullptr) << language;
            FormatCount(text, sizeof text, c.count, c.message);
            EXPECT_STREQ(text, expected) << language;
            Vek_LocaleClose();
        }
        Vek_PreferredLanguage[0] = '\0';
    }
}

// The preference wins over the language list, which names an installed catalog. The installed
// English catalog stays closed too, or id 26 would read "_Okay".
TEST_F(CatalogTexts, TheBuiltInLanguageOpensNoCatalog) {
    std::strcpy(Vek_PreferredLanguage, "english");
    setenv("ORVANE_LANGUAGES", "german", 1);
    SetupLocale();
    EXPECT_EQ(Catalog, nullptr);
    EXPECT_NE(Locale, nullptr) << "the locale opens in every case";
    EXPECT_STREQ(Vek_LocaleString(26), "_OK");
}

// The list is separated by colons and its first language, german, is taken.
TEST_F(CatalogTexts, WithoutAPreferenceTheSystemsLanguagesDecide) {
    setenv("ORVANE_LANGUAGES", "german:english", 1);
    SetupLocale();
    ASSERT_NE(Catalog, nullptr);
    EXPECT_STREQ(Vek_LocaleString(26), "_Jawohl");
}

// The installed german catalog has version 2: asking for 3 fails, asking for 2 succeeds. The
// failure closes the catalog but leaves the locale open, so Vek_LocaleClose is still called before
// the next try.
TEST_F(CatalogTexts, ACatalogOlderThanAskedForIsClosed) {
    EXPECT_FALSE(Vek_LocaleOpen("orvane.catalog", "english", "german", 3));
    EXPECT_EQ(Catalog, nullptr);
    EXPECT_NE(Locale, nullptr);
    EXPECT_STREQ(Vek_LocaleString(26), "_OK");
    Vek_LocaleClose();
    EXPECT_TRUE(Vek_LocaleOpen("orvane.catalog", "english", "german", 2));
    EXPECT_NE(Catalog, nullptr);
    Vek_LocaleClose();
    EXPECT_TRUE(Vek_LocaleOpen("orvane.catalog", "english", "spanish", 0)) << "a missing catalog is no error";
    EXPECT_EQ(Catalog, nullptr);
}

class GroupedNumbers : public testing::Test {
  protected:
    // A test may have pointed Locale at fake_, which ceases to exist with the fixture.
    void TearDown() override { Locale = nullptr; }
    std::string Number(QUAD value) {
        // Exactly the room the longest text needs with this separator, on the heap so that
        // a write past it is caught.
        std::vector<char> buffer(VEK_NUMBER_BUFFER_SIZE, '#');
        LONG length = Vek_LocalizeNumber(buffer.data(), value);
        // The length returned does not count the terminator.
        EXPECT_EQ(size_t(length), std::strlen(buffer.data()));
        return buffer.data();
    }
    locale::Locale fake_{};
};

TEST_F(GroupedNumbers, CommaWithoutALocale) {
    ASSERT_EQ(Locale, nullptr);
    // 100 and 1000 lie on either side of the first separator, and -100 must not become "-,100".
    // LLONG_MIN has no positive counterpart, so simply negating it would overflow.
    const std::pair<QUAD, const char*> cases[] = {
        {0, "0"},
        {100, "100"},
        {1000, "1,000"},
        {-100, "-100"},
        {-1000, "-1,000"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {LLONG_MAX, "9,223,372,036,854,775,807"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Number(value), text) << value;
    // The smallest value takes 27 bytes with the terminator, and fits in them.
    std::vector<char> exact(27);
    // A sign, 19 digits and 6 separators make 26; the terminator is the 27th byte.
    EXPECT_EQ(Vek_LocalizeNumber(exact.data(), LLONG_MIN), 26);
}

TEST_F(GroupedNumbers, TheLocalesSeparator) {
    fake_.loc_GroupSeparator = const_cast<char*>(".");
    Locale = &fake_;
    EXPECT_EQ(Number(LLONG_MIN), "-9.223.372.036.854.775.808");
    EXPECT_EQ(Number(1000), "1.000");
    fake_.loc_GroupSeparator = const_cast<char*>("");
    EXPECT_EQ(Number(LLONG_MIN), "-9223372036854775808") << "an empty separator: no grouping";
    // A separator of more than one byte is written whole.
    fake_.loc_GroupSeparator = const_cast<char*>("\xE2\x80\xAF");
    // The literal is broken after each separator because a hex escape would otherwise swallow the
    // digits that follow it.
    EXPECT_EQ(Number(-1234567), "-1\xE2\x80\xAF" "234\xE2\x80\xAF" "567");
    EXPECT_EQ(Number(LLONG_MIN).size(), 20u + 6 * 3);
    fake_.loc_GroupSeparator = const_cast<char*>("'x");  // only the first character
    EXPECT_EQ(Number(1000), "1'000");
}

TEST(MessageTables, FillingTablesAndMeasuringLabels) {
    CONST_STRPTR table[4] = {};
    // The list of ids ends at -1, which fills no slot, so table[3] stays null.
    const LONG ids[] = {26, 31, 42, -1};
    Vek_LocalizeStringTable(table, ids);
    EXPECT_STREQ(table[0], "_OK");
    EXPECT_STREQ(table[2], "Could not create Exec list.");
    EXPECT_EQ(table[3], nullptr);
    const LONG others[] = {19, -1};
    Vek_LocalizeStringTable(table, others);
    EXPECT_STREQ(table[0], "_OK") << "a filled table is left alone";

    // The ids 19 to 21 belong to the slots 0 to 2, but the third slot is already taken and keeps
    // its text.
    CONST_STRPTR row[3] = {nullptr, nullptr, "kept"};
    Vek_LocalizeString(row, 19, 21);
    EXPECT_STREQ(row[0], "Load preferences");
    EXPECT_STREQ(row[1], Vek_LocaleString(20));
    EXPECT_STREQ(row[2], "kept") << "filling stops at a filled slot";

    EXPECT_EQ(Vek_GadToolsStrlen("_Terminate"), 9);
    // The underscore is not counted, and the two letters of two bytes each count once: five
    // characters in seven bytes.
    EXPECT_EQ(Vek_GadToolsStrlen("_Gr\xC3\xB6\xC3\x9F" "e"), 5) << "characters, not bytes";
    EXPECT_EQ(Vek_GadToolsLongestString(26, 31), LONG(std::strlen("Terminate")));
    // A range whose first id is above its last is empty and measures 0.
    EXPECT_EQ(Vek_GadToolsLongestString(31, 26), 0);
}

}  // namespace
