// The simulated desktop: the host has no Workbench, so its state is ours.
// The Workbench root window is the user's desktop directory; the drawers
// opened as Workbench windows and the icons left out on the desktop are kept
// in a small state file (see README.md).
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace workbench {

// Where the desktop lives on the host. Environment overrides:
// ORVANE_DESKTOP_DIR (else the XDG desktop directory) and
// ORVANE_DESKTOP_STATE (else ENVARC:Sys/Desktop.state).
std::string DesktopDirectory();
std::string DesktopStateFile();

// The kept state: Amiga paths in the order they were added.
struct DesktopState {
    std::vector<std::string> windows;   // drawers open as Workbench windows
    std::vector<std::string> leftOut;   // objects whose icons lie on the desktop
    std::vector<std::string> unknown;   // lines of a later format, kept as they are
};

// Reads the state; a missing file is an empty state. FALSE with IoErr when
// the file cannot be read.
BOOL ReadDesktopState(DesktopState& state);

// Changes the state under a lock shared by every program copy and writes
// it back whole (a new file renamed over the old). FALSE with IoErr when it
// cannot be read or written; the file is then left as it was.
template <typename Fn>
BOOL ChangeDesktopState(Fn change);
BOOL ChangeDesktopStateWith(BOOL (*change)(DesktopState&, void*), void* data);

template <typename Fn>
BOOL ChangeDesktopState(Fn change) {
    return ChangeDesktopStateWith(
        [](DesktopState& s, void* d) -> BOOL { return (*static_cast<Fn*>(d))(s); }, &change);
}

// Leave out: puts the icon of an existing object on the desktop (a second
// leave-out of the same object changes nothing). Put away: takes it off;
// FALSE with ERROR_OBJECT_NOT_FOUND when it is not left out. Objects are
// Amiga names, kept in volume form.
BOOL LeaveOut(CONST_STRPTR name);
BOOL PutAway(CONST_STRPTR name);

}  // namespace workbench
