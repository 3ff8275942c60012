// Cut and copy: the selected entries of the current tab recorded in the
// private clipboard, replacing or appending to what it holds.
#pragma once

#include "platform/exec/types.h"

// Record the selected entries as copy (0) or cut (1) records. They append
// when append is TRUE, when CCP_Append is set, or when fromUser and a Shift
// key is held; otherwise they replace the clipboard. Members selected in an
// archive listing are not recorded: the user is told so, and the clipboard
// is emptied.
void CCP_Copy(BOOL fromUser, BOOL append);
void CCP_Cut(BOOL fromUser, BOOL append);
