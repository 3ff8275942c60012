// The sort marker on a column title of the content listbrowser.
#include "listing/column_info_record.h"
#include "listing/content_gadget.h"
#include "listing/sorting.h"

namespace {

// The listbrowser column that shows the ColumnId in a record-built set:
// the icon column is 0, shown records count from 1; the record count (no
// column) when none shows it.
LONG ColumnNumberOf(GenericList* records, LONG id) {
    LONG number = 0;
    LONG count = 0;
    for (auto* n = records->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ, ++count) {
        auto* r = reinterpret_cast<ColumnInfoNode*>(n);
        if (!r->ci_Shown || r->ci_ID == 0) continue;
        ++number;
        if (LONG(r->ci_ID) == id) return number;
    }
    return count;
}

}  // namespace

void SetSortColumnArrow(LONG column) {
    const LONG number = WhichCIList ? ColumnNumberOf(WhichCIList, column) : column;
    if (WhichCI && number >= 0 && number < LONG(gadgets::ColumnCount(WhichCI))) {
        gadgets::SetLBColumnInfoAttrs(WhichCI, gadgets::LBCIA_Column, number, gadgets::LBCIA_SortArrow, TRUE,
                                      gadgets::LBCIA_SortDirection,
                                      SortDirection == 0 ? gadgets::LBMSORT_FORWARD : gadgets::LBMSORT_REVERSE,
                                      utility::TAG_END);
    }
    SetContentListAttrs(gadgets::LISTBROWSER_SortColumn, number, utility::TAG_END);
}
