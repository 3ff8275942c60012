// The copy runs on elsewhere, so a timer request of its own has the main
// loop look twice a second.
#include "app/screen_left_watch.h"

#include "app/screens.h"
#include "platform/devices/timer.h"
#include "platform/exec/exec.h"
#include "platform/exec/io.h"
#include "platform/exec/sysobject.h"

exec::MsgPort* LeftScreenWatchPort = nullptr;

namespace {

constexpr ULONG LOOK_MICROS = 500000;

devices::TimeRequest* lookRequest = nullptr;
bool lookPending = false;

void SendLook() {
    lookRequest->tr_node.io_Command = devices::TR_ADDREQUEST;
    lookRequest->tr_time.tv_secs = 0;
    lookRequest->tr_time.tv_micro = LOOK_MICROS;
    exec::SendIO(&lookRequest->tr_node);
    lookPending = true;
}

bool OpenLookRequest() {
    LeftScreenWatchPort = exec::CreateMsgPort();
    if (!LeftScreenWatchPort) return false;
    lookRequest = static_cast<devices::TimeRequest*>(exec::AllocSysObjectTags(
        exec::ASOT_IOREQUEST,
        {{exec::ASOIOR_Size, sizeof(devices::TimeRequest)}, {exec::ASOIOR_ReplyPort, LeftScreenWatchPort}}));
    if (lookRequest && exec::OpenDevice("timer.device", devices::UNIT_VBLANK, &lookRequest->tr_node, 0) == 0)
        return true;
    exec::FreeSysObject(exec::ASOT_IOREQUEST, lookRequest);
    lookRequest = nullptr;
    exec::DeleteMsgPort(LeftScreenWatchPort);
    LeftScreenWatchPort = nullptr;
    return false;
}

}  // namespace

void StartLeftScreenWatch() {
    if (lookPending || (!lookRequest && !OpenLookRequest())) return;
    SendLook();
}

void ServeLeftScreenWatch() {
    if (!lookPending || !exec::CheckIO(&lookRequest->tr_node)) return;
    exec::WaitIO(&lookRequest->tr_node);
    lookPending = false;
    if (CloseLeftScreenWhenFree()) SendLook();
    else EndLeftScreenWatch();
}

void EndLeftScreenWatch() {
    if (!lookRequest) return;
    if (lookPending) {
        if (!exec::CheckIO(&lookRequest->tr_node)) exec::AbortIO(&lookRequest->tr_node);
        exec::WaitIO(&lookRequest->tr_node);
        lookPending = false;
    }
    exec::CloseDevice(&lookRequest->tr_node);
    exec::FreeSysObject(exec::ASOT_IOREQUEST, lookRequest);
    lookRequest = nullptr;
    exec::DeleteMsgPort(LeftScreenWatchPort);
    LeftScreenWatchPort = nullptr;
}
