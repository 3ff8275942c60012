// The program's own work that a process killed in the middle of its work
// left in a drawer: the recorded temporary files of replacements
// (".OVcopy-<pid>-<n>", replacement_records.h) and the marked work drawers of its tools
// (".OVwork-...", work_names.h). Never shown, and taken away once they are
// surely leftovers. A file or drawer that only has such a name is not the
// program's: it is shown and left as any other.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/examine.h"
#include "platform/exec/types.h"

namespace dos {

// How long a leftover must have been untouched before it is taken away: a
// copy running in a process this one cannot see (another pid namespace on
// a shared drawer) keeps writing to its file.
constexpr ULONG LEFTOVER_REPLACEMENT_AGE_SECONDS = 60;

// Whether a name has exactly the form of a replacement's temporary file;
// its process id in *pid when pid is given.
bool IsReplacementName(CONST_STRPTR name, long* pid = nullptr);

// Whether the entry of drawer is a temporary file this user's program made
// there (replacement_records.h): its name, then its record are looked at.
bool IsOwnReplacement(CONST_STRPTR drawer, const ExamineData* entry);
// Whether it is one whose maker is surely gone: no process runs with the
// recorded maker's id and start, and the file has lain untouched for
// LEFTOVER_REPLACEMENT_AGE_SECONDS.
bool IsLeftoverReplacement(CONST_STRPTR drawer, const ExamineData* entry);

// Takes the named leftover replacement files of drawer away, each looked
// at again first, with their records; the number removed.
LONG RemoveLeftoverReplacements(CONST_STRPTR drawer, const std::vector<std::string>& names);

// Whether the entry of drawer is a work drawer this user's program made
// there (work_names.h): its name and type, then the drawer itself are
// looked at.
bool IsOwnWorkDrawer(CONST_STRPTR drawer, const ExamineData* entry);
// Whether it is one whose maker is surely gone: no process runs with the
// maker's id and start, and no one holds its lock.
bool IsLeftoverWorkDrawer(CONST_STRPTR drawer, const ExamineData* entry);

}  // namespace dos
