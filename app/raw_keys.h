// What the keyboard handling of the main window shares between its parts:
// the qualifier tests and the operations of the keys that need more than a
// call.
#pragma once

#include "platform/exec/types.h"

bool ShiftHeld();
bool CtrlHeld();
bool AltHeld();

// Moving in the content list: cursor keys, pages, first and last row.
void KeyUp();
void KeyDown();
void KeyPageUp();
void KeyPageDown();
void KeyHome();
void KeyEnd();
void KeyLeft();
void KeyRight();

// Backspace: the parent of the shown location.
void GoToParent();
// Return and Enter: the selected entries opened here, in new tabs or in new windows.
void OpenSelection();
