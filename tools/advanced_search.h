// The advanced search's requester: where and what to look for.
#pragma once

#include "platform/exec/types.h"

// The criteria the requester opens with, whatever the last search used.
void SetAdvancedSearchDefaults();
// 1 after OK with valid input (criteria and SearchLocationsList set), 0
// after Cancel, Esc or the close gadget, -1 when it could not be shown.
LONG AdvancedSearchReq();
