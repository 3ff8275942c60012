// Temporary copies (".OVcopy-<pid>-<n>") that a program copy killed in the
// middle of a copy left in a drawer.
#pragma once

#include "platform/exec/types.h"

// How old a leftover must be before it is taken away.
constexpr ULONG LEFTOVER_COPY_AGE_SECONDS = 60 * 60;

// Removes from drawer (not below it) the temporary copies that are surely
// leftovers: a name of exactly that form, a plain file of this user, the
// process named in it gone, and untouched for LEFTOVER_COPY_AGE_SECONDS.
// Anything else is left alone. The number removed.
LONG RemoveLeftoverCopies(CONST_STRPTR drawer);
// Whether a name has exactly the form of a temporary copy; its process id.
bool IsTemporaryCopyName(CONST_STRPTR name, long* pid);
