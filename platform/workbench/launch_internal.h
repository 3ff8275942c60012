// Starting the host's WBRun command from an argument vector.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace workbench::detail {

// Runs WBRun with args (host paths and texts) in the host drawer cwd and
// waits until WBRun reports the start. FALSE with IoErr when WBRun is
// missing or reports failure.
BOOL RunWBRun(const std::vector<std::string>& args, const std::string& cwd);

}  // namespace workbench::detail
