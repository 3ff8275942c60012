// A client connection on the TCP: handler (declared in online/tcp_stream.h).
#include "online/tcp_stream.h"

#include <vector>

#include "platform/dos/files.h"
#include "platform/dos/wait_for_char.h"

namespace online {

namespace {

// Opens, writes and reads one TCP connection through a DOS file handle. Open comes first, since
// sending and reading fail without a handle; both read methods go through WaitForBytes, which ends
// on data, timeout or cancel, before they read. TcpStream owns the handle and gives it back in
// Close.
constexpr LONG kCancelSliceMicros = 100000;

}  // namespace

TcpStream::~TcpStream() { Close(); }

bool TcpStream::Open(const std::string& host, const std::string& port) {
    Close();
    const std::string name = "TCP:" + host + "/" + port;
    stream_ = dos::Open(name.c_str(), dos::MODE_OLDFILE);
    return stream_ != 0;
}

bool TcpStream::Send(const std::string& text) { return stream_ && dos::FPuts(stream_, text.c_str()) == 0; }

// The server may stay silent for long: Cancel is asked between short waits,
// not only after a block has come.
StreamResult TcpStream::WaitForBytes(int idleTimeoutMs, const CancelCheck& cancel) {
    // The timeout is counted in slices of 100000 microseconds and rounded up: 250 ms allows three
    // waits, about 0.3 s. A timeout of 0 gives TimedOut without a look at the stream.
    for (long waitedMicros = 0; waitedMicros < long(idleTimeoutMs) * 1000; waitedMicros += kCancelSliceMicros) {
        if (cancel && cancel()) return StreamResult::Cancelled;
        if (dos::WaitForChar(stream_, kCancelSliceMicros)) return StreamResult::Ok;
    }
    return StreamResult::TimedOut;
}

StreamResult TcpStream::ReadLine(std::string& line, std::size_t maxBytes, int idleTimeoutMs,
                                 const CancelCheck& cancel) {
    line.clear();
    if (!stream_) return StreamResult::Failed;
    if (const StreamResult waited = WaitForBytes(idleTimeoutMs, cancel); waited != StreamResult::Ok) return waited;
    // One byte more than maxBytes, for the closing zero.
    std::vector<char> buffer(maxBytes + 1);
    if (!dos::FGets(stream_, buffer.data(), ULONG(buffer.size()))) return StreamResult::End;
    line = buffer.data();
    return StreamResult::Ok;
}

StreamResult TcpStream::ReadBlock(char* buffer, std::size_t size, std::size_t& got, int idleTimeoutMs,
                                  const CancelCheck& cancel) {
    got = 0;
    if (!stream_) return StreamResult::Failed;
    if (const StreamResult waited = WaitForBytes(idleTimeoutMs, cancel); waited != StreamResult::Ok) return waited;
    const LONG read = dos::Read(stream_, buffer, LONG(size));
    // A negative count is an error and zero the end of the stream; got stays 0 for both.
    if (read < 0) return StreamResult::Failed;
    if (read == 0) return StreamResult::End;
    got = std::size_t(read);
    return StreamResult::Ok;
}

void TcpStream::Close() {
    if (stream_) dos::Close(stream_);
    // Zeroing the handle lets Open, the destructor and callers close again without a second
    // dos::Close.
    stream_ = 0;
}

}  // namespace online
