// TCP:host/port opens a client connection to that host and port as a
// stream; the handle reads and writes the socket, and its line reads end at
// a carriage return as well as at a line feed.
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/handlers.h"

namespace dos::detail {

namespace {

// The name gives no time limits: an unreachable host or a peer gone silent
// must not hold the caller for ever.
constexpr int kConnectTimeoutMs = 30000;
constexpr time_t kSilenceTimeoutSeconds = 60;
constexpr size_t kMaxPortDigits = 5;

bool SplitHostPort(const std::string& rest, std::string& host, std::string& port) {
    const size_t slash = rest.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    host = rest.substr(0, slash);
    port = rest.substr(slash + 1);
    if (port.empty() || port.size() > kMaxPortDigits) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const unsigned long number = std::stoul(port);
    return number >= 1 && number <= 65535;
}

// Waits for a non-blocking connect to finish, within the connect limit.
bool ConnectFinished(int fd) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 1) return false;
        int error = 0;
        socklen_t length = sizeof error;
        return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
}

// A connected socket, blocking again and with bounded reads and writes;
// -1 when this address does not answer.
int ConnectTo(const addrinfo* address) {
    const int fd =
        ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0 && (errno != EINPROGRESS || !ConnectFinished(fd))) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const timeval silence{kSilenceTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &silence, sizeof silence);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &silence, sizeof silence);
    return fd;
}

}  // namespace

int OpenTcpStream(const std::string& rest, LONG /*mode*/) {
    std::string host, port;
    if (!SplitHostPort(rest, host, port)) {
        SetIoErr(ERROR_BAD_STREAM_NAME);
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses) != 0) {
        SetIoErr(ERROR_OBJECT_NOT_FOUND);
        return -1;
    }
    int fd = -1;
    for (const addrinfo* a = addresses; a && fd < 0; a = a->ai_next) fd = ConnectTo(a);
    ::freeaddrinfo(addresses);
    if (fd < 0) SetIoErr(ERROR_OBJECT_NOT_FOUND);
    return fd;
}

}  // namespace dos::detail
