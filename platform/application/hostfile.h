// Whole-file reads and safe replacement of files named by Amiga paths,
// with DOS error codes.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace application {

// 0, or the DOS error of the failing call (205 for a missing file).
LONG ReadWholeFile(const std::string& name, std::string* data);
// Writes data to a new temporary file in the drawer of name and renames it
// over the file; the old file stays whole when anything fails. A private file
// gets mode 0600; otherwise the old file's mode is kept. 0 or a DOS error.
LONG ReplaceFile(const std::string& name, const std::string& data, bool privateToUser = false);

}  // namespace application
