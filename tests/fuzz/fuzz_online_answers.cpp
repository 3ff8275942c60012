// The online services' readers of server text, on any bytes: the URL and
// header fields, the chunked coding, the update version file and the Aminet
// index conversion.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "online/aminet_index.h"
#include "online/chunked_body.h"
#include "online/http_answer.h"
#include "online/version_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    online::HttpUrl parts;
    online::ParseHttpUrl(text, parts);
    std::string status;
    online::FailingStatus(text, status);
    uint64_t length = 0;
    online::ParseContentLength(text, length);
    online::LocationTarget(text);
    online::IsChunkedEncodingLine(text);
    online::ChunkedBody chunks;
    std::string out;
    // Fed in two pieces, so that a state split between reads is reached too.
    chunks.Feed(text.data(), size / 2, out);
    chunks.Feed(text.data() + size / 2, size - size / 2, out);
    online::LatestRelease release;
    online::ParseVersionFile(text, release);
    online::IsSafeDownloadName(text);
    online::ConvertAminetIndex(text);
    online::AminetReadmePath(text);
    return 0;
}
