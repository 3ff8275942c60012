// The online services' readers of server text, on any bytes: the URL and
// header fields, the chunked coding, the update version file and the Aminet
// index conversion. The text is also read line by line as an answer's
// header is: the status line first, then each header line, a redirect's
// target parsed as the URL of the next request.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/aminet_index.h"
#include "online/chunked_body.h"
#include "online/http_answer.h"
#include "online/version_file.h"

namespace {

void Url(std::string_view text) {
    online::HttpUrl parts;
    if (online::ParseHttpUrl(text, parts) != online::HTTP_OK) return;
    (void)online::HttpRequestText(parts);
    (void)online::EncodeUrlPath(parts.path);
}

void HeaderLine(std::string_view line) {
    std::string_view value;
    uint64_t length = 0;
    if (online::HeaderValue(line, "Content-Length: ", value)) online::ParseContentLength(value, length);
    if (online::HeaderValue(line, "Location: ", value)) Url(online::LocationTarget(value));
    online::IsChunkedEncodingLine(line);
    (void)online::SplitAminetLine(line);
}

void Header(std::string_view text) {
    std::string status;
    for (bool first = true; !text.empty(); first = false) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (first) online::FailingStatus(line, status);
        else HeaderLine(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Url(text);
    std::string status;
    online::FailingStatus(text, status);
    uint64_t length = 0;
    online::ParseContentLength(text, length);
    online::LocationTarget(text);
    online::IsChunkedEncodingLine(text);
    Header(text);
    online::ChunkedBody chunks;
    std::string out;
    // Fed in two pieces, so that a state split between reads is reached too.
    chunks.Feed(text.data(), size / 2, out);
    chunks.Feed(text.data() + size / 2, size - size / 2, out);
    online::LatestRelease release;
    if (online::ParseVersionFile(text, release)) {
        (void)online::CompareRelease(release, 1, 2, 3);
        online::IsSafeDownloadName(release.archive);
    }
    online::IsSafeDownloadName(text);
    uint32_t files = 0;
    online::ConvertAminetIndex(text, &files);
    online::AminetReadmePath(text);
    return 0;
}
