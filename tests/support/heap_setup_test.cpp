// The heap as the program sets it up.
#include "support/heap_setup.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

// Small blocks freed among blocks still in use are merged with their free
// neighbours at once, not kept apart for one later free to merge them all:
// that free held the heap for a turn when a large drawer's records went.
// Counted from the set-up on: threads of tests run before may keep small
// blocks apart in arenas of their own, made before there was one heap, and
// may take some of them back meanwhile; none of them adds one.
TEST(HeapSetUp, SmallBlocksFreedAreNotKeptApart) {
    SetUpHeap();
    const size_t keptBefore = mallinfo2().smblks;
    std::vector<void*> blocks(20000);
    for (void*& block : blocks) block = std::malloc(48);
    for (size_t i = 0; i < blocks.size(); i += 2) std::free(blocks[i]);
    EXPECT_LE(mallinfo2().smblks, keptBefore) << "blocks kept apart";
    for (size_t i = 1; i < blocks.size(); i += 2) std::free(blocks[i]);
}
