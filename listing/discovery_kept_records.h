// Work-list records kept from emptied lists for the walks that follow: a
// large tree's records are otherwise fresh pages each time, which the system
// clears on first touch (a fifth of the time of deleting the tree). Apart
// from the walk so that freeing the program's lists needs none of it.
#pragma once

#include "support/generic_list.h"

struct DOSNode;

// A kept record as it was left (the caller blanks it), or nullptr.
struct DOSNode* TakeKeptDOSNode();
// Takes the records of `list` (their comments already freed) into the
// store, which keeps some thousands and frees the rest; `list` is emptied.
void KeepDOSNodesOf(GenericList* list);
