// What the online services and the archive browser offer the rest of the
// program.
#pragma once

#include "platform/exec/types.h"

// TRUE once a volume served by the FTPMount handler was seen.
extern UWORD FoundFTPMount;
