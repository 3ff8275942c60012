// Walking the records of a generic list in order, as their own type.
#pragma once

#include "support/generic_list.h"

template <typename Record, typename F>
void ForEachRecord(GenericList* list, F f) {
    if (!list) return;
    for (exec::MinNode* n = list->gl_List.mlh_Head; n && n->mln_Succ; n = n->mln_Succ)
        f(static_cast<Record*>(reinterpret_cast<GenericNode*>(n)));
}
