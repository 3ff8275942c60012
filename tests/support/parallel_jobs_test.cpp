// Numbered jobs shared between the calling thread and workers: each job runs
// once, and a Cancel seen on the calling thread stops the running jobs at
// their next step and starts no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "support/parallel_jobs.h"

namespace {

TEST(ParallelJobs, EveryJobRunsOnceOnTheThreadsGiven) {
    for (unsigned workers : {0u, 1u, 3u}) {
        std::vector<std::atomic<int>> runs(500);
        std::atomic<unsigned> highestThread{0};
        const bool whole = RunJobs(
            runs.size(), workers,
            [&](size_t job, unsigned thread, JobsGoing&) {
                ++runs[job];
                for (unsigned seen = highestThread; thread > seen && !highestThread.compare_exchange_weak(seen, thread);) {
                }
            },
            [] { return false; });
        EXPECT_TRUE(whole) << workers;
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& r) { return r == 1; })) << workers;
        EXPECT_LE(highestThread.load(), workers);
    }
}

TEST(ParallelJobs, ACancelStopsTheRunningJobsAndNoMoreStart) {
    for (unsigned workers : {0u, 2u}) {
        std::atomic<size_t> started{0};
        std::atomic<bool> cancel{false}, allStopped{true};
        const auto hangGuard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const bool whole = RunJobs(
            100, workers,
            [&](size_t, unsigned, JobsGoing& going) {
                ++started;
                cancel = true;  // Cancel pressed while the first jobs run
                while (going()) {
                    if (std::chrono::steady_clock::now() > hangGuard) {
                        allStopped = false;
                        return;
                    }
                }
            },
            [&] { return cancel.load(); });
        EXPECT_FALSE(whole) << workers;
        EXPECT_TRUE(allStopped) << workers;
        EXPECT_LE(started.load(), workers + 1);
    }
}

}  // namespace
