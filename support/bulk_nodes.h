// Generic-list nodes of a list made many at a time and freed as a whole
// (exec::AllocPooledBulk): they are freed as any other node or block.
#pragma once

#include "support/generic_list.h"

// As Vek_AllocVecPooled.
APTR Vek_AllocVecPooledBulk(ULONG size);
// As Vek_CreateGenericListNode.
GenericNode* Vek_CreateGenericListNodeBulk(ULONG size, CONST_STRPTR name);
