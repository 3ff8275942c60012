// Delete inside a browsed LhA archive: the selected members go through the
// LhA command, each member name escaped so that it names itself only.
#pragma once

#include <string>

#include "platform/exec/types.h"

// The selected members of the shown archive level deleted in list order;
// the number deleted. A failing command stops the walk after its requester
// and sets failed.
LONG DeleteArchiveMembers(bool& failed);
// The command line deleting one member (a drawer with everything below it).
std::string LhaDeleteCommand(CONST_STRPTR archive, CONST_STRPTR memberPath, bool drawer);
// The archive's listing and the shown level read again; FALSE when the
// listing could not be rewritten.
bool RefreshArchiveAfterDelete();
