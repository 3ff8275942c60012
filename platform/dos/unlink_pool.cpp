// Unlinks on a few threads (declared in platform/dos/unlink_pool.h).
#include "platform/dos/unlink_pool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/dos/delete_run.h"

namespace dos {

namespace {

int UnlinkEntry(int dirFd, const char* hostName) { return ::unlinkat(dirFd, hostName, 0) == 0 ? 0 : errno; }
int RemoveDrawer(int dirFd, const char* hostName) {
    return ::unlinkat(dirFd, hostName, AT_REMOVEDIR) == 0 ? 0 : errno;
}

}  // namespace

int (*RunUnlink)(int dirFd, const char* hostName) = UnlinkEntry;
int (*RunRemoveDrawer)(int dirFd, const char* hostName) = RemoveDrawer;

namespace detail {

namespace {

int Run(const UnlinkJob& job) {
    const int error = RunUnlink(job.dirFd, job.name.c_str());
    return error == EISDIR && job.drawer ? RunRemoveDrawer(job.dirFd, job.name.c_str()) : error;
}

}  // namespace

UnlinkPool::UnlinkPool(unsigned lanes, unsigned depth) : depth_(depth ? depth : 1) {
    for (unsigned i = 0; i < (lanes ? lanes : 1); ++i) {
        lanes_.push_back(std::make_unique<Lane>());
        lanes_.back()->index = i;
    }
    try {
        for (auto& lane : lanes_) threads_.emplace_back([this, &lane = *lane] { Work(lane); });
    } catch (...) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        for (auto& lane : lanes_) lane->wake.notify_all();
        for (auto& t : threads_) t.join();
        throw;
    }
}

UnlinkPool::~UnlinkPool() {
    {
        std::unique_lock lock(mutex_);
        WakeLanes();
        waitsForAll_ = true;
        ended_.wait(lock, [this] { return Settled(); });
        waitsForAll_ = false;
        stopping_ = true;
    }
    for (auto& lane : lanes_) lane->wake.notify_all();
    for (auto& t : threads_) t.join();
}

bool UnlinkPool::MayBegin(const Lane& lane) const { return !lane.given.empty() && lane.given.front()->order < heldFrom_; }

// Nothing runs, nor will without the caller: every lane is idle, or holds
// only what waits behind a failure.
bool UnlinkPool::Settled() const {
    for (const auto& lane : lanes_)
        if (lane->busy || MayBegin(*lane)) return false;
    return true;
}

// The caller is woken only when what it waits for came: a full lane half
// emptied (not each end), the last end, or a failure.
bool UnlinkPool::MainWants(const Lane& lane) const {
    if (waitsForAll_) return Settled();
    return waitsForRoom_ && (wantsLane_ == kAnyLane || wantsLane_ == lane.index) && lane.unended <= depth_ / 2;
}

void UnlinkPool::WakeLanes() {
    for (auto& lane : lanes_)
        if (lane->asleep) lane->wake.notify_all();
}

void UnlinkPool::Work(Lane& lane) {
    std::vector<Job*> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!MayBegin(lane)) {
            if (stopping_) return;
            lane.asleep = true;
            lane.wake.wait(lock);
            lane.asleep = false;
        }
        // A few at a time: the lock is taken per batch, not per unlink.
        // Only taken jobs leave the deque, from its front: these stay put.
        batch.clear();
        while (batch.size() < kBatch && MayBegin(lane)) {
            batch.push_back(lane.given.front());
            lane.given.pop_front();
        }
        lane.busy = true;
        lock.unlock();
        size_t ran = 0;
        int error = 0;
        // One behind a failure found meanwhile on another lane waits too.
        while (ran < batch.size() && batch[ran]->order < heldFromNow_.load(std::memory_order_acquire)) {
            Job* job = batch[ran++];
            job->error = error = Run(job->job);
            job->job.holds.reset();
            if (error) break;
        }
        lock.lock();
        lane.busy = false;
        for (size_t i = 0; i < ran; ++i) batch[i]->ended = true;
        if (dropped_) {
            for (size_t i = ran; i < batch.size(); ++i) EndUnrun(*batch[i]);
            ran = batch.size();
        }
        for (size_t i = batch.size(); i > ran; --i) lane.given.push_front(batch[i - 1]);
        lane.unended -= static_cast<unsigned>(ran);
        running_ -= static_cast<unsigned>(ran);
        if (error) {
            ++failedUntaken_;
            Hold(batch[ran - 1]->order);
        }
        if (error || MainWants(lane)) ended_.notify_all();
    }
}

