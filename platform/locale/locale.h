// locale: the user's locale facts, message catalogs and date texts.
#pragma once

#include <initializer_list>

#include "platform/dos/dates.h"
#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace locale {

// dos also has a function of that name, so the type is named through this.
using DateStamp = struct dos::DateStamp;

struct LocalePrivate;

// The user's facts. Texts are UTF-8 and owned by the locale.
// Where they come from: the process's POSIX locale (LC_ALL, LC_TIME,
// LC_NUMERIC, LANG), or the one named by ORVANE_LOCALE; the C and POSIX
// locales, and locales not installed, give English facts. The preferred
// catalog languages come from ORVANE_LANGUAGES ("german:english"), else from
// LANGUAGE and the locale names, as English language names.
struct Locale {
    STRPTR loc_LocaleName;              // the POSIX locale name the facts came from
    STRPTR loc_LanguageName;            // the first preferred language
    STRPTR loc_PrefLanguages[10];       // preferred catalog languages; nullptr ends the list
    LONG loc_GMTOffset;                 // minutes east of UTC, now
    STRPTR loc_DateTimeFormat;
    STRPTR loc_DateFormat;
    STRPTR loc_TimeFormat;
    STRPTR loc_ShortDateTimeFormat;
    STRPTR loc_ShortDateFormat;
    STRPTR loc_ShortTimeFormat;
    STRPTR loc_DecimalPoint;
    STRPTR loc_GroupSeparator;          // may be empty: no grouping
    LocalePrivate* loc_Private;
};

// nullptr or an empty name open the default (the user's) locale.
Locale* OpenLocale(CONST_STRPTR name);
void CloseLocale(Locale* locale);

// GetLocaleStr ids.
enum : ULONG {
    DAY_1 = 1,      // Sunday .. DAY_7 Saturday
    ABDAY_1 = 8,    // Sun .. ABDAY_7
    MON_1 = 15,     // January .. MON_12
    ABMON_1 = 27,   // Jan .. ABMON_12
    YESSTR = 39,
    NOSTR = 40,
    AM_STR = 41,
    PM_STR = 42,
    ALTDAY_1 = 43,  // alternate (e.g. inflected) weekday names .. ALTDAY_7
    ALTMON_1 = 50,  // alternate month names .. ALTMON_12
    MAXSTRMSG = 62,
};
// The text, or "" for an unknown id.
CONST_STRPTR GetLocaleStr(const Locale* locale, ULONG stringNum);

// Case conversion of one Unicode character by the locale.
ULONG ConvToUpper(const Locale* locale, ULONG character);
ULONG ConvToLower(const Locale* locale, ULONG character);

// Comparison of two UTF-8 texts over at most `length` characters (all of
// them when length is negative): SC_ASCII ignores case; SC_COLLATE1 ignores
// case and accents; SC_COLLATE2 orders by letters first, then accents, then
// case, so only texts that are the same compare equal. Returns <0, 0 or >0.
constexpr ULONG SC_ASCII = 0;
constexpr ULONG SC_COLLATE1 = 1;
constexpr ULONG SC_COLLATE2 = 2;
LONG StrnCmp(const Locale* locale, CONST_STRPTR string1, CONST_STRPTR string2, LONG length, ULONG type);

// Date texts. FormatDate calls putCharFunc as h_Entry(hook, locale, c) for
// each byte c of the text (the byte cast to APTR), then once with 0.
// ParseDate calls getCharFunc as h_Entry(hook, locale, nullptr) for each
// byte of the text until it returns 0; it fills date and returns TRUE when
// the whole text matches the template and is a valid date from 1978 on.
// Fields the template does not give keep their value in date.
void FormatDate(const Locale* locale, CONST_STRPTR fmtTemplate, const DateStamp* date,
                utility::Hook* putCharFunc);
BOOL ParseDate(const Locale* locale, DateStamp* date, CONST_STRPTR fmtTemplate,
               utility::Hook* getCharFunc);

// ---- catalogs --------------------------------------------------------------

struct CatalogPrivate;

struct Catalog {
    exec::Node cat_Link;
    STRPTR cat_Language;  // the language of the catalog
    ULONG cat_CodeSet;    // the code set its file named (texts are given as UTF-8)
    UWORD cat_Version;
    UWORD cat_Revision;
    CatalogPrivate* cat_Private;
};

constexpr utility::Tag OC_TagBase = utility::TAG_USER + 0x90000;
constexpr utility::Tag OC_BuiltInLanguage = OC_TagBase + 1;  // STRPTR, default "english"
constexpr utility::Tag OC_BuiltInCodeSet = OC_TagBase + 2;   // ULONG
constexpr utility::Tag OC_Version = OC_TagBase + 3;          // ULONG; 0 takes any version
constexpr utility::Tag OC_Language = OC_TagBase + 4;         // STRPTR: only this language

// Looks for PROGDIR:Catalogs/<language>/<name> in each language asked for
// (OC_Language, else the locale's preferred languages) until the built-in
// language is reached. A catalog whose version is below OC_Version, or
// whose file is damaged, is passed over. nullptr when none serves: the
// built-in texts are then meant. Language names are lower-case letters,
// digits, '_' and '-' only; any other name is passed over.
Catalog* OpenCatalogA(const Locale* locale, CONST_STRPTR name, const utility::TagItem* tags);
Catalog* OpenCatalog(const Locale* locale, CONST_STRPTR name, std::initializer_list<utility::TagItem> tags);
void CloseCatalog(Catalog* catalog);

// The catalog's text of stringNum, or defaultString when the catalog is
// nullptr or has no such text. A text whose printf conversions differ from
// those of defaultString is not used either, so that a translation can
// never make a format read arguments it was not given.
CONST_STRPTR GetCatalogStr(const Catalog* catalog, LONG stringNum, CONST_STRPTR defaultString);

}  // namespace locale
