// The names under which "keep both" writes a pasted entry beside the one it
// met: "X-Copy", then "X-Copy (2)", "X-Copy (3)" ...; a file keeps its
// extension last ("B-Copy.txt", "B-Copy (2).txt").
#pragma once

#include "platform/exec/types.h"

// The n-th candidate (n = 1 is the plain "-Copy" form) into out (128 bytes);
// FALSE when it would not fit.
BOOL KeepBothName(CONST_STRPTR name, BOOL drawer, ULONG n, STRPTR out);

// The first candidate that names nothing in drawer; FALSE when none fits.
BOOL FreeKeepBothName(CONST_STRPTR drawer, CONST_STRPTR name, BOOL isDrawer, STRPTR out);
