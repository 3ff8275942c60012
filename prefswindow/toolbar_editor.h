// The edits the Toolbar page makes to the toolbar list, in place: which
// actions are still available, adding, removing and moving entries, and the
// states of the four arrow buttons.
#pragma once

#include <vector>

#include "platform/exec/types.h"
#include "support/generic_list.h"

constexpr UWORD kToolbarSeparator = 0, kLastToolbarAction = 24;

// Drops the records whose action is not one the toolbar knows, so that
// record k is always shown as row k.
void DropUnknownToolbarActions(GenericList* toolbar);
// The separator first, then every action not on the toolbar, ascending.
std::vector<UWORD> AvailableToolbarActions(GenericList* toolbar);
// The actions of the toolbar in its order.
std::vector<UWORD> CurrentToolbarActions(GenericList* toolbar);

// Appends an entry for the action; false when no record can be made.
bool AddToolbarAction(GenericList* toolbar, UWORD action);
// Deletes entry row; false when there is none.
bool RemoveToolbarEntry(GenericList* toolbar, LONG row);
// Exchanges the actions of entry row and the one step (-1 or 1) away; false
// (nothing changed) when either is missing.
bool MoveToolbarEntry(GenericList* toolbar, LONG row, LONG step);

struct ToolbarButtonStates {
    bool upDisabled, removeDisabled, addDisabled, downDisabled;
    bool operator==(const ToolbarButtonStates&) const = default;
};
// After a click in the Current list (available: the Available selection,
// current: the Current selection, count: toolbar entries).
ToolbarButtonStates ToolbarButtonsAfterClick(LONG available, LONG current, LONG count);
