// The tools' state the listing reads without running a tool: kept apart so
// that linking it brings no tool along.
#include "tools/tools_services.h"

LONG SBLLocation = 99;
ULONG DuplicateFileComparisonMode = 0;
