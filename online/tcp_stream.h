// A client TCP connection read the way the HTTP client needs it: pieces of a
// line that end at a line feed or at a size limit, and blocks of bytes. Every
// wait is bounded by a timeout and can be given up early by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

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

    // Connects to host on port (a decimal text); FALSE when no address of
    // the host answers within the timeout or the port is not a number.
    bool Connect(const std::string& host, const std::string& port, int timeoutMs, const CancelCheck& cancel);
    bool WriteAll(const std::string& bytes, int timeoutMs, const CancelCheck& cancel);
    // Up to maxBytes bytes of a line, with its line feed when one came
    // before the limit. End when the peer closed before any byte of it.
    StreamResult ReadPiece(std::string& piece, std::size_t maxBytes, int idleTimeoutMs, const CancelCheck& cancel);
    // Up to size bytes as soon as any are there; End when the peer closed.
    StreamResult ReadBlock(char* buffer, std::size_t size, std::size_t& got, int idleTimeoutMs,
                           const CancelCheck& cancel);
    void Close();

private:
    StreamResult Fill(int idleTimeoutMs, const CancelCheck& cancel);

    int socket_ = -1;
    char buffer_[8192];
    std::size_t start_ = 0, end_ = 0;
};

}  // namespace online
