// The rows of the Language page: the default language and English always,
// every other language only while its catalog file is there.
#pragma once

#include <functional>
#include <vector>

#include "platform/exec/types.h"

struct LanguageRow {
    const char* language;     // the catalog language; "" for the default
    const char* flag;         // the flag picture
    LONG nameMessage;         // the name from the catalog, or 0 for nativeName
    const char* nativeName;   // the language's name in itself
    const char* englishName;  // the language and its countries in English; "" for the default
};

// The rows in their fixed order: those of languages whose catalog
// catalogExists(path) finds.
std::vector<LanguageRow> LanguageRows(const std::function<bool(const char* path)>& catalogExists);
// The row of the preferred language (case ignored); the default row when
// none matches, so a missing catalog never leaves a stale choice.
LONG LanguageRowOf(const std::vector<LanguageRow>& rows, CONST_STRPTR preferred);
