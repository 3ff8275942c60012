// The program's own work files that a process killed in the middle of its
// work left in a drawer: temporary files of replacements (".OVcopy-<pid>-<n>",
// replacement_files.h) and the work files and drawers of its tools
// (".OVwork-...", work_names.h). Never shown, and taken away once they are
// surely leftovers.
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

// Whether a name has exactly the form of one of those work files; for a
// temporary replacement file its process id in *pid when pid is given.
bool IsReplacementName(CONST_STRPTR name, long* pid = nullptr);

// Whether an examined entry is surely a leftover: a name of exactly that
// form, of this user, the process named in it gone; a plain file untouched
// for LEFTOVER_REPLACEMENT_AGE_SECONDS, or a tool's work drawer.
bool IsLeftoverReplacement(const ExamineData* entry);

// Takes the named leftovers away from drawer, a tool's work drawer with all
// in it unless its maker's lock is still held; the number removed.
LONG RemoveLeftoverReplacements(CONST_STRPTR drawer, const std::vector<std::string>& names);
// Reads drawer (not below it) and takes its leftovers away; the number removed.
LONG RemoveLeftoverReplacements(CONST_STRPTR drawer);

}  // namespace dos
