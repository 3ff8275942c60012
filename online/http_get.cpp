// HTTPGet over the fetch (declared in online/http_get.h).
#include "online/http_get.h"

#include "fileops/progress_window.h"
#include "online/http_client.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

// Runs a download through HttpFetch and turns its outcome into the number and text the rest of the
// program reads. Both entry points clear HTTPGetError, hang their callbacks on an HttpWatch and
// hand the result to KeepResult, which fills the two globals. These are shared by all calls, so a
// caller must read them before the next download starts.
ULONG HTTPGetError = 0;
char HTTPGetErrorMessage[128] = "";

namespace {

struct FailureMessage {
    LONG code;
    LONG messageId;
};

// Holds message ids, not texts: the table is fixed at compile time, while the catalog text is
// looked up at each call.
constexpr FailureMessage kFailureMessages[] = {
    {online::HTTP_EMPTY_URL, 711},        {online::HTTP_INVALID_URL, 712},     {online::HTTP_BAD_PROTOCOL, 713},
    {online::HTTP_CONNECT_FAILED, 714},   {online::HTTP_WRITE_FAILED, 715},    {online::HTTP_READ_FAILED, 716},
    {online::HTTP_BAD_LOCATION, 717},     {online::HTTP_BAD_LENGTH, 718},      {online::HTTP_DEST_OPEN_FAILED, 719},
    {online::HTTP_DEST_WRITE_FAILED, 720}, {online::HTTP_SIZE_MISMATCH, 722},  {online::HTTP_NO_MEMORY, 25},
    {online::HTTP_CANCELLED, 721},
};

// No catalog text exists for these.
struct PlainMessage {
    LONG code;
    const char* text;
};

constexpr PlainMessage kPlainMessages[] = {
    {online::HTTP_TOO_MANY_REDIRECTS, "Too many redirects."},
    {online::HTTP_TOO_LARGE, "The answer is too large."},
    {online::HTTP_CLOSED_EARLY, "The server closed the connection before the whole file arrived."},
    {online::HTTP_MALFORMED_ANSWER, "The server's answer is malformed."},
};

// Multiplying first keeps the precision: 250 of 1000 gives 25000 / 1000 = 25. For a length above
// UINT64_MAX / 100 that product could overflow, so the length is divided first.
LONG PercentOf(uint64_t received, uint64_t length) {
    if (length == 0) return 0;  // unknown length: an empty gauge, never a division by zero
    if (received >= length) return 100;
    return LONG(length <= UINT64_MAX / 100 ? received * 100 / length : received / (length / 100));
}

}  // namespace

CONST_STRPTR HttpFailureText(LONG code) {
    for (const PlainMessage& plain : kPlainMessages)
        if (plain.code == code) return plain.text;
    for (const FailureMessage& failure : kFailureMessages)
        if (failure.code == code) return Vek_LocaleString(failure.messageId);
    return "";
}

namespace {

LONG KeepResult(const online::HttpResult& result) {
    HTTPGetError = ULONG(result.code);
    // Codes from 400 up bring the server's own text; smaller ones take theirs from the tables
    // above.
    if (result.code >= 400)
        BoundedCopy(HTTPGetErrorMessage, result.statusText.c_str(), sizeof HTTPGetErrorMessage);
    else if (result.code != 0)
        BoundedCopy(HTTPGetErrorMessage, HttpFailureText(result.code), sizeof HTTPGetErrorMessage);
    return LONG(result.code);
}

}  // namespace

LONG HTTPGet(CONST_STRPTR url, CONST_STRPTR destination, BOOL progress, LONG gauge) {
    HTTPGetError = 0;
    online::HttpWatch watch;
    if (progress) {
        watch.progress = [gauge](uint64_t received, uint64_t length) {
            // Tested before the gauge is drawn, so a block that arrives after Cancel ends the
            // fetch.
            if (ProgDone) return true;
            ProgressWindowLevel(gauge, PercentOf(received, length));
            return false;
        };
        watch.cancelled = [] {
            // No block arrives during a silence, so Cancel has to be polled here.
            ProgressWindowCheckCancel();
            return ProgDone != 0;
        };
    }
    // A std::string cannot be built from a null pointer, hence the empty strings. HttpFetch is
    // found without online:: through the namespace of watch.
    return KeepResult(HttpFetch(url ? url : "", destination ? destination : "", watch));
}

LONG HTTPGetBounded(CONST_STRPTR url, CONST_STRPTR destination, uint64_t maxBytes) {
    HTTPGetError = 0;
    bool tooLarge = false;
    online::HttpWatch watch;
    watch.progress = [&tooLarge, maxBytes](uint64_t received, uint64_t length) {
        // An unannounced length is 0, so then only the received bytes decide. With maxBytes 1000,
        // an announced 5000 stops at the first block, while exactly 1000 passes.
        tooLarge = received > maxBytes || length > maxBytes;
        return tooLarge;
    };
    online::HttpResult result = HttpFetch(url ? url : "", destination ? destination : "", watch);
    // A stop asked for by the progress callback comes back as HTTP_CANCELLED; the flag keeps it
    // from being reported as the user's Cancel.
    if (tooLarge) result.code = online::HTTP_TOO_LARGE;
    return KeepResult(result);
}
