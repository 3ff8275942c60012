// The command requester on GlobalStringBuffer: 1 accepted, 0 cancelled, -1
// when its window could not be opened.
#pragma once

#include "platform/exec/types.h"

LONG ExecuteCommandReq(LONG allowEmpty);
