// Paths that ARexx commands pass on to an operation.
#pragma once

#include <cstring>
#include <string>

// A path given whole to the program's 1024-byte path buffers. A longer path
// is refused rather than cut, since the cut text names some other object.
inline bool FitsPathBuffer(const char* path) { return path && std::strlen(path) < 1024; }

// A path a command may go to or write into: given, not empty (which would
// mean the program's current drawer) and whole.
inline bool IsUsablePathArgument(const char* path) { return FitsPathBuffer(path) && path[0]; }

// The path a command names, as every command taking one reads it: a path
// with a volume or device stays as it is; one without is relative to the
// drawer the copy shows, as the Shell reads it relative to its current
// drawer ("/" steps up, a leading ":" is that drawer's root). FALSE when
// none is given, it is empty, it is relative and no drawer is shown, or it
// (or what it names) does not fit whole in 1024 bytes.
bool CommandPath(const char* given, std::string& path);