void UnlinkPool::Hold(unsigned long long from) {
    if (from >= heldFrom_) return;
    heldFrom_ = from;
    heldFromNow_.store(from, std::memory_order_release);
}

unsigned UnlinkPool::LaneWithRoom(unsigned wanted) const {
    if (wanted != kAnyLane) return lanes_[wanted]->unended < depth_ ? wanted : kAnyLane;
    for (const auto& lane : lanes_)
        if (lane->unended < depth_) return lane->index;
    return kAnyLane;
}

void UnlinkPool::LetHeldGo() {
    dropped_ = false;
    if (heldFrom_ == kNoHold) return;
    heldFrom_ = kNoHold;
    heldFromNow_.store(kNoHold, std::memory_order_release);
    WakeLanes();
}

bool UnlinkPool::Resume() {
    std::lock_guard lock(mutex_);
    if (failedUntaken_ > 0 || heldFrom_ == kNoHold) return false;
    LetHeldGo();
    return true;
}

bool UnlinkPool::Start(UnlinkJob job, unsigned lane) {
    if (lane != kAnyLane && lane >= lanes_.size()) lane = lane % static_cast<unsigned>(lanes_.size());
    std::unique_lock lock(mutex_);
    if (failedUntaken_ > 0) return false;
    // Every failure was taken and the caller goes on: so do those held.
    LetHeldGo();
    unsigned into = kAnyLane;
    while (failedUntaken_ == 0 && (into = LaneWithRoom(lane)) == kAnyLane) {
        waitsForRoom_ = true;
        wantsLane_ = lane;
        WakeLanes();
        ended_.wait(lock);
        waitsForRoom_ = false;
    }
    if (failedUntaken_ > 0) return false;
    jobs_.push_back({std::move(job), started_++});
    Lane& chosen = *lanes_[into];
    chosen.given.push_back(&jobs_.back());
    ++chosen.unended;
    ++running_;
    // A sleeping lane is woken for a batch, or for a drawer, which ends one;
    // the caller wakes every lane before it waits for them.
    if (chosen.asleep && (chosen.given.size() >= std::min<size_t>(kBatch, depth_) || chosen.given.back()->job.drawer))
        chosen.wake.notify_one();
    return true;
}

unsigned UnlinkPool::LeastBusyLane() {
    std::lock_guard lock(mutex_);
    unsigned best = 0;
    for (const auto& lane : lanes_)
        if (lane->unended < lanes_[best]->unended) best = lane->index;
    return best;
}

std::vector<UnlinkPool::Ended> UnlinkPool::Take(bool all) {
    std::unique_lock lock(mutex_);
    if (all) {
        WakeLanes();
        waitsForAll_ = true;
        ended_.wait(lock, [this] { return Settled(); });
        waitsForAll_ = false;
    }
    std::vector<Ended> ended;
    while (!jobs_.empty() && jobs_.front().ended) {
        const Job& job = jobs_.front();
        ended.push_back({job.job.tag, job.error});
        if (job.error && job.error != ECANCELED) --failedUntaken_;
        jobs_.pop_front();
    }
    return ended;
}

void UnlinkPool::EndUnrun(Job& job) {
    job.error = ECANCELED;
    job.ended = true;
    job.job.holds.reset();
}

void UnlinkPool::Drop() {
    std::lock_guard lock(mutex_);
    // Those a lane took and has not begun stop as well.
    dropped_ = true;
    Hold(0);
    for (auto& lane : lanes_) {
        for (Job* job : lane->given) EndUnrun(*job);
        lane->unended -= static_cast<unsigned>(lane->given.size());
        running_ -= static_cast<unsigned>(lane->given.size());
        lane->given.clear();
    }
}

}  // namespace detail
}  // namespace dos
