#include "support/pointer_index.h"

namespace {

// Slots are kept at most this full (as a fraction, over 8): linear probing
// stays short while the table costs little more than its pointers.
constexpr size_t kMostFullEighths = 6;

size_t SlotsFor(size_t count) { return count * 8 / kMostFullEighths + 16; }

}  // namespace

size_t PointerIndex::SlotOf(const void* key) const {
    // Records are at least 16 bytes apart: the low bits carry nothing.
    const uint64_t bits = uint64_t(reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull;
    const size_t slots = keys_.size();
    size_t slot = size_t((bits >> 16) % slots);
    while (keys_[slot] && keys_[slot] != key) slot = slot + 1 == slots ? 0 : slot + 1;
    return slot;
}

void PointerIndex::Reserve(size_t count) {
    if (SlotsFor(count) > keys_.size()) Grow(SlotsFor(count));
}

void PointerIndex::Grow(size_t slots) {
    std::vector<const void*> keys = std::move(keys_);
    std::vector<uint32_t> numbers = std::move(numbers_);
    keys_.assign(slots, nullptr);
    numbers_.assign(slots, kNone);
    used_ = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i] || numbers[i] == kNone) continue;  // removed ones are dropped here
        const size_t slot = SlotOf(keys[i]);
        keys_[slot] = keys[i];
        numbers_[slot] = numbers[i];
        ++used_;
    }
}

void PointerIndex::Add(const void* key, uint32_t number) {
    if ((used_ + 1) * 8 > keys_.size() * kMostFullEighths) Grow(SlotsFor(size_ + 1) * 2);
    const size_t slot = SlotOf(key);
    if (!keys_[slot]) ++used_;
    else if (numbers_[slot] != kNone) --size_;  // added twice: the last number counts
    keys_[slot] = key;
    numbers_[slot] = number;
    ++size_;
}

uint32_t PointerIndex::Find(const void* key) const {
    if (keys_.empty() || !key) return kNone;
    return numbers_[SlotOf(key)];
}

void PointerIndex::Remove(const void* key) {
    if (keys_.empty() || !key) return;
    const size_t slot = SlotOf(key);
    if (!keys_[slot] || numbers_[slot] == kNone) return;
    numbers_[slot] = kNone;
    --size_;
}
