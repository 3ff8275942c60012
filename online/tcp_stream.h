// A client connection opened on the TCP: handler as a buffered stream and
// read the way the HTTP client needs it: lines as the handler's line reads
// give them (ending at a CR or an LF, the ending kept) and blocks of bytes.
// Every wait is bounded by a timeout and can be given up early by the caller.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/exec/types.h"

namespace online {

enum class StreamResult { Ok, End, Failed, TimedOut, Cancelled };

class TcpStream {
public:
    // Asked every tenth of a second while the stream waits; TRUE gives up.
    using CancelCheck = std::function<bool()>;

    TcpStream() = default;
    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;
    ~TcpStream();

    // Opens "TCP:<host>/<port>"; FALSE when the handler made no connection
    // (no answer in its time limit, an unknown host, a port that is no number).
    bool Open(const std::string& host, const std::string& port);
    // The text with one write.
    bool Send(const std::string& text);
    // One line read of at most maxBytes bytes; End when the stream gave none.
    StreamResult ReadLine(std::string& line, std::size_t maxBytes, int idleTimeoutMs, const CancelCheck& cancel);
    // Up to size bytes as soon as any are there; End when the peer closed.
    StreamResult ReadBlock(char* buffer, std::size_t size, std::size_t& got, int idleTimeoutMs,
                           const CancelCheck& cancel);
    void Close();

private:
    StreamResult WaitForBytes(int idleTimeoutMs, const CancelCheck& cancel);

    BPTR stream_ = 0;
};

}  // namespace online
