#include "fileops/progress_close.h"

#include "fileops/progress_window.h"
#include "platform/devices/timer.h"
#include "platform/exec/exec.h"
#include "platform/exec/sysobject.h"

namespace {

// Made at the first pause and kept: the main loop waits on the port's signal.
exec::MsgPort* closePort = nullptr;
devices::TimeRequest* closeRequest = nullptr;
bool pending = false;

bool TimerReady() {
    if (closeRequest) return true;
    if (!closePort) closePort = exec::CreateMsgPort();
    if (!closePort) return false;
    auto* request = static_cast<devices::TimeRequest*>(exec::AllocSysObjectTags(
        exec::ASOT_IOREQUEST, {{exec::ASOIOR_Size, ULONG(sizeof(devices::TimeRequest))}, {exec::ASOIOR_ReplyPort, closePort}}));
    if (!request) return false;
    if (exec::OpenDevice("timer.device", devices::UNIT_MICROHZ, &request->tr_node, 0) != 0) {
        exec::FreeSysObject(exec::ASOT_IOREQUEST, request);
        return false;
    }
    closeRequest = request;
    return true;
}

}  // namespace

void ProgressWindowCloseWhenSeen() {
    if (!ProgressWindow || !ProgressCloseDelayMs || !TimerReady()) {
        ProgressWindowDelay();
        ProgressWindowClose();
        return;
    }
    CancelProgressClose();
    closeRequest->tr_node.io_Command = devices::TR_ADDREQUEST;
    closeRequest->tr_time.tv_secs = ProgressCloseDelayMs / 1000;
    closeRequest->tr_time.tv_micro = (ProgressCloseDelayMs % 1000) * 1000;
    exec::SetSignal(0, ProgressCloseSignal());
    exec::SendIO(&closeRequest->tr_node);
    pending = true;
}

ULONG ProgressCloseSignal() { return closePort ? 1u << closePort->mp_SigBit : 0; }

void ServeProgressClose() {
    if (!pending || !exec::CheckIO(&closeRequest->tr_node)) return;
    ProgressWindowClose();  // collects the request
}

void CancelProgressClose() {
    if (!pending) return;
    if (!exec::CheckIO(&closeRequest->tr_node)) exec::AbortIO(&closeRequest->tr_node);
    exec::WaitIO(&closeRequest->tr_node);
    exec::SetSignal(0, ProgressCloseSignal());
    pending = false;
}

bool ProgressClosePending() { return pending; }

void CloseFinishedProgressWindow() {
    if (pending) ProgressWindowClose();
}
