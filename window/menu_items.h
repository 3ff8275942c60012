// What the dynamic menu functions share: adding one item under a parent id
// of a tree, and removing a run of ids.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "support/generic_list.h"

// Makes the item (its picture goes with it) and appends it under parentId of
// the tree; TRUE when it is in the tree (else it is freed).
BOOL AddMenuItemUnder(intuition::Object* tree, ULONG parentId, ULONG id, CONST_STRPTR label,
                      intuition::Object* picture);
// Removes the items base to base + count - 1 of the tree.
void RemoveMenuIds(intuition::Object* tree, ULONG base, ULONG count);
void SetMenuItemDisabled(intuition::Object* tree, ULONG id, BOOL disabled);

// The records of a generic list in list order, without moving its cursor.
template <typename Record, typename F>
void ForEachRecordRef(GenericList* list, F&& f) {
    if (!list) return;
    for (exec::MinNode* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) f(*static_cast<Record*>(reinterpret_cast<GenericNode*>(n)));
}
