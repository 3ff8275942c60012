// The history of the current tab: the locations shown, newest first, the
// Back and Forward steps through them and the History pop-up that mirrors
// them. A parked tab keeps the four globals in its record.
#pragma once

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

struct HistoryNode : GenericNode {
    ULONG hn_LBTop;        // first visible content row when the entry was last left
    LONG hn_Kind;          // list kind
    char hn_Label[128];    // the pop-up's text
    char hn_Path[1024];    // a drawer, or the key of a special list
};

extern GenericList* HistoryList;       // index 0 is the newest entry
extern exec::List* HistoryChooserList; // one pop-up label per entry, same order
extern struct HistoryNode* HistoryNode;  // the entry shown
extern LONG HistorySelected;           // index of the shown entry

// The first entry of a tab being made: the default location. Leaves
// HistorySelected at -1 (the tab's record holds 0) and answers the entry.
struct HistoryNode* StartHistory();
// Records the location being shown (nothing when it is the shown entry's).
void AddHistoryNode(CONST_STRPTR label, CONST_STRPTR path, LONG listKind);
// One entry older or newer; at either end the shown entry.
struct HistoryNode* HistoryBack();
struct HistoryNode* HistoryForward();
struct HistoryNode* HistoryFirst();
struct HistoryNode* HistoryLast();
// Shows the location of HistoryNode.
void HandleHistory();
// Deletes the newest entry and answers the new newest one (or nullptr).
struct HistoryNode* DeleteLastHistoryRefreshList();
void BeforeSwitchHistory();
void AfterSwitchHistory();
void SwitchHistory();
void SetHistoryGadgetsState();
void ClearHistory();
// A pick of the History pop-up's label at index.
void HistoryPicked(LONG index);
