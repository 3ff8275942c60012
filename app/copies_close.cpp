// Closing every other copy: each is asked to quit without saving, and this
// copy waits until they have gone, redrawing its window meanwhile. A copy
// that does not go in time (stuck in a requester, say) is reported and left
// running rather than waited for without end.
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/copies.h"
#include "app/copy_messages.h"
#include "platform/dos/dates.h"
#include "platform/exec/exec.h"
#include "support/requesters.h"
#include "support/timer.h"
#include "window/window_services.h"

namespace {

constexpr LONG kPollTicks = 25;

// The timer's signal is waited for on the main thread, which keeps the
// window drawn; its input waits behind the busy pointer.
void WaitServingWindow(LONG ticks) {
    if (!Vek_TimerMP) return dos::Delay(ticks);
    Vek_WaitTime({{WT_Asynch, 1}, {WT_Seconds, ticks / 50}, {WT_Micros, (ticks % 50) * 20000}});
    exec::Wait(1UL << Vek_TimerMP->mp_SigBit);
    Vek_WaitTime(nullptr);
}

void ReportStillRunning(const std::vector<std::string>& hosts) {
    std::string text = "These copies did not quit and are still running:";
    for (const std::string& host : hosts) text += "\n" + host;
    ShowCopyMessage(REQ_IMAGE_WARNING, text.c_str());
}

// copy1MayStay: copy 1 (perhaps resident) is told once and may stay.
void CloseOtherCopies(bool copy1MayStay) {
    bool copy1Told = false;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    for (LONG waited = 0;; waited += kPollTicks) {
        std::vector<std::string> remaining;
        for (const std::string& host : CopyHosts()) {
            const LONG number = CopyNumberOfPort(host);
            if (number == PortNumber || (copy1MayStay && number == 1 && copy1Told)) continue;
            remaining.push_back(host);
        }
        if (remaining.empty()) break;
        if (waited >= COPIES_QUIT_WAIT_TICKS) {
            Vek_BlockWindow(Objects[OID_WINDOW], 0);
            ReportStillRunning(remaining);
            return;
        }
        for (const std::string& host : remaining) {
            SendARexxMessage(host.c_str(), "QUITNOSAVE", TRUE);
            if (CopyNumberOfPort(host) == 1) copy1Told = true;
        }
        WaitServingWindow(kPollTicks);
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

void CloseAllButThisPort() { CloseOtherCopies(false); }
void CloseAllButThisWindow() { CloseOtherCopies(true); }
