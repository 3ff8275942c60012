// One heap for every thread of the program.
#pragma once

// Worker threads that come and go (each drawer's fill starts its own) took a
// malloc arena each, and each arena kept megabytes of free pages after its
// thread had ended (malloc_trim gave none of them back): the memory kept
// after leaving a large drawer grew with every visit. One heap is trimmed
// as a list is freed. Call it before any thread starts.
void ShareOneHeap();
