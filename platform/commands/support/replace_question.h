// Whether an extraction may replace a file that is already there.
#pragma once

#include <string>

namespace cmd {

// TRUE with overwrite. Else, unless quiet, asks on the standard streams;
// no answer (NIL:, end of input) keeps the file, and that is said.
bool MayReplace(const std::string& target, bool overwrite, bool quiet);

}  // namespace cmd
