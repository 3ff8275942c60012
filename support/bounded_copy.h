// Copies into fixed text buffers. Texts are UTF-8: a copy that does not fit
// is cut before the character that would be split, and is always terminated.
#pragma once

#include <cstddef>

// How many of the first `length` bytes of text can be kept without splitting
// a character (at most length).
size_t Utf8CutLength(const char* text, size_t length);

// Copies source into dest (size bytes); returns the bytes copied. Nothing
// happens for size 0.
size_t BoundedCopy(char* dest, const char* source, size_t size);
// The same for the first sourceLength bytes of source (stops at a NUL).
size_t BoundedCopyN(char* dest, size_t size, const char* source, size_t sourceLength);
// Appends source to the text in dest (size bytes); TRUE-like true when all
// of it fit.
bool BoundedAppend(char* dest, const char* source, size_t size);

// Number of characters (not bytes) of a UTF-8 text.
size_t Utf8Length(const char* text);
