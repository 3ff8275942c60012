// The smart rename requester; SmartRenameFiles is in fileops_services.h.
#pragma once

#include <string>

#include "platform/exec/types.h"

// 1 OK with the settings filled in, 0 Cancel, -1 no window.
LONG SmartRenameFilesReq();
// The rule applied to the sample name "Item Name.xxx"; empty for Replace text.
std::string SmartRenameExample();
