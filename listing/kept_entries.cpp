#include "listing/kept_entries.h"

#include <optional>

#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "platform/gadgets/listbrowser.h"

namespace {

// The records of the list shown, so that a row's record is told from a
// stale one without a walk of the list per row.
std::unordered_set<GenericNode*> ShownRecords() {
    std::unordered_set<GenericNode*> records;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        records.insert(reinterpret_cast<GenericNode*>(n));
    return records;
}

struct ContentNode* ShownRecord(const std::unordered_set<GenericNode*>& shown, GenericNode* record) {
    return record && shown.count(record) ? static_cast<struct ContentNode*>(record) : nullptr;
}

struct ContentNode* ListedRecord(struct ContentNode* record) {
    if (!record) return nullptr;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (reinterpret_cast<GenericNode*>(n) == record) return record;
    return nullptr;
}

}  // namespace

KeptEntries KeepShownEntries() {
    KeptEntries kept;
    if (LBLocation != LBL_CONTENT || !ContentList) return kept;
    // Made only when a row is selected: most reads keep no selection, and
    // the set of a large drawer's records takes longer than its rows' walk.
    std::optional<std::unordered_set<GenericNode*>> shown;
    if (lblist2 && gadgets::AnyListBrowserNodeSelected())
        for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
            if (!gadgets::ListBrowserNodeSelected(row)) continue;
            if (!shown) shown = ShownRecords();
            if (struct ContentNode* r = ShownRecord(*shown, RowRecord(row))) kept.selected.insert(ContentPath(r));
        }
    if (struct ContentNode* r = shown ? ShownRecord(*shown, ContentNode) : ListedRecord(ContentNode))
        kept.current = ContentPath(r);
    return kept;
}

void RestoreShownEntries(const KeptEntries& kept) {
    ContentNode = nullptr;
    // A new read's records come unselected: one that kept nothing (most
    // do) needs no pass over a large drawer's entries.
    if (!ContentList || (kept.selected.empty() && kept.current.empty())) return;
    LONG marked = 0;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        r->cn_Selected = kept.selected.count(ContentPath(r)) ? 1 : 0;
        if (r->cn_Selected) ++marked;
        if (!kept.current.empty() && kept.current == ContentPath(r)) ContentNode = r;
    }
    if (marked == 0 || !lblist2) return;
    HighlightContentListItems(lblist2);
    AttachContentRows();
    NumSelected = CountSelectedRows(lblist2);
}
