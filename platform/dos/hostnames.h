// Host names <-> Amiga names. A ':' in a host name shows as U+F022 and
// bytes that are not valid UTF-8 as U+DC80..U+DCFF; a real U+F022 shows as
// its three bytes escaped that way. Every host name maps back exactly.
#pragma once

#include <string>
#include <string_view>

namespace dos {

std::string HostToAmigaName(std::string_view hostBytes);
std::string AmigaToHostName(std::string_view amigaName);

// Case-insensitive equality of two Amiga names (ASCII and Latin-1 letters).
bool NameEqualsNoCase(std::string_view a, std::string_view b);
// A key equal for exactly the names NameEqualsNoCase takes as equal.
std::string FoldedName(std::string_view name);

}  // namespace dos
