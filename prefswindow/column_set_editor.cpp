// The edits of the Columns page (column_set_editor.h).
#include "prefswindow/column_set_editor.h"

#include <utility>

#include "listing/column_info_record.h"
#include "prefs/kept_entries.h"

namespace {

// Ticks, moves and sort-column fixes on a column set, done in the records themselves. A move
// exchanges the contents of two nodes and leaves both linked where they were, so a row number
// stays a record position.
constexpr ULONG kNameColumn = 1;

ColumnInfoNode* RecordAt(GenericList* set, LONG row) {
    return set ? static_cast<ColumnInfoNode*>(Vek_GetGenericListNode(set, row)) : nullptr;
}

}  // namespace

bool TickColumnRow(GenericList* set, LONG row, bool ticked) {
    ColumnInfoNode* record = row >= 1 ? RecordAt(set, row) : nullptr;
    if (!record) return false;
    // The test groups as (ticked or Name), so unticking Name stores 1 and still returns true.
    record->ci_Shown = ticked || record->ci_ID == kNameColumn ? 1 : 0;
    return true;
}

bool MoveColumn(GenericList* set, LONG row, LONG step) {
    // Row 1 with step -1 would reach record 0, the fixed one, and is refused here.
    if (row < 1 || row + step < 1) return false;
    ColumnInfoNode* a = RecordAt(set, row);
    ColumnInfoNode* b = RecordAt(set, row + step);
    if (!a || !b) return false;
    std::swap(a->ci_ID, b->ci_ID);
    std::swap(a->ci_Shown, b->ci_Shown);
    std::swap(a->ci_Width, b->ci_Width);
    SwapLaterElements(a, b);
    return true;
}

UpDownState ColumnButtons(LONG selected, LONG count) {
    // With count 4, row 1 gives {true, false} and row 3 gives {false, true}.
    if (selected < 1 || selected >= count) return {true, true};
    return {selected == 1, selected == count - 1};
}

LONG SortColumnAfterEdit(GenericList* set, LONG sortColumn) {
    const LONG count = set ? Vek_GenericListCount(set) : 0;
    for (LONG i = 0; i < count; ++i) {
        const ColumnInfoNode* record = RecordAt(set, i);
        if (record && record->ci_ID == static_cast<ULONG>(sortColumn))
            return record->ci_Shown ? sortColumn : static_cast<LONG>(kNameColumn);
    }
    // A sort column the set does not contain comes back unchanged.
    return sortColumn;
}
