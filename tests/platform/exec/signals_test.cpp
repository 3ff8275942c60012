/*
 * Checks signal allocation, waiting and task lookup across real threads. A signal travels from
 * Signal on one thread to a Wait on the task it names, which returns and clears just the bits it
 * asked for; bits outside the mask stay pending. The tests that wait on the main thread share one
 * task, so they clear or use up the bits they set, or the next test would see them. On that thread
 * Wait runs the registered pump until a wanted bit arrives, which FakePump makes countable.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/exec/exec.h"

using namespace exec;
using namespace std::chrono_literals;

namespace {

constexpr ULONG kWanted = 1u << 20;
constexpr ULONG kOther = 1u << 21;

// A stand-in for the GUI loop: pump blocks until woken; a wake before the
// pump makes it return at once, as the Qt dispatcher does.
struct FakePump {
    std::mutex lock;
    std::condition_variable cv;
    bool woken = false;
    std::atomic<int> pumps{0};
    std::atomic<int> wakes{0};

    // Both hooks hold this, so the pump must stay in place and be unregistered before it goes out
    // of scope.
    MainThreadPump Hooks() {
        return {[this] {
                    ++pumps;
                    std::unique_lock l(lock);
                    cv.wait(l, [this] { return woken; });
                    // Uses up the wake while the lock is held, so one wake ends one pump and the
                    // next pump blocks again.
                    woken = false;
                },
                [this] {
                    ++wakes;
                    std::lock_guard l(lock);
                    woken = true;
                    cv.notify_all();
                }};
    }
};

}  // namespace

TEST(Signals, AllocSignalHandsOutTheUpperSixteen) {
    // A fresh thread brings a fresh task, so the count of sixteen does not depend on signals
    // allocated elsewhere.
    std::thread([] {
        std::vector<BYTE> got;
        for (BYTE b; (b = AllocSignal(-1)) != -1;) got.push_back(b);
        ASSERT_EQ(got.size(), 16u);
        for (BYTE b : got) EXPECT_TRUE(b >= 16 && b <= 31);
        EXPECT_EQ(AllocSignal(SIGBREAKB_CTRL_C), -1);  // reserved
        FreeSignal(got[3]);
        EXPECT_EQ(AllocSignal(got[3]), got[3]);
        EXPECT_EQ(AllocSignal(got[3]), -1);  // taken
        for (BYTE b : got) FreeSignal(b);
        EXPECT_EQ(FindTask(nullptr)->tc_SigAlloc, 0xFFFFu);
    }).join();
}

TEST(Signals, WorkerWaitsMainSignalsAndOnlyWantedBitsReturn) {
    std::promise<Task*> ready;
    std::promise<std::pair<ULONG, ULONG>> result;
    std::thread worker([&] {
        ready.set_value(FindTask(nullptr));
        const ULONG got = Wait(kWanted);
        // SetSignal(0, 0) changes nothing and returns the pending bits of the calling task, so it
        // must run on the worker.
        result.set_value({got, SetSignal(0, 0)});
    });
    Task* task = ready.get_future().get();
    std::this_thread::sleep_for(20ms);
    Signal(task, kOther);
    std::this_thread::sleep_for(20ms);
    Signal(task, kWanted);
    auto [got, pending] = result.get_future().get();
    worker.join();
    EXPECT_EQ(got, kWanted);
    EXPECT_EQ(pending & (kWanted | kOther), kOther);  // the other bit stays set
}

TEST(Signals, MainWaitsWorkerSignals) {
    ASSERT_TRUE(IsMainThread());
    SetSignal(0, kWanted | kOther);
    Task* self = FindTask(nullptr);
    std::thread worker([self] {
        std::this_thread::sleep_for(20ms);
        Signal(self, kWanted | kOther);
    });
    // Ctrl-C is in the mask but is not sent, and kOther is sent but not in the mask, so kWanted
    // alone comes back.
    EXPECT_EQ(Wait(kWanted | SIGBREAKF_CTRL_C), kWanted);
    worker.join();
    EXPECT_EQ(SetSignal(0, kOther) & kOther, kOther);
}

TEST(Signals, SignalsSetBeforeWaitAreSeen) {
    Signal(FindTask(nullptr), kWanted);
    EXPECT_EQ(Wait(kWanted), kWanted);
    SetSignal(kOther, kOther);
    // The Wait before used up kWanted, so only the newly set kOther comes back.
    EXPECT_EQ(Wait(kOther | kWanted), kOther);
    EXPECT_EQ(SetSignal(0, 0) & (kWanted | kOther), 0u);
    EXPECT_EQ(Wait(0), 0u);
}

TEST(Signals, MainThreadWaitRunsThePumpUntilWoken) {
    ASSERT_TRUE(IsMainThread());
    FakePump fake;
    RegisterMainThreadPump(fake.Hooks());
    Task* self = FindTask(nullptr);
    std::thread worker([self] {
        std::this_thread::sleep_for(20ms);
        Signal(self, kOther);  // not wanted: no wake needed
        std::this_thread::sleep_for(20ms);
        Signal(self, kWanted);
    });
    EXPECT_EQ(Wait(kWanted), kWanted);
    worker.join();
    // The worker is joined first, as its Signal may still be inside the wake hook.
    RegisterMainThreadPump({});
    EXPECT_GE(fake.pumps.load(), 1);
    EXPECT_EQ(fake.wakes.load(), 1);
    SetSignal(0, kOther);

    // A worker's Wait never touches the pump.
    FakePump unused;
    RegisterMainThreadPump(unused.Hooks());
    std::thread([] {
        Signal(FindTask(nullptr), kWanted);
        EXPECT_EQ(Wait(kWanted), kWanted);
    }).join();
    RegisterMainThreadPump({});
    EXPECT_EQ(unused.pumps.load(), 0);
}

TEST(Signals, FindTaskByName) {
    std::promise<void> started;
    ULONG id = 0;
    Task* t = CreateProcess({.name = "orv test finder", .entry = [&] {
                                 started.set_value();
                                 Wait(SIGBREAKF_CTRL_C);
                             }},
                            &id);
    ASSERT_NE(t, nullptr);
    started.get_future().wait();
    EXPECT_EQ(FindTask("orv test finder"), t);
    EXPECT_EQ(FindTask("orv test finder")->tc_Node.ln_Type, NT_PROCESS);
    Signal(t, SIGBREAKF_CTRL_C);
    // The entry refers to started on this stack, so the process must end before the test returns.
    WaitProcessEnd(id);
    EXPECT_FALSE(ProcessRunning(id));
    EXPECT_EQ(FindTask("orv test finder"), nullptr);
    EXPECT_EQ(FindTask("no such task"), nullptr);
}
