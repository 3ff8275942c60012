// Stand-in for the tools' globals.
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;
char SelectedBytesBuffer[15] = "";

#include "doubles/doubles.h"

void GetShellTooltypes() { doubles::Record("GetShellTooltypes"); }
IPTR PreserveAspectRatioHookFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("PreserveAspectRatioHookFunc");
    return 0;
}
void GetVersionCCP(CONST_STRPTR, CONST_STRPTR) { doubles::Record("GetVersionCCP"); }
void GetHashCCP(CONST_STRPTR, CONST_STRPTR) { doubles::Record("GetHashCCP"); }
void RefreshBytes() { doubles::Record("RefreshBytes"); }
