#include "support/bounded_copy.h"

#include <cstring>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t Utf8CutLength(const char* text, size_t length) {
    if (text[length] == '\0') return length;
    // text[length] is the first byte left out: when it continues a character,
    // step back to that character's lead byte (sequences are at most 4 long).
    size_t cut = length;
    for (int back = 0; back < 3 && cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut])); ++back) --cut;
    if (cut == length) return length;
    // Only a lead byte whose sequence reaches past the cut is cut off; stray
    // continuation bytes (not UTF-8) are kept as bytes.
    unsigned char lead = static_cast<unsigned char>(text[cut]);
    size_t sequence = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return cut + sequence > length ? cut : length;
}

size_t BoundedCopyN(char* dest, size_t size, const char* source, size_t sourceLength) {
    if (size == 0) return 0;
    size_t length = strnlen(source, sourceLength);
    if (length > size - 1) length = Utf8CutLength(source, size - 1);
    std::memmove(dest, source, length);
    dest[length] = '\0';
    return length;
}

size_t BoundedCopy(char* dest, const char* source, size_t size) {
    return BoundedCopyN(dest, size, source, size_t(-1));
}

bool BoundedAppend(char* dest, const char* source, size_t size) {
    size_t used = strnlen(dest, size);
    if (used >= size) return false;
    size_t copied = BoundedCopy(dest + used, source, size - used);
    return source[copied] == '\0';
}

size_t Utf8Length(const char* text) {
    size_t count = 0;
    for (const char* p = text; *p; ++p)
        if (!IsContinuation(static_cast<unsigned char>(*p))) ++count;
    return count;
}
