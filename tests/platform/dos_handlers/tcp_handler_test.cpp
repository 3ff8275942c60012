// TCP:host/port: a connection to a listener the test starts on 127.0.0.1,
// carried both ways, with line reads ending at CR or LF; bad names and a
// port nobody listens on are refused.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/wait_for_char.h"

namespace {

// A listening socket on 127.0.0.1 with a free port; -1 when none could be made.
int Listen(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A peer that takes one connection, reads until it has heard `until`,
// answers and ends its side, then reads what else comes until the client
// closes.
struct Peer {
    int listener = -1;
    uint16_t port = 0;
    std::string heard;
    std::thread thread;
    std::atomic<bool> ended{false};  // the peer has ended its side

    // A silent peer keeps its side open after answering, until the client
    // closes (or a minute has passed).
    Peer(const std::string& until, const std::string& answer, bool silent = false) {
        listener = Listen(port);
        if (listener < 0) return;
        thread = std::thread([this, until, answer, silent] {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 60000) != 1) return;
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            char buffer[256];
            bool answered = false;
            for (;;) {
                if (!answered && heard.find(until) != std::string::npos) {
                    ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                    if (!silent) {
                        ::shutdown(fd, SHUT_WR);  // the client reads to the end
                        ended = true;
                    }
                    answered = true;
                }
                pollfd in{fd, POLLIN, 0};
                if (::poll(&in, 1, 60000) != 1) break;
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                heard.append(buffer, size_t(n));
            }
            ended = true;
            ::close(fd);
        });
    }
    ~Peer() {
        if (thread.joinable()) thread.join();
        if (listener >= 0) ::close(listener);
    }
    std::string Name() const { return "TCP:127.0.0.1/" + std::to_string(port); }
};

std::vector<std::string> ReadLines(BPTR stream, int count) {
    std::vector<std::string> lines;
    char line[256];
    for (int i = 0; i < count && dos::FGets(stream, line, sizeof line); ++i) lines.emplace_back(line);
    return lines;
}

TEST(TcpHandler, CarriesAnHttpExchangeWithLinesEndingAtCrOrLf) {
    Peer peer("\r\n\r\n", "HTTP/1.0 200 OK\r\nA: b\r\n\r\nbody");
    ASSERT_GE(peer.listener, 0);
    const std::string request = "GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    BPTR stream = dos::Open(peer.Name().c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(stream, ZERO) << dos::IoErr();
    EXPECT_EQ(dos::Write(stream, request.data(), LONG(request.size())), LONG(request.size()));
    // The header's CR LF CR LF ending gives three empty lines in a row.
    EXPECT_EQ(ReadLines(stream, 6),
              (std::vector<std::string>{"HTTP/1.0 200 OK\r", "\n", "A: b\r", "\n", "\r", "\n"}));
    std::string body;
    char buffer[64];
    for (LONG n; (n = dos::Read(stream, buffer, sizeof buffer)) > 0;) body.append(buffer, size_t(n));
    EXPECT_EQ(body, "body");
    EXPECT_TRUE(dos::Close(stream));
}

TEST(TcpHandler, AWriteAfterALineReadLosesNoBytesReadAhead) {
    Peer peer("ping\n", "pong\r\nmore");
    ASSERT_GE(peer.listener, 0);
    BPTR stream = dos::Open(peer.Name().c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(stream, ZERO) << dos::IoErr();
    EXPECT_EQ(dos::Write(stream, "ping\n", 5), 5);
    EXPECT_EQ(ReadLines(stream, 1), (std::vector<std::string>{"pong\r"}));
    EXPECT_EQ(dos::Write(stream, "again\n", 6), 6);
    std::string rest;
    char buffer[64];
    for (LONG n; rest.size() < 5 && (n = dos::Read(stream, buffer, sizeof buffer)) > 0;)
        rest.append(buffer, size_t(n));
    EXPECT_EQ(rest, "\nmore");
    EXPECT_TRUE(dos::Close(stream));
    peer.thread.join();
    EXPECT_EQ(peer.heard, "ping\nagain\n");
}

TEST(TcpHandler, AReadGivesWhatHasComeWhileThePeerStaysSilent) {
    Peer peer("ping\n", "pong\nrest", true);
    ASSERT_GE(peer.listener, 0);
    BPTR stream = dos::Open(peer.Name().c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(stream, ZERO) << dos::IoErr();
    EXPECT_EQ(dos::Write(stream, "ping\n", 5), 5);
    EXPECT_TRUE(dos::WaitForChar(stream, 60000000));
    EXPECT_EQ(ReadLines(stream, 1), (std::vector<std::string>{"pong\n"}));
    // The rest came with the line: a block read gives it at once, without
    // waiting for more from a peer that says nothing further.
    EXPECT_TRUE(dos::WaitForChar(stream, 60000000));
    char buffer[64];
    EXPECT_EQ(dos::Read(stream, buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "rest");
    EXPECT_FALSE(peer.ended);
    EXPECT_FALSE(dos::WaitForChar(stream, 100000));  // nothing more has come
    EXPECT_TRUE(dos::Close(stream));
}

TEST(TcpHandler, RefusesBadNamesAndReportsAPortWithoutListener) {
    for (const char* name : {"TCP:127.0.0.1", "TCP:/80", "TCP:127.0.0.1/", "TCP:127.0.0.1/http", "TCP:127.0.0.1/0",
                             "TCP:127.0.0.1/70000", "TCP:127.0.0.1/123456", "TCP:127.0.0.1/-1", "TCP:"}) {
        EXPECT_EQ(dos::Open(name, dos::MODE_OLDFILE), ZERO) << name;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_STREAM_NAME) << name;
    }
    uint16_t port = 0;
    const int listener = Listen(port);
    ASSERT_GE(listener, 0);
    ::close(listener);  // the port is free now: nobody answers there
    EXPECT_EQ(dos::Open(("TCP:127.0.0.1/" + std::to_string(port)).c_str(), dos::MODE_OLDFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    // The first and last ports are ports: a name with them is tried, not refused.
    for (const char* name : {"TCP:127.0.0.1/1", "TCP:127.0.0.1/65535", "TCP:127.0.0.1/00080"}) {
        dos::SetIoErr(0);
        const BPTR stream = dos::Open(name, dos::MODE_OLDFILE);
        if (stream) dos::Close(stream);
        else EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND) << name;
    }
}

}  // namespace
