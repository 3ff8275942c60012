/*
 * Keeps one exec memory pool behind a semaphore, so that blocks are taken from it and given back
 * with the lock held. Set-up has to come first: while the pool or the semaphore is absent, the
 * allocators return nullptr and a release does nothing. Both allocators go through one helper and
 * differ only in the exec function they hand to it.
 */
#include "support/memory.h"

#include <new>

#include "platform/exec/bulk_blocks.h"
#include "platform/exec/exec.h"
#include "support/bulk_nodes.h"

APTR Vek_MemoryPool = nullptr;
exec::SignalSemaphore* Vek_MemorySemaphore = nullptr;
ULONG Vek_ThresholdSize = 3720;
ULONG Vek_PuddleSize = 93000;

namespace {

// Room the pool reserves behind each block: nothing reads it.
constexpr ULONG kSpareBytes = 4;

}  // namespace

BOOL Vek_MemorySetup(ULONG threshold, ULONG puddle) {
    // A semaphore from an earlier call is kept, so set-up can be tried again after the pool could
    // not be made.
    if (!Vek_MemorySemaphore) {
        Vek_MemorySemaphore = new (std::nothrow) exec::SignalSemaphore;
        if (!Vek_MemorySemaphore) return FALSE;
        exec::InitSemaphore(Vek_MemorySemaphore);
    }
    Vek_ThresholdSize = threshold;
    Vek_PuddleSize = puddle;
    if (!Vek_MemoryPool) Vek_MemoryPool = exec::CreatePool(exec::MEMF_SHARED | exec::MEMF_CLEAR, puddle, threshold);
    return Vek_MemoryPool ? TRUE : FALSE;
}

namespace {

APTR AllocFromPool(ULONG size, APTR (*alloc)(APTR, ULONG)) {
    // The upper bound keeps the addition below from wrapping: with a 32-bit ULONG, 0xFFFFFFFB
    // passes and becomes 0xFFFFFFFF, while 0xFFFFFFFC is refused.
    if (!Vek_MemoryPool || !Vek_MemorySemaphore || size == 0 || size > ULONG(-1) - kSpareBytes) return nullptr;
    exec::ObtainSemaphore(Vek_MemorySemaphore);
    APTR block = alloc(Vek_MemoryPool, size + kSpareBytes);
    exec::ReleaseSemaphore(Vek_MemorySemaphore);
    return block;
}

}  // namespace

APTR Vek_AllocVecPooled(ULONG size) { return AllocFromPool(size, &exec::AllocVecPooled); }

APTR Vek_AllocVecPooledBulk(ULONG size) { return AllocFromPool(size, &exec::AllocPooledBulk); }

void Vek_FreeVecPooled(APTR block) {
    if (!block || !Vek_MemoryPool || !Vek_MemorySemaphore) return;
    exec::ObtainSemaphore(Vek_MemorySemaphore);
    exec::FreeVecPooled(Vek_MemoryPool, block);
    exec::ReleaseSemaphore(Vek_MemorySemaphore);
}

void Vek_MemoryCleanup() {
    if (Vek_MemoryPool) {
        exec::DeletePool(Vek_MemoryPool);
        Vek_MemoryPool = nullptr;
    }
    if (Vek_MemorySemaphore) {
        delete Vek_MemorySemaphore;
        Vek_MemorySemaphore = nullptr;
    }
}
