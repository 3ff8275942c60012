// Small text operations: case, three-way comparisons, searching and
// replacing in fixed buffers, removals, trimming, and measuring texts.
// Texts are UTF-8; operations that change a text work in place and never
// split a character.
#pragma once

#include "platform/exec/types.h"

// ---- case (in place; each returns the text it was given) -------------------
STRPTR Vek_StringToLower(STRPTR text);
STRPTR Vek_StringToUpper(STRPTR text);
// First character and each character after a blank or a dot upper-cased,
// the others lower-cased: 'my file.readme' -> 'My File.Readme'.
STRPTR Vek_ConvertToTitleCase(STRPTR text);
// Removes every occurrence of substring.
STRPTR Vek_ConvertToCamelCaseRemoveSpaces(STRPTR text, CONST_STRPTR substring);
// Title case without blanks: 'hello world.txt' -> 'HelloWorld.Txt'.
STRPTR Vek_ConvertToCamelCase(STRPTR text);

// ---- three-way comparisons: 1, -1 or 0 --------------------------------------
LONG Vek_CompareValues32(LONG a, LONG b);
QUAD Vek_CompareValues64(QUAD a, QUAD b);
float Vek_CompareValuesFloat(double a, double b);  // unordered values give 0.0

// ---- searching and replacing -------------------------------------------------
// Byte position of the first occurrence of pattern lying wholly within the
// first length bytes of text, or -1. Mode 0 ignores case; any other mode
// compares by the locale's full collation (case and accents count).
LONG Vek_Find(CONST_STRPTR text, LONG length, CONST_STRPTR pattern, LONG mode);
// Replaces the first (all FALSE) or every occurrence of find by replace, in
// place in a text buffer of at least 1024 bytes; the result is cut to 1023
// bytes. Returns the replacements that the result holds.
ULONG Vek_FindAndReplace(STRPTR text, CONST_STRPTR find, CONST_STRPTR replace, LONG mode, BOOL all);
STRPTR Vek_strcasestr(CONST_STRPTR haystack, CONST_STRPTR needle);
STRPTR Vek_strrstr(CONST_STRPTR haystack, CONST_STRPTR needle);
STRPTR Vek_strrchr(CONST_STRPTR text, int character);  // 0: the terminator
// How many characters of text equal the first character of characters.
LONG Vek_CountChars(CONST_STRPTR text, CONST_STRPTR characters);

// ---- removing and inserting (case-sensitive; nothing for "" or no match) ---
void Vek_RemoveAllOccurences(STRPTR text, CONST_STRPTR substring);
void Vek_RemoveFirstOccurence(STRPTR text, CONST_STRPTR substring);
void Vek_RemoveLastOccurence(STRPTR text, CONST_STRPTR substring);
// Puts text in front of destination's characters; destination has room.
STRPTR Vek_strins(STRPTR destination, CONST_STRPTR text);
// The first kept character; with back set, a terminator follows the last
// kept one. The first character is never removed from the back.
STRPTR Vek_TrimWhitespace(STRPTR text, BOOL front, BOOL back);
void Vek_ReverseString(STRPTR text);  // by characters
void Vek_swap(STRPTR text, LONG i, LONG j);  // the bytes at i and j

// ---- measuring -------------------------------------------------------------
LONG Vek_StrLenPixels(CONST_STRPTR text);  // in Vek_SystemFont
// Over the texts of the message ids first..last in the current language;
// 0 when first is above last.
LONG Vek_LongestStrLenCharacters(LONG first, LONG last);
LONG Vek_LongestStrLenPixels(LONG first, LONG last);
BOOL Vek_isprint(int character);  // codes 32 to 126
