/*
 * Gathers the icon paths of a listing and answers lookups from a hash table with linear probing.
 * Start and GatherSome walk the list, Seal turns the gathered pointers into the table at its end,
 * and until then Contains answers false.
 */
#include "listing/path_set.h"

#include <cstdint>
#include <cstring>

#include "listing/records.h"

namespace {

inline unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
}

// Runs over both parts as one text, so "Work:a" with ".info" hashes like the stored "Work:a.info".
// Letters are folded as in Equal; the two must agree or matches would be missed.
uint64_t Hash(const char* path, const char* suffix) {
    uint64_t h = 1469598103934665603ull;
    for (const char* p : {path, suffix})
        for (; *p; ++p) h = (h ^ Fold(*p)) * 1099511628211ull;
    return h;
}

bool Equal(const char* stored, const char* path, const char* suffix) {
    for (const char* p : {path, suffix})
        for (; *p; ++p, ++stored)
            if (Fold(*stored) != Fold(*p)) return false;
    return *stored == '\0';
}

bool IsIconPath(const char* path) {
    static constexpr char kTail[] = ".info";
    const size_t length = std::strlen(path), tail = sizeof kTail - 1;
    return length >= tail && Equal(path + length - tail, kTail, "");
}

}  // namespace

void PathSet::Build(GenericList* list) {
    Start(list);
    GatherSome(~size_t(0));
}

void PathSet::Start(GenericList* list) {
    icons_.clear();
    slots_.clear();
    mask_ = 0;
    next_ = list->gl_List.mlh_Head;
}

bool PathSet::GatherSome(size_t most, size_t* looked) {
    size_t seen = 0;
    for (; next_ && next_->mln_Succ && seen < most; next_ = next_->mln_Succ, ++seen) {
        const char* path = ContentPath(reinterpret_cast<const struct ContentNode*>(next_));
        if (IsIconPath(path)) icons_.push_back(path);
    }
    if (looked) *looked = seen;
    // If the last record used up the limit, the walk is already at the end mark and finishes in
    // this same call.
    if (next_ && next_->mln_Succ) return false;
    if (next_) Seal();
    next_ = nullptr;
    return true;
}

void PathSet::Seal() {
    if (icons_.empty()) return;
    // A power of two, so that the mask can replace a division, and at least twice the count: 9
    // icons give 32 slots. The free slots are what ends every probe.
    size_t size = 16;
    while (size < icons_.size() * 2) size *= 2;
    slots_.assign(size, Slot{0, nullptr});
    mask_ = size - 1;
    for (const char* path : icons_) {
        const uint64_t hash = Hash(path, "");
        size_t i = hash & mask_;
        while (slots_[i].path) i = (i + 1) & mask_;
        slots_[i] = {hash, path};
    }
    std::vector<const char*>().swap(icons_);
}

bool PathSet::Contains(const char* path, const char* suffix) const {
    if (slots_.empty()) return false;
    const uint64_t hash = Hash(path, suffix);
    for (size_t i = hash & mask_; slots_[i].path; i = (i + 1) & mask_)
        if (slots_[i].hash == hash && Equal(slots_[i].path, path, suffix)) return true;
    return false;
}
