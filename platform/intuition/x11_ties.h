// What Qt does not offer for windows of other processes on the same X
// display: telling whether such a window still stands for its process, and
// tying one of ours to it as the desktop's transient-for hint.
#pragma once

#include <sys/types.h>

class QWidget;

namespace intuition::detail {

// Whether windows are shown by an X server (else ids mean nothing across
// processes).
bool OnXDisplay();
// The X display the windows go to ("" when not on X).
const char* XDisplayName();
// Waits until the X server has carried out every request made so far, so
// that other processes see the windows this one made.
void SyncXDisplay();
// Whether the X window exists and carries the process id `pid`.
bool XWindowOfProcess(unsigned long xWindow, pid_t pid);
// Sets the shown window's transient-for hint to the X window, so that a
// window manager keeps it above that window (Qt sets the hint only for
// dialogs). Nothing when not on X.
void SetXTransientFor(QWidget* window, unsigned long xWindow);
// Raises the windows of other processes that are transient for the X
// window, keeping their order: a screen brought to the front takes the
// other copies' windows on it along. Nothing when not on X.
void RaiseOthersTransientFor(unsigned long xWindow);

}  // namespace intuition::detail
