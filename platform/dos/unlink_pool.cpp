// Unlinks on a few threads (declared in platform/dos/unlink_pool.h).
#include "platform/dos/unlink_pool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dos/delete_run.h"

namespace dos {

namespace {

int UnlinkEntry(int dirFd, const char* hostName) { return ::unlinkat(dirFd, hostName, 0) == 0 ? 0 : errno; }

}  // namespace

int (*RunUnlink)(int dirFd, const char* hostName) = UnlinkEntry;

namespace detail {

UnlinkPool::UnlinkPool(unsigned width) : width_(width) {
    try {
        for (unsigned i = 0; i < width; ++i) threads_.emplace_back([this] { Work(); });
    } catch (...) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        toRun_.notify_all();
        for (auto& t : threads_) t.join();
        throw;
    }
}

UnlinkPool::~UnlinkPool() {
    {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return running_ == 0; });
        stopping_ = true;
    }
    toRun_.notify_all();
    for (auto& t : threads_) t.join();
}

void UnlinkPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        toRun_.wait(lock, [this] { return stopping_ || firstWaiting_ < jobs_.size(); });
        if (firstWaiting_ >= jobs_.size()) return;
        // Only ended jobs leave the deque, from its front: this one stays put.
        Job& job = jobs_[firstWaiting_++];
        lock.unlock();
        const int error = RunUnlink(job.dirFd, job.name.c_str());
        lock.lock();
        job.error = error;
        job.ended = true;
        --running_;
        if (error) ++failedUntaken_;
        ended_.notify_all();
    }
}

bool UnlinkPool::Start(int dirFd, std::string name, void* tag) {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return failedUntaken_ > 0 || running_ < width_; });
    if (failedUntaken_ > 0) return false;
    jobs_.push_back({dirFd, std::move(name), tag});
    ++running_;
    lock.unlock();
    toRun_.notify_one();
    return true;
}

std::vector<UnlinkPool::Ended> UnlinkPool::Take(bool all) {
    std::unique_lock lock(mutex_);
    if (all) ended_.wait(lock, [this] { return running_ == 0; });
    std::vector<Ended> ended;
    while (!jobs_.empty() && jobs_.front().ended) {
        const Job& job = jobs_.front();
        ended.push_back({job.tag, job.error});
        if (job.error) --failedUntaken_;
        jobs_.pop_front();
        --firstWaiting_;
    }
    return ended;
}

void UnlinkPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace detail
}  // namespace dos
