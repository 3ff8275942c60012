// The HTTP client's reader of a server's stream (status line, header lines,
// a body of announced length or chunked) on any bytes, through a real
// loopback connection as a download meets them. "@@/" in the input stands
// for this server's own address, so redirects stay on the machine; an input
// naming any other address is passed over.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "online/http_client.h"
#include "private_tree.h"

namespace {

// Answers every connection with the current input, then closes it.
class OneAnswerServer {
public:
    OneAnswerServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length))
            std::abort();
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void SetAnswer(std::string answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }

private:
    void Serve() {
        for (;;) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            char request[4096];
            (void)::recv(fd, request, sizeof request, 0);
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            ::close(fd);
        }
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

std::string WithOwnAddress(std::string text, const std::string& base) {
    for (size_t at = 0; (at = text.find("@@/", at)) != std::string::npos; at += base.size())
        text.replace(at, 3, base);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string home = FuzzPrivateHome();
    static OneAnswerServer server;
    std::string answer(reinterpret_cast<const char*>(data), size);
    if (answer.find("://") != std::string::npos) return 0;
    answer = WithOwnAddress(std::move(answer), server.Base());
    server.SetAnswer(answer);
    (void)online::HttpFetch(server.Base() + "file", "Home:got", {}, {2000});
    std::error_code ignored;
    const std::string got = home + "/got";
    std::filesystem::remove(got, ignored);
    return 0;
}
