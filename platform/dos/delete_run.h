// Deleting a drawer tree entry by entry, contents first, as DeleteFile does
// each (the same checks, results and IoErr), but by name in the drawer
// holding it: the drawers stay open from one entry to the next, so an entry
// costs no look-up of its whole path. Entries come in any order; those of
// one drawer in a row, and a drawer's after its contents, cost least.
#pragma once

#include "platform/exec/types.h"

namespace dos {

struct DeleteRun;
DeleteRun* ObtainDeleteRun();
// As DeleteFile(name).
BOOL DeleteInRun(DeleteRun* run, CONST_STRPTR name);
void ReleaseDeleteRun(DeleteRun* run);

}  // namespace dos
