/*
 * Keeps the table that maps device names to stream openers and finds the opener for a name,
 * without regard to case. Adding and finding both hold gLock, which also covers the table's first
 * filling.
 */
#include "platform/dos/handlers.h"

#include <sys/wait.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

#include "platform/dos/hostnames.h"

namespace dos {

namespace {

std::mutex gLock;

std::map<std::string, StreamHandler>& HandlerTable() {
    static auto* handlers = new std::map<std::string, StreamHandler>{
        {"CON", {detail::OpenConsoleStream}},
        {"URL", {detail::OpenUrlStream}},
        {"TCP", {detail::OpenTcpStream, true}},
    };
    return *handlers;
}

}  // namespace

void AddStreamHandler(const std::string& device, StreamHandler handler) {
    std::lock_guard guard(gLock);
    for (auto& [name, existing] : HandlerTable())
        if (NameEqualsNoCase(name, device)) {
            existing = handler;
            return;
        }
    HandlerTable().emplace(device, handler);
}

namespace detail {

StreamHandler FindStreamHandler(const std::string& name, std::string& rest) {
    // Only the first colon splits: "TCP:host/23" gives the device "TCP" and the rest "host/23".
    size_t colon = name.find(':');
    if (colon == std::string::npos) return {};
    std::lock_guard guard(gLock);
    for (const auto& [device, handler] : HandlerTable())
        if (NameEqualsNoCase(name.substr(0, colon), device)) {
            rest = name.substr(colon + 1);
            return handler;
        }
    return {};
}

void ReapInBackground(int pid) {
    std::thread([pid] {
        int status;
        // A signal can break the wait off with EINTR; without another try the ended child would
        // stay a zombie.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace detail

}  // namespace dos
