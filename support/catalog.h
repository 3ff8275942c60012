// Message texts: the built-in English table, the catalog of the user's
// language over it, the default locale, and locale-grouped numbers.
#pragma once

#include <array>

#include "platform/exec/types.h"
#include "platform/locale/locale.h"

struct CatCompArrayType {
    LONG cca_ID;
    CONST_STRPTR cca_Str;
};

// Entry k holds id k + 1 with its built-in text ("" where it has none).
// Filled before main; not for use from other globals' initialisers.
extern const LONG Vek_NumAppStrings;  // 1502
extern const std::array<CatCompArrayType, 1502> CatCompArray;

extern locale::Catalog* Catalog;  // the open catalog, or nullptr (built-in texts)
extern locale::Locale* Locale;    // the open default locale, or nullptr before set-up

extern char Vek_PreferredLanguage[50];  // lower-case; "" lets the system's languages decide
// Output of locale date formatting through putCharHook.
extern char LocaleFormatBuffer[100];
extern LONG LocaleFormatBufferPos;

// The text of a message id, never nullptr: the catalog's non-empty text,
// else the built-in one, else "".
CONST_STRPTR Vek_LocaleString(LONG id);

void SetupLocale();
BOOL Vek_LocaleOpen(CONST_STRPTR catalogName, CONST_STRPTR builtinLanguage, CONST_STRPTR preferredLanguage,
                    LONG version);
void Vek_LocaleClose();

// Room for any result of Vek_LocalizeNumber: a sign, 19 digits and six group
// separators of up to 4 bytes each (a locale's separator may be a
// multi-byte character), and the terminator. With a one-byte separator the
// longest result takes 27 bytes.
constexpr size_t VEK_NUMBER_BUFFER_SIZE = 48;
// Writes value with the locale's group separator every three digits into
// destination (VEK_NUMBER_BUFFER_SIZE bytes); returns the text's length.
LONG Vek_LocalizeNumber(STRPTR destination, QUAD value);

// Fills an empty table of text pointers with the texts of ids (ended by -1).
void Vek_LocalizeStringTable(CONST_STRPTR* table, const LONG* ids);
// Fills the table's empty slots from its start with the texts of the ids
// first..last, stopping at the first slot already filled.
void Vek_LocalizeString(CONST_STRPTR* table, LONG first, LONG last);
LONG Vek_GadToolsLongestString(LONG first, LONG last);
// Characters of a label not counting the underscore that marks its key.
LONG Vek_GadToolsStrlen(CONST_STRPTR text);
