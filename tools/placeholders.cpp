// The tools as the program links them until they are built.
#include "app/not_available.h"
#include "tools/tools_services.h"

ULONG DuplicateFileComparisonMode = 0;

LONG SBLLocation = 99;

void AdvancedSearch() { ShowNotAvailable(); }
void DuplicateFileFinder() { ShowNotAvailable(); }
