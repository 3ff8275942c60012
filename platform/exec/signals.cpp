/*
 * Keeps each task's signal bits and lets a task sleep until a wanted one arrives. Signal adds bits
 * under the receiving task's lock and wakes it if they overlap tc_SigWait; Wait removes the wanted
 * bits and returns them. A worker sleeps on its condition variable, while the main thread runs the
 * registered pump between checks, or sleeps like a worker when no pump is set.
 */
#include <memory>

#include "platform/exec/exec.h"
#include "platform/exec/task_internal.h"

namespace exec {

namespace {

struct PumpSlot {
    std::mutex lock;
    std::shared_ptr<const MainThreadPump> pump;
};

PumpSlot& Pump() {
    static auto* slot = new PumpSlot;
    return *slot;
}

// The returned pointer keeps the pump alive for its user even if another is registered meanwhile.
std::shared_ptr<const MainThreadPump> CurrentPump() {
    std::lock_guard lock(Pump().lock);
    return Pump().pump;
}

constexpr ULONG Bit(BYTE n) { return 1u << n; }

// Takes the wanted bits that arrived; 0 when none did.
ULONG TakeSignals(detail::TaskImpl* t, ULONG mask) {
    // Bits outside the mask stay pending: 0x3000 received with mask 0x1000 returns 0x1000 and
    // leaves 0x2000. The caller holds t->lock.
    const ULONG got = t->tc_SigRecvd & mask;
    if (got) {
        t->tc_SigRecvd &= ~got;
        t->tc_SigWait = 0;
    }
    return got;
}

// The main thread runs the GUI's loop between checks; the pump's wake from
// Signal makes it return.
ULONG WaitPumping(detail::TaskImpl* t, ULONG mask, const MainThreadPump& pump) {
    for (;;) {
        {
            std::lock_guard lock(t->lock);
            if (ULONG got = TakeSignals(t, mask)) return got;
            // Set under the same lock as the check, so a later Signal sees it and calls the pump's
            // wake. That can happen before pump() starts, so the pump has to remember a wake.
            t->tc_SigWait = mask;
        }
        pump.pump();
    }
}

}  // namespace

void RegisterMainThreadPump(MainThreadPump pump) {
    std::shared_ptr<const MainThreadPump> p;
    if (pump.pump) p = std::make_shared<const MainThreadPump>(std::move(pump));
    std::lock_guard lock(Pump().lock);
    Pump().pump = std::move(p);
}

BYTE AllocSignal(BYTE signalNum) {
    detail::TaskImpl* t = detail::CurrentTask();
    std::lock_guard lock(t->lock);
    if (signalNum == -1) {
        for (BYTE b = 31; b >= 16; --b) {
            if (!(t->tc_SigAlloc & Bit(b))) {
                signalNum = b;
                break;
            }
        }
        if (signalNum == -1) return -1;
    } else if (signalNum < 0 || signalNum > 31 || (t->tc_SigAlloc & Bit(signalNum))) {
        return -1;
    }
    t->tc_SigAlloc |= Bit(signalNum);
    // A bit left over from the number's former user must not end the new owner's first wait.
    t->tc_SigRecvd &= ~Bit(signalNum);
    return signalNum;
}

void detail::FreeSignalOf(Task* task, BYTE signalNum) {
    if (!task || signalNum < 16 || signalNum > 31) return;  // -1 and the system's bits
    detail::TaskImpl* t = detail::Impl(task);
    std::lock_guard lock(t->lock);
    t->tc_SigAlloc &= ~Bit(signalNum);
}

void FreeSignal(BYTE signalNum) { detail::FreeSignalOf(detail::CurrentTask(), signalNum); }

ULONG SetSignal(ULONG newSignals, ULONG signalMask) {
    detail::TaskImpl* t = detail::CurrentTask();
    std::lock_guard lock(t->lock);
    const ULONG old = t->tc_SigRecvd;
    t->tc_SigRecvd = (old & ~signalMask) | (newSignals & signalMask);
    return old;
}

void Signal(Task* task, ULONG signals) {
    if (!task) return;
    detail::TaskImpl* t = detail::Impl(task);
    bool wakeMain = false;
    {
        std::lock_guard lock(t->lock);
        t->tc_SigRecvd |= signals;
        if (t->tc_SigRecvd & t->tc_SigWait) {
            t->wake.notify_all();
            wakeMain = t->isMain;
        }
    }
    // The pump is called after t->lock is released, so its wake may use this task's signals
    // without deadlock.
    if (wakeMain) {
        if (auto pump = CurrentPump(); pump && pump->wake) pump->wake();
    }
}

ULONG Wait(ULONG signalMask) {
    if (signalMask == 0) return 0;  // nothing could ever end the wait
    detail::TaskImpl* t = detail::CurrentTask();
    if (t->isMain) {
        if (auto pump = CurrentPump()) return WaitPumping(t, signalMask, *pump);
    }
    std::unique_lock lock(t->lock);
    t->tc_SigWait = signalMask;
    t->wake.wait(lock, [&] { return (t->tc_SigRecvd & signalMask) != 0; });
    return TakeSignals(t, signalMask);
}

}  // namespace exec
