// What a new read of the drawer list keeps of the one it replaces: the
// selected entries and the current one, found again by their paths, so a
// read caused by another program's change loses neither.
#pragma once

#include <string>
#include <unordered_set>

struct KeptEntries {
    std::unordered_set<std::string> selected;
    std::string current;
};

// The selected rows and the current record of the drawer list shown now;
// nothing when another kind of list is shown.
KeptEntries KeepShownEntries();
// Marks the kept entries that the new list (records of a new read, none
// selected) holds, selects their rows and makes the kept current entry
// current again (none when it has gone).
void RestoreShownEntries(const KeptEntries& kept);
