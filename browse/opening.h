// Turning an entry into something running or shown: files through the
// Workbench, archives as lists, archive members, WHDLoad games, the Go
// menu's devices and the desktop backdrop.
#pragma once

#include "platform/exec/types.h"

struct ContentNode;

extern UWORD OpenArchiveInNewTab;

BOOL HandleDoubleClickArchive(CONST_STRPTR innerPath, CONST_STRPTR name);
BOOL WHDLoadIsSlaveFile(CONST_STRPTR path);
void WHDLoadDoubleClickIcon(struct ContentNode* record);
void GoMenu();
BOOL SetAsBackground(struct ContentNode* record);
BOOL SendTo();
