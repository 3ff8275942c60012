/*
 * Turns off malloc's extra arenas and its fast bins through mallopt.
 */
#include "support/heap_setup.h"

#include <malloc.h>

void SetUpHeap() {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MXFAST, 0);
}
