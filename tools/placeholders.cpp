// The tools as the program links them until they are built.
#include "app/not_available.h"
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;
char SelectedBytesBuffer[15] = "";

void GetShellTooltypes() {}
IPTR PreserveAspectRatioHookFunc(utility::Hook*, APTR, APTR) { return 0; }
void GetVersionCCP(CONST_STRPTR, CONST_STRPTR) { ShowNotAvailable(); }
void GetHashCCP(CONST_STRPTR, CONST_STRPTR) { ShowNotAvailable(); }
void RefreshBytes() {}
