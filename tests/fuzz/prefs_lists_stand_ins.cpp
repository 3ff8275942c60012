// What the preferences loaders call of the program around them, for the
// fuzzers: a requester nobody answers, a load report that only counts.
#include "prefs/load_report.h"
#include "prefs/prefs_requesters.h"

int fuzzDefaultedNames = 0;

LONG ProgramRequest(CONST_STRPTR, CONST_STRPTR) { return 0; }
void NameDefaulted(CONST_STRPTR) { ++fuzzDefaultedNames; }
