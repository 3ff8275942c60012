// Paths that ARexx commands pass on to an operation.
#pragma once

#include <cstring>

// A path given whole to the program's 1024-byte path buffers. A longer path
// is refused rather than cut, since the cut text names some other object.
inline bool FitsPathBuffer(const char* path) { return path && std::strlen(path) < 1024; }

// A path a command may go to or write into: given, not empty (which would
// mean the program's current drawer) and whole.
inline bool IsUsablePathArgument(const char* path) { return FitsPathBuffer(path) && path[0]; }
