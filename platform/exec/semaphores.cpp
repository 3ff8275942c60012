/*
 * Implements recursive exclusive and shared semaphores, and a separate process-wide recursive
 * lock. One mutex guards the counts in all semaphore records, and each task keeps its own number
 * of shared holds per semaphore. A request first tries to nest on a hold the task already has,
 * then checks whether the semaphore is free, and waits or fails if not. A release that may let
 * someone in wakes all waiters, and each tests its own condition again.
 */
#include "platform/exec/semaphores.h"

#include <condition_variable>
#include <mutex>

#include "platform/exec/publicports_internal.h"
#include "platform/exec/task_internal.h"

namespace exec {

namespace {

// One lock and one wake-up for all semaphores: they are held briefly and
// contended rarely, and this keeps the record plain data.
struct SemaphoreState {
    std::mutex lock;
    std::condition_variable released;
};

SemaphoreState& State() {
    static auto* s = new SemaphoreState;
    return *s;
}

// Indexing adds a zero entry, so this is for taking a hold; OwnShared looks up without adding.
LONG& SharedHolds(detail::TaskImpl* t, const SignalSemaphore* s) { return t->sharedHolds[s]; }

LONG OwnShared(detail::TaskImpl* t, const SignalSemaphore* s) {
    auto it = t->sharedHolds.find(s);
    return it == t->sharedHolds.end() ? 0 : it->second;
}

// Exclusive access is free once no other task holds the semaphore in
// either way (a task's own shared holds do not block it).
bool ExclusiveFree(detail::TaskImpl* t, const SignalSemaphore* s) {
    // With ss_SharedCount 3 and two holds of its own, a task waits; once the count falls to 2 it
    // may go exclusive.
    return !s->ss_Owner && s->ss_SharedCount == OwnShared(t, s);
}

bool SharedFree(const SignalSemaphore* s) { return !s->ss_Owner && s->ss_ExclusiveWaiters == 0; }

void TakeExclusive(detail::TaskImpl* t, SignalSemaphore* s) {
    s->ss_Owner = t;
    s->ss_NestCount = 1;
}

void TakeShared(detail::TaskImpl* t, SignalSemaphore* s) {
    ++SharedHolds(t, s);
    ++s->ss_SharedCount;
}

// Recursion: a task that holds the semaphore gets it again at once.
bool NestIfHeld(detail::TaskImpl* t, SignalSemaphore* s, bool shared) {
    // The owner's shared request also counts in ss_NestCount, so each release undoes one request
    // of either kind.
    if (s->ss_Owner == t) {
        ++s->ss_NestCount;
        return true;
    }
    if (shared && OwnShared(t, s) > 0) {
        TakeShared(t, s);
        return true;
    }
    return false;
}

}  // namespace

void InitSemaphore(SignalSemaphore* s) {
    std::lock_guard lock(State().lock);
    *s = SignalSemaphore{};
    s->ss_Link.ln_Type = NT_SIGNALSEM;
}

void ObtainSemaphore(SignalSemaphore* s) {
    detail::TaskImpl* t = detail::CurrentTask();
    std::unique_lock lock(State().lock);
    if (NestIfHeld(t, s, false)) return;
    if (!ExclusiveFree(t, s)) {
        ++s->ss_ExclusiveWaiters;
        State().released.wait(lock, [&] { return ExclusiveFree(t, s); });
        --s->ss_ExclusiveWaiters;
    }
    TakeExclusive(t, s);
}

void ObtainSemaphoreShared(SignalSemaphore* s) {
    detail::TaskImpl* t = detail::CurrentTask();
    std::unique_lock lock(State().lock);
    if (NestIfHeld(t, s, true)) return;
    State().released.wait(lock, [&] { return SharedFree(s); });
    TakeShared(t, s);
}

BOOL AttemptSemaphore(SignalSemaphore* s) {
    detail::TaskImpl* t = detail::CurrentTask();
    std::lock_guard lock(State().lock);
    if (NestIfHeld(t, s, false)) return TRUE;
    if (!ExclusiveFree(t, s)) return FALSE;
    TakeExclusive(t, s);
    return TRUE;
}

BOOL AttemptSemaphoreShared(SignalSemaphore* s) {
    detail::TaskImpl* t = detail::CurrentTask();
    std::lock_guard lock(State().lock);
    if (NestIfHeld(t, s, true)) return TRUE;
    if (!SharedFree(s)) return FALSE;
    TakeShared(t, s);
    return TRUE;
}

void ReleaseSemaphore(SignalSemaphore* s) {
    detail::TaskImpl* t = detail::CurrentTask();
    bool freed = false;
    {
        std::lock_guard lock(State().lock);
        // Ownership is tested first: a task with a shared hold that then went exclusive gives up
        // the exclusive one before the shared.
        if (s->ss_Owner == t) {
            if (--s->ss_NestCount == 0) {
                s->ss_Owner = nullptr;
                freed = true;
            }
        } else if (auto it = t->sharedHolds.find(s); it != t->sharedHolds.end()) {
            if (--it->second == 0) t->sharedHolds.erase(it);
            --s->ss_SharedCount;
            freed = true;
        }
        // A release by a task that holds nothing changes nothing.
    }
    // One condition variable serves every semaphore, so waking a single thread could pick one
    // whose semaphore is still held.
    if (freed) State().released.notify_all();
}

namespace {

std::recursive_mutex& ForbidLock() {
    static auto* m = new std::recursive_mutex;
    return *m;
}

thread_local int forbidDepth = 0;

}  // namespace

void Forbid() {
    ForbidLock().lock();
    ++forbidDepth;
}

void Permit() {
    // An unmatched Permit must stop here, since unlocking a mutex the thread does not hold is
    // undefined.
    if (forbidDepth == 0) return;
    --forbidDepth;
    // Runs at the outermost Permit only, while the Forbid lock is still held.
    if (forbidDepth == 0) detail::ReleasePortsDirLockOfForbid();
    ForbidLock().unlock();
}

int detail::ForbidDepth() { return forbidDepth; }

void detail::ReleaseForbidOfThread() {
    while (forbidDepth > 0) Permit();
}

}  // namespace exec
