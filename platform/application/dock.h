// The tray icons standing for registrations' dock icons (dock.cpp).
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace application::detail {

void ShowDockIcon(ULONG appID, const std::string& name);
void RemoveDockIcon(ULONG appID);

}  // namespace application::detail
