// The tools as the program links them until they are built.
#include "app/not_available.h"
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;

void GetVersionCCP(CONST_STRPTR, CONST_STRPTR) { ShowNotAvailable(); }
void GetHashCCP(CONST_STRPTR, CONST_STRPTR) { ShowNotAvailable(); }
LONG SBLLocation = 99;


void GetDrawerSize() { ShowNotAvailable(); }
void GetVersion(CONST_STRPTR) { ShowNotAvailable(); }
void Search() { ShowNotAvailable(); }
void AdvancedSearch() { ShowNotAvailable(); }
void DuplicateFileFinder() { ShowNotAvailable(); }
void GetHash() { ShowNotAvailable(); }
void HexView(CONST_STRPTR) { ShowNotAvailable(); }
