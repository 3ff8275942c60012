// The hot-key recorder: a small modal window in which the user presses the
// key combination of resident mode's hot key.
#pragma once

#include "platform/exec/types.h"

// The recorded key combination, as a commodities input description.
extern char RecordKeystrokesBuffer[128];

// Shows the recorder over the active screen with the prompt, the field
// starting with the initial text. 1 when a valid combination was accepted
// (left in RecordKeystrokesBuffer), 0 when cancelled, -1 when the window
// could not be made or opened (after "Could not open window.").
// Scripted answers: "cancel" closes the window; otherwise the text (when
// any) is the combination the field records and the number the gadget
// pressed: 7 toggles "Ignore Caps Lock", 8 is OK, 9 Cancel.
LONG RecordKeystrokes(CONST_STRPTR prompt, CONST_STRPTR initial, BOOL emptyAllowed);
