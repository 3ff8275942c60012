/*
 * Wraps malloc_trim and counts its calls twice: atomically for the whole process, plainly per
 * thread.
 */
#include "support/heap_trim.h"

#include <malloc.h>

#include <atomic>

namespace {
std::atomic<size_t> trims{0};
thread_local size_t trimsHere = 0;
}  // namespace

void GiveFreeHeapBack() {
    ++trims;
    ++trimsHere;
    malloc_trim(0);
}

size_t HeapTrimsSoFar() { return trims; }
size_t HeapTrimsHere() { return trimsHere; }
