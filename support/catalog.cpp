/*
 * Gives the program's texts by number and formats numbers for the user's locale. Vek_LocaleString
 * asks the open catalog and falls back on the built-in table, so it also works without a catalog.
 * Vek_LocaleOpen overwrites the shared Catalog and Locale, so Vek_LocaleClose has to run before
 * it, as in SetupLocale, or the former ones are never closed. The table fillers and
 * Vek_GadToolsLongestString get their texts through Vek_LocaleString.
 */
#include "support/catalog.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "support/bounded_copy.h"
#include "support/messages/messages.h"

const LONG Vek_NumAppStrings = 1502;

namespace {

std::array<CatCompArrayType, 1502> BuildTable() {
    std::array<CatCompArrayType, 1502> table{};
    for (LONG k = 0; k < LONG(table.size()); ++k) {
        CONST_STRPTR text = messages::BuiltinText(k + 1);
        // Ids start at 1, so id 5 is at index 4; a missing text becomes "" and not nullptr.
        table[k] = {k + 1, text ? text : ""};
    }
    return table;
}

CONST_STRPTR BuiltinString(LONG id) {
    if (id >= 1 && id <= Vek_NumAppStrings && CatCompArray[id - 1].cca_ID == id) return CatCompArray[id - 1].cca_Str;
    for (const CatCompArrayType& entry : CatCompArray)
        if (entry.cca_ID == id && entry.cca_Str) return entry.cca_Str;
    return "";
}

// The separator as a whole UTF-8 character (at most 4 bytes and a NUL).
void GroupSeparator(char separator[5]) {
    std::strcpy(separator, ",");
    if (!Locale || !Locale->loc_GroupSeparator) return;
    const char* s = Locale->loc_GroupSeparator;
    // Takes the lead byte and its continuation bytes: C2 A0, a no-break space, gives 2. An empty
    // separator gives 0, and numbers are then not grouped.
    size_t length = 1;
    if (!*s) length = 0;
    while (length > 0 && length < 4 && (static_cast<unsigned char>(s[length]) & 0xC0) == 0x80) ++length;
    std::memcpy(separator, s, length);
    separator[length] = '\0';
}

}  // namespace

const std::array<CatCompArrayType, 1502> CatCompArray = BuildTable();

locale::Catalog* Catalog = nullptr;
locale::Locale* Locale = nullptr;
char Vek_PreferredLanguage[50] = "";
char LocaleFormatBuffer[100] = "";
LONG LocaleFormatBufferPos = 0;

CONST_STRPTR Vek_LocaleString(LONG id) {
    CONST_STRPTR builtin = BuiltinString(id);
    if (!Catalog) return builtin;
    CONST_STRPTR text = locale::GetCatalogStr(Catalog, id, builtin);
    return text && *text ? text : builtin;
}

void SetupLocale() {
    Vek_LocaleClose();
    Vek_LocaleOpen("orvane.catalog", "english", Vek_PreferredLanguage, 0);
}

BOOL Vek_LocaleOpen(CONST_STRPTR catalogName, CONST_STRPTR builtinLanguage, CONST_STRPTR preferredLanguage,
                    LONG version) {
    BOOL result = TRUE;
    Catalog = nullptr;
    if (!preferredLanguage || std::strcmp(preferredLanguage, builtinLanguage) != 0) {
        const utility::TagItem tags[] = {
            {locale::OC_BuiltInLanguage, reinterpret_cast<IPTR>(builtinLanguage)},
            {locale::OC_BuiltInCodeSet, 0},
            // The version is checked here, so that a too-old catalog gives FALSE.
            // Named only when given: otherwise the system's preferred languages decide.
            {preferredLanguage && *preferredLanguage ? locale::OC_Language : utility::TAG_IGNORE,
             reinterpret_cast<IPTR>(preferredLanguage)},
            {utility::TAG_END, 0},
        };
        // A catalog that cannot be opened still leaves TRUE; only one that is too old gives FALSE.
        // The built-in texts serve in both cases.
        Catalog = locale::OpenCatalogA(nullptr, catalogName, tags);
        if (Catalog && LONG(Catalog->cat_Version) < version) {
            locale::CloseCatalog(Catalog);
            Catalog = nullptr;
            result = FALSE;
        }
    }
    // Opened even when no catalog is, since GroupSeparator needs it.
    Locale = locale::OpenLocale(nullptr);
    return result;
}

void Vek_LocaleClose() {
    if (Locale) {
        locale::CloseLocale(Locale);
        Locale = nullptr;
    }
    if (Catalog) {
        locale::CloseCatalog(Catalog);
        Catalog = nullptr;
    }
}

// In the longest case destination must hold 45 bytes: a sign, 19 digits, six separators of 4 bytes
// and a NUL.
LONG Vek_LocalizeNumber(STRPTR destination, QUAD value) {
    char separator[5];
    GroupSeparator(separator);
    char digits[24];
    std::snprintf(digits, sizeof digits, "%" PRId64, int64_t(value));
    const char* p = digits;
    char* out = destination;
    if (*p == '-') *out++ = *p++;
    size_t count = std::strlen(p);
    for (size_t i = 0; i < count; ++i) {
        *out++ = p[i];
        size_t following = count - i - 1;
        // For -1234567 a separator follows the first digit (6 left) and the fourth (3 left),
        // giving "-1,234,567" and a length of 10.
        if (following > 0 && following % 3 == 0)
            for (const char* s = separator; *s; ++s) *out++ = *s;
    }
    *out = '\0';
    return LONG(out - destination);
}

void Vek_LocalizeStringTable(CONST_STRPTR* table, const LONG* ids) {
    // A filled first slot means that the table is done; it has to be cleared to take the texts of
    // another language.
    if (table[0]) return;
    for (; *ids != -1; ++ids) *table++ = Vek_LocaleString(*ids);
}

// The last id is included, so ids 10 to 12 need three slots.
void Vek_LocalizeString(CONST_STRPTR* table, LONG first, LONG last) {
    for (LONG id = first; id <= last; ++id, ++table) {
        if (*table) return;
        *table = Vek_LocaleString(id);
    }
}

LONG Vek_GadToolsLongestString(LONG first, LONG last) {
    LONG longest = 0;
    for (LONG id = first; id <= last; ++id) {
        LONG length = Vek_GadToolsStrlen(Vek_LocaleString(id));
        if (length > longest) longest = length;
    }
    return longest;
}

LONG Vek_GadToolsStrlen(CONST_STRPTR text) {
    LONG count = 0;
    // Counts characters, leaving out the underscore that marks a shortcut key: "_Größe" is 8 bytes
    // long but counts 5.
    for (const char* p = text; *p; ++p)
        if (*p != '_' && (static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    return count;
}
