// Counts with their words (declared in support/count_words.h).
#include "support/count_words.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "support/catalog.h"

CONST_STRPTR CountWords(QUAD count, LONG message) {
    if (count != 1) return Vek_LocaleString(message);
    if (message == MSG_COUNT_ITEMS) return Vek_LocaleString(MSG_COUNT_ITEM);
    if (message != MSG_COUNT_ITEMS_SELECTED) return Vek_LocaleString(message);
    // "items selected" becomes "item selected" by its first word.
    const std::string plural = Vek_LocaleString(MSG_COUNT_ITEMS);
    CONST_STRPTR text = Vek_LocaleString(message);
    // The text must start with the whole plural word and a space; a catalog that words it
    // differently gets its own text back.
    if (plural.empty() || std::strncmp(text, plural.c_str(), plural.size()) != 0 || text[plural.size()] != ' ')
        return text;
    thread_local std::string singular;
    // With "items" and "items selected", text + 5 is " selected", giving "item selected". Being
    // thread_local, the string outlives the call until this thread builds the next one.
    singular = std::string(Vek_LocaleString(MSG_COUNT_ITEM)) + (text + plural.size());
    return singular.c_str();
}

void FormatCount(char* text, size_t size, QUAD count, LONG message) {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, count);
    std::snprintf(text, size, "%s %s", number, CountWords(count, message));
}
