/*
 * Hands out job numbers from one atomic counter, so a thread that draws short jobs simply takes
 * more of them. RunJobs starts the workers, takes jobs itself as thread 0, then waits for the
 * others while still asking about a Cancel. The stop flag ends the handing out on every thread;
 * the mutex guards the count of running workers.
 */
#include "support/parallel_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "support/cores.h"

namespace {

// How often the calling thread asks about a Cancel: the window answers a
// press within this.
constexpr auto kCancelCheckEvery = std::chrono::milliseconds(20);

struct Shared {
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended;
    unsigned running = 0;  // workers, behind the mutex
};

using Job = std::function<void(size_t, unsigned, JobsGoing&)>;

void TakeJobs(size_t count, unsigned thread, const Job& job, Shared& shared, const std::function<bool()>* cancelled) {
    JobsGoing going(shared.stop, cancelled);
    while (going()) {
        // No two threads get the same number; with count 3, a fourth call gets 3 and ends that
        // thread's loop.
        const size_t next = shared.next.fetch_add(1);
        if (next >= count) break;
        job(next, thread, going);
    }
}

}  // namespace

bool JobsGoing::operator()() {
    if (cancelled_ && !stop_) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastAsked_ >= kCancelCheckEvery) {
            lastAsked_ = now;
            if ((*cancelled_)()) stop_ = true;
        }
    }
    return !stop_;
}

unsigned WorkersFor(size_t items, size_t itemsPerWorker, unsigned most) {
    const unsigned spare = std::min(CoresToRunOn() - 1, most);
    // With 3 spare cores, 10 items and 4 per worker this is min(3, 2) = 2; fewer than 4 items
    // start no worker.
    return unsigned(std::min<size_t>(spare, items / std::max<size_t>(itemsPerWorker, 1)));
}

bool RunJobs(size_t count, unsigned workers, const Job& job, const std::function<bool()>& cancelled) {
    Shared shared;
    std::vector<std::thread> threads;
    for (unsigned thread = 1; thread <= workers; ++thread) {
        {
            std::lock_guard lock(shared.mutex);
            // Counted before the thread exists, so the wait below cannot see 0 while a worker has
            // yet to begin.
            ++shared.running;
        }
        try {
            threads.emplace_back([&, thread] {
                TakeJobs(count, thread, job, shared, nullptr);
                std::lock_guard lock(shared.mutex);
                --shared.running;
                shared.ended.notify_one();
            });
        } catch (const std::system_error&) {
            std::lock_guard lock(shared.mutex);
            --shared.running;
            break;  // fewer threads, the same jobs
        }
    }
    TakeJobs(count, 0, job, shared, &cancelled);
    // A worker may be in a long job: Cancel is still answered meanwhile.
    for (std::unique_lock lock(shared.mutex); shared.running > 0;) {
        if (shared.ended.wait_for(lock, kCancelCheckEvery, [&] { return shared.running == 0; })) break;
        // A finishing worker needs the mutex to count itself out, so it is not held while
        // cancelled runs.
        lock.unlock();
        if (!shared.stop && cancelled()) shared.stop = true;
        lock.lock();
    }
    // A count of 0 only says the jobs are over; the join keeps shared alive until the threads have
    // left it.
    for (std::thread& thread : threads) thread.join();
    return !shared.stop;
}
