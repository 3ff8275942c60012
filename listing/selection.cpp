// Copies of the selection between the content rows and their records.
#include "listing/entry_names.h"
#include "listing/selection.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/icon_index.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

LONG NumConSel = 0;
char FileExtension[128] = "";

namespace {

enum class Filter { All, Files, Drawers };

bool IsSelectedRow(exec::Node* row) {
    IPTR selected = 0;
    gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
    return selected != 0;
}

// Sets the flag and counts the record once, however often it is reached: with "a" and "a.info"
// both selected and icons included, "a" marks both and the row of "a.info" adds nothing, so
// NumConSel is 2. A record without a flag is passed over.
void Mark(GenericNode* record) {
    UWORD* flag = RecordSelectedFlag(record, LBLocation);
    if (!flag || *flag) return;
    *flag = 1;
    ++NumConSel;
}

// Whether a record passes the file-only or drawer-only copy. Search results
// and archive entries go by their exact type, drawer contents by class;
// kinds without entries of files and drawers pass none.
bool Passes(GenericNode* record, Filter filter) {
    if (filter == Filter::All) return true;
    const bool files = filter == Filter::Files;
    switch (LBLocation) {
    // Types are compared exactly, 1 for a file and 0 for a drawer, so a hit of any other type
    // passes neither filter.
    case LBL_SEARCH: return static_cast<struct ContentNode*>(record)->cn_EntryType == (files ? 1u : 0u);
    // Every duplicate counts as a file: all pass the file copy and none the drawer copy.
    case LBL_DUPLICATES: return files;
    case LBL_ARCHIVE: return static_cast<struct ArchiveNode*>(record)->ar_EntryType == (files ? 1u : 0u);
    case LBL_CONTENT:
    case LBL_WORKBENCH: {
        const ULONG type = static_cast<struct ContentNode*>(record)->cn_EntryType;
        return files ? IsFileLike(type) : IsDrawerLike(type);
    }
    default: return false;
    }
}

// The record of the icon file that belongs to the entry, if shown.
GenericNode* IconRecordOf(GenericNode* record, const IconIndex& icons) {
    char icon[1100];
    switch (LBLocation) {
    case LBL_SEARCH:
    case LBL_DUPLICATES: {
        auto* r = static_cast<struct ContentNode*>(record);
        // Leaves the extension in the global FileExtension. An icon file has no icon of its own,
        // so "a.info" ends here and "a.info.info" is never looked for.
        Vek_GetFileExtension(ContentPath(r), FileExtension);
        if (utility::Stricmp(FileExtension, ".info") == 0) return nullptr;
        std::snprintf(icon, sizeof icon, "%s.info", ContentPath(r));
        return icons.AtPath(icon);
    }
    case LBL_ARCHIVE: {
        auto* r = static_cast<struct ArchiveNode*>(record);
        Vek_GetFileExtension(r->ar_Name, FileExtension);
        if (utility::Stricmp(FileExtension, ".info") == 0) return nullptr;
        std::snprintf(icon, sizeof icon, "%s.info", r->ar_Path);
        return icons.AtPath(icon);
    }
    case LBL_CONTENT: {
        auto* r = static_cast<struct ContentNode*>(record);
        Vek_GetFileExtension(EntryName(r), FileExtension);
        if (utility::Stricmp(FileExtension, ".info") == 0) return nullptr;
        // The icon beside this very entry first: a drawer of a multi-directory
        // assign may show another entry of the same name.
        std::snprintf(icon, sizeof icon, "%s.info", ContentPath(r));
        if (struct ContentNode* beside = icons.ByPath(icon)) return beside;
        // The fallback goes by name alone, without the drawer.
        std::snprintf(icon, sizeof icon, "%s.info", EntryName(r));
        return icons.ByName(icon, false);
    }
    default: return nullptr;
    }
}

// Replaces the previous marks with those of the selected rows that pass the filter. The window
// stays blocked for the whole copy, so every path has to reach the unblocking call at the end.
void CopyRowsToRecords(exec::List* rows, Filter filter) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // Runs before the null checks, so without rows or a list the count still ends at 0.
    ClearSelectedFiles();
    if (rows && ContentList) {
        // Rows are released before their records go, so a row's record is
        // one of the list; anything else is skipped.
        std::unordered_set<GenericNode*> shown;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            shown.insert(reinterpret_cast<GenericNode*>(n));
        // Only the unfiltered copy adds icon files; the other two mark nothing but the entries
        // that pass.
        const bool withIcons = filter == Filter::All && Prefs && Prefs->ProcessInfoFiles;
        std::optional<IconIndex> icons;
        // The index is built once for all rows, and only when icons are wanted; when it is empty,
        // the rows skip the icon lookup.
        if (withIcons) icons.emplace(LBLocation);
        const bool anyIcon = icons && !icons->Empty();
        for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ) {
            if (!IsSelectedRow(row)) continue;
            GenericNode* record = RowRecord(row);
            // The set is asked first, as Passes reads the record; a null record is not in the set
            // and is skipped too.
            if (!shown.count(record) || !Passes(record, filter)) continue;
            Mark(record);
            if (anyIcon)
                if (GenericNode* icon = IconRecordOf(record, *icons)) Mark(icon);
        }
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

void DeleteSelectedResults() {
    if (!ContentList) return;
    auto* n = ContentList->gl_List.mlh_Head;
    while (n->mln_Succ) {
        // Read before the record is deleted, since its links cannot be used afterwards.
        auto* next = n->mln_Succ;
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (r->cn_Selected) {
            // What the record owns is released first, while the record itself still exists.
            FreeContentNode(r, TRUE);
            Vek_DeleteGenericListNode(ContentList, r);
        }
        n = next;
    }
}

}  // namespace

