// The message a program started from the Workbench receives at start: the
// icons it was opened with, its own tool icon first, then any projects.
// A program started from a Shell has none.
#pragma once

#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "platform/workbench/appmessage.h"

namespace workbench {

struct WBStartup {
    exec::Message sm_Message;
    LONG sm_NumArgs = 0;        // entries of sm_ArgList
    WBArg* sm_ArgList = nullptr;  // [0]: the program itself, named in the drawer of its lock
};

}  // namespace workbench
