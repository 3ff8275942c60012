// Memory pools and the system's memory figures. AllocVec/FreeVec and the
// MEMF_ flags are in exec.h.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace exec {

constexpr ULONG MEMF_LARGEST = 1u << 17;  // AvailMem: the largest block that can be had
constexpr ULONG MEMF_TOTAL = 1u << 19;    // AvailMem: all memory instead of the free part

// A pool hands out blocks that all go when the pool is deleted. MEMF_CLEAR in
// the pool's flags clears every block. Puddle and threshold sizes are taken
// as hints only: each block is its own allocation of the host's allocator.
// A pool is not locked: callers that share one across tasks guard it.
APTR CreatePool(ULONG memFlags, ULONG puddleSize, ULONG threshSize);  // nullptr when threshSize > puddleSize
void DeletePool(APTR pool);                                           // frees every block still in it
APTR AllocPooled(APTR pool, ULONG byteSize);                          // nullptr for size 0 or no memory
void FreePooled(APTR pool, APTR memory, ULONG byteSize);
// Self-sizing blocks: the release needs no size.
APTR AllocVecPooled(APTR pool, ULONG byteSize);
void FreeVecPooled(APTR pool, APTR memory);

// Free (or, with MEMF_TOTAL, total) memory in bytes, read from /proc/meminfo.
// 64-bit: machines here have more than 4 GiB.
UQUAD AvailMem(ULONG attributes);
// Points AvailMem at another meminfo file (tests); "" restores /proc/meminfo.
void SetMemInfoPath(const std::string& path);

}  // namespace exec
