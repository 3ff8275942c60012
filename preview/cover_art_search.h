// The addresses of the album search, the front cover and the release page,
// with album and artist encoded as query terms.
#pragma once

#include <string>

namespace preview {

// Reserved characters as percent escapes, ö and ü as their Latin-1 escapes,
// blanks as "+"; every other character unchanged.
std::string EncodeQueryTerm(const std::string& text);

// The release search for the album and artist as the user left them.
std::string ReleaseSearchUrl(const std::string& album, const std::string& artist);
std::string FrontCoverUrl(const std::string& releaseGroupId);
std::string ReleasePageUrl(const std::string& releaseId);

}  // namespace preview
