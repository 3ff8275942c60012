// The full gauge of a finished operation stays on show for
// ProgressCloseDelayMs while the program goes on: the window closes when its
// time request comes back (the main loop waits for ProgressCloseSignal and
// calls ServeProgressClose), or at once when another progress window opens.
#pragma once

#include <functional>

#include "platform/exec/types.h"

// Closes the progress window after the pause, without waiting for it; with
// no pause set, or no timer to be had, it waits and closes as before.
void ProgressWindowCloseWhenSeen();
// The signal of the pending close (0 when none can come).
ULONG ProgressCloseSignal();
// The finished operation's note, when it waits for a count still going on
// beside it: the operation answers first, and the note comes at the next
// pass of the main loop (waiting for the count there if need be), before
// any other note and before another progress window opens. Without a
// pending close it comes at once.
void PostNoteWhenServed(std::function<void()> note);
// Posts such a note now; harmless when none waits.
void PostWaitingNote();
// Posts a waiting note, and closes the window when its pause has passed;
// harmless at any time.
void ServeProgressClose();
// Forgets a pending close (its note is posted); ProgressWindowClose calls it.
void CancelProgressClose();
// Whether a closed operation's window is still on show.
bool ProgressClosePending();
// Closes such a window now: before the windows are rebuilt or the program ends.
void CloseFinishedProgressWindow();
// Closes such a window when its pause has passed, waiting for that: before
// a question, which would otherwise stand beside the finished gauge until
// answered (a requester's own loop does not serve the close).
void FinishProgressClose();
