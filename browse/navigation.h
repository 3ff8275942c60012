// The navigation pane's keys: showing the location a key names in the
// current tab (or a new tab or window), and highlighting the row of the
// location shown.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"

extern STRPTR LB_UserData;       // the key being handled
extern exec::Node* lbnode1;      // the pane's selected row
extern LONG OldSelected;         // the row last highlighted; -2 after the Bookmarks list
