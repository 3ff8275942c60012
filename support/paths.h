// Path text: drawer and file parts, roots, extensions. Paths are up to 1023
// bytes (1024-byte buffers), names and extensions up to 127 (128 bytes);
// longer texts are cut at a character boundary.
#pragma once

#include "platform/exec/types.h"

constexpr ULONG VEK_PATH_SIZE = 1024;
constexpr ULONG VEK_NAME_SIZE = 128;

// drawer: "" when the path is a bare name; file: "" for a root.
void Vek_SplitFilename(CONST_STRPTR path, STRPTR drawer /*[1024]*/, STRPTR file /*[128]*/);
// drawer joined with file as AddPart joins them; FALSE when it does not fit.
BOOL Vek_JoinFilename(STRPTR destination /*[1024]*/, CONST_STRPTR drawer, CONST_STRPTR file);
// Where a soft link in drawer points: a target with a root as it is, any
// other taken from the link's own drawer. FALSE when it does not fit.
BOOL Vek_LinkTargetPath(STRPTR destination /*[1024]*/, CONST_STRPTR drawer, CONST_STRPTR target);
BOOL Vek_IsDeviceRoot(CONST_STRPTR path);  // ends in ':'
// The path up to and with its first ':'. FALSE, with the whole path, when it
// has none; FALSE and "" when the root does not fit in size bytes.
BOOL Vek_GetDeviceRoot(CONST_STRPTR path, STRPTR destination, ULONG size = VEK_PATH_SIZE);
// The part after the first ':' that has a character behind it; FALSE and ""
// when there is none.
BOOL Vek_RemoveDeviceRoot(CONST_STRPTR path, STRPTR destination /*[128]*/);
// Drops one trailing '/' from path itself, then gives its drawer part; the
// parent of a root is the root.
void Vek_GetParent(STRPTR path, STRPTR destination /*[1024]*/);

// These look for the last '.' in the whole text: pass a name, not a path.
BOOL Vek_IsInfoFile(CONST_STRPTR name);
BOOL Vek_GetFileExtension(CONST_STRPTR name, STRPTR destination /*[128]*/);   // ".iff"
BOOL Vek_GetFileNoExtension(CONST_STRPTR name, STRPTR destination /*[128]*/); // "archive.tar"
