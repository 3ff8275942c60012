// Giving the heap's free pages back to the system.
#pragma once

#include <cstddef>

// malloc_trim walks the whole heap with its lock held: tens of milliseconds
// on a large heap, during which no thread allocates. Trim only after freeing
// much (a large list), never as a matter of course.
void GiveFreeHeapBack();
// The trims so far (for the tests that check which steps trim), and those
// the calling thread made.
size_t HeapTrimsSoFar();
size_t HeapTrimsHere();
