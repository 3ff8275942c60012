// The entry of a program copy: the three base libraries, the catalog, every
// further library and class, the copy's number and names, then MyProgram.
#pragma once

#include "platform/exec/types.h"

// argc 0: started from the Workbench, argv is then the start-up message.
// Returns 0 in every case.
LONG ProgramEntry(int argc, char** argv);
