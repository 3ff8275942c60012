// The icon files of the shown drawer list, indexed for a walk over many of
// its entries: a lookup of each through the whole list would make selecting
// in a large drawer quadratic.
#pragma once

#include <string>
#include <unordered_map>

#include "listing/records.h"

// Whether the text ends in ".info", in any case.
bool EndsWithInfo(CONST_STRPTR text);

class IconIndex {
  public:
    // The records of ContentList whose name ends in ".info" (any case).
    IconIndex();

    bool Empty() const { return files_.spelt.empty() && drawers_.spelt.empty(); }
    // The file-like record with exactly this path.
    struct ContentNode* ByPath(CONST_STRPTR path) const;
    // As FindContentNode finds it: the first record of the class with the
    // name as spelt, else the first differing only in case.
    struct ContentNode* ByName(CONST_STRPTR name, bool drawerLike) const;

  private:
    using Map = std::unordered_map<std::string, struct ContentNode*>;
    struct Names {
        Map spelt;
        Map upper;
    };
    Map byPath_;
    Names files_;
    Names drawers_;
};
