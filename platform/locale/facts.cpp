// OpenLocale: the user's facts from the POSIX locale, with English ones
// where the locale is C or POSIX or is not installed.
#include <langinfo.h>
#include <wctype.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <iconv.h>

#include "platform/locale/internal.h"

namespace locale {

namespace {

// Builds a Locale in layers: the English facts go in first, then the time and number facts of the
// POSIX locale replace them where it can be opened, so a failed step leaves English behind. The
// catalog languages are gathered from the environment alone. OpenLocale sets the public pointers
// last, because they point into the strings of LocalePrivate and could go stale if those were
// assigned again.
constexpr const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// English names of the languages catalogs are made for, by ISO 639 code.
constexpr const char* kLanguages[][2] = {
    {"en", "english"}, {"de", "german"},   {"es", "spanish"},   {"it", "italian"},  {"nl", "dutch"},
    {"el", "greek"},   {"fr", "french"},   {"pt", "portuguese"}, {"sv", "swedish"},  {"da", "danish"},
    {"nb", "norwegian"}, {"nn", "norwegian"}, {"no", "norwegian"}, {"fi", "finnish"}, {"pl", "polish"},
    {"cs", "czech"},   {"ru", "russian"},  {"hu", "hungarian"}, {"tr", "turkish"},  {"ja", "japanese"},
};

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The "C." prefix takes in names such as C.UTF-8, which therefore keep the English facts and are
// not opened.
bool IsCName(const std::string& name) {
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// The POSIX locale name in force for a category, as setlocale would find it.
std::string CategoryName(const char* category) {
    std::string over = Env("ORVANE_LOCALE");
    if (!over.empty()) return over;
    // An empty value is passed over like an unset one: with LC_ALL empty and the category's
    // variable unset, LANG decides.
    for (const char* var : {"LC_ALL", category, "LANG"}) {
        std::string v = Env(var);
        if (!v.empty()) return v;
    }
    return "C";
}

// Returns the bytes unchanged when they cannot be converted, so the caller gets some text rather
// than an error.
std::string ToUtf8(const char* text, const char* codeset) {
    std::string in = text ? text : "";
    if (!codeset || std::string(codeset) == "UTF-8") return in;
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == iconv_t(-1)) return in;
    // Four bytes of UTF-8 for each input byte, plus a few spare. If that were too little, iconv
    // would fail and the text be returned unconverted.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (r == size_t(-1)) return in;
    out.resize(out.size() - dstLeft);
    return out;
}

// strftime formats to ours: the time zone name has no code here.
std::string FromStrftime(std::string fmt) {
    // The blank before the code goes with it, so "%H:%M:%S %Z" becomes "%H:%M:%S" with no trailing
    // blank.
    for (size_t at; (at = fmt.find("%Z")) != std::string::npos;) {
        size_t from = (at > 0 && fmt[at - 1] == ' ') ? at - 1 : at;
        fmt.erase(from, at + 2 - from);
    }
    return fmt;
}

void ReadTimeFacts(const std::string& name, LocalePrivate& p) {
    if (IsCName(name)) return;
    // LC_CTYPE is loaded along with LC_TIME because CODESET is answered from it; without it the
    // texts would be converted from the code set of the C locale.
    locale_t loc = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), locale_t(nullptr));
    if (!loc) return;
    const char* cs = nl_langinfo_l(CODESET, loc);
    auto get = [&](nl_item item) { return ToUtf8(nl_langinfo_l(item, loc), cs); };
    for (int i = 0; i < 7; ++i) {
        p.strings[DAY_1 + i] = get(nl_item(::DAY_1 + i));
        p.strings[ABDAY_1 + i] = get(nl_item(::ABDAY_1 + i));
        p.strings[ALTDAY_1 + i] = p.strings[DAY_1 + i];
    }
    for (int i = 0; i < 12; ++i) {
        p.strings[MON_1 + i] = get(nl_item(::MON_1 + i));
        p.strings[ABMON_1 + i] = get(nl_item(::ABMON_1 + i));
        std::string alt = get(nl_item(::ALTMON_1 + i));
        p.strings[ALTMON_1 + i] = alt.empty() ? p.strings[MON_1 + i] : alt;
    }
    // Locales that count the day in 24 hours have no AM/PM texts.
    if (std::string am = get(::AM_STR); !am.empty()) p.strings[AM_STR] = am;
    // Where the text is empty the English one set earlier stays, so %p still writes something.
    if (std::string pm = get(::PM_STR); !pm.empty()) p.strings[PM_STR] = pm;
    p.shortDate = FromStrftime(get(D_FMT));
    p.shortTime = FromStrftime(get(T_FMT));
    p.shortDateTime = p.shortDate + " " + p.shortTime;
    p.dateTime = FromStrftime(get(D_T_FMT));
    p.date = "%A " + p.shortDate;
    p.time = p.shortTime;
    freelocale(loc);
}

