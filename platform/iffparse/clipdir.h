// Where clipboard units live.
#pragma once

#include <string>

namespace iffparse {

// The per-user directory of clipboard units, made with mode 0700 when
// missing: $ORVANE_CLIPS, else RAM:Clipboards. Empty when it cannot be made
// safe: a directory of another user, or something that is not a directory.
std::string ClipboardDirectory();

}  // namespace iffparse
