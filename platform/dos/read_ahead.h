// Reading a drawer tree on a few threads ahead of a walk that goes through
// it on its own thread, depth first in the order of each drawer's entries.
#pragma once

#include <functional>
#include <memory>

#include "platform/exec/types.h"

namespace dos {

struct DirContext;

// Tells by an entry's name whether its every fact is wanted. Called on the
// reading threads: it reads nothing that changes while the walk goes on.
using EntryNameTest = std::function<bool(CONST_STRPTR name)>;

// The walk obtains and releases its drawer reads here instead of from
// examine.h: they are the same reads, with the same entries in the same
// order and the same errors, but the drawers the walk will go into next
// (a bounded number of them) are read meanwhile, each entry with the facts
// of fields (every fact for those wantsAllFacts names, so ExamineDirFields
// finds them read) and each drawer entry looked at as a mount point. Links
// and mount points are never read into. A drawer the walk reaches that was
// read ahead is still the one its name stands for, or it is read again. A
// walk of a drawer that is not the host's reads as examine.h does.
class TreeReadAhead {
public:
    TreeReadAhead(ULONG fields, EntryNameTest wantsAllFacts);
    // Stops the reading threads and waits for them.
    ~TreeReadAhead();
    TreeReadAhead(const TreeReadAhead&) = delete;
    TreeReadAhead& operator=(const TreeReadAhead&) = delete;

    // As ObtainDirContextTags by name with these fields: the walk's start.
    DirContext* ObtainByPath(CONST_STRPTR path);
    // As ObtainDirEntryContext for the entry the walk's innermost drawer
    // read (parent) gave last.
    DirContext* ObtainBelow(DirContext* parent);
    // As ReleaseDirContext; the walk releases its drawers innermost first.
    void Release(DirContext* context);

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

}  // namespace dos
