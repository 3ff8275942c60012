// The icon files of the shown list, indexed for a walk over many of its
// entries: a lookup of each through the whole list would make selecting in
// a large list quadratic.
#pragma once

#include <string>
#include <unordered_map>

#include "listing/records.h"

// Whether the text ends in ".info", in any case.
bool EndsWithInfo(CONST_STRPTR text);

class IconIndex {
  public:
    // The records of ContentList, shown as a list of this kind, whose name
    // (drawer lists) or path (result and archive lists) ends in ".info" (any
    // case). Other kinds have no icon files to index.
    explicit IconIndex(LONG listKind = LBL_CONTENT);

    bool Empty() const {
        return files_.spelt.empty() && drawers_.spelt.empty() && paths_.spelt.empty() && paths_.upper.empty();
    }
    // Drawer lists: the file-like record with exactly this path.
    struct ContentNode* ByPath(CONST_STRPTR path) const;
    // Drawer lists, as FindContentNode finds it: the first record of the
    // class with the name as spelt, else the first differing only in case.
    struct ContentNode* ByName(CONST_STRPTR name, bool drawerLike) const;
    // Result and archive lists, as the list's own lookup finds the icon file
    // at path: a search hit of type file or any duplicate as spelt, else the
    // first differing only in case; an archive file the first in any case.
    GenericNode* AtPath(CONST_STRPTR path) const;

  private:
    using Map = std::unordered_map<std::string, GenericNode*>;
    struct Names {
        Map spelt;
        Map upper;
        void Add(const std::string& text, GenericNode* record);
    };
    void IndexDrawer();
    void IndexResults(bool anyType);
    void IndexArchive();

    Map byPath_;
    Names files_;
    Names drawers_;
    Names paths_;
};
