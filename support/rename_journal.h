// The journal of a batch of renames in one drawer that moves names through
// temporary ones (a smart rename whose new names take old ones), kept below
// the file operations so that reading a drawer can settle one. It is
// written and synced before the first rename and removed after the last,
// so a copy killed in between leaves the plan behind: the next start, or
// the next read of the drawer, gives every file a name the user gave it.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

struct JournalStep {
    std::string from, temporary, to;  // names in the drawer
};

// Where the journals lie.
constexpr const char* RENAME_JOURNAL_DRAWER = "ENVARC:Orvane/Journals";

// Writes the plan for the drawer (an Amiga path) with the identity of each
// file and syncs it and the journals' drawer. The journal's name, or empty
// with IoErr when it could not be written whole (nothing may move then).
std::string WriteRenameJournal(const std::string& drawer, const std::vector<JournalStep>& steps);

// Gives every file of the journal that still has its temporary name a name
// the user gave it: the new name when no file is left at its old name (the
// batch was past its first half), else the old name; the other one when
// that is taken. Then syncs the drawer and removes the journal. FALSE, the
// journal kept, when a file could not be given either name or the drawer is
// not the one the journal was written for.
BOOL SettleRenameJournal(const std::string& journal);

// The journals of copies no longer running, for the drawer (an Amiga path)
// or, given nullptr, for every drawer that can be found: each file gets a
// name the user gave it. How many were settled.
LONG RecoverRenameJournals(CONST_STRPTR drawer);

// The temporary name of step n of this process.
std::string TemporaryRenameName(size_t n);
