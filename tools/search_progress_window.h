// The search's own progress window: entries searched, hits found and Cancel.
// The search polls it between entries; Cancel sets SearchProgDone.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

extern intuition::Window* SearchProgressWindow;     // nullptr while none is open
extern intuition::Object* SearchProgressObjects[5];  // window, root, spacer, counters, Cancel

// 1 when the window is open; -1 after "Could not open window." when it
// could not be made or opened.
LONG SearchProgressWindowReq(CONST_STRPTR label1, CONST_STRPTR label2, BOOL cancelDisabled);
// Shows the number, grouped by the locale, on line 1 or 2 and polls.
void SearchProgressWindowLevel(LONG line, UQUAD number);
// Takes the window's pending input without waiting.
void SearchProgressWindowCheckCancel();
// Harmless when no window is open.
void SearchProgressWindowClose();
