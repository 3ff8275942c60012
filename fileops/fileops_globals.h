// Globals of the file operations that more than one of its files use
// (those other subsystems use are in fileops_services.h).
#pragma once

#include "fileops/fileops_services.h"
#include "platform/exec/types.h"

extern UQUAD PastedBytes;          // bytes written or skipped by the running paste
extern LONG PasteCount;            // entries pasted, for the closing note
extern char OrigCurrentPath[1024]; // the tab's own path while Paste to has put its target in CurrentPath
extern UWORD CCP_Append;           // set by the ARexx append commands; consumed by an append

// Back to the state before any operation (tests).
void ResetFileopsGlobals();
