// Amiga path text: 'Volume:drawer/file', ':' for the root of the current
// volume, a leading or doubled '/' for the parent.
#pragma once

#include "platform/exec/types.h"

namespace dos {

// The last component of a path (after the last '/' or ':').
STRPTR FilePart(CONST_STRPTR path);
// The end of the drawer part: 'Work:a/b' -> points at "/b", 'Work:b' -> at "b".
STRPTR PathPart(CONST_STRPTR path);
// Appends file to the path in dir (buffer of size bytes). A file with ':'
// replaces the path; each leading '/' of file steps to the parent. FALSE,
// with dir unchanged, when the result does not fit.
BOOL AddPart(STRPTR dir, CONST_STRPTR file, ULONG size);
// Copies the word of name that starts at oldpos, up to separator, into buf
// (size bytes, cut at a character boundary). Returns the position after the
// separator, or -1 when the word ended the text.
WORD SplitName(CONST_STRPTR name, UBYTE separator, STRPTR buf, WORD oldpos, LONG size);

}  // namespace dos
