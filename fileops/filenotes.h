// Filenotes of the selected entries, each through a requester.
#pragma once

#include <string>

#include "platform/exec/types.h"

// 1 OK (the note in FilenoteText), 2 All, 3 Skip, 0 Cancel, -1 no window.
LONG FilenoteReq(CONST_STRPTR header, CONST_STRPTR name, CONST_STRPTR note);
extern std::string FilenoteText;
