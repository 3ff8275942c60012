// File dates of the selected entries, each through a requester that opens
// the date browser on request.
#pragma once

#include <string>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

struct ContentNode;
extern struct dos::DateStamp FileDateStamp;  // the date to apply
extern std::string FileDateText;             // the text the requester's date field shows
// 1 OK, 2 All, 3 Skip, 0 Cancel, -1 no window.
LONG SetFileDateReq(const struct ContentNode* record);
