// Runs an AmigaDOS command line with its three standard streams on NIL:,
// waiting for it or not. Any file name or other outside text in the line
// must have been put there with dos::QuoteArgument, so that it reaches the
// command as one unchanged argument.
#pragma once

#include <string>

#include "platform/exec/types.h"

// Synchronous: the command's return code, -1 when it cannot be run.
// Asynchronous: 0 once started (the started process closes its streams when
// it ends; it is not tracked), -1 when it could not be started.
LONG Vek_SystemTags(CONST_STRPTR command, BOOL asynch);

// Synchronous, with what the command wrote to its output and error streams
// in `messages` (at most 2000 bytes, through the file `scratch`, which is
// deleted afterwards): for telling the user why a command failed.
LONG Vek_SystemTagsMessages(CONST_STRPTR command, CONST_STRPTR scratch, std::string& messages);
