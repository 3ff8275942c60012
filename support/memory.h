// The memory pool of a program copy: cleared blocks for the generic lists,
// guarded by one semaphore.
#pragma once

#include "platform/exec/semaphores.h"
#include "platform/exec/types.h"

extern APTR Vek_MemoryPool;                          // nullptr before set-up and after clean-up
extern exec::SignalSemaphore* Vek_MemorySemaphore;   // guards every allocation and release
extern ULONG Vek_ThresholdSize;                      // 3720, as the set-up passes it
extern ULONG Vek_PuddleSize;                         // 93000

BOOL Vek_MemorySetup(ULONG threshold, ULONG puddle);
// A cleared, self-sizing block of at least size bytes; nullptr for size 0,
// without a pool or without memory.
APTR Vek_AllocVecPooled(ULONG size);
void Vek_FreeVecPooled(APTR block);   // nullptr, or no pool: nothing
// Deletes the pool (every block in it goes) and the semaphore; safe to call
// after a partial set-up and twice.
void Vek_MemoryCleanup();
