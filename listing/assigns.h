// The system's assigns: the master list of directory assigns, the Assigns
// view's copies, the directories of one multi-assign with the requester that
// chooses one of them, and the full path of an assign.
#pragma once

#include "platform/exec/types.h"
#include "support/generic_list.h"

// One directory of a multi-assign (MultiAssignList).
struct MultiAssignNode : GenericNode {
    char ma_Path[1024];  // full path, volume name in front ("Workbench:Libs")
};
extern struct MultiAssignNode* MultiAssignNode;  // cursor of MultiAssignList

// Appends an AssignsNode to MasterAssignsList for every directory assign;
// FALSE only when a record cannot be made.
BOOL GetAssigns();
// Appends a copy of every master assign to ContentList.
void CopyFromMasterAssignsList();
// Fills MultiAssignList with the directories of the assign (name with colon).
BOOL GetMultiAssign(CONST_STRPTR assignName);
// Lets the user choose one of MultiAssignList's directories: its row number
// (0-based), or -1 when nothing is to be opened.
LONG GetMultiAssignReq(CONST_STRPTR assignName);
// The full path of the assign's directory into path (1024 bytes).
BOOL GetFullPathForAssign(CONST_STRPTR assignName, STRPTR path);
