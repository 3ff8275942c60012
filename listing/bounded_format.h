// printf-style formatting into a fixed text field: the result is cut at a
// character boundary to the field's width, like every record text.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "support/bounded_copy.h"

inline void BoundedFormat(char* dest, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
inline void BoundedFormat(char* dest, size_t size, const char* format, ...) {
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    BoundedCopy(dest, text, size);
}