void ClearSelectedFiles() {
    NumConSel = 0;
    if (!ContentList) return;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (UWORD* flag = RecordSelectedFlag(reinterpret_cast<GenericNode*>(n), LBLocation)) *flag = 0;
}

void SelectContentListItems(exec::List* rows) { CopyRowsToRecords(rows, Filter::All); }
void SelectContentListItemsFiles(exec::List* rows) { CopyRowsToRecords(rows, Filter::Files); }
void SelectContentListItemsDrawers(exec::List* rows) { CopyRowsToRecords(rows, Filter::Drawers); }

// Selects the rows whose records are flagged and leaves the others as they are, so it suits
// freshly built rows and does not clear an old selection.
void HighlightContentListItems(exec::List* rows) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // The rows come off the gadget first, because a listbrowser's nodes must not be changed while
    // it shows them.
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    if (rows && ContentList) {
        // Rows are matched by pointer against the flagged records, so a row whose record is gone
        // is passed over unread.
        std::unordered_set<GenericNode*> selected;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* record = reinterpret_cast<GenericNode*>(n);
            const UWORD* flag = RecordSelectedFlag(record, LBLocation);
            if (flag && *flag) selected.insert(record);
        }
        for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ)
            if (selected.count(RowRecord(row)))
                gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

// Asks the rows themselves, not the records' flags, so a record marked only through its entry does
// not count until its row is selected.
LONG CountSelectedRows(exec::List* rows) {
    LONG count = 0;
    if (rows)
        for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ)
            if (IsSelectedRow(row)) ++count;
    return count;
}

exec::Node* FirstSelectedRow(exec::List* rows) {
    if (rows)
        for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ)
            if (IsSelectedRow(row)) return row;
    return nullptr;
}

// Both result lists keep their records as ContentNode in ContentList, so one routine serves both.
void DeleteSelectedSearchItems() { DeleteSelectedResults(); }
void DeleteSelectedDuplicateFileItems() { DeleteSelectedResults(); }
