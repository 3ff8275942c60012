// Numbered jobs shared out between the calling thread and worker threads,
// with a Cancel that only the calling thread asks about (it owns the GUI).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

// How many workers beside the calling thread pay for `items`: one per
// itemsPerWorker, at most `most` and one fewer than the cores to run on.
unsigned WorkersFor(size_t items, size_t itemsPerWorker, unsigned most);

// Runs job(i, thread, stop) once for every i below count, on the calling
// thread (thread 0) and on up to `workers` started threads (1 to workers;
// fewer when the system gives fewer). The calling thread asks `cancelled`
// between its jobs and while it waits for the others; once that answers
// true, stop is set, no further job starts and a running job may end early.
// False when cancelled.
bool RunJobs(size_t count, unsigned workers,
             const std::function<void(size_t job, unsigned thread, const std::atomic<bool>& stop)>& job,
             const std::function<bool()>& cancelled);
