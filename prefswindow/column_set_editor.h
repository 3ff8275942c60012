// The edits the Columns page makes to a column set, in place: a row ticked
// or unticked, a column moved up or down, which of Up and Down can be used,
// and the sort column OK moves off a hidden column. The first record (the
// icon column) never moves and "Name" is always shown.
#pragma once

#include "platform/exec/types.h"
#include "support/generic_list.h"

// The tick of row (record) row taken into its shown flag; "Name" stays
// shown. False when there is no such row or it is the fixed first row.
bool TickColumnRow(GenericList* set, LONG row, bool ticked);
// Exchanges the column of record row with the one step (-1 or 1) away, width
// and shown flag included; false (nothing changed) when either is the first
// record or beyond the last.
bool MoveColumn(GenericList* set, LONG row, LONG step);

struct UpDownState {
    bool upDisabled, downDisabled;
    bool operator==(const UpDownState&) const = default;
};
// Up only below the first movable row, Down only above the last; both off
// without a selection or on the fixed first row.
UpDownState ColumnButtons(LONG selected, LONG count);

// The sort column, or 1 ("Name") when the set has that column hidden.
LONG SortColumnAfterEdit(GenericList* set, LONG sortColumn);
