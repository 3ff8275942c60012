// Calling hooks.
#pragma once

#include "platform/utility/tagitem.h"

namespace utility {

// The hook's h_Entry with the hook, object and message; 0 for a hook
// without entry.
IPTR CallHookPkt(Hook* hook, APTR object, APTR message);

}  // namespace utility
