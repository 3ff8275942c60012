// The current record of each list kind: the one its click and double-click
// codes act on. Those of the kinds whose cursor the listing model does not
// keep itself are here; the click code sets them and a tab keeps them.
#pragma once

#include "platform/exec/types.h"
#include "support/generic_list.h"

struct BookmarksNode;
struct FavoritesNode;
struct FTPSitesNode;
struct ContentNode;

extern struct BookmarksNode* BookmarksNode;
extern struct FavoritesNode* FavoritesNode;
extern struct FTPSitesNode* FTPSitesNode;
extern struct ContentNode* WorkbenchNode;
extern struct ContentNode* SearchNode;
extern struct ContentNode* DuplicateFileNode;

// Makes record the current record of the list kind.
void MakeRecordCurrent(LONG listKind, GenericNode* record);
// The current record of a kind, as the tab keeps it between clicks.
GenericNode* CurrentRecordOf(LONG listKind);
