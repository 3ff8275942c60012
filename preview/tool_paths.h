// Where the outside tools the preview runs are: the Tools drawer of the program.
#pragma once

#include <string>

// The tool's path in the program's Tools drawer ("jhead", "jpegtran").
std::string ToolPath(const char* name);
