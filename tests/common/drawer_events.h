// What a watcher of a drawer sees: the drawer's events, in order, up to a
// marker file made after the calls under test, so no pause is needed.
#pragma once

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace orv_test {

struct DrawerEvent {
    std::string name;
    uint32_t mask;
};

class DrawerEvents {
  public:
    DrawerEvents(const std::string& drawer, uint32_t mask) : drawer_(drawer) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, drawer.c_str(), mask | IN_CREATE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~DrawerEvents() {
        if (fd_ >= 0) ::close(fd_);
    }
    DrawerEvents(const DrawerEvents&) = delete;
    DrawerEvents& operator=(const DrawerEvents&) = delete;
    bool Ready() const { return fd_ >= 0; }

    // The events since the last call (the markers left out).
    std::vector<DrawerEvent> Seen() {
        const std::string marker = "marker" + std::to_string(++markers_);
        ::close(::open((drawer_ + "/" + marker).c_str(), O_CREAT | O_RDONLY | O_CLOEXEC, 0644));
        std::vector<DrawerEvent> seen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        alignas(inotify_event) char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = e->len ? e->name : "";
                if ((e->mask & IN_CREATE) && name == marker) return seen;
                if (name.rfind("marker", 0) != 0) seen.push_back({name, e->mask});
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        ADD_FAILURE() << "the marker's event never came";
        return seen;
    }

  private:
    std::string drawer_;
    int fd_ = -1;
    int markers_ = 0;
};

}  // namespace orv_test
