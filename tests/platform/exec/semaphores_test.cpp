/*
 * Exercises semaphores and Forbid, whose holds belong to a task and nest. The test's own thread
 * takes holds while other threads try for the same semaphore, either once through
 * AttemptFromOtherTask or by blocking until it is released. Each obtain or successful attempt
 * needs its own release before others get in.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/exec/exec.h"

using namespace exec;
using namespace std::chrono_literals;

namespace {

// Holds are counted per task, so asking from the test's own thread would just nest; a new thread
// is a stranger. It releases what it gets, leaving the semaphore as it was, and the join makes the
// plain result readable.
BOOL AttemptFromOtherTask(SignalSemaphore* s, bool shared) {
    BOOL got = FALSE;
    std::thread([&] {
        got = shared ? AttemptSemaphoreShared(s) : AttemptSemaphore(s);
        if (got) ReleaseSemaphore(s);
    }).join();
    return got;
}

}  // namespace

TEST(Semaphores, ExclusiveIsRecursivePerTask) {
    SignalSemaphore s;
    InitSemaphore(&s);
    ObtainSemaphore(&s);
    ObtainSemaphore(&s);
    EXPECT_TRUE(AttemptSemaphore(&s));
    ObtainSemaphoreShared(&s);  // the owner nests
    EXPECT_FALSE(AttemptFromOtherTask(&s, false));
    EXPECT_FALSE(AttemptFromOtherTask(&s, true));
    // There are four holds: two obtained, one from the attempt and one shared. Three releases
    // leave one, which still shuts others out.
    for (int i = 0; i < 3; ++i) ReleaseSemaphore(&s);
    EXPECT_FALSE(AttemptFromOtherTask(&s, false));
    ReleaseSemaphore(&s);
    EXPECT_TRUE(AttemptFromOtherTask(&s, false));
    ReleaseSemaphore(&s);  // holds nothing: no effect
    EXPECT_TRUE(AttemptFromOtherTask(&s, true));
}

TEST(Semaphores, SharedHoldersShareAndKeepExclusiveOut) {
    SignalSemaphore s;
    InitSemaphore(&s);
    ObtainSemaphoreShared(&s);
    ObtainSemaphoreShared(&s);
    EXPECT_TRUE(AttemptFromOtherTask(&s, true));
    EXPECT_FALSE(AttemptFromOtherTask(&s, false));
    ReleaseSemaphore(&s);
    // One of the two shared holds is left, and that is enough to refuse an exclusive request.
    EXPECT_FALSE(AttemptFromOtherTask(&s, false));
    ReleaseSemaphore(&s);
    EXPECT_TRUE(AttemptFromOtherTask(&s, false));
}

TEST(Semaphores, WaiterGetsItOnRelease) {
    SignalSemaphore s;
    InitSemaphore(&s);
    ObtainSemaphore(&s);
    std::atomic<bool> got{false};
    std::thread waiter([&] {
        ObtainSemaphore(&s);
        got = true;
        ReleaseSemaphore(&s);
    });
    std::this_thread::sleep_for(30ms);
    // The pause gives the waiter time to reach its request. If it starts late, this check still
    // holds.
    EXPECT_FALSE(got);
    ReleaseSemaphore(&s);
    waiter.join();
    EXPECT_TRUE(got);
}

TEST(Semaphores, SharedRecursionPassesAQueuedExclusiveRequest) {
    // A shared holder that nests while a writer waits must not deadlock;
    // a newcomer's shared request waits behind the writer.
    SignalSemaphore s;
    InitSemaphore(&s);
    ObtainSemaphoreShared(&s);
    std::atomic<bool> writerIn{false};
    std::thread writer([&] {
        ObtainSemaphore(&s);
        writerIn = true;
        ReleaseSemaphore(&s);
    });
    // Queued once a newcomer's shared request is held back; a pause could
    // end before the writer's thread ran.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (AttemptFromOtherTask(&s, true) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // If this nested request queued behind the writer, the writer would wait for the first hold
    // and this thread for the writer.
    ObtainSemaphoreShared(&s);
    EXPECT_FALSE(AttemptFromOtherTask(&s, true));
    EXPECT_FALSE(writerIn);
    ReleaseSemaphore(&s);
    ReleaseSemaphore(&s);
    writer.join();
    EXPECT_TRUE(writerIn);
}

TEST(Semaphores, ExclusiveSectionsDoNotOverlap) {
    SignalSemaphore s;
    InitSemaphore(&s);
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                ObtainSemaphore(&s);
                // Reading and writing in separate steps loses counts if two sections overlap. The
                // full 4 times 2,000 is reached when none do.
                long v = counter;
                counter = v + 1;
                ReleaseSemaphore(&s);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 8000);
}

TEST(Forbid, IsRecursiveAndKeepsOtherTasksOut) {
    Forbid();
    Forbid();
    std::atomic<bool> in{false};
    std::thread other([&] {
        Forbid();
        in = true;
        Permit();
    });
    // Undoes one of two Forbids, so the other thread has to stay out until the second Permit.
    Permit();
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(in);
    Permit();
    other.join();
    EXPECT_TRUE(in);
    Permit();  // unbalanced: ignored
}
