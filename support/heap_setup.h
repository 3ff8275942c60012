// How the program's heap behaves, set before any thread starts.
#pragma once

// One heap for every thread: worker threads that come and go (each drawer's
// fill starts its own) took a malloc arena each, and each arena kept
// megabytes of free pages after its thread had ended (malloc_trim gave none
// of them back), so the memory kept after leaving a large drawer grew with
// every visit. One heap is trimmed as a list is freed.
//
// Small blocks are merged with their free neighbours as they are freed.
// Kept apart instead, the million small blocks of a large drawer's records
// were merged all at once by whichever free happened to make a large free
// block: a turn of 60-70 ms, with the heap locked for every thread.
void SetUpHeap();
