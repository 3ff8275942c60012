/*
 * Runs one timer.device request at a time on a message port of its own. Start opens both on first
 * need, ends a wait still pending and sends; Done polls, while Cancel and Finish block until the
 * reply is in. pending_ is set by the send and cleared once WaitIO has collected the reply, so the
 * request is not reused or freed while the device holds it.
 */
#include "support/own_timer_request.h"

#include "platform/exec/exec.h"
#include "platform/exec/io.h"
#include "platform/exec/sysobject.h"

bool OwnTimerRequest::Open() {
    if (request_) return true;
    if (!port_) port_ = exec::CreateMsgPort();
    if (!port_) return false;
    auto* request = static_cast<devices::TimeRequest*>(exec::AllocSysObjectTags(
        exec::ASOT_IOREQUEST, {{exec::ASOIOR_Size, ULONG(sizeof(devices::TimeRequest))}, {exec::ASOIOR_ReplyPort, port_}}));
    if (!request) return false;
    if (exec::OpenDevice("timer.device", unit_, &request->tr_node, 0) != 0) {
        exec::FreeSysObject(exec::ASOT_IOREQUEST, request);
        return false;
    }
    request_ = request;
    return true;
}

bool OwnTimerRequest::Start(ULONG seconds, ULONG micros) {
    if (!Open()) return false;
    Cancel();
    request_->tr_node.io_Command = devices::TR_ADDREQUEST;
    request_->tr_time.tv_secs = seconds;
    request_->tr_time.tv_micro = micros;
    // Clears a signal left from an earlier reply, which would otherwise wake the main loop at
    // once.
    exec::SetSignal(0, Signal());
    exec::SendIO(&request_->tr_node);
    pending_ = true;
    return true;
}

bool OwnTimerRequest::Done() {
    if (!pending_ || !exec::CheckIO(&request_->tr_node)) return false;
    // CheckIO leaves the reply on the port; WaitIO takes it off, without blocking here.
    exec::WaitIO(&request_->tr_node);
    exec::SetSignal(0, Signal());
    pending_ = false;
    return true;
}

void OwnTimerRequest::Cancel() {
    if (!pending_) return;
    // An aborted request is still replied to, so Finish has to collect it.
    if (!exec::CheckIO(&request_->tr_node)) exec::AbortIO(&request_->tr_node);
    Finish();
}

void OwnTimerRequest::Finish() {
    if (!pending_) return;
    exec::WaitIO(&request_->tr_node);
    exec::SetSignal(0, Signal());
    pending_ = false;
}

ULONG OwnTimerRequest::Signal() const { return port_ ? 1u << port_->mp_SigBit : 0; }

void OwnTimerRequest::Close() {
    Cancel();
    if (request_) {
        exec::CloseDevice(&request_->tr_node);
        exec::FreeSysObject(exec::ASOT_IOREQUEST, request_);
        request_ = nullptr;
    }
    if (port_) exec::DeleteMsgPort(port_);
    port_ = nullptr;
}
