#include "support/heap_trim.h"

#include <malloc.h>

#include <atomic>

namespace {
std::atomic<size_t> trims{0};
}

void GiveFreeHeapBack() {
    ++trims;
    malloc_trim(0);
}

size_t HeapTrimsSoFar() { return trims; }
