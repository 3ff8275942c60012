// Whole-file reads and safe replacement of host files, with DOS error codes.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace application {

// 0, or the DOS error of the failing call (205 for a missing file).
LONG ReadWholeHostFile(const std::string& path, std::string* data);
// Writes data to a new temporary file in the drawer of path and renames it
// over path; the old file stays whole when anything fails. 0 or a DOS error.
LONG ReplaceHostFile(const std::string& path, const std::string& data);

}  // namespace application
