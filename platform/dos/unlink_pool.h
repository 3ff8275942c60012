// Unlinks of entries of open drawers, run on a few threads ("lanes"). A lane
// runs what it was given in order, so a drawer's removal given to the lane
// of its contents comes after them. Either any lane with room takes the next
// unlink (a disk which makes each unlink wait, a discard per file, works on
// several at once), or the caller names the lane, which keeps one drawer's
// unlinks off each other's drawer lock on a file system held in memory.
// Their ends are taken in the order they were started. Not for use outside
// platform/dos.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dos::detail {

struct UnlinkJob {
    int dirFd;
    std::string name;
    void* tag;
    bool drawer = false;          // an empty drawer is removed as well
    std::shared_ptr<void> holds;  // what keeps dirFd open, let go once the unlink ended
};

class UnlinkPool {
public:
    static constexpr unsigned kAnyLane = std::numeric_limits<unsigned>::max();

    struct Ended {
        void* tag;
        int error;  // the unlink's errno; 0 when the entry went
    };
    // lanes threads, each with at most depth unlinks given and not ended;
    // std::system_error when a thread cannot be made.
    explicit UnlinkPool(unsigned lanes, unsigned depth = 1);
    // Lets those started end, then stops the threads.
    ~UnlinkPool();
    UnlinkPool(const UnlinkPool&) = delete;
    UnlinkPool& operator=(const UnlinkPool&) = delete;

    // Starts the unlink of name in the drawer open as dirFd, once there is
    // room; dirFd stays open until it ended. false, and nothing started,
    // when one that ended failed and was not taken yet. Those given after a
    // failure wait until the next start after it was taken: none runs
    // behind the question it asks.
    bool Start(int dirFd, std::string name, void* tag) { return Start(UnlinkJob{dirFd, std::move(name), tag}, kAnyLane); }
    bool Start(UnlinkJob job, unsigned lane);
    // Those ended, in the order they were started, up to the first one still
    // running; all: waits first for every one to end (or to wait behind a
    // failure).
    std::vector<Ended> Take(bool all);
    // Those given and not begun end unrun, with ECANCELED.
    void Drop();
    // Every failure was taken and answered, and the caller goes on without
    // starting more: those held behind it run. false when none was held.
    bool Resume();
    // The lane with the fewest unlinks given and not ended.
    unsigned LeastBusyLane();

private:
    struct Job {
        UnlinkJob job;
        unsigned long long order;
        int error = 0;
        bool ended = false;
    };
    struct Lane {
        unsigned index = 0;
        std::deque<Job*> given;  // not begun yet, in order
        unsigned unended = 0;
        bool busy = false;  // one begun and not ended
        bool asleep = false;
        std::condition_variable wake;
    };
    void Work(Lane& lane);
    bool MayBegin(const Lane& lane) const;
    bool Settled() const;
    unsigned LaneWithRoom(unsigned wanted) const;
    bool MainWants(const Lane& lane) const;
    void WakeLanes();
    void LetHeldGo();
    void Hold(unsigned long long from);
    static void EndUnrun(Job& job);

    static constexpr size_t kBatch = 8;
    static constexpr unsigned long long kNoHold = std::numeric_limits<unsigned long long>::max();

    std::mutex mutex_;
    std::condition_variable ended_;
    std::deque<Job> jobs_;  // started and not taken, in order
    std::vector<std::unique_ptr<Lane>> lanes_;
    unsigned long long started_ = 0;
    unsigned running_ = 0;  // started and not ended
    unsigned failedUntaken_ = 0;
    // Given from this order on, none begins: they come after a failure.
    unsigned long long heldFrom_ = kNoHold;
    std::atomic<unsigned long long> heldFromNow_{kNoHold};  // the same, read by running lanes
    bool stopping_ = false;
    bool dropped_ = false;  // since the last start
    // What the caller waits for: room on a lane (wantsLane_, kAnyLane for
    // any), or every unlink's end.
    bool waitsForRoom_ = false;
    unsigned wantsLane_ = kAnyLane;
    bool waitsForAll_ = false;
    const unsigned depth_;
    std::vector<std::thread> threads_;
};

}  // namespace dos::detail
