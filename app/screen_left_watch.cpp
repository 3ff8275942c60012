// The copy runs on elsewhere, so a timer request of its own has the main
// loop look twice a second.
#include "app/screen_left_watch.h"

#include "app/screens.h"
#include "support/own_timer_request.h"

namespace {

constexpr ULONG LOOK_MICROS = 500000;

OwnTimerRequest lookTimer(devices::UNIT_VBLANK);

void SendLook() { LeftScreenWatchPort = lookTimer.Start(0, LOOK_MICROS) ? lookTimer.Port() : nullptr; }

}  // namespace

exec::MsgPort* LeftScreenWatchPort = nullptr;

void StartLeftScreenWatch() {
    if (!lookTimer.Pending()) SendLook();
}

void ServeLeftScreenWatch() {
    if (!lookTimer.Done()) return;
    if (CloseLeftScreenWhenFree()) SendLook();
    else EndLeftScreenWatch();
}

void EndLeftScreenWatch() {
    lookTimer.Close();
    LeftScreenWatchPort = nullptr;
}
