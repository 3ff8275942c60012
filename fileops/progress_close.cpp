#include "fileops/progress_close.h"

#include <utility>

#include "fileops/progress_window.h"
#include "platform/exec/exec.h"
#include "support/own_timer_request.h"

namespace {

// Made at the first pause and kept: the main loop waits on its signal.
OwnTimerRequest closeTimer(devices::UNIT_MICROHZ);

std::function<void()> waitingNote;

}  // namespace

void PostNoteWhenServed(std::function<void()> note) {
    PostWaitingNote();
    waitingNote = std::move(note);
    if (!closeTimer.Pending()) PostWaitingNote();
}

void PostWaitingNote() {
    // Taken first: the note's own posting asks for waiting notes again.
    if (std::function<void()> note = std::exchange(waitingNote, nullptr)) note();
}

void ProgressWindowCloseWhenSeen() {
    ProgressWindowSetWaiting();
    if (!ProgressWindowOpen() || !ProgressCloseDelayMs ||
        !closeTimer.Start(ProgressCloseDelayMs / 1000, (ProgressCloseDelayMs % 1000) * 1000)) {
        if (ProgressCloseDelayMs) ProgressWindowOnScreen();
        ProgressWindowDelay();
        ProgressWindowClose();
        return;
    }
    // Not on screen yet: it comes at the main loop's next pass, once the
    // operation has answered, which the signal makes come at once.
    if (!ProgressWindow) exec::Signal(exec::FindTask(nullptr), closeTimer.Signal());
}

ULONG ProgressCloseSignal() { return closeTimer.Signal(); }

void ServeProgressClose() {
    PostWaitingNote();
    if (closeTimer.Done()) ProgressWindowClose();
    else if (closeTimer.Pending()) ProgressWindowOnScreen();
}

void CancelProgressClose() {
    PostWaitingNote();
    closeTimer.Cancel();
}

bool ProgressClosePending() { return closeTimer.Pending(); }

void CloseFinishedProgressWindow() {
    if (closeTimer.Pending()) ProgressWindowClose();
}

void FinishProgressClose() {
    if (!closeTimer.Pending()) return;
    ProgressWindowOnScreen();
    closeTimer.Finish();
    ProgressWindowClose();
}
