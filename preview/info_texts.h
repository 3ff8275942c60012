// Value texts of the information pages.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#include "support/catalog.h"

// A record's text field, which may be full to its last byte without a terminator.
template <size_t N>
std::string_view Field(const char (&text)[N]) {
    return {text, strnlen(text, N)};
}

// The number with the locale's group separators.
inline std::string GroupedNumber(QUAD value) {
    char text[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(text, value);
    return text;
}
