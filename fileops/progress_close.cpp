#include "fileops/progress_close.h"

#include "fileops/progress_window.h"
#include "support/own_timer_request.h"

namespace {

// Made at the first pause and kept: the main loop waits on its signal.
OwnTimerRequest closeTimer(devices::UNIT_MICROHZ);

}  // namespace

void ProgressWindowCloseWhenSeen() {
    ProgressWindowShowNow();
    if (!ProgressWindow || !ProgressCloseDelayMs ||
        !closeTimer.Start(ProgressCloseDelayMs / 1000, (ProgressCloseDelayMs % 1000) * 1000)) {
        ProgressWindowDelay();
        ProgressWindowClose();
    }
}

ULONG ProgressCloseSignal() { return closeTimer.Signal(); }

void ServeProgressClose() {
    if (closeTimer.Done()) ProgressWindowClose();
}

void CancelProgressClose() { closeTimer.Cancel(); }

bool ProgressClosePending() { return closeTimer.Pending(); }

void CloseFinishedProgressWindow() {
    if (closeTimer.Pending()) ProgressWindowClose();
}

void FinishProgressClose() {
    if (!closeTimer.Pending()) return;
    closeTimer.Finish();
    ProgressWindowClose();
}
