// What a watcher of a drawer sees: the drawer's events, in order, up to a
// marker file made after the calls under test, so no pause is needed.
#pragma once

#include <fcntl.h>
#include <sys/inotify.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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
    // Read as they come, on a thread of their own: left in the kernel's
    // queue, a busy drawer's events would overflow it and lose the marker.
    DrawerEvents(const std::string& drawer, uint32_t mask) : drawer_(drawer) {
        fd_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ >= 0 && ::inotify_add_watch(fd_, drawer.c_str(), mask | IN_CREATE) < 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0) reader_ = std::thread([this] { Read(); });
    }
    ~DrawerEvents() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    DrawerEvents(const DrawerEvents&) = delete;
    DrawerEvents& operator=(const DrawerEvents&) = delete;
    bool Ready() const { return fd_ >= 0; }

    // The events since the last call (the markers left out).
    std::vector<DrawerEvent> Seen() {
        const std::string marker = "marker" + std::to_string(++markers_);
        ::close(::open((drawer_ + "/" + marker).c_str(), O_CREAT | O_RDONLY | O_CLOEXEC, 0644));
        std::unique_lock lock(mutex_);
        const bool came = arrived_.wait_for(lock, std::chrono::seconds(60), [&] {
            return std::any_of(events_.begin(), events_.end(),
                               [&](const DrawerEvent& e) { return (e.mask & IN_CREATE) && e.name == marker; });
        });
        if (!came) ADD_FAILURE() << "the marker's event never came";
        std::vector<DrawerEvent> seen;
        size_t used = 0;
        for (; used < events_.size(); ++used) {
            const DrawerEvent& e = events_[used];
            if ((e.mask & IN_CREATE) && e.name == marker) {
                ++used;
                break;
            }
            if (e.mask & IN_Q_OVERFLOW) ADD_FAILURE() << "the watch lost events";
            if (e.name.rfind("marker", 0) != 0) seen.push_back(e);
        }
        events_.erase(events_.begin(), events_.begin() + std::ptrdiff_t(used));
        return seen;
    }

  private:
    void Read() {
        alignas(inotify_event) char buffer[65536];
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard lock(mutex_);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                events_.push_back({e->len ? e->name : "", e->mask});
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
            arrived_.notify_all();
        }
    }

    std::string drawer_;
    int fd_ = -1;
    int markers_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<DrawerEvent> events_;
    std::thread reader_;
};

}  // namespace orv_test
