// Which icon files (paths ending in ".info") a drawer listing holds,
// compared without case (ASCII letters), answered without building texts:
// the row builder asks it for every row whether the entry has an icon file
// of its own. Only icon paths are kept, so a drawer without icons costs a
// look at each path's end.
#pragma once

#include <cstddef>
#include <vector>

#include "support/generic_list.h"

class PathSet {
  public:
    // The icon paths of the ContentNode records of list; they must outlive the set's use.
    void Build(GenericList* list);
    // The same in parts: Start, then GatherSome until TRUE, each looking at
    // up to most more records (how many, in looked); the set answers after.
    void Start(GenericList* list);
    bool GatherSome(size_t most, size_t* looked = nullptr);
    // Whether path followed by suffix is one of them (false for any text
    // that names no icon file).
    bool Contains(const char* path, const char* suffix = "") const;

  private:
    // The hash is kept beside the path, so that a probe seldom has to read
    // a record other than the one asking.
    struct Slot {
        unsigned long long hash;
        const char* path;
    };
    void Seal();

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    std::vector<const char*> icons_;      // gathered so far
    const exec::MinNode* next_ = nullptr;  // the next record to look at
};
