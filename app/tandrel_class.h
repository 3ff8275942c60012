// The picture-flow class of the second deliverable, looked for in the
// system's gadgets drawer and then in the program's Tools drawer.
#pragma once

#include "platform/exec/libraries.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

extern exec::Library* TandrelLib;      // nullptr: the copy runs without the filmstrip view
extern intuition::Class* TandrelClass;

// Where the two copies are looked for, in this order.
constexpr const char* TANDREL_SYSTEM_PATH = "SYS:Classes/Gadgets/tandrel.gadget";
constexpr const char* TANDREL_TOOLS_PATH = "PROGDIR:Tools/tandrel.gadget";

// FALSE (after the class requester) only for a copy in the Tools drawer
// that is older than 1.7.
BOOL OpenTandrelClass();
void CloseTandrelClass();
