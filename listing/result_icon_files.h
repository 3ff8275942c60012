// The icon files of the drawers that a result list's hits lie in, each
// drawer read once: looking each hit's icon up by its own path reads its
// drawer again for every hit when the hits of many drawers are interleaved,
// as a search sorted by name interleaves them.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/exec/types.h"

class ResultIconFiles {
  public:
    // False only when the icon's drawer was read and holds no icon file of
    // that name in any case; a drawer that cannot be read leaves it to a
    // lookup of the path itself.
    bool MayExist(CONST_STRPTR iconPath);

  private:
    using Names = std::optional<std::unordered_set<std::string>>;
    const Names& Drawer(const std::string& drawer);

    std::unordered_map<std::string, Names> drawers_;
};
