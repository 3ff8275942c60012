// Comparing index text the way the servers' names are meant: ignoring case.
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace online {

// Compares text and searches it byte by byte without regard to upper and lower case, going through
// unsigned char because std::tolower is undefined for negative values other than EOF.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Looking for "ca" in "ABCabc" gives 2. An empty what gives npos, where std::string_view::find
// would give 0.
inline std::size_t FindIgnoringCase(std::string_view text, std::string_view what) {
    if (what.empty() || what.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + what.size() <= text.size(); ++i)
        if (SameIgnoringCase(text.substr(i, what.size()), what)) return i;
    return std::string_view::npos;
}

}  // namespace online
