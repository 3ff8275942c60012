// The file of the selection (declared in listing/selected_file.h).
#include "listing/selected_file.h"

#include <unordered_set>
#include <vector>

#include "browse/cursors.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "platform/gadgets/listbrowser.h"

namespace {

// The Workbench list has type numbers of its own, equal to WBTOOL and WBPROJECT, so IsFile tests
// them before it turns to IsFileLike.
constexpr ULONG kWorkbenchTool = 3, kWorkbenchProject = 4;

bool IsFile(const struct ContentNode* r) {
    if (!r) return false;
    if (LBLocation == LBL_WORKBENCH) return r->cn_EntryType == kWorkbenchTool || r->cn_EntryType == kWorkbenchProject;
    return IsFileLike(r->cn_EntryType);
}

bool ListsFiles() {
    return LBLocation == LBL_WORKBENCH || LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES ||
           LBLocation == LBL_CONTENT;
}

bool IsSelectedRow(exec::Node* row) {
    IPTR selected = 0;
    gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
    return selected != 0;
}

// The records of the selected rows in row order; a row whose record is no
// longer in the list is passed over.
std::vector<struct ContentNode*> SelectedRecords() {
    std::vector<struct ContentNode*> selected;
    if (!lblist2 || !ContentList) return selected;
    // Row records are looked up by pointer in this set before they are used, so a pointer to a
    // record already removed is never followed.
    std::unordered_set<GenericNode*> shown;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        shown.insert(reinterpret_cast<GenericNode*>(n));
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
        GenericNode* record = RowRecord(row);
        if (record && shown.count(record) && IsSelectedRow(row))
            selected.push_back(static_cast<struct ContentNode*>(record));
    }
    return selected;
}

}  // namespace

struct ContentNode* CurrentEntryOfShownList() {
    switch (LBLocation) {
    case LBL_WORKBENCH: return WorkbenchNode;
    case LBL_SEARCH: return SearchNode;
    case LBL_DUPLICATES: return DuplicateFileNode;
    default: return ContentNode;
    }
}

struct ContentNode* SelectedFileOfShownList() {
    if (!ListsFiles()) return nullptr;
    struct ContentNode* current = CurrentEntryOfShownList();
    const std::vector<struct ContentNode*> selected = SelectedRecords();
    // Only an empty selection falls back to the current entry. When the selected rows are all
    // drawers, the result is null even if the current entry is a file.
    if (selected.empty()) return IsFile(current) ? current : nullptr;
    // The current entry wins over row order: with files A, B and C selected and C current, C is
    // returned; with a current entry outside the selection, A.
    for (struct ContentNode* r : selected)
        if (r == current && IsFile(r)) return r;
    for (struct ContentNode* r : selected)
        if (IsFile(r)) return r;
    return nullptr;
}
