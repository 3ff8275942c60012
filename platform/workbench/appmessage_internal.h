// Making, sending and freeing AppMessages.
#pragma once

#include <string>
#include <vector>

#include "platform/workbench/appmessage.h"

namespace workbench::detail {

// A message with one WBArg per host path that has an Amiga name. nullptr
// when paths were given and none of them could be named.
AppMessage* NewAppMessage(UWORD type, ULONG id, IPTR userData, const std::vector<std::string>& hostPaths,
                          LONG x = 0, LONG y = 0);
// Puts it on port; it is freed once answered.
void SendAppMessage(exec::MsgPort* port, AppMessage* msg);
// Frees a message that was never sent (or was handed to a hook).
void FreeAppMessage(AppMessage* msg);

}  // namespace workbench::detail
