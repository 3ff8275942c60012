// The pieces of an http URL and of an answer's header, read from outside
// text with every field bounded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace online {

// The result codes of a fetch; 400 and up are the server's own status.
enum HttpCode : long {
    HTTP_OK = 0,
    HTTP_EMPTY_URL = 1,
    HTTP_INVALID_URL = 2,
    HTTP_BAD_PROTOCOL = 3,
    HTTP_CONNECT_FAILED = 4,
    HTTP_WRITE_FAILED = 5,
    HTTP_READ_FAILED = 6,
    HTTP_BAD_LOCATION = 7,
    HTTP_BAD_LENGTH = 8,
    HTTP_DEST_OPEN_FAILED = 9,
    HTTP_DEST_WRITE_FAILED = 10,
    HTTP_SIZE_MISMATCH = 11,
    HTTP_NO_MEMORY = 12,
    HTTP_TOO_MANY_REDIRECTS = 13,
    HTTP_TOO_LARGE = 14,
    HTTP_CLOSED_EARLY = 15,      // the connection ended before the whole body came
    HTTP_MALFORMED_ANSWER = 16,  // a body that breaks its own coding
    HTTP_CANCELLED = 99,
};

// Scheme, host, port and path are each at most this long.
constexpr std::size_t kUrlFieldMax = 255;

struct HttpUrl {
    std::string host;  // without the port
    std::string port;  // "80" when the URL names none
    std::string path;  // "/" and the text up to the first white space
};

// HTTP_OK with the parts; HTTP_EMPTY_URL, HTTP_INVALID_URL (no
// "scheme://host/path" form, or a field over kUrlFieldMax) or
// HTTP_BAD_PROTOCOL (not http).
long ParseHttpUrl(std::string_view url, HttpUrl& parts);

// A path made of names as it goes into a URL: every byte other than a
// letter, a digit, "-", ".", "_", "~" and the "/" between names as "%XX",
// so that a blank, "?", "#" or "%" in a name stays part of the name.
std::string EncodeUrlPath(std::string_view path);

// The request sent for a URL.
std::string HttpRequestText(const HttpUrl& parts);

// The failing status of a status line: 0 when the answer may go on, else
// the status number (400 to 599) with its text ("404 Not Found") in text, or
// HTTP_MALFORMED_ANSWER for an "HTTP/" line without a status of 100 to 599.
long FailingStatus(std::string_view statusLine, std::string& text);

// A header line's value when it starts with name exactly as given.
bool HeaderValue(std::string_view line, std::string_view name, std::string_view& value);
// A "Content-Length: " value: FALSE without a decimal number or when it does
// not fit in 64 bits.
bool ParseContentLength(std::string_view value, uint64_t& length);
// The redirect target: the value up to its first white space.
std::string_view LocationTarget(std::string_view value);
// A "Transfer-Encoding" line (any letter case) that names chunked.
bool IsChunkedEncodingLine(std::string_view line);

}  // namespace online
