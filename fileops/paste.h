// The paste engine: the clipboard's entries written into a drawer, copy
// records copied and cut records moved; Paste to and Paste to tab.
#pragma once

#include "platform/exec/types.h"

// Pastes the clipboard into CurrentPath (the current tab must show a drawer).
void CCP_Paste();
// Pastes the records already in ClipboardList into CurrentPath, leaving the
// stored clipboard as it is (icons dropped on the program).
void CCP_PasteList();
// Pastes into the target the menu code in Code names (999 Misc4Buffer,
// 1000+ bookmark, 1100+ favorite, 1200+ device with a medium).
void PasteTo();
// Pastes into the drawer shown by tab number tab (from 1).
void PasteToTabs(ULONG tab);
