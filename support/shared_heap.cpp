/*
 * Caps the C library's malloc at one arena shared by all threads.
 */
#include "support/shared_heap.h"

#include <malloc.h>

void ShareOneHeap() { mallopt(M_ARENA_MAX, 1); }
