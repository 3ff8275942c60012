// Hooks of the locale's date texts and of string gadgets' key edits.
#include <cstring>

#include "app/app_services.h"
#include "app/hooks.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/string.h"
#include "support/catalog.h"

// Each call hands out one character and moves h_Data on, so the caller must set h_Data anew for
// every text and stop at the 0.
IPTR GetCharFunc(utility::Hook* hook, APTR, APTR) {
    auto* next = static_cast<const char*>(hook->h_Data);
    if (!next) return 0;
    hook->h_Data = const_cast<char*>(next + 1);
    // The cast keeps characters above 127 positive: 0xE9 is returned as 233.
    return static_cast<UBYTE>(*next);
}

// Characters past the hundredth are dropped; the text stays terminated.
IPTR PutCharFunc(utility::Hook* hook, APTR, APTR character) {
    // The limit below is the size of LocaleFormatBuffer whichever buffer is used, so one set in
    // h_Data must be at least as large.
    auto* buffer = static_cast<char*>(hook && hook->h_Data ? hook->h_Data : LocaleFormatBuffer);
    constexpr LONG size = sizeof LocaleFormatBuffer;
    if (LocaleFormatBufferPos < size) {
        char c = static_cast<char>(reinterpret_cast<IPTR>(character));
        buffer[LocaleFormatBufferPos] = c;
        // A terminator is stored without advancing, so the position stays the text's length and a
        // further character would overwrite it.
        if (c) ++LocaleFormatBufferPos;
    }
    if (LocaleFormatBufferPos >= size) buffer[size - 1] = '\0';
    return 0;
}

namespace {

bool IsKeyMessage(APTR message) { return message && *static_cast<ULONG*>(message) == gadgets::SGH_KEY; }

IPTR RefuseCharacters(APTR editWork, APTR message, const char* refused) {
    if (!IsKeyMessage(message)) return 0;
    auto* work = static_cast<gadgets::SGWork*>(editWork);
    // Code 0 is excluded first because strchr also finds the string's own terminator and would
    // refuse keys that carry no character.
    if (work->Code && std::strchr(refused, static_cast<char>(work->Code))) {
        work->Actions &= ~gadgets::SGA_USE;
        work->Actions |= gadgets::SGA_BEEP;
    }
    return 1;
}

}  // namespace

IPTR BlockInputHookFunc(utility::Hook*, APTR editWork, APTR message) {
    if (!IsKeyMessage(message)) return 0;
    auto* work = static_cast<gadgets::SGWork*>(editWork);
    // Clearing the beep as well makes the refusal silent, unlike RefuseCharacters.
    work->Actions &= ~(gadgets::SGA_USE | gadgets::SGA_BEEP);
    return 1;
}

IPTR InvalidCharacterDrawerHookFunc(utility::Hook*, APTR editWork, APTR message) {
    return RefuseCharacters(editWork, message, ":");
}

// Refuses "/" too, which the drawer hook lets through.
IPTR InvalidCharacterFilenameHookFunc(utility::Hook*, APTR editWork, APTR message) {
    return RefuseCharacters(editWork, message, ":/");
}
