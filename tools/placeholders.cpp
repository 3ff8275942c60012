// The tools as the program links them until they are built.
#include "app/not_available.h"
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;

void GetShellTooltypes() {}
IPTR PreserveAspectRatioHookFunc(utility::Hook*, APTR, APTR) { return 0; }
LONG SBLLocation = 99;


void EditFile() { ShowNotAvailable(); }
void ExecuteCommand(LONG) { ShowNotAvailable(); }
void OpenNewShellWindowHere(CONST_STRPTR) { ShowNotAvailable(); }
void AdvancedSearch() { ShowNotAvailable(); }
void DuplicateFileFinder() { ShowNotAvailable(); }
void ConvertImage() { ShowNotAvailable(); }
void ToolTypeEditor() { ShowNotAvailable(); }
void OpenNewShellWindow() { ShowNotAvailable(); }
