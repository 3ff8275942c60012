// The sending side of public ports: connections, frames out and answers in,
// every wait bounded.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "platform/exec/debug.h"

#include "platform/exec/publicports.h"
#include "platform/exec/publicports_internal.h"

namespace exec {

int PortAnswerTimeoutMs() {
    const char* v = std::getenv("ORVANE_PORT_TIMEOUT_MS");
    // Unset, empty, non-numeric, zero and negative values all end up at 10000, since atoi gives 0
    // for text it cannot read. The variable is read again on each call.
    const int ms = v ? std::atoi(v) : 0;
    return ms > 0 ? ms : 10000;
}

namespace {

// Ports whose process took no connection in time (stopped, or swamped): each
// is reported once, and later sends try it once without waiting until it
// takes one again.
struct Unanswering {
    std::mutex lock;
    std::set<std::string> ports;
};

// The object is allocated once and never freed, so a thread that still sends while the process
// exits finds a live mutex and set.
Unanswering& TheUnanswering() {
    static auto* u = new Unanswering;
    return *u;
}

bool IsUnanswering(const std::string& portName) {
    Unanswering& u = TheUnanswering();
    std::lock_guard guard(u.lock);
    return u.ports.count(portName) != 0;
}

void NoteAnswering(const std::string& portName, bool answering) {
    Unanswering& u = TheUnanswering();
    std::lock_guard guard(u.lock);
    if (answering) {
        u.ports.erase(portName);
    } else if (u.ports.insert(portName).second) {
        DebugPrintF("exec: public port %s takes no connection in time; it is skipped until it does\n",
                    portName.c_str());
    }
}

// A process that is stopped while its backlog is full would hold a plain
// connect for ever: the connect is retried until the deadline instead.
enum class Connected { Yes, Refused, Late };

// Expects a non-blocking socket: a full backlog then shows up as EAGAIN and is tried again every 5
// ms, while other errors end the attempt as Refused.
Connected ConnectBefore(int fd, const sockaddr_un& addr, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return Connected::Yes;
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            pollfd pfd {fd, POLLOUT, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0 || ::poll(&pfd, 1, static_cast<int>(left)) <= 0) return Connected::Late;
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            return error == 0 ? Connected::Yes : Connected::Refused;
        }
        if (errno != EAGAIN) return Connected::Refused;  // no such socket, or nobody listens
        // The deadline is looked at only after a failed try, so one that has already passed still
        // gets a single connect. Open relies on this to probe a port marked as unanswering.
        if (std::chrono::steady_clock::now() >= deadline) return Connected::Late;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::unique_ptr<PortConnection> PortConnection::Open(const std::string& portName, int timeoutMs, PortSend* failure) {
    // Preset so that each early return below reports NoPort; only a late connect changes it to
    // NoAnswer.
    if (failure) *failure = PortSend::NoPort;
    if (portName.empty() || detail::PortsDir().empty()) return nullptr;
    sockaddr_un addr;
    if (!detail::SocketAddress(detail::EncodePortName(portName) + ".sock", addr)) return nullptr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return nullptr;
    const auto now = std::chrono::steady_clock::now();
    const auto deadline = IsUnanswering(portName)
                              ? now
                              : now + std::chrono::milliseconds(timeoutMs < 0 ? PortAnswerTimeoutMs() : timeoutMs);
    const Connected connected = ConnectBefore(fd, addr, deadline);
    if (connected == Connected::Late) {
        NoteAnswering(portName, false);
        if (failure) *failure = PortSend::NoAnswer;
    }
    // A refused connect or a peer of another user leaves before NoteAnswering, so neither clears
    // an earlier mark on the name.
    if (connected != Connected::Yes || !detail::PeerIsSameUser(fd, nullptr)) {
        ::close(fd);
        return nullptr;
    }
    NoteAnswering(portName, true);
    return std::unique_ptr<PortConnection>(new PortConnection(fd));
}

PortConnection::~PortConnection() { ::close(fd_); }

namespace {

// The time left is worked out anew on each round, so interrupted polls do not stretch the wait. It
// is cut to whole milliseconds: with 0.6 ms left the answer is already false. A hang-up also
// counts as ready, and the send or recv that follows then reports it.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd pfd {fd, events, 0};
        const int r = ::poll(&pfd, 1, static_cast<int>(left));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

bool WriteAll(int fd, const std::string& data, std::chrono::steady_clock::time_point deadline) {
    size_t done = 0;
    while (done < data.size()) {
        // Sending comes before waiting, so a frame that fits the socket buffer goes out even when
        // the deadline has passed. MSG_NOSIGNAL turns a vanished reader into an error return
        // instead of a SIGPIPE that could end the process.
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Waits before each recv, so an expired deadline fails even if bytes are ready. One deadline
// covers all the pieces; a size of 0 succeeds at once, as for an empty answer.
bool ReadAll(int fd, char* out, size_t size, std::chrono::steady_clock::time_point deadline) {
    size_t done = 0;
    while (done < size) {
        if (!WaitFor(fd, POLLIN, deadline)) return false;
        const ssize_t n = ::recv(fd, out + done, size - done, MSG_DONTWAIT);
        if (n == 0) return false;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

namespace {
std::chrono::steady_clock::time_point Deadline(int timeoutMs) {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(timeoutMs < 0 ? PortAnswerTimeoutMs() : timeoutMs);
}
}  // namespace

PortSend PortConnection::Write(ULONG kind, std::string_view body, bool wantsReply, int timeoutMs) {
    // A body above 1048576 bytes is turned down before a sequence number is used or a byte is
    // written.
    if (body.size() > detail::MAX_FRAME_BODY) return PortSend::NoAnswer;
    const uint32_t sequence = nextSequence_++;
    // Only the latest question is remembered: after two calls of Ask, Await drops the answer to
    // the first and returns the second.
    if (wantsReply) awaited_ = sequence;
    detail::FrameHeader h {detail::FRAME_MAGIC, kind, sequence, wantsReply ? detail::FRAME_WANTS_REPLY : 0u,
                           static_cast<uint32_t>(body.size())};
    // Header and body go out as one buffer: a 5-byte body makes 20 + 5 = 25 bytes, with length 5
    // in the header.
    std::string out(reinterpret_cast<const char*>(&h), sizeof h);
    out.append(body);
    return WriteAll(fd_, out, Deadline(timeoutMs)) ? PortSend::Delivered : PortSend::NoAnswer;
}

PortSend PortConnection::Ask(ULONG kind, std::string_view body, int timeoutMs) {
    return Write(kind, body, true, timeoutMs);
}

// The single deadline also covers answers that are skipped. If message 1 timed out and message 2
// is awaited, a late answer 1 is read and dropped, then answer 2 is returned. The caller's string
// changes only on Answered.
PortSend PortConnection::Await(std::string& reply, int timeoutMs) {
    const auto deadline = Deadline(timeoutMs);
    for (;;) {
        detail::FrameHeader r;
        if (!ReadAll(fd_, reinterpret_cast<char*>(&r), sizeof r, deadline)) return PortSend::NoAnswer;
        // The length is checked before the string is allocated, so a bad header cannot demand
        // gigabytes.
        if (r.magic != detail::REPLY_MAGIC || r.length > detail::MAX_FRAME_BODY) return PortSend::NoAnswer;
        std::string text(r.length, '\0');
        // The body is read even for an answer that will be skipped, so that the next read starts
        // at a header.
        if (!ReadAll(fd_, text.data(), text.size(), deadline)) return PortSend::NoAnswer;
        if (r.sequence == awaited_) {
            reply = std::move(text);
            return PortSend::Answered;
        }
        // An answer to an earlier message that timed out: skip it.
    }
}

// Shutting down wakes the poll in Await and makes its recv return 0, yet the descriptor stays open
// until the destructor. Closing it here could let its number be reused under the waiting thread.
void PortConnection::Abort() { ::shutdown(fd_, SHUT_RDWR); }

// Writing and waiting each get the full time-out, so with 10000 ms a call may take up to about 20
// seconds.
PortSend PortConnection::Send(ULONG kind, std::string_view body, std::string* reply, int timeoutMs) {
    const PortSend written = Write(kind, body, reply != nullptr, timeoutMs);
    if (written != PortSend::Delivered || !reply) return written;
    return Await(*reply, timeoutMs);
}

// The time-out applies separately to connecting, writing and waiting for the answer, so 10000 ms
// can add up to about 30 seconds.
PortSend SendPortFrame(const std::string& portName, ULONG kind, std::string_view body, std::string* reply,
                       int timeoutMs) {
    PortSend failure = PortSend::NoPort;
    auto conn = PortConnection::Open(portName, timeoutMs, &failure);
    if (!conn) return failure;
    return conn->Send(kind, body, reply, timeoutMs);
}

}  // namespace exec
