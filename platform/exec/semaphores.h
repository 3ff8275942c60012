// Signal semaphores: recursive per task, exclusive or shared, and the
// process-wide Forbid lock.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/task.h"

namespace exec {

// Plain data, so it may live inside pooled or zero-filled records; call
// InitSemaphore before first use. Waiting blocks the thread (also the main
// thread: the GUI does not run while it waits for a semaphore).
struct SignalSemaphore {
    Node ss_Link;
    Task* ss_Owner = nullptr;     // exclusive holder
    LONG ss_NestCount = 0;        // the exclusive holder's nesting
    LONG ss_SharedCount = 0;      // shared holds of all tasks together
    LONG ss_ExclusiveWaiters = 0; // queued exclusive requests hold new shared ones back
};

void InitSemaphore(SignalSemaphore* semaphore);
void ObtainSemaphore(SignalSemaphore* semaphore);
void ObtainSemaphoreShared(SignalSemaphore* semaphore);
BOOL AttemptSemaphore(SignalSemaphore* semaphore);        // exclusive, without waiting
BOOL AttemptSemaphoreShared(SignalSemaphore* semaphore);
void ReleaseSemaphore(SignalSemaphore* semaphore);

// One process-wide recursive lock. A process that ends inside Forbid
// releases it as it ends.
void Forbid();
void Permit();

}  // namespace exec
