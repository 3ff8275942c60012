// Names in archives made on the Amiga are ISO-8859-1; the host's are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace cmd {

bool IsValidUtf8(std::string_view text);

// Every byte as the character of that code.
std::string Latin1ToUtf8(std::string_view text);

// FALSE when text is not UTF-8 or holds a character above U+00FF.
bool Utf8ToLatin1(std::string_view text, std::string& out);

// A host name as UTF-8: kept when it is UTF-8, else read as ISO-8859-1.
std::string HostNameAsUtf8(std::string_view name);

}  // namespace cmd
