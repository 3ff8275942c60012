// The per-user runtime directory of the program's sockets, locks, RAM:, T:
// and ENV:: ORVANE_RUNTIME_DIR, else $XDG_RUNTIME_DIR/orvane, else a
// directory below the user's own home, where no other user can make it
// first. A runtime root that other users can change is never used.
#pragma once

#include <string>

namespace exec {

// The directory, or "" when the root it lies in is refused; then refusal
// says why, naming the root.
std::string RuntimeDirFromEnvironment(std::string* refusal = nullptr);

// "" when others cannot change dir: owned by the user (or root for the
// fallback's parents) and not writable by others unless sticky. Else the
// message naming it.
std::string RuntimeRootRefusal(const std::string& dir);

// "" when dir is missing (made later, private) or is a directory of the user's
// alone; else the message naming it. The namespace refuses such a directory
// rather than change the mode of one it did not make.
std::string RuntimeDirRefusal(const std::string& dir);

// The runtime directory's subdirectory `leaf`, made private (0700) with its
// parents when missing; "" when it cannot be made or is not ours alone.
std::string PrivateRuntimeSubdir(const std::string& leaf);

}  // namespace exec
