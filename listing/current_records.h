// The current tab's lists and list kind, and the current record of each
// kind: the record most recently made or looked up. A tab switch swaps them
// with the tab's own copies.
//
// Each current-record global has the name of its type, so after this header
// the type must be written as `struct ContentNode` (sizeof included).
#pragma once

#include "listing/records.h"
#include "platform/exec/lists.h"

extern LONG LBLocation;             // LBL_ value; LBL_NONE before anything is shown
extern GenericList* ContentList;    // the records of the shown list
extern GenericList* LinksList;      // LinksNode of the shown drawer
extern exec::List* lblist2;         // the content rows

extern struct ContentNode* ContentNode;
extern struct ContentNode* ContentNode2;  // a second cursor for walks
extern struct DevicesNode* DevicesNode;
extern struct AssignsNode* AssignsNode;
extern struct ArchiveNode* ArchiveNode;
extern struct AminetNode* AminetNode;
extern struct OS4DepotNode* OS4DepotNode;
extern struct LinksNode* LinksNode;
