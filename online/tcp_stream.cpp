// A client TCP connection with bounded waits (declared in online/tcp_stream.h).
#include "online/tcp_stream.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace online {

namespace {

constexpr int kSliceMs = 100;

bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Waits for events on fd in slices so that a Cancel is seen quickly.
StreamResult WaitFor(int fd, short events, int timeoutMs, const TcpStream::CancelCheck& cancel) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (cancel && cancel()) return StreamResult::Cancelled;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return StreamResult::TimedOut;
        pollfd p{fd, events, 0};
        const int n = poll(&p, 1, int(std::min<long long>(left.count(), kSliceMs)));
        if (n > 0) return StreamResult::Ok;
        if (n < 0 && errno != EINTR) return StreamResult::Failed;
    }
}

int ConnectOne(const addrinfo* address, int timeoutMs, const TcpStream::CancelCheck& cancel) {
    const int fd = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                          address->ai_protocol);
    if (fd < 0) return -1;
    if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS && WaitFor(fd, POLLOUT, timeoutMs, cancel) == StreamResult::Ok) {
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) return fd;
    }
    close(fd);
    return -1;
}

}  // namespace

TcpStream::~TcpStream() { Close(); }

void TcpStream::Close() {
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
    start_ = end_ = 0;
}

bool TcpStream::Connect(const std::string& host, const std::string& port, int timeoutMs,
                        const CancelCheck& cancel) {
    Close();
    if (host.empty() || !AllDigits(port)) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    for (const addrinfo* a = found; a && socket_ < 0; a = a->ai_next) socket_ = ConnectOne(a, timeoutMs, cancel);
    freeaddrinfo(found);
    return socket_ >= 0;
}

bool TcpStream::WriteAll(const std::string& bytes, int timeoutMs, const CancelCheck& cancel) {
    std::size_t sent = 0;
    while (socket_ >= 0 && sent < bytes.size()) {
        const ssize_t n = send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (WaitFor(socket_, POLLOUT, timeoutMs, cancel) != StreamResult::Ok) return false;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return socket_ >= 0;
}

StreamResult TcpStream::Fill(int idleTimeoutMs, const CancelCheck& cancel) {
    if (socket_ < 0) return StreamResult::Failed;
    start_ = end_ = 0;
    for (;;) {
        const ssize_t n = recv(socket_, buffer_, sizeof buffer_, 0);
        if (n > 0) {
            end_ = std::size_t(n);
            return StreamResult::Ok;
        }
        if (n == 0) return StreamResult::End;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return StreamResult::Failed;
        const StreamResult waited = WaitFor(socket_, POLLIN, idleTimeoutMs, cancel);
        if (waited != StreamResult::Ok) return waited;
    }
}

StreamResult TcpStream::ReadPiece(std::string& piece, std::size_t maxBytes, int idleTimeoutMs,
                                  const CancelCheck& cancel) {
    piece.clear();
    while (piece.size() < maxBytes) {
        if (start_ == end_) {
            const StreamResult filled = Fill(idleTimeoutMs, cancel);
            if (filled == StreamResult::End) return piece.empty() ? StreamResult::End : StreamResult::Ok;
            if (filled != StreamResult::Ok) return filled;
        }
        const char c = buffer_[start_++];
        piece.push_back(c);
        if (c == '\n') break;
    }
    return StreamResult::Ok;
}

StreamResult TcpStream::ReadBlock(char* buffer, std::size_t size, std::size_t& got, int idleTimeoutMs,
                                  const CancelCheck& cancel) {
    got = 0;
    if (start_ == end_) {
        const StreamResult filled = Fill(idleTimeoutMs, cancel);
        if (filled != StreamResult::Ok) return filled;
    }
    got = std::min(size, end_ - start_);
    std::memcpy(buffer, buffer_ + start_, got);
    start_ += got;
    return StreamResult::Ok;
}

}  // namespace online
