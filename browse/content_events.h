// The content list's events: what the last gadget-up was, the row it was
// about, and the click codes of the list kinds.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

extern exec::Node* lbnode2;        // the selected row of the last event
extern LONG DrawerOrFile;          // its priority: the entry kind
extern LONG WhichColumnClicked;
extern LONG MouseX, MouseY;
extern LONG ActualColumnNumber;    // the ColumnId of a clicked title

// What a click code works on: the clicked (or replayed) record and whether
// the click left its row selected.
struct Click {
    GenericNode* record;
    bool rowSelected;
};

// The click codes by list kind; record is nullptr when no record stands
// behind the row (the kind's not-found message is then shown).
void ClickSpecialList(LONG listKind, const Click& click);
void ClickFileEntry(LONG listKind, const Click& click);   // Workbench, search, duplicates, drawers
void ClickArchiveEntry(const Click& click);
// The kind's not-found requester, shown only while the list has records.
void ShowNotFound(LONG listKind);
// The double-click code of the list kind shown.
void DoubleClickEntry(LONG listKind);
