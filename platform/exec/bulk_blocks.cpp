#include "platform/exec/bulk_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_BULK_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_BULK_UNDER_SANITIZER 1
#endif
#endif
#ifndef ORV_BULK_UNDER_SANITIZER
#define ORV_BULK_UNDER_SANITIZER 0
#endif

namespace exec::detail {

namespace {

// One huge page: the unit the host can back with a single page fault.
constexpr size_t kMappingBytes = size_t(2) << 20;
constexpr size_t kAlign = 16;

// At the start of each mapping; blocks find it by rounding their address down.
struct alignas(kAlign) Mapping {
    size_t liveBlocks;
    size_t used;  // bytes handed out, this header included; freed space is not reused
};

std::mutex& Lock() {
    static auto* m = new std::mutex;
    return *m;
}

Mapping* current = nullptr;  // where the next block is carved
size_t bytesMapped = 0;

Mapping* MappingOf(void* block) {
    return reinterpret_cast<Mapping*>(reinterpret_cast<uintptr_t>(block) & ~(kMappingBytes - 1));
}

// A mapping aligned to its own size, so that it can be one huge page
// (unused under a sanitizer, which takes ordinary blocks).
[[maybe_unused]] Mapping* NewMapping() {
    void* raw = ::mmap(nullptr, 2 * kMappingBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kMappingBytes - 1) & ~(kMappingBytes - 1);
    if (aligned > start) ::munmap(raw, aligned - start);
    const uintptr_t end = start + 2 * kMappingBytes;
    if (end > aligned + kMappingBytes) ::munmap(reinterpret_cast<void*>(aligned + kMappingBytes), end - aligned - kMappingBytes);
    auto* mapping = reinterpret_cast<Mapping*>(aligned);
    ::madvise(mapping, kMappingBytes, MADV_HUGEPAGE);  // a hint: without huge pages it still works
    mapping->liveBlocks = 0;
    mapping->used = sizeof(Mapping);
    bytesMapped += kMappingBytes;
    return mapping;
}

void Unmap(Mapping* mapping) {
    ::munmap(mapping, kMappingBytes);
    bytesMapped -= kMappingBytes;
}

}  // namespace

void* BulkAlloc(size_t size) {
#if ORV_BULK_UNDER_SANITIZER
    (void)size;
    return nullptr;  // ordinary blocks: the sanitizer sees every use after release
#else
    size = (size + kAlign - 1) & ~(kAlign - 1);
    if (size > kMappingBytes - sizeof(Mapping)) return nullptr;
    std::lock_guard guard(Lock());
    if (!current || current->used + size > kMappingBytes) {
        Mapping* full = current;
        current = NewMapping();
        if (full && full->liveBlocks == 0) Unmap(full);
        if (!current) return nullptr;
    }
    void* block = reinterpret_cast<char*>(current) + current->used;
    current->used += size;
    ++current->liveBlocks;
    return block;
#endif
}

void BulkFree(void* block) {
    if (!block) return;
    std::lock_guard guard(Lock());
    Mapping* mapping = MappingOf(block);
    if (--mapping->liveBlocks > 0) return;
    if (mapping == current) current = nullptr;
    Unmap(mapping);
}

size_t BulkBytesMapped() {
    std::lock_guard guard(Lock());
    return bytesMapped;
}

}  // namespace exec::detail
