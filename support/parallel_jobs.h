// Numbered jobs shared out between the calling thread and worker threads,
// with a Cancel that only the calling thread asks about (it owns the GUI).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

// How many workers beside the calling thread pay for `items`: one per
// itemsPerWorker, at most `most` and one fewer than the cores to run on.
unsigned WorkersFor(size_t items, size_t itemsPerWorker, unsigned most);

// Asked by a job between its steps: false once the jobs are cancelled. On
// the calling thread it also asks about a Cancel, a few times a second.
class JobsGoing {
public:
    JobsGoing(std::atomic<bool>& stop, const std::function<bool()>* cancelled) : stop_(stop), cancelled_(cancelled) {}
    bool operator()();

private:
    std::atomic<bool>& stop_;
    const std::function<bool()>* cancelled_;  // nullptr on a worker
    std::chrono::steady_clock::time_point lastAsked_ = std::chrono::steady_clock::now();
};

// Runs job(i, thread, going) once for every i below count, on the calling
// thread (thread 0) and on up to `workers` started threads (1 to workers;
// fewer when the system gives fewer). Once `cancelled` answers true on the
// calling thread (between steps, and while it waits for the others), no
// further job starts and the running ones see `going` answer false. False
// when cancelled.
bool RunJobs(size_t count, unsigned workers,
             const std::function<void(size_t job, unsigned thread, JobsGoing& going)>& job,
             const std::function<bool()>& cancelled);
