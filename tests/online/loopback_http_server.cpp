// The loopback test server (declared in loopback_http_server.h).
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Listens on a port the system picks, takes connections on one thread and serves each on a thread
// of its own. A connection is read up to the blank line, its request is recorded, and the route
// for its path writes the answer before the socket is closed. Routes, requests and the thread list
// share one mutex, and stop_ ends the waiting loops.
LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    // The acceptor goes first, so that no connection is added while the list is walked. A handler
    // that never returns would block here.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    if (listener_ >= 0) close(listener_);
}

void LoopbackHttpServer::Answer(const std::string& path, const std::string& rawAnswer) {
    Handle(path, [rawAnswer](int fd) { Send(fd, rawAnswer); });
}

void LoopbackHttpServer::Handle(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

std::vector<std::string> LoopbackHttpServer::Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::Send(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; a SIGPIPE would end the
        // whole test program.
        const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += std::size_t(n);
    }
    return true;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // Waking every 50 ms lets the loop notice stop_ without a connection.
        if (poll(&p, 1, 50) <= 0) continue;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackHttpServer::Serve(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, std::size_t(n));
    }
    // Copied out under the lock and run without it, so a stalling handler does not hold up other
    // connections or Requests().
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // The path lies between the first two spaces: "GET /x HTTP/1.0" gives "/x".
        const std::size_t pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        const auto route = routes_.find(path);
        if (route != routes_.end()) handler = route->second;
    }
    if (handler)
        handler(fd);
    else
        Send(fd, "HTTP/1.0 404 Not Found\r\n\r\n");
    shutdown(fd, SHUT_RDWR);
    close(fd);
}
