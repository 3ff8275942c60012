// Case-insensitive text and number conversions. Texts are UTF-8; ASCII and
// Latin-1 letters fold ("Ä" equals "ä"). A byte that is not valid UTF-8 is
// taken as the Latin-1 character of that value, so 8-bit text still works.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace utility {

// One character code (Latin-1, 0..255); other values come back unchanged.
ULONG ToUpper(ULONG character);
ULONG ToLower(ULONG character);

// <0, 0 or >0 by the upper-cased characters.
LONG Stricmp(CONST_STRPTR string1, CONST_STRPTR string2);
// Compares at most `length` bytes of string1 (a character that starts
// within them is compared whole).
LONG Strnicmp(CONST_STRPTR string1, CONST_STRPTR string2, LONG length);
// Appends the text's upper-cased characters as UTF-8 and a NUL: two such
// keys compared bytewise (strcmp) order as Stricmp orders the texts, so a
// sort of many texts folds each once instead of at every comparison.
void AppendStricmpKey(std::string& keys, CONST_STRPTR text);

// Case conversion of a whole text in place; its byte length never changes.
STRPTR ToUpperText(STRPTR text);
STRPTR ToLowerText(STRPTR text);

// The character that starts the text (not at its end) and its length in
// bytes, by the rule above.
ULONG NextCharacter(CONST_STRPTR text, LONG* length);

// Reads hexadecimal digits (either case) from the start of the text into
// *value: the number of characters read, or -1 (and *value 0) when the text
// does not start with a digit or has more than 8 digits.
LONG HexToLong(CONST_STRPTR string, ULONG* value);

}  // namespace utility
