// Small services of the set-up's source: DOS requesters off and on, the
// updater's variable, the system and program paths, and NoOperation.
#pragma once

#include "platform/exec/types.h"

extern char ProgramComplete[1024];  // ProgramDir joined with ProgramName: starts a new copy

void SetAmiUpdateENVVariable(CONST_STRPTR name);
void GetSYSDevice();
void GetPROGDIR();
BOOL NoOperation();
