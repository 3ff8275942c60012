// Rename: the selected entries of the shown list one by one through a
// requester, or one entry by its old and new name (ARexx, the inline edit).
// A rename never replaces another entry; a change of case alone is a rename.
#pragma once

#include <string>

#include "platform/exec/types.h"

// 1 OK (the new name in RenameNewName), 3 Skip, 0 Cancel, -1 no window.
// drawer: where the rename takes place; the new name is checked there.
LONG RenameFilesReq(CONST_STRPTR name, ULONG entryType, CONST_STRPTR drawer);
extern char RenameNewName[128];
