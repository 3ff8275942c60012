/*
 * Hands out memory blocks with a hidden header in front of each, and reads the system's memory
 * figures. The AllocVec header holds a size only, while a pool block's header also links it into a
 * circular chain whose sentinel sits in the pool. Single pool blocks can thus be freed in any
 * order, and DeletePool walks whatever is left. A block must go back through the family it came
 * from, since the two headers differ. AvailMem stands apart: it parses a text file whose path is
 * guarded by a mutex.
 */
#include "platform/exec/memory.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/exec/bulk_blocks.h"
#include "platform/exec/exec.h"

namespace exec {

namespace {

// AllocVec header: the size, padded so the block stays 16-byte aligned.
struct alignas(16) VecHeader {
    size_t size;
};

// Pool blocks are chained into their pool so that DeletePool can free them.
struct alignas(16) PoolBlock {
    PoolBlock* prev;
    PoolBlock* next;
    size_t size;
    bool bulk;  // carved by BulkAlloc
};

struct Pool {
    ULONG flags;
    ULONG puddleSize;
    ULONG threshSize;
    // In an empty pool the sentinel points to itself, so linking and unlinking need no null tests.
    PoolBlock chain;  // sentinel of a circular chain
};

void* RawAlloc(size_t size, bool clear) { return clear ? std::calloc(1, size) : std::malloc(size); }

// Does not touch the chain: the caller has unlinked the block already or is tearing down the whole
// pool.
void Release(PoolBlock* b) {
    if (b->bulk)
        detail::BulkFree(b);
    else
        std::free(b);
}

// Links the block in at the front and returns the address just past the header. The header's
// 16-byte alignment makes its size a multiple of 16, so the caller's memory keeps that alignment.
APTR Chain(Pool* pool, PoolBlock* b, ULONG byteSize) {
    b->size = byteSize;
    b->prev = &pool->chain;
    b->next = pool->chain.next;
    pool->chain.next->prev = b;
    pool->chain.next = b;
    return b + 1;
}

}  // namespace

APTR AllocVec(ULONG byteSize, ULONG attributes) {
    if (byteSize == 0) return nullptr;
    // The sum is computed in size_t because sizeof yields one, and the masked flag turns into a
    // bool that selects calloc.
    auto* h = static_cast<VecHeader*>(RawAlloc(sizeof(VecHeader) + byteSize, attributes & MEMF_CLEAR));
    if (!h) return nullptr;
    h->size = byteSize;
    return h + 1;
}

void FreeVec(APTR memoryBlock) {
    if (!memoryBlock) return;
    std::free(static_cast<VecHeader*>(memoryBlock) - 1);
}

APTR CreatePool(ULONG memFlags, ULONG puddleSize, ULONG threshSize) {
    if (threshSize > puddleSize) return nullptr;
    auto* pool = static_cast<Pool*>(std::calloc(1, sizeof(Pool)));
    if (!pool) return nullptr;
    pool->flags = memFlags;
    pool->puddleSize = puddleSize;
    pool->threshSize = threshSize;
    pool->chain.prev = pool->chain.next = &pool->chain;
    return pool;
}

void DeletePool(APTR poolHandle) {
    if (!poolHandle) return;
    auto* pool = static_cast<Pool*>(poolHandle);
    for (PoolBlock* b = pool->chain.next; b != &pool->chain;) {
        // The link is read before the release, which frees the memory that holds it.
        PoolBlock* next = b->next;
        Release(b);
        b = next;
    }
    std::free(pool);
}

APTR AllocPooled(APTR poolHandle, ULONG byteSize) {
    if (!poolHandle || byteSize == 0) return nullptr;
    auto* pool = static_cast<Pool*>(poolHandle);
    auto* b = static_cast<PoolBlock*>(RawAlloc(sizeof(PoolBlock) + byteSize, pool->flags & MEMF_CLEAR));
    if (!b) return nullptr;
    b->bulk = false;
    return Chain(pool, b, byteSize);
}

APTR AllocPooledBulk(APTR poolHandle, ULONG byteSize) {
    if (!poolHandle || byteSize == 0) return nullptr;
    auto* b = static_cast<PoolBlock*>(detail::BulkAlloc(sizeof(PoolBlock) + byteSize));  // zero-filled
    // When the bulk allocator gives nothing, the ordinary path takes over and marks the block as
    // not bulk, so Release still picks the matching call.
    if (!b) return AllocPooled(poolHandle, byteSize);
    b->bulk = true;
    return Chain(static_cast<Pool*>(poolHandle), b, byteSize);
}

void FreePooled(APTR poolHandle, APTR memory, ULONG /*byteSize: blocks know their size*/) {
    if (!poolHandle || !memory) return;
    // The header lies directly before the caller's memory; the block leaves the chain before it is
    // released, or DeletePool would visit freed memory.
    PoolBlock* b = static_cast<PoolBlock*>(memory) - 1;
    b->prev->next = b->next;
    b->next->prev = b->prev;
    Release(b);
}

APTR AllocVecPooled(APTR pool, ULONG byteSize) { return AllocPooled(pool, byteSize); }
void FreeVecPooled(APTR pool, APTR memory) { FreePooled(pool, memory, 0); }

namespace {

std::mutex& MemInfoLock() {
    // Allocated once and not destroyed, so threads still running at program exit can use it.
    static auto* m = new std::mutex;
    return *m;
}

std::string& MemInfoPath() {
    static auto* p = new std::string("/proc/meminfo");
    return *p;
}

// Value of a "Key:   123 kB" line in bytes; 0 when absent.
UQUAD MemInfoField(const std::string& text, const char* key) {
    std::istringstream in(text);
    std::string line;
    const size_t keyLen = std::strlen(key);
    while (std::getline(in, line)) {
        // The colon must follow the key directly, so a longer key with the same beginning does not
        // match. A line "MemFree: 2048 kB" gives 2048 * 1024 = 2097152.
        if (line.compare(0, keyLen, key) == 0 && line.size() > keyLen && line[keyLen] == ':') {
            return std::strtoull(line.c_str() + keyLen + 1, nullptr, 10) * 1024;
        }
    }
    return 0;
}

}  // namespace

UQUAD AvailMem(ULONG attributes) {
    // Only the path is copied under the lock; the file is read without it. A file that cannot be
    // opened leaves the text empty, and the result is 0.
    std::string path;
    {
        std::lock_guard lock(MemInfoLock());
        path = MemInfoPath();
    }
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string s = text.str();
    if (attributes & MEMF_TOTAL) return MemInfoField(s, "MemTotal");
    // A missing or zero MemAvailable falls back to MemFree.
    UQUAD avail = MemInfoField(s, "MemAvailable");
    return avail ? avail : MemInfoField(s, "MemFree");
}

void SetMemInfoPath(const std::string& path) {
    std::lock_guard lock(MemInfoLock());
    MemInfoPath() = path.empty() ? "/proc/meminfo" : path;
}

}  // namespace exec
