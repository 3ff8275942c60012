// Texts of audio tags made safe to show: decoded from the encoding the tag
// names into UTF-8, with control characters and "^" left out. Every function
// reads only the bytes it is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text encodings an ID3 frame names in its first byte.
enum class TagTextEncoding : uint8_t { Latin1 = 0, Utf16WithBom = 1, Utf16BigEndian = 2, Utf8 = 3 };

// The bytes decoded as that encoding (up to the first terminator), cleaned.
// Invalid UTF-8 bytes and lone UTF-16 surrogates become nothing.
std::string DecodeTagText(std::string_view bytes, TagTextEncoding encoding);

// Text of a format that names no encoding (AIFF chunks, FLAC comments):
// kept as it is when it is valid UTF-8, else read as ISO-8859-1; up to the
// first zero byte, cleaned.
std::string DecodeUnlabelledText(std::string_view bytes);
