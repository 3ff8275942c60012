// Every way of going to a drawer ends here: the path made current in the
// window and the tab, a history entry, the drawer's picture in the
// thumbnail, the drawer read, and the details and status texts filled; a
// drawer that cannot be read sends the window back to where it was.
#pragma once

#include "platform/exec/types.h"

void PopulateWorkbench2(CONST_STRPTR label, CONST_STRPTR path);
void PopulateFavorites2(CONST_STRPTR label, CONST_STRPTR path);
void PopulateBookmarks2(CONST_STRPTR label, CONST_STRPTR path);
// An assign of the Assigns list or the navigation pane (the assign picture).
void PopulateAssigns2(CONST_STRPTR label, CONST_STRPTR path);
// A device's root; the device kind chooses the thumbnail and whether the
// byte totals are computed again.
void PopulateComputer2(CONST_STRPTR label, CONST_STRPTR path, LONG deviceKind);
