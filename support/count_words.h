// The word after a count: "1 item", "2 items". The catalog has a singular
// for "items" only; "items selected" takes it too when its text begins with
// the word "items" (so in English and in catalogs that word it alike).
#pragma once

#include <cstddef>

#include "platform/exec/types.h"

constexpr LONG MSG_COUNT_ITEMS = 282, MSG_COUNT_ITEMS_SELECTED = 284, MSG_COUNT_ITEM = 1144;

// The text of message for count; valid until the next call.
CONST_STRPTR CountWords(QUAD count, LONG message);

// "%s %s" of the count (grouped by the locale) and its words, into text of
// the given size.
void FormatCount(char* text, size_t size, QUAD count, LONG message);
