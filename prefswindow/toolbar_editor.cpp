// The edits of the Toolbar page (toolbar_editor.h).
#include "prefswindow/toolbar_editor.h"

#include <algorithm>

#include "window/window_services.h"

namespace {

// Edits the toolbar's records in place, addressing them by row. The edits look a record up through
// EntryAt, so a null list or a negative row yields no record and nothing is changed. The two
// functions that collect actions skip unknown ids, while removing and moving count every record,
// so row numbers agree between them only once DropUnknownToolbarActions has run on the list.
ToolbarNode* EntryAt(GenericList* toolbar, LONG row) {
    return toolbar && row >= 0 ? static_cast<ToolbarNode*>(Vek_GetGenericListNode(toolbar, row)) : nullptr;
}

}  // namespace

void DropUnknownToolbarActions(GenericList* toolbar) {
    // Runs from the last row to the first, because a deletion shifts the rows behind it; going
    // forward would step over the record after each deleted one.
    for (LONG row = toolbar ? Vek_GenericListCount(toolbar) - 1 : -1; row >= 0; --row) {
        ToolbarNode* entry = EntryAt(toolbar, row);
        if (entry && entry->tn_ID > kLastToolbarAction) Vek_DeleteGenericListNode(toolbar, entry);
    }
}

std::vector<UWORD> CurrentToolbarActions(GenericList* toolbar) {
    std::vector<UWORD> actions;
    const LONG count = toolbar ? Vek_GenericListCount(toolbar) : 0;
    for (LONG row = 0; row < count; ++row)
        if (const ToolbarNode* entry = EntryAt(toolbar, row); entry && entry->tn_ID <= kLastToolbarAction)
            actions.push_back(entry->tn_ID);
    return actions;
}

std::vector<UWORD> AvailableToolbarActions(GenericList* toolbar) {
    const std::vector<UWORD> current = CurrentToolbarActions(toolbar);
    std::vector<UWORD> available{kToolbarSeparator};
    // Starts at 1 because the separator is already in and stays on offer even when the toolbar
    // holds one. With 1, 2 and 5 in use the result is 0, 3, 4, 6 and so on to 24.
    for (UWORD action = 1; action <= kLastToolbarAction; ++action)
        if (std::find(current.begin(), current.end(), action) == current.end()) available.push_back(action);
    return available;
}

bool AddToolbarAction(GenericList* toolbar, UWORD action) {
    auto* entry = toolbar ? static_cast<ToolbarNode*>(Vek_CreateGenericListNode(sizeof(ToolbarNode), "")) : nullptr;
    if (!entry) return false;
    Vek_AddGenericListNode(toolbar, entry, GL_ADD_TAIL);
    entry->tn_ID = action;
    return true;
}

bool RemoveToolbarEntry(GenericList* toolbar, LONG row) {
    ToolbarNode* entry = EntryAt(toolbar, row);
    if (!entry) return false;
    Vek_DeleteGenericListNode(toolbar, entry);
    return true;
}

bool MoveToolbarEntry(GenericList* toolbar, LONG row, LONG step) {
    ToolbarNode* a = EntryAt(toolbar, row);
    ToolbarNode* b = a ? EntryAt(toolbar, row + step) : nullptr;
    if (!a || !b) return false;
    // Only the ids change places; both records stay linked where they are.
    std::swap(a->tn_ID, b->tn_ID);
    return true;
}

ToolbarButtonStates ToolbarButtonsAfterClick(LONG available, LONG current, LONG count) {
    const bool noCurrent = current < 0 || current >= count;
    // An empty list makes noCurrent true. With three entries, row 0 disables only Up and row 2
    // only Down, provided something is selected in Available.
    return {noCurrent || current == 0, noCurrent, available < 0, noCurrent || current == count - 1};
}
