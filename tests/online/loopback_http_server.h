// A small HTTP server on 127.0.0.1 with a free port, for tests: each route
// answers with fixed raw bytes or runs a handler on the connection, and every
// request is kept as received.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    // Writes an answer on the connection; the server closes it afterwards.
    using Handler = std::function<void(int fd)>;

    LoopbackHttpServer();  // listening once constructed; Port() is 0 when that failed
    ~LoopbackHttpServer();

    uint16_t Port() const { return port_; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return "http://" + HostPort() + path; }

    void Answer(const std::string& path, const std::string& rawAnswer);
    void Handle(const std::string& path, Handler handler);
    std::vector<std::string> Requests();

    // Sends all of bytes; FALSE when the peer went away.
    static bool Send(int fd, const std::string& bytes);

private:
    void AcceptLoop();
    void Serve(int fd);

    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};
