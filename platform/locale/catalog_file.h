// Reading a catalog file through the dos layer.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace locale {

// The whole file at an Amiga path; false when it cannot be read or is
// larger than any catalog (16 MB).
bool LoadCatalogFile(const std::string& amigaPath, std::vector<UBYTE>& out);

}  // namespace locale
