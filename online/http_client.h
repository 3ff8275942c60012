// One http URL fetched with an HTTP/1.0 GET into a file, redirects followed
// (at most kMaxRedirects), the body checked against its announced length.
// Nothing the server sends is trusted: header pieces, header size, chunk
// sizes and waits are all bounded. The connection is a stream opened on the
// TCP: handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "online/http_answer.h"

namespace online {

constexpr int kMaxRedirects = 10;

// The connect limit is the TCP: handler's own.
struct HttpTimeouts {
    int idleMs = 60000;  // the longest silence of the server within one answer
};

// What a fetch reports while it runs; either may be empty.
struct HttpWatch {
    // After every block written: bytes so far and the announced length (0
    // when none was announced). TRUE stops the fetch with HTTP_CANCELLED.
    std::function<bool(uint64_t received, uint64_t length)> progress;
    // Asked every tenth of a second while the server is silent.
    std::function<bool()> cancelled;
};

struct HttpResult {
    long code = HTTP_OK;
    std::string statusText;  // the server's text of a failing status
};

// Fetches url into destination (an Amiga path), which is replaced only by a
// body that came whole; on any failure it is as it was.
HttpResult HttpFetch(const std::string& url, const std::string& destination, const HttpWatch& watch,
                     const HttpTimeouts& timeouts = {});

}  // namespace online
