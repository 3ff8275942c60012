// The records behind the two list editors of the Preferences window: the
// drawers with a view style of their own and the tabs opened at start-up.
// They change the lists in place; Cancel reads the file again.
#pragma once

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

struct LocationsNode;
struct TabsNode;

// The name of a view style (0 List .. 7 Icons), cut to 49 characters;
// "" for any other value.
CONST_STRPTR LocationViewStyleName(LONG style);
// A record appended to the list: drawer "New location", view style Details;
// nullptr when it cannot be made.
LocationsNode* AddLocationRecord(GenericList* list);
// The drawer of the record from the text, without one trailing "/".
void SetLocationDrawer(LocationsNode* location, CONST_STRPTR text);

// The tab kind and path a pick of the Add menu (its rows as the Default
// open at chooser's) gives; FALSE for the separator and for rows past the end.
// Row 0 takes the drawer given.
struct StartupTabPick {
    LONG kind;
    CONST_STRPTR path;
};
BOOL StartupTabFor(LONG row, CONST_STRPTR drawer, StartupTabPick* pick);
// A record appended to the list from the pick; nullptr when it cannot be made.
TabsNode* AddStartupTabRecord(GenericList* list, const StartupTabPick& pick);
// Record n's kind and path swapped with those of its neighbour n + by
// (by -1 or 1); FALSE when either is not there.
BOOL MoveStartupTab(GenericList* list, LONG n, LONG by);

// Record n removed and freed; FALSE when there is none.
BOOL DeleteRecordAt(GenericList* list, LONG n);

// The rows of a list editor made anew from the records: the old rows freed,
// one row per record in order (columns copied); FALSE when a row could not be
// made (the rows made so far stay).
BOOL LocationRows(GenericList* list, exec::List* rows);
BOOL StartupTabRows(GenericList* list, exec::List* rows);
