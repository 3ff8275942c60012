// Temporary files of replacements (".OVcopy-<pid>-<n>", replacement_files.h)
// that a program copy killed in the middle of a copy left in a drawer: never
// shown, and taken away once they are surely leftovers.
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

// Whether a name has exactly the form of a temporary replacement file; its
// process id in *pid when pid is given.
bool IsReplacementName(CONST_STRPTR name, long* pid = nullptr);

// Whether an examined entry is surely a leftover: a name of exactly that
// form, a plain file of this user, the process named in it gone, and
// untouched for LEFTOVER_REPLACEMENT_AGE_SECONDS.
bool IsLeftoverReplacement(const ExamineData* entry);

// Takes the named leftovers away from drawer; the number removed.
LONG RemoveLeftoverReplacements(CONST_STRPTR drawer, const std::vector<std::string>& names);
// Reads drawer (not below it) and takes its leftovers away; the number removed.
LONG RemoveLeftoverReplacements(CONST_STRPTR drawer);

}  // namespace dos
