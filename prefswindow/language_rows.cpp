// The rows of the Language page (language_rows.h).
#include "prefswindow/language_rows.h"

#include <strings.h>

#include <array>
#include <string>

namespace {

// Offers the interface languages that can be used and finds the preferred one among them. The
// table fixes the order, LanguageRows filters it by catalog, and LanguageRowOf searches that
// filtered result.
constexpr auto kLanguages = std::to_array<LanguageRow>({
    {"", "PROGDIR:Images/Flags/Default.png", 1339, "", ""},
    {"english", "PROGDIR:Images/Flags/USA-UK.png", 0, "English", "English (United States, United Kingdom)"},
    {"spanish", "PROGDIR:Images/Flags/Spain.png", 0, "Español", "Spanish (Spain)"},
    {"german", "PROGDIR:Images/Flags/Germany.png", 0, "Deutsch", "German (Germany)"},
    {"italian", "PROGDIR:Images/Flags/Italy.png", 0, "Italiano", "Italian (Italy)"},
    {"dutch", "PROGDIR:Images/Flags/Netherlands.png", 0, "Nederlands", "Dutch (Netherlands)"},
    {"greek", "PROGDIR:Images/Flags/Greece.png", 0, "Ελληνικά", "Greek (Greece)"},
});
// The default and English need no catalog file.
constexpr size_t kBuiltIn = 2;

}  // namespace

std::vector<LanguageRow> LanguageRows(const std::function<bool(const char* path)>& catalogExists) {
    // The first kBuiltIn entries are taken without a check, so the default and English must stay
    // at the head of the table.
    std::vector<LanguageRow> rows(kLanguages.begin(), kLanguages.begin() + kBuiltIn);
    for (size_t i = kBuiltIn; i < kLanguages.size(); ++i) {
        const std::string catalog = std::string("PROGDIR:Catalogs/") + kLanguages[i].language + "/orvane.catalog";
        // Without a catalogExists function just the two built-in rows remain.
        if (catalogExists && catalogExists(catalog.c_str())) rows.push_back(kLanguages[i]);
    }
    return rows;
}

LONG LanguageRowOf(const std::vector<LanguageRow>& rows, CONST_STRPTR preferred) {
    const char* wanted = preferred ? preferred : "";
    // The index counts the filtered rows: german is row 3 when the Spanish catalog exists, and row
    // 2 when it does not.
    for (size_t i = 0; i < rows.size(); ++i)
        if (strcasecmp(rows[i].language, wanted) == 0) return static_cast<LONG>(i);
    return 0;
}
