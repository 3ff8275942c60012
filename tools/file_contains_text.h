// Whether a file holds a text, read in blocks, never through a command line.
#pragma once

#include "platform/exec/types.h"

enum class TextInFile { Found, NotFound, Unreadable, Cancelled };

// Without case, ASCII and Latin-1 letters match either case. The progress
// window is polled between blocks, so a long file can be cancelled.
TextInFile FileContainsText(CONST_STRPTR path, CONST_STRPTR text, bool caseSensitive);
// The same for a file the caller opened and closes (ZERO: Unreadable).
TextInFile OpenFileContainsText(BPTR file, CONST_STRPTR text, bool caseSensitive);
