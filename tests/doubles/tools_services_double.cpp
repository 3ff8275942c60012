// Stand-in for the tools' globals.
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;

#include "doubles/doubles.h"

void GetShellTooltypes() { doubles::Record("GetShellTooltypes"); }
IPTR PreserveAspectRatioHookFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("PreserveAspectRatioHookFunc");
    return 0;
}
