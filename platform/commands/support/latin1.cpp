/*
 * Converts names between UTF-8 and ISO-8859-1. Checking and narrowing step through the text with
 * decodeUtf8, which gives the length of one sequence or 0 for a broken one, while widening goes
 * byte by byte and accepts any input. HostNameAsUtf8 joins the two: a name that fails the check is
 * widened.
 */
#include "platform/commands/support/latin1.h"

namespace cmd {

namespace {

// Length of the UTF-8 sequence at text[i] and its code point; 0 when invalid.
size_t decodeUtf8(std::string_view text, size_t i, char32_t& code) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // such as 0xA9 fits no case and gives 0.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    // The mask keeps the lead's payload bits. For 0xC3 0xA9 it is 0x1F, leaving 3, and the loop
    // then makes (3 << 6) | 0x29 = 0xE9.
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The lowest code point that needs each length; a lower one is an overlong form, such as 0xC0
    // 0x80 for 0.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t code;
        size_t length = decodeUtf8(text, i, code);
        if (!length)
            return false;
        i += length;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool Utf8ToLatin1(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size();) {
        char32_t code;
        size_t length = decodeUtf8(text, i, code);
        // On FALSE, out keeps the characters converted so far.
        if (!length || code > 0xFF)
            return false;
        out += static_cast<char>(code);
        i += length;
    }
    return true;
}

std::string HostNameAsUtf8(std::string_view name) {
    return IsValidUtf8(name) ? std::string(name) : Latin1ToUtf8(name);
}

}  // namespace cmd
