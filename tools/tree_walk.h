// The tools' use of the one drawer-tree walk: every record is handed over as
// it is made and the one record serves the next, so a tree of any size costs
// no memory.
#pragma once

#include <functional>
#include <string>

#include "listing/discovery.h"

// TRUE when the whole tree under path was read; FALSE when a drawer could
// not be read or take returned false (a cancel). Links are handed over,
// never entered; file systems mounted below are walked too, each drawer
// once, as the tools only read. The records carry the
// facts, not their texts (DiscoverSettings::factsOnly), and of those only
// names, types, link targets and the facts of fields (dos::EXF_* bits); a
// taker reads the rest of one record with DiscoverReadAllFacts, found read
// already for the names wantsAllFacts tells.
BOOL WalkTree(CONST_STRPTR path, ULONG fields, const std::function<bool(struct DOSNode& record)>& take,
              const dos::EntryNameTest& wantsAllFacts = nullptr);

// Tells the entries of the walked drawer itself from those below (for a
// search without sub-drawers): the walk gives a drawer's contents right
// after the drawer.
class TopLevelEntries {
public:
    bool IsTopLevel(const struct DOSNode& r);

private:
    std::string lastDrawer_;  // with a trailing '/'
};
