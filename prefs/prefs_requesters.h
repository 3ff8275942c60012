// The requesters of the preferences store, over the main window when it is
// open and titled with the program's name.
#pragma once

#include "platform/exec/types.h"

LONG ProgramRequest(CONST_STRPTR text, CONST_STRPTR buttons);
// The text with the DOS error text of errorCode under it.
LONG ProgramIOError(LONG errorCode, CONST_STRPTR text, CONST_STRPTR buttons);
