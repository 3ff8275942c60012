// Stand-in for the tools' globals.
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;
