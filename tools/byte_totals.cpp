// The byte totals of the list the current tab shows: every entry and the
// selected ones, as numbers and as unit texts for the details pane, the
// status bar and the ARexx queries.
#include "listing/byte_units.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "support/bounded_copy.h"
#include "tools/tools_services.h"

// UnitText takes a reference to exactly 15 characters, so this size and the parameter must change
// together.
char SelectedBytesBuffer[15] = "";

namespace {

struct Totals {
    UQUAD all = 0, selected = 0;
};

// The record types name their flag differently; these overloads give Sum one name for all of them.
bool Selected(const struct ContentNode* r) { return r->cn_Selected; }
bool Selected(const struct ArchiveNode* r) { return r->ar_Selected; }
bool Selected(const struct AminetNode* r) { return r->rn_Selected; }
bool Selected(const struct OS4DepotNode* r) { return r->rn_Selected; }

// The cast needs the list node at the start of Record, and Record must be the type the list really
// holds.
template <typename Record, typename Size>
Totals Sum(Size size) {
    Totals totals;
    for (exec::MinNode* node = exec::GetHead(&ContentList->gl_List); node; node = exec::GetSucc(node)) {
        const auto* record = reinterpret_cast<const Record*>(node);
        totals.all += size(record);
        if (Selected(record)) totals.selected += size(record);
    }
    return totals;
}

// LBLocation alone tells which record type ContentList holds, so a new kind of list needs its own
// case with the matching type. Without a list both totals are 0.
Totals TotalsOfShownList() {
    if (!ContentList) return {};
    switch (LBLocation) {
        case LBL_WORKBENCH:
        case LBL_SEARCH:
        case LBL_DUPLICATES:
        case LBL_CONTENT: return Sum<struct ContentNode>([](const struct ContentNode* r) { return r->cn_Size; });
        case LBL_ARCHIVE: return Sum<struct ArchiveNode>([](const struct ArchiveNode* r) { return r->ar_UnpackedSize; });
        case LBL_AMINET: return Sum<struct AminetNode>([](const struct AminetNode* r) { return r->rn_Size; });
        case LBL_OS4DEPOT: return Sum<struct OS4DepotNode>([](const struct OS4DepotNode* r) { return r->rn_Size; });
        default: return {};  // the kinds without sizes show zero bytes
    }
}

// The conversion leaves its text in the shared BTUBuffer, so it is copied out before the next
// conversion replaces it.
void UnitText(char (&text)[15], UQUAD bytes) {
    BytesToUnit(bytes);
    BoundedCopy(text, BTUBuffer, sizeof text);
}

}  // namespace

void RefreshBytes() {
    // The selection is taken over from the list browser first, as Sum goes by the flags in the
    // records.
    SelectContentListItems(lblist2);
    Totals totals = TotalsOfShownList();
    SelectedBytes = totals.selected;
    TotalBytes = totals.all;
    UnitText(SelectedBytesBuffer, SelectedBytes);
    UnitText(TotalBytesBuffer, TotalBytes);
}
