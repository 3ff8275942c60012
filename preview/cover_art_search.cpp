// The cover-art addresses (declared in preview/cover_art_search.h).
#include "preview/cover_art_search.h"

#include "online/service_hosts.h"

namespace preview {

namespace {

// Builds the web addresses for the album search, the front cover and the release page. Album and
// artist text goes through the escape table one entry at a time, each pass working on the result
// of the one before, so the order of the table matters. Ids are inserted unchanged.
struct Escape {
    const char* character;  // UTF-8
    const char* escape;
};

// "%" first so that no escape is encoded again, the blank last.
constexpr Escape kEscapes[] = {
    {"%", "%25"},  {"!", "%21"},  {"\"", "%22"}, {"#", "%23"},  {"$", "%24"},  {"&", "%26"},  {"'", "%27"},
    {"(", "%28"},  {")", "%29"},  {"*", "%2A"},  {"+", "%2B"},  {",", "%2C"},  {"-", "%2D"},  {".", "%2E"},
    {"/", "%2F"},  {":", "%3A"},  {";", "%3B"},  {"<", "%3C"},  {"=", "%3D"},  {">", "%3E"},  {"?", "%3F"},
    {"@", "%40"},  {"[", "%5B"},  {"\\", "%5C"}, {"]", "%5D"},  {"^", "%5E"},  {"_", "%5F"},  {"`", "%60"},
    {"{", "%7B"},  {"|", "%7C"},  {"}", "%7D"},  {"~", "%7E"},  {"\xC3\xB6", "%F6"}, {"\xC3\xBC", "%FC"},
    {" ", "+"},
};

// The search resumes behind the inserted text. Otherwise the "%" in "%25" would match again and
// the loop would not end. find must not be empty.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replace) {
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replace.size()))
        text.replace(at, find.size(), replace);
}

}  // namespace

// "AC/DC + 1%" becomes "AC%2FDC+%2B+1%25": a typed plus is already "%2B" when the blanks turn into
// "+".
std::string EncodeQueryTerm(const std::string& text) {
    std::string encoded = text;
    for (const Escape& e : kEscapes) ReplaceAll(encoded, e.character, e.escape);
    return encoded;
}

std::string ReleaseSearchUrl(const std::string& album, const std::string& artist) {
    // Only the two terms are encoded, so the colon after "artist" stays a field separator while
    // one inside a title becomes "%3A".
    return online::ServiceUrl(online::Service::MusicBrainz,
                              "/ws/2/release/?query=" + EncodeQueryTerm(album) + "%20AND%20artist:" +
                                  EncodeQueryTerm(artist));
}

std::string FrontCoverUrl(const std::string& releaseGroupId) {
    return online::ServiceUrl(online::Service::CoverArt, "/release-group/" + releaseGroupId + "/front.jpg");
}

std::string ReleasePageUrl(const std::string& releaseId) {
    return "https://" + online::ServiceHost(online::Service::MusicBrainzSite) + "/release/" + releaseId;
}

}  // namespace preview
