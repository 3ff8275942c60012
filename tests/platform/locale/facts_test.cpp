// Locale facts: English without a locale, the user's POSIX locale otherwise.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <filesystem>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale/locale.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

using namespace locale;

namespace {

// Changes environment variables for one scope and puts the old values back at its end. A null
// value removes the variable. An empty optional records that it was not set before, which is not
// the same as set to an empty string.
class EnvGuard {
public:
    EnvGuard(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            // The old value is copied before setenv or unsetenv runs, as the pointer from getenv
            // may be invalid after that.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) setenv(name, value, 1);
            else unsetenv(name);
        }
    }
    ~EnvGuard() {
        // Values go back in the order they were listed, so a name should appear once per guard: a
        // second entry would have saved the first one's value and would put that back last.
        for (auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
    }

private:
    // The names are kept as plain pointers and have to outlive the guard, which string literals
    // do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// newlocale loads the locale without changing the one the process uses, and gives null when it
// cannot be loaded.
bool Installed(const char* name) {
    locale_t loc = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
    if (loc) freelocale(loc);
    return loc != nullptr;
}

// Compiles a locale into dir with localedef; false when that is not possible here.
bool Compile(const std::string& dir, const char* source, const char* name) {
    std::string out = dir + "/" + name;
    // The arguments go to localedef directly, with no shell, so the path needs no quoting. The
    // slash in the output path makes localedef write into that directory instead of adding to the
    // system's locale archive.
    const char* argv[] = {"localedef", "-i", source, "-f", "UTF-8", out.c_str(), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status of 1 means that localedef gave warnings but still wrote its output, so it is
    // accepted. The check for LC_TIME makes sure that files are really there.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1 && std::filesystem::exists(out + "/LC_TIME");
}

std::vector<std::string> Languages(const Locale* loc) {
    std::vector<std::string> out;
    // The list ends at the first null entry or after ten languages, whichever comes first.
    for (int i = 0; i < 10 && loc->loc_PrefLanguages[i]; ++i) out.emplace_back(loc->loc_PrefLanguages[i]);
    return out;
}

}  // namespace

TEST(LocaleFacts, CLocaleGivesEnglishFacts) {
    EnvGuard env({{"ORVANE_LOCALE", nullptr}, {"ORVANE_LANGUAGES", nullptr}, {"LC_ALL", "C"},
                  {"LANGUAGE", "de"}, {"LANG", nullptr}});
    Locale* loc = OpenLocale(nullptr);
    EXPECT_STREQ(loc->loc_GroupSeparator, ",");
    EXPECT_STREQ(loc->loc_DecimalPoint, ".");
    EXPECT_STREQ(loc->loc_ShortDateTimeFormat, "%d-%b-%y %H:%M:%S");
    EXPECT_STREQ(GetLocaleStr(loc, DAY_1), "Sunday");
    EXPECT_STREQ(GetLocaleStr(loc, ABMON_1 + 11), "Dec");
    EXPECT_STREQ(GetLocaleStr(loc, PM_STR), "PM");
    // Ids outside the table, here 0 and MAXSTRMSG, give an empty string and not null, so a caller
    // can use the result unchecked.
    EXPECT_STREQ(GetLocaleStr(loc, 0), "");
    EXPECT_STREQ(GetLocaleStr(loc, MAXSTRMSG), "");
    // LANGUAGE counts only beside a real locale, as with gettext.
    EXPECT_EQ(Languages(loc), std::vector<std::string>{"english"});
    EXPECT_STREQ(loc->loc_LanguageName, "english");
    CloseLocale(loc);
}

TEST(LocaleFacts, OverridesNameLocaleAndLanguages) {
    // German and german are one name once the case is folded, so the second is dropped and the
    // first keeps its place at the head. That first entry also becomes loc_LanguageName.
    EnvGuard env({{"ORVANE_LOCALE", "POSIX"}, {"ORVANE_LANGUAGES", "German:../x:spanish:german"}, {"LC_ALL", nullptr}});
    Locale* loc = OpenLocale(nullptr);
    // Names that could leave the catalog drawer are dropped; the list is lower case.
    EXPECT_EQ(Languages(loc), (std::vector<std::string>{"german", "spanish"}));
    EXPECT_STREQ(loc->loc_LanguageName, "german");
    EXPECT_STREQ(loc->loc_LocaleName, "POSIX");
    CloseLocale(loc);
}

TEST(LocaleFacts, PreferredLanguagesFromTheEnvironment) {
    // LC_ALL and LC_MESSAGES are cleared because they would outrank LANG. From LANGUAGE, de_DE and
    // de give a single german, the unknown xx is skipped and el gives greek; the language of LANG
    // follows as the last choice.
    EnvGuard env({{"ORVANE_LOCALE", nullptr}, {"ORVANE_LANGUAGES", nullptr}, {"LC_ALL", nullptr},
                  {"LC_MESSAGES", nullptr}, {"LANG", "nl_NL.UTF-8"}, {"LANGUAGE", "de_DE:xx:el:de"}});
    Locale* loc = OpenLocale(nullptr);
    EXPECT_EQ(Languages(loc), (std::vector<std::string>{"german", "greek", "dutch"}));
    CloseLocale(loc);
}

TEST(LocaleFacts, InstalledLocaleGivesItsSeparatorsNamesAndFormats) {
    std::string dir;
    // dir stays empty when the system has the locale. Otherwise a private copy is compiled, and
    // the test is skipped, not failed, on a machine that cannot do that.
    if (!Installed("de_DE.UTF-8")) {
        char pattern[] = "/tmp/orvane-locales-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        if (!Compile(dir, "de_DE", "de_DE.UTF-8")) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "no de_DE locale and no localedef to make one";
        }
    }
    {
        // LOCPATH tells glibc where the compiled copy lies. The guard has a block of its own so
        // that the variable is restored before the directory it names is deleted.
        EnvGuard env({{"ORVANE_LOCALE", "de_DE.UTF-8"}, {"LOCPATH", dir.empty() ? nullptr : dir.c_str()}});
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();  // glibc keeps the parsed LOCPATH for the life of the process
#endif
        Locale* loc = OpenLocale(nullptr);
#ifdef __SANITIZE_ADDRESS__
        __lsan_enable();
#endif
        EXPECT_STREQ(loc->loc_GroupSeparator, ".");
        EXPECT_STREQ(loc->loc_DecimalPoint, ",");
        EXPECT_STREQ(GetLocaleStr(loc, MON_1 + 2), "März");
        EXPECT_STREQ(GetLocaleStr(loc, ABDAY_1), "So");
        EXPECT_STREQ(loc->loc_ShortDateFormat, "%d.%m.%Y");
        // The time zone name has no date code: it is left out of the long form.
        EXPECT_EQ(std::string(loc->loc_DateTimeFormat).find("%Z"), std::string::npos);
        // A locale that counts hours to 24 has no AM/PM texts: the English ones stay.
        EXPECT_STREQ(GetLocaleStr(loc, AM_STR), "AM");
        CloseLocale(loc);
    }
    if (!dir.empty()) std::filesystem::remove_all(dir);
}

TEST(LocaleFacts, MissingLocaleFallsBackToEnglish) {
    EnvGuard env({{"ORVANE_LOCALE", "xx_NOWHERE.UTF-8"}});
    // An unknown name does not make the call fail: the caller still gets a locale, filled with the
    // English facts.
    Locale* loc = OpenLocale(nullptr);
    EXPECT_STREQ(loc->loc_GroupSeparator, ",");
    EXPECT_STREQ(GetLocaleStr(loc, MON_1), "January");
    CloseLocale(loc);
}

TEST(LocaleFacts, CaseConversionCoversMoreThanAscii) {
    EXPECT_EQ(ConvToUpper(nullptr, 'a'), ULONG('A'));
    EXPECT_EQ(ConvToLower(nullptr, 'Q'), ULONG('q'));
    EXPECT_EQ(ConvToUpper(nullptr, '1'), ULONG('1'));
    // Characters are passed as code points and not as UTF-8 bytes, so ä is the single value 0xE4.
    EXPECT_EQ(ConvToUpper(nullptr, 0xE4), 0xC4u);   // ä
    EXPECT_EQ(ConvToLower(nullptr, 0x394), 0x3B4u);  // Greek delta
}

TEST(LocaleCompare, StrengthsOfStrnCmp) {
    // SC_ASCII ignores case and SC_COLLATE1 accents too. SC_COLLATE2 uses both to settle a tie:
    // Café sorts after cafe, but in ábc and abd the letters c and d decide first. Length -1
    // compares whole strings, while 3 stops both texts after abc.
    struct Case {
        const char* a;
        const char* b;
        LONG length;
        ULONG type;
        int sign;
    } cases[] = {
        {"Hello", "hello", -1, SC_ASCII, 0},
        {"Hello", "help", -1, SC_ASCII, -1},
        {"Größe", "GRÖSSE", -1, SC_ASCII, 1},
        {"Café", "cafe", -1, SC_COLLATE1, 0},
        {"Café", "cafe", -1, SC_COLLATE2, 1},
        {"cafe", "Cafe", -1, SC_COLLATE2, -1},
        {"same", "same", -1, SC_COLLATE2, 0},
        {"ábc", "abd", -1, SC_COLLATE2, -1},  // letters before accents
        {"abcdef", "abcxyz", 3, SC_COLLATE2, 0},
        {"abc", "abcd", -1, SC_COLLATE2, -1},
        {"", "", -1, SC_COLLATE2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        LONG r = StrnCmp(nullptr, c.a, c.b, c.length, c.type);
        // Only the sign of the result has a meaning, so it is reduced to -1, 0 or 1 before the
        // comparison.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}
