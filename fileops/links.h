// The link requester; MakeLink itself is in fileops_services.h.
#pragma once

#include "platform/exec/types.h"

// Edits MakeLinkName, MakeLinkDestination and MakeLinkType: 1 OK, 0 Cancel, -1 no window.
LONG MakeLinkReq();
