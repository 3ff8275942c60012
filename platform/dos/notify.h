// File notification: the task is signalled when the watched file or the
// contents of the watched drawer change.
#pragma once

#include "platform/exec/task.h"
#include "platform/exec/types.h"

namespace dos {

constexpr ULONG NRF_SEND_MESSAGE = 1u << 0;
constexpr ULONG NRF_SEND_SIGNAL = 1u << 1;
constexpr ULONG NRF_WAIT_REPLY = 1u << 3;
constexpr ULONG NRF_NOTIFY_INITIAL = 1u << 4;

struct NotifyRequest {
    CONST_STRPTR nr_Name = nullptr;  // the caller's text; must stay valid while active
    STRPTR nr_FullName = nullptr;    // the host layer's copy of the resolved name
    ULONG nr_UserData = 0;
    ULONG nr_Flags = 0;
    exec::Task* nr_Task = nullptr;   // NRF_SEND_SIGNAL: the task to signal
    UBYTE nr_SignalNum = 0;
    void* nr_Private = nullptr;
};

// FALSE (with IoErr) when the path cannot be watched. Only signal
// notification is offered.
BOOL StartNotify(NotifyRequest* request);
// The same, but a large drawer is watched from a thread of its own, which
// takes the kernel a while: its changes are signalled once NotifyInPlace
// answers TRUE (as it does at once for any other request). A watch that
// fails there leaves the request unwatched, untold.
BOOL StartNotifyInBackground(NotifyRequest* request);
// Waits up to ms for the watch of a request started in the background.
BOOL NotifyInPlace(NotifyRequest* request, LONG ms);
// The watches set from a thread of their own, all requests together.
ULONG WatchesSetInBackground();
void EndNotify(NotifyRequest* request);

}  // namespace dos
