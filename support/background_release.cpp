#include "support/background_release.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

struct Releases {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> waiting;
    bool running = false;  // one is being run
    bool started = false;  // the thread runs (for the rest of the program)
};

Releases& TheReleases() {
    static auto* releases = new Releases;  // never destroyed: its thread may outlive main's statics
    return *releases;
}

void RunReleases(Releases& r) {
    std::unique_lock lock(r.mutex);
    for (;;) {
        r.changed.wait(lock, [&] { return !r.waiting.empty(); });
        std::function<void()> release = std::move(r.waiting.front());
        r.waiting.pop_front();
        r.running = true;
        lock.unlock();
        release();
        release = nullptr;  // what it held goes here too, not on the next wait
        lock.lock();
        r.running = false;
        r.changed.notify_all();
    }
}

}  // namespace

void ReleaseInBackground(std::function<void()> release) {
    Releases& r = TheReleases();
    {
        std::lock_guard lock(r.mutex);
        if (!r.started) {
            try {
                std::thread(RunReleases, std::ref(r)).detach();
                r.started = true;
            } catch (const std::system_error&) {
            }
        }
        if (r.started) {
            r.waiting.push_back(std::move(release));
            r.changed.notify_all();
            return;
        }
    }
    release();  // no thread to be had: at once
}

void WaitForBackgroundReleases() {
    Releases& r = TheReleases();
    std::unique_lock lock(r.mutex);
    r.changed.wait(lock, [&] { return r.waiting.empty() && !r.running; });
}
