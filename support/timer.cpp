/*
 * Runs one timer.device request for blocking and signalled waits, and reads the system clock.
 * Waits do nothing until Vek_CreateTimeRequest has opened the device. An asynchronous wait sets
 * Vek_TimerRunning; Vek_AbortTimeRequest takes the request back and clears it, and runs before the
 * request is reused or freed.
 */
#include "support/timer.h"

#include "platform/exec/exec.h"
#include "platform/exec/sysobject.h"

exec::MsgPort* Vek_TimerMP = nullptr;
devices::TimeRequest* Vek_TimerIO = nullptr;
exec::Interface* ITimer = nullptr;
BOOL Vek_TimerRunning = FALSE;
devices::TimeVal* Vek_timeVal = nullptr;
struct dos::DateStamp* dateStamp = nullptr;
utility::ClockData* clockData = nullptr;
Vek_DateTime* dateTime = nullptr;

namespace {

// Kept apart from ITimer: when GetInterface fails, the device is open without an interface and
// must still be closed.
bool timerOpen = false;

ULONG TimerSignalMask() { return 1u << Vek_TimerMP->mp_SigBit; }

}  // namespace

BOOL Vek_CreateTimeRequest() {
    if (ITimer) return TRUE;
    Vek_DeleteTimeRequest();  // what a failed earlier attempt left
    Vek_TimerMP = exec::CreateMsgPort();
    if (!Vek_TimerMP) return FALSE;
    Vek_timeVal = new devices::TimeVal();
    dateStamp = new struct dos::DateStamp();
    clockData = new utility::ClockData();
    dateTime = new Vek_DateTime();
    Vek_TimerIO = static_cast<devices::TimeRequest*>(exec::AllocSysObjectTags(
        exec::ASOT_IOREQUEST, {{exec::ASOIOR_Size, 40u}, {exec::ASOIOR_ReplyPort, Vek_TimerMP}}));
    if (!Vek_TimerIO) return FALSE;
    // OpenDevice answers 0 on success. After a failure the parts made so far stay until the next
    // create or delete call.
    if (exec::OpenDevice("timer.device", devices::UNIT_VBLANK, &Vek_TimerIO->tr_node, 0) != 0) return FALSE;
    timerOpen = true;
    ITimer = exec::GetInterface(Vek_TimerIO->tr_node.io_Device, "main", 1, nullptr);
    return ITimer ? TRUE : FALSE;
}

void Vek_WaitTime(const utility::TagItem* tags) {
    if (!timerOpen) return;
    ULONG seconds = static_cast<ULONG>(utility::GetTagData(WT_Hours, 0, tags) * 3600 +
                                       utility::GetTagData(WT_Minutes, 0, tags) * 60 +
                                       utility::GetTagData(WT_Seconds, 0, tags));
    ULONG micros = static_cast<ULONG>(utility::GetTagData(WT_Micros, 0, tags));
    // Carries whole seconds, as the device wants less than a million micros: 1 second and 2500000
    // micros become 3 and 500000.
    seconds += micros / 1000000;
    micros %= 1000000;
    const bool async = utility::GetTagData(WT_Asynch, 0, tags) != 0;

    Vek_AbortTimeRequest();
    Vek_TimerIO->tr_node.io_Command = devices::TR_ADDREQUEST;
    Vek_TimerIO->tr_time.tv_secs = seconds;
    Vek_TimerIO->tr_time.tv_micro = micros;
    if (async) {
        // Clears a stale signal, so that the next one comes from this request.
        exec::SetSignal(0, TimerSignalMask());
        exec::SendIO(&Vek_TimerIO->tr_node);
        Vek_TimerRunning = TRUE;
    } else {
        exec::DoIO(&Vek_TimerIO->tr_node);
    }
}

void Vek_WaitTime(std::initializer_list<utility::TagArg> tags) { Vek_WaitTime(utility::TagList(tags).data()); }

void Vek_AbortTimeRequest() {
    if (!Vek_TimerRunning) return;
    if (!exec::CheckIO(&Vek_TimerIO->tr_node)) exec::AbortIO(&Vek_TimerIO->tr_node);
    // Needed even for a finished request: WaitIO takes its reply off the port.
    exec::WaitIO(&Vek_TimerIO->tr_node);
    exec::SetSignal(0, TimerSignalMask());
    Vek_TimerRunning = FALSE;
}

void Vek_GetTime(utility::ClockData* clock) {
    devices::TimeVal now;
    devices::GetSysTime(&now);
    // The scratch record exists only between create and delete; the clock works without it.
    if (Vek_timeVal) *Vek_timeVal = now;
    if (clock) utility::Amiga2Date(now.tv_secs, clock);
}

void Vek_DeleteTimeRequest() {
    Vek_AbortTimeRequest();
    exec::DropInterface(ITimer);
    ITimer = nullptr;
    // CloseDevice needs the request, and the request names the port, so they go in this order.
    if (timerOpen) exec::CloseDevice(&Vek_TimerIO->tr_node);
    timerOpen = false;
    exec::FreeSysObject(exec::ASOT_IOREQUEST, Vek_TimerIO);
    Vek_TimerIO = nullptr;
    delete Vek_timeVal;
    delete dateStamp;
    delete clockData;
    delete dateTime;
    Vek_timeVal = nullptr;
    dateStamp = nullptr;
    clockData = nullptr;
    dateTime = nullptr;
    if (Vek_TimerMP) exec::DeleteMsgPort(Vek_TimerMP);
    Vek_TimerMP = nullptr;
}
