// URL and answer header fields (declared in online/http_answer.h).
#include "online/http_answer.h"

#include <cctype>

namespace online {

namespace {

// Takes apart the text a fetch depends on: the URL it asks for and the status and header lines it
// gets back. ParseHttpUrl fills the parts that HttpRequestText turns into a request. FailingStatus
// judges the status line, first against the known wordings and then by its number, and the
// remaining functions pick values out of single header lines. No state is kept between calls, and
// results come back as codes or flags with the values in reference arguments.
struct StatusWording {
    long code;
    std::string_view text;
};

// Searched in this order anywhere in the status line.
constexpr StatusWording kFailingStatus[] = {
    {400, "400 Bad Request"},
    {401, "401 Unauthorized"},
    {403, "403 Forbidden"},
    {404, "404 Not Found"},
    {407, "407 Proxy Authentication Required"},
    {408, "408 Request Timeout"},
    {409, "409 Conflict"},
    {410, "410 Gone"},
    {500, "500 Internal Server Error"},
    {501, "501 Not Implemented"},
    {502, "502 Bad Gateway"},
    {503, "503 Service Unavailable"},
    {504, "504 Gateway Timeout"},
    {505, "505 HTTP Version Not Supported"},
};

constexpr std::size_t kStatusTextMax = 127;

bool IsUnreservedOrSlash(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Drops control bytes so that server text can be shown in a message. The limit counts bytes kept,
// not bytes read, and blanks at the end are cut afterwards.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (out.size() >= kStatusTextMax) break;
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

long ParseHttpUrl(std::string_view url, HttpUrl& parts) {
    parts = {};
    if (url.empty()) return HTTP_EMPTY_URL;
    const std::size_t schemeEnd = url.find_first_of(":'");
    // An apostrophe ends the search as well, so one ahead of the colon fails the "://" test below.
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos || schemeEnd > kUrlFieldMax) return HTTP_INVALID_URL;
    if (url.substr(schemeEnd, 3) != "://") return HTTP_INVALID_URL;
    const std::string_view scheme = url.substr(0, schemeEnd);
    std::string_view rest = url.substr(schemeEnd + 3);
    const std::size_t hostEnd = rest.find_first_of("/'");
    if (hostEnd == 0 || hostEnd == std::string_view::npos || hostEnd > kUrlFieldMax || rest[hostEnd] != '/')
        return HTTP_INVALID_URL;
    std::string_view hostPart = rest.substr(0, hostEnd);
    rest = rest.substr(hostEnd + 1);
    std::size_t pathEnd = 0;
    while (pathEnd < rest.size() && !IsBlank(rest[pathEnd])) ++pathEnd;
    if (pathEnd == 0 || pathEnd + 1 > kUrlFieldMax) return HTTP_INVALID_URL;
    if (!EqualsIgnoringCase(scheme, "http")) return HTTP_BAD_PROTOCOL;
    const std::size_t colon = hostPart.rfind(':');
    parts.port = colon == std::string_view::npos ? "80" : std::string(hostPart.substr(colon + 1));
    // Without a colon the position is npos, and substr then takes the whole host part.
    parts.host = std::string(hostPart.substr(0, colon));
    parts.path = "/" + std::string(rest.substr(0, pathEnd));
    return HTTP_OK;
}

// Encode a path only once: "%" is encoded too, so "a b" becomes "a%20b" and a second pass would
// make it "a%2520b".
std::string EncodeUrlPath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, so that a byte of 0x80 or more gives a table index of 0 to 15 and not a
        // negative one.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreservedOrSlash(c)) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 15]);
        }
    }
    return out;
}

std::string HttpRequestText(const HttpUrl& parts) {
    return "GET " + parts.path + " HTTP/1.0\r\nHost: " + parts.host + "\r\nUser-Agent: Orvane\r\n\r\n";
}

// text is set only when a status number of 400 or more is returned. "HTTP/1.1 404 NOT FOUND"
// misses the table, whose match is case-sensitive, and gets 404 from its digits.
long FailingStatus(std::string_view statusLine, std::string& text) {
    for (const StatusWording& status : kFailingStatus) {
        if (statusLine.find(status.text) != std::string_view::npos) {
            text = std::string(status.text);
            return status.code;
        }
    }
    // Any other wording of a failing status ("404 NOT FOUND") fails as well,
    // so that an error page is never saved as the file asked for; so does a
    // status that is no status at all, whose body no one can tell apart.
    if (statusLine.substr(0, 5) != "HTTP/") return 0;
    const std::size_t blank = statusLine.find(' ');
    if (blank == std::string_view::npos) return HTTP_MALFORMED_ANSWER;
    const std::string_view status = statusLine.substr(blank + 1);
    // The number must be exactly three characters, ending the line or followed by a blank, so
    // "2000" is malformed.
    if (status.size() < 3 || (status.size() > 3 && status[3] != ' ')) return HTTP_MALFORMED_ANSWER;
    long code = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (status[i] < '0' || status[i] > '9') return HTTP_MALFORMED_ANSWER;
        code = code * 10 + (status[i] - '0');
    }
    if (code < 100 || code > 599) return HTTP_MALFORMED_ANSWER;
    if (code < 400) return 0;
    text = Printable(status);
    return code;
}

// value is a view into line and is valid only as long as the text behind line.
bool HeaderValue(std::string_view line, std::string_view name, std::string_view& value) {
    if (line.substr(0, name.size()) != name) return false;
    value = line.substr(name.size());
    return true;
}

bool ParseContentLength(std::string_view value, uint64_t& length) {
    length = 0;
    std::size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        const uint64_t digit = uint64_t(value[i] - '0');
        // Tests before multiplying, so length never wraps. At 1844674407370955161 a further 5
        // still fits, giving the 64-bit maximum, while a 6 is refused.
        if (length > (UINT64_MAX - digit) / 10) return false;
        length = length * 10 + digit;
    }
    // Text after the digits is ignored: "12 x" gives 12, while an empty value or a leading blank
    // fails.
    return i > 0;
}

std::string_view LocationTarget(std::string_view value) {
    std::size_t end = 0;
    while (end < value.size() && !IsBlank(value[end])) ++end;
    return value.substr(0, end);
}

bool IsChunkedEncodingLine(std::string_view line) {
    constexpr std::string_view kName = "transfer-encoding:";
    if (line.size() < kName.size() || !EqualsIgnoringCase(line.substr(0, kName.size()), kName)) return false;
    std::string value;
    for (char c : line.substr(kName.size())) value.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    // Found anywhere in the value, so "gzip, chunked" counts too.
    return value.find("chunked") != std::string::npos;
}

}  // namespace online
