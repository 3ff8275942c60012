// Unlinks of entries of open drawers, run on a few threads so that a disk
// which makes each unlink wait (a discard per file) works on several at once.
// A bounded number run at a time; their ends are taken in the order they
// were started. Not for use outside platform/dos.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dos::detail {

class UnlinkPool {
public:
    struct Ended {
        void* tag;
        int error;  // the unlink's errno; 0 when the entry went
    };
    // At most width unlinks at once, on as many threads; std::system_error
    // when a thread cannot be made.
    explicit UnlinkPool(unsigned width);
    // Lets those started end, then stops the threads.
    ~UnlinkPool();
    UnlinkPool(const UnlinkPool&) = delete;
    UnlinkPool& operator=(const UnlinkPool&) = delete;

    // Starts the unlink of name in the drawer open as dirFd, once there is
    // room; dirFd stays open until it ended. false, and nothing started,
    // when one that ended failed and was not taken yet.
    bool Start(int dirFd, std::string name, void* tag);
    // Those ended, in the order they were started, up to the first one still
    // running; all: waits for every one to end first.
    std::vector<Ended> Take(bool all);
    // Waits until none runs; what ended stays to be taken.
    void WaitIdle();

private:
    struct Job {
        int dirFd;
        std::string name;
        void* tag;
        int error = 0;
        bool ended = false;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable toRun_;
    std::condition_variable ended_;
    std::deque<Job> jobs_;      // started and not taken, in order
    size_t firstWaiting_ = 0;   // of jobs_, the first no thread took yet
    unsigned running_ = 0;      // started and not ended
    unsigned failedUntaken_ = 0;
    bool stopping_ = false;
    const unsigned width_;
    std::vector<std::thread> threads_;
};

}  // namespace dos::detail
