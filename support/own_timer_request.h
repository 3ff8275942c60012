// A timer request of a part's own, for a wait the main loop serves beside
// the program's shared one, which an animation or a sound may take at any
// time. Opened on first use; Close gives everything back.
#pragma once

#include "platform/devices/timer.h"
#include "platform/exec/ports.h"

class OwnTimerRequest {
  public:
    explicit OwnTimerRequest(ULONG unit) : unit_(unit) {}

    // Starts the wait anew, ending one still pending; false when no timer
    // could be had.
    bool Start(ULONG seconds, ULONG micros);
    // The wait has ended: collects the reply. False while it runs or when none was sent.
    bool Done();
    // Ends a pending wait and collects it.
    void Cancel();
    // Waits for a pending wait to run out and collects it.
    void Finish();
    bool Pending() const { return pending_; }
    // The port's signal, among the main loop's; 0 before first use.
    ULONG Signal() const;
    exec::MsgPort* Port() const { return port_; }
    void Close();

  private:
    bool Open();

    ULONG unit_;
    exec::MsgPort* port_ = nullptr;
    devices::TimeRequest* request_ = nullptr;
    bool pending_ = false;
};
