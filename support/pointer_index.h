// Numbers (below 2^32 - 1) found by pointer, in two flat arrays: 12 bytes a
// slot, against about 40 a node-based map spends on each of a million.
// A removed pointer keeps its slot, marked gone, so that removing never moves
// another; a pointer freed and reused for a new object is simply not found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PointerIndex {
  public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // Room for this many pointers without growing.
    void Reserve(size_t count);
    // Adds key (not in the index yet) with number.
    void Add(const void* key, uint32_t number);
    // The number of key, or kNone.
    uint32_t Find(const void* key) const;
    // Forgets key; nothing when it is not there.
    void Remove(const void* key);
    // Pointers added and not removed.
    size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

  private:
    size_t SlotOf(const void* key) const;
    void Grow(size_t slots);

    std::vector<const void*> keys_;  // nullptr: never used
    std::vector<uint32_t> numbers_;  // kNone: removed
    size_t used_ = 0;                // slots holding a key, removed ones included
    size_t size_ = 0;
};
