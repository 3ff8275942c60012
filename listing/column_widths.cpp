// Column widths between the column sets and the preferences and records.
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "prefs/prefs_record.h"

using gadgets::ColumnInfo;

namespace {

// A fixed set's columns from 1 on and the preferences that keep their widths.
struct FixedWidths {
    // The address of the global, not its value: sets are made and freed while this table stays, so
    // the current pointer is read at each use.
    ColumnInfo* const* set;
    std::initializer_list<LONG PrefsRecord::*> widths;
};

// The first width belongs to column 1, as column 0 is the icon, and the rest must follow the order
// in which MakeStatic gives the columns. Sets whose name column has a weight are absent.
const FixedWidths kFixed[] = {
    {&BookmarksCI, {&PrefsRecord::Bookmarks_1Width, &PrefsRecord::Bookmarks_2Width}},
    {&FavoritesCI, {&PrefsRecord::Favorites_1Width, &PrefsRecord::Favorites_2Width}},
    {&FTPSitesCI, {&PrefsRecord::FTPSites_1Width, &PrefsRecord::FTPSites_2Width, &PrefsRecord::FTPSites_3Width}},
    {&FTPSitesRecentCI,
     {&PrefsRecord::FTPSitesRecent_1Width, &PrefsRecord::FTPSitesRecent_2Width, &PrefsRecord::FTPSitesRecent_3Width,
      &PrefsRecord::FTPSitesRecent_4Width, &PrefsRecord::FTPSitesRecent_5Width, &PrefsRecord::FTPSitesRecent_6Width}},
    {&FTPSitesFullCI,
     {&PrefsRecord::FTPSitesFull_1Width, &PrefsRecord::FTPSitesFull_2Width, &PrefsRecord::FTPSitesFull_3Width,
      &PrefsRecord::FTPSitesFull_4Width, &PrefsRecord::FTPSitesFull_5Width}},
    {&ContentCI, {&PrefsRecord::Content_1Width, &PrefsRecord::Content_2Width}},
};

struct RecordWidths {
    ColumnInfo* const* set;
    GenericList* const* records;
};

const RecordWidths kRecordBuilt[] = {
    {&ComputerCI, &ShowComputerColumnsList},
    {&ArchiveCI, &ShowArchiveColumnsList},
    {&DetailsCI, &ShowDetailsColumnsList},
};

// A column the set does not have is passed over.
void PutWidth(ColumnInfo* ci, UWORD column, LONG width) {
    if (column < gadgets::ColumnCount(ci))
        gadgets::SetLBColumnInfoAttrs(ci, gadgets::LBCIA_Column, column, gadgets::LBCIA_Width, width, utility::TAG_END);
}

// Leaves width as it was when the column does not exist. The attribute is read into an IPTR of its
// own and then narrowed to the LONG.
bool TakeWidth(ColumnInfo* ci, UWORD column, LONG& width) {
    if (column >= gadgets::ColumnCount(ci)) return false;
    IPTR value = 0;
    gadgets::GetLBColumnInfoAttrs(ci, gadgets::LBCIA_Column, column, gadgets::LBCIA_Width, &value, utility::TAG_END);
    width = LONG(SIPTR(value));
    return true;
}

// Walks the shown records of a record-built set, numbering columns from 0.
template <typename Visit>
void ForShownRecords(GenericList* records, Visit visit) {
    if (!records) return;
    // Hidden records take no number: if the second of three records is hidden, the third is column
    // 1, which is where MakeFromRecords puts it. The filler has no record, so it is not visited
    // and no width is kept for it.
    UWORD column = 0;
    for (auto* n = records->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<ColumnInfoNode*>(n);
        if (r->ci_Shown) visit(r, column++);
    }
}

}  // namespace

// The rows are detached first and handed back by the last call, so the gadget does not hold them
// while the column widths change underneath.
void SetColumnInfoWidths() {
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    for (const FixedWidths& f : kFixed) {
        if (!*f.set) continue;
        UWORD column = 1;
        for (LONG PrefsRecord::*width : f.widths) PutWidth(*f.set, column++, Prefs->*width);
    }
    for (const RecordWidths& r : kRecordBuilt) {
        if (!*r.set) continue;
        ForShownRecords(*r.records, [&](ColumnInfoNode* record, UWORD column) {
            PutWidth(*r.set, column, LONG(record->ci_Width));
        });
    }
    SetContentListAttrs(gadgets::LISTBROWSER_ColumnInfo, WhichCI, gadgets::LISTBROWSER_SortColumn, SortColumn,
                        gadgets::LISTBROWSER_VertSeparators, ShowVertSeparators, gadgets::LISTBROWSER_AutoFit,
                        Prefs->AutoFitColumns, gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
}

void GetColumnInfoWidths() {
    if (!Prefs || Prefs->AutoFitColumns) return;
    for (const FixedWidths& f : kFixed) {
        if (!*f.set) continue;
        UWORD column = 1;
        // TakeWidth writes straight into the preference, which keeps its old value when the column
        // is missing.
        for (LONG PrefsRecord::*width : f.widths) TakeWidth(*f.set, column++, Prefs->*width);
    }
    for (const RecordWidths& r : kRecordBuilt) {
        if (!*r.set) continue;
        ForShownRecords(*r.records, [&](ColumnInfoNode* record, UWORD column) {
            // The record holds a ULONG, so the width passes through a LONG and is stored only when
            // the column was there.
            LONG width = 0;
            if (TakeWidth(*r.set, column, width)) record->ci_Width = ULONG(width);
        });
    }
}
