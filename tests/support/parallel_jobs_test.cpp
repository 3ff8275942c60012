// The job runner of the long operations: every job runs once, and a Cancel
// stops the run and is told as such, whichever thread was busy when it came.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/cores.h"
#include "support/parallel_jobs.h"

namespace {

using Clock = std::chrono::steady_clock;

// A job that goes on until it is told to stop, or the test's hang guard
// (a minute) has passed.
void UntilStopped(JobsGoing& going, Clock::time_point guard) {
    while (going() && Clock::now() < guard) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(RunJobs, EveryJobRunsOnceAndTheRunIsWhole) {
    for (unsigned workers : {0u, 3u}) {
        std::vector<std::atomic<int>> runs(500);
        std::atomic<int> pastTheLast{0};
        const bool whole = RunJobs(
            runs.size(), workers,
            [&](size_t job, unsigned, JobsGoing&) {
                if (job < runs.size()) ++runs[job];
                else ++pastTheLast;
            },
            [] { return false; });
        EXPECT_TRUE(whole) << workers;
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "job " << i << ", workers " << workers;
        EXPECT_EQ(pastTheLast, 0) << "jobs numbered past the last, workers " << workers;
    }
}

// The calling thread takes jobs too: the workers asked for leave it a core.
TEST(WorkersFor, OneFewerThanTheCoresAtMostAndOnePerShare) {
    const unsigned spare = CoresToRunOn() - 1;
    struct Case {
        size_t items, itemsPerWorker;
        unsigned most, workers;
    };
    for (const Case& c : {Case{1'000'000, 1, 1000, spare}, Case{1'000'000, 0, 1000, spare},
                          Case{1'000'000, 1, 1, std::min(spare, 1u)}, Case{9, 10, 1000, 0u},
                          Case{20, 10, 1000, std::min(spare, 2u)}})
        EXPECT_EQ(WorkersFor(c.items, c.itemsPerWorker, c.most), c.workers)
            << c.items << " items, " << c.itemsPerWorker << " a worker, at most " << c.most;
}

// Every job lasts until the Cancel: the run ends as cancelled, and no job
// starts once the Cancel was seen.
TEST(RunJobs, ACancelledRunIsToldAsCancelled) {
    for (unsigned workers : {0u, 2u}) {
        std::atomic<int> started{0};
        const auto guard = Clock::now() + std::chrono::seconds(60);
        const bool whole = RunJobs(
            100, workers,
            [&](size_t, unsigned, JobsGoing& going) {
                ++started;
                UntilStopped(going, guard);
            },
            [] { return true; });
        EXPECT_FALSE(whole) << workers;
        EXPECT_LE(started, int(workers) + 1) << workers;
    }
}

// The calling thread is done and waits for a worker deep in its job: the
// Cancel is still asked about and ends the run as cancelled.
TEST(RunJobs, ACancelWhileAWorkerIsBusyEndsTheRun) {
    std::atomic<bool> workerBusy{false};
    std::atomic<bool> callerDone{false};
    std::atomic<bool> workerStopped{false};
    const auto guard = Clock::now() + std::chrono::seconds(60);
    const bool whole = RunJobs(
        2, 1,
        [&](size_t, unsigned thread, JobsGoing& going) {
            if (thread == 0) {
                // Hands the other job to the worker, then is done.
                while (!workerBusy && Clock::now() < guard) std::this_thread::yield();
                callerDone = true;
                return;
            }
            workerBusy = true;
            UntilStopped(going, guard);
            workerStopped = !going();
        },
        [&] { return callerDone.load(); });
    EXPECT_FALSE(whole);
    EXPECT_TRUE(workerStopped) << "the worker's job was not told to stop";
}

}  // namespace
