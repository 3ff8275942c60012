// The bytes the program holds from the heap: the sanitizer's count in a
// sanitized build (its allocator replaces malloc), else malloc's own.
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_HEAP_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_HEAP_SANITIZED 1
#endif
#endif

#ifdef ORV_HEAP_SANITIZED
// Declared here: GCC ships the sanitizer runtime without its headers.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

inline size_t HeapInUse() {
#ifdef ORV_HEAP_SANITIZED
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}
