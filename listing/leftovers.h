// The program's own work left in a drawer by a process killed in the middle
// of it (platform/dos/leftover_replacements.h): kept out of the drawer's
// rows, and taken away once surely left over. A leftover work drawer goes
// with everything in it by the drawer-tree walk of the changing walks, which
// neither follows links nor goes below a mount point.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/examine.h"
#include "platform/exec/types.h"

struct DrawerLeftovers {
    std::vector<std::string> replacements;  // temporary files of replacements
    std::vector<std::string> workDrawers;   // tools' work drawers
};

// Whether the entry of drawer is the program's own work, never shown; a
// leftover among them is noted in leftovers.
bool IsProgramsOwnWork(CONST_STRPTR drawer, const dos::ExamineData* entry, DrawerLeftovers& leftovers);

// Takes the noted leftovers of drawer away and forgets them; the number removed.
LONG RemoveLeftovers(CONST_STRPTR drawer, DrawerLeftovers& leftovers);
// Reads drawer (not below it) and takes its leftovers away; the number removed.
LONG RemoveLeftovers(CONST_STRPTR drawer);