void ReadNumberFacts(const std::string& name, LocalePrivate& p) {
    if (IsCName(name)) return;
    locale_t loc = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name.c_str(), locale_t(nullptr));
    if (!loc) return;
    const char* cs = nl_langinfo_l(CODESET, loc);
    p.decimalPoint = ToUtf8(nl_langinfo_l(RADIXCHAR, loc), cs);
    p.groupSeparator = ToUtf8(nl_langinfo_l(THOUSEP, loc), cs);
    // A number needs some decimal point, but an empty group separator is kept, as it means no
    // grouping.
    if (p.decimalPoint.empty()) p.decimalPoint = '.';
    freelocale(loc);
}

// A language name becomes a directory in the catalog path, so '/' and '.' are refused. Capitals
// are too, so callers lower the case first.
bool ValidLanguage(const std::string& lang) {
    if (lang.empty()) return false;
    for (char c : lang)
        if (!(std::islower(UBYTE(c)) || std::isdigit(UBYTE(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Stops at nine names because loc_PrefLanguages has ten places and the last must stay nullptr. A
// repeated name keeps its first, more preferred place; an unknown language arrives as "" and is
// dropped.
void AddLanguage(std::vector<std::string>& list, const std::string& lang) {
    if (list.size() >= 9 || !ValidLanguage(lang)) return;
    for (const auto& l : list)
        if (l == lang) return;
    list.push_back(lang);
}

// "de_DE.UTF-8" -> "german"; "" when the code is not known.
std::string LanguageOfPosixName(const std::string& name) {
    if (IsCName(name)) return "english";
    // Country, code set and variant are cut off: "pt_BR.UTF-8" gives "pt" and so "portuguese".
    std::string code = name.substr(0, name.find_first_of("_.@"));
    for (auto& c : code) c = char(std::tolower(UBYTE(c)));
    for (const auto& entry : kLanguages)
        if (code == entry[0]) return entry[1];
    return "";
}

std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> list;
    std::string over = Env("ORVANE_LANGUAGES");
    // Once this variable is set nothing else is asked, even if none of its names is valid and the
    // list stays empty.
    if (!over.empty()) {
        size_t start = 0;
        // The step past the last name ends the loop: for "german:english" start goes 0, 7, 15, and
        // 15 exceeds the size 14.
        while (start <= over.size()) {
            size_t end = over.find(':', start);
            if (end == std::string::npos) end = over.size();
            std::string lang = over.substr(start, end - start);
            for (auto& c : lang) c = char(std::tolower(UBYTE(c)));
            AddLanguage(list, lang);
            start = end + 1;
        }
        return list;
    }
    std::string names = Env("LANGUAGE");
    std::string messages = CategoryName("LC_MESSAGES");
    // LANGUAGE only counts when a locale other than C is set, as with gettext.
    if (!IsCName(messages) && !names.empty()) {
        size_t start = 0;
        while (start <= names.size()) {
            size_t end = names.find(':', start);
            if (end == std::string::npos) end = names.size();
            AddLanguage(list, LanguageOfPosixName(names.substr(start, end - start)));
            start = end + 1;
        }
    }
    AddLanguage(list, LanguageOfPosixName(messages));
    return list;
}

// Opened once and kept, as both case functions share it. If C.UTF-8 is not installed they return
// characters from 0x80 up unchanged; ASCII does not need it.
locale_t Utf8Ctype() {
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return loc;
}

}  // namespace

// Gives a text to each id from 1 to 61, so ReadTimeFacts may replace some and leave others, such
// as YESSTR and NOSTR, in English.
void SetEnglishFacts(LocalePrivate& p) {
    for (int i = 0; i < 7; ++i) {
        p.strings[DAY_1 + i] = kDays[i];
        p.strings[ABDAY_1 + i] = std::string(kDays[i], 3);
        p.strings[ALTDAY_1 + i] = kDays[i];
    }
    for (int i = 0; i < 12; ++i) {
        p.strings[MON_1 + i] = kMonths[i];
        p.strings[ABMON_1 + i] = std::string(kMonths[i], 3);
        p.strings[ALTMON_1 + i] = kMonths[i];
    }
    p.strings[YESSTR] = "Yes";
    p.strings[NOSTR] = "No";
    p.strings[AM_STR] = "AM";
    p.strings[PM_STR] = "PM";
    p.dateTime = "%A %e-%B-%Y %H:%M:%S";
    p.date = "%A %e-%B-%Y";
    p.time = "%H:%M:%S";
    p.shortDateTime = "%d-%b-%y %H:%M:%S";
    p.shortDate = "%d-%b-%y";
    p.shortTime = "%H:%M:%S";
    p.decimalPoint = '.';
    p.groupSeparator = ',';
}

// The caller owns the result and ends it with CloseLocale. A name passed in replaces the
// environment for time and numbers, but not for the languages.
Locale* OpenLocale(CONST_STRPTR name) {
    auto* loc = new Locale{};
    auto* p = new LocalePrivate;
    loc->loc_Private = p;
    SetEnglishFacts(*p);
    std::string timeName = (name && *name) ? name : CategoryName("LC_TIME");
    std::string numberName = (name && *name) ? name : CategoryName("LC_NUMERIC");
    ReadTimeFacts(timeName, *p);
    ReadNumberFacts(numberName, *p);
    p->name = timeName;
    p->languages = PreferredLanguages();

    loc->loc_LocaleName = p->name.data();
    for (size_t i = 0; i < p->languages.size(); ++i) loc->loc_PrefLanguages[i] = p->languages[i].data();
    static char english[] = "english";
    loc->loc_LanguageName = p->languages.empty() ? english : p->languages[0].data();
    time_t now = time(nullptr);
    struct tm tm {};
    localtime_r(&now, &tm);
    // tm_gmtoff counts seconds and follows the process's time zone, not the named locale: 3600 is
    // stored as 60.
    loc->loc_GMTOffset = LONG(tm.tm_gmtoff / 60);
    loc->loc_DateTimeFormat = p->dateTime.data();
    loc->loc_DateFormat = p->date.data();
    loc->loc_TimeFormat = p->time.data();
    loc->loc_ShortDateTimeFormat = p->shortDateTime.data();
    loc->loc_ShortDateFormat = p->shortDate.data();
    loc->loc_ShortTimeFormat = p->shortTime.data();
    loc->loc_DecimalPoint = p->decimalPoint.data();
    loc->loc_GroupSeparator = p->groupSeparator.data();
    return loc;
}

// The texts go with the locale, so pointers taken from it or from GetLocaleStr must not be used
// afterwards.
void CloseLocale(Locale* locale) {
    if (!locale) return;
    delete locale->loc_Private;
    delete locale;
}

// The id is checked first, since ids from MAXSTRMSG up lie outside the array. A nullptr locale
// gives the English texts, which are built on first use and kept.
CONST_STRPTR GetLocaleStr(const Locale* locale, ULONG stringNum) {
    if (stringNum == 0 || stringNum >= MAXSTRMSG) return "";
    static const LocalePrivate english = [] {
        LocalePrivate p;
        SetEnglishFacts(p);
        return p;
    }();
    const LocalePrivate& p = locale ? *locale->loc_Private : english;
    return p.strings[stringNum].c_str();
}

ULONG ConvToUpper(const Locale*, ULONG character) {
    if (character < 0x80) return (character >= 'a' && character <= 'z') ? character - 32 : character;
    locale_t loc = Utf8Ctype();
    return loc ? ULONG(towupper_l(wint_t(character), loc)) : character;
}

ULONG ConvToLower(const Locale*, ULONG character) {
    if (character < 0x80) return (character >= 'A' && character <= 'Z') ? character + 32 : character;
    locale_t loc = Utf8Ctype();
    return loc ? ULONG(towlower_l(wint_t(character), loc)) : character;
}

}  // namespace locale
