// The enable state of the controls that depend on the shown location: the
// Parent and Reload menu items and buttons, the search field (always
// emptied) and the view-style button and submenu.
#pragma once

#include "platform/exec/types.h"

struct LocationControls {
    BOOL parent;
    BOOL reload;
    BOOL search;
    BOOL viewStyle;
};

// Nothing for controls that do not exist (no window, no menu strip).
void SetLocationControls(const LocationControls& on);
