// Blocks of a list made many at a time and freed as a whole (a search's
// hits), carved from large mappings of their own. A mapping asks for huge
// pages, so a list of thousands takes a few page faults instead of one or
// two per block, and it goes back to the system when its last block is
// freed: a list that is freed keeps no memory.
#pragma once

#include <cstddef>

#include "platform/exec/types.h"

namespace exec {

// A pool block of such a list: cleared, and freed as any other
// (FreePooled, FreeVecPooled, DeletePool).
APTR AllocPooledBulk(APTR pool, ULONG byteSize);

namespace detail {

// A zero-filled block of size bytes, 16-byte aligned; nullptr when none can
// be had (the pool then takes an ordinary block).
void* BulkAlloc(size_t size);
void BulkFree(void* block);
// Bytes of the mappings held now (tests and benchmarks).
size_t BulkBytesMapped();

}  // namespace detail

}  // namespace exec
