// What the list loaders call of the program around them, for the fuzzer: a
// requester nobody answers.
#include "prefs/prefs_requesters.h"

LONG ProgramRequest(CONST_STRPTR, CONST_STRPTR) { return 0; }
