// Record-to-number lookups of a large drawer's tables.
#include <gtest/gtest.h>

#include <vector>

#include "support/pointer_index.h"

namespace {

// Distinct addresses 16 bytes apart, as records are.
struct alignas(16) Slot {
    char bytes[16];
};

TEST(PointerIndexTest, FindsEveryNumberThroughGrowthAndRemovals) {
    std::vector<Slot> objects(5000);
    PointerIndex index;
    index.Reserve(10);  // grows many times on the way
    for (size_t i = 0; i < objects.size(); ++i) index.Add(&objects[i], uint32_t(i));
    ASSERT_EQ(index.Size(), objects.size());
    for (size_t i = 0; i < objects.size(); i += 2) index.Remove(&objects[i]);
    index.Remove(&objects[0]);  // twice: nothing more
    EXPECT_EQ(index.Size(), objects.size() / 2);
    // Adding after removals reuses no removed key's number.
    std::vector<Slot> more(3000);
    for (size_t i = 0; i < more.size(); ++i) index.Add(&more[i], uint32_t(100000 + i));
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(index.Find(&objects[i]), i % 2 ? uint32_t(i) : PointerIndex::kNone) << i;
    for (size_t i = 0; i < more.size(); ++i) EXPECT_EQ(index.Find(&more[i]), uint32_t(100000 + i)) << i;
    EXPECT_EQ(index.Find(nullptr), PointerIndex::kNone);
}

TEST(PointerIndexTest, EmptyIndexFindsNothingAndAReaddedKeyCountsOnce) {
    PointerIndex index;
    Slot a{};
    EXPECT_EQ(index.Find(&a), PointerIndex::kNone);
    index.Remove(&a);
    EXPECT_TRUE(index.Empty());
    index.Add(&a, 1);
    index.Remove(&a);
    index.Add(&a, 2);  // an address freed and used again
    EXPECT_EQ(index.Find(&a), 2u);
    EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
