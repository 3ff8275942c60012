/*
 * Keeps one DOS notification request and one signal, and moves the request from path to path.
 * Set-up creates both, and shut-down ends a running watch before it frees them. Vek_NotifyStarted
 * records whether the request is active, so that it is ended once for each start.
 */
#include "support/notify.h"

#include <cstring>

#include "platform/exec/exec.h"

dos::NotifyRequest* Vek_NReq = nullptr;
LONG Vek_NotifySignal = -1;
BOOL Vek_NotifyStarted = FALSE;

namespace {

// The watched path belongs to the request, so the caller's text may change
// or go away while notification runs.
char watchedPath[1024];

constexpr ULONG kNotifyFlags = dos::NRF_SEND_SIGNAL | 0x1000;

}  // namespace

BOOL Vek_SetUpNotify() {
    if (Vek_NReq) return TRUE;
    Vek_NReq = new dos::NotifyRequest();
    Vek_NotifySignal = exec::AllocSignal(-1);
    return Vek_NotifySignal >= 0 ? TRUE : FALSE;
}

BOOL Vek_ChangeNotify(CONST_STRPTR path, BOOL inBackground) {
    if (!Vek_NReq || Vek_NotifySignal < 0 || !path) return FALSE;
    // The old watch ends before the buffer is rewritten, because the active request points into
    // watchedPath. A path of 1024 characters or more is then refused with no watch running.
    Vek_StopNotify();
    if (std::strlen(path) >= sizeof watchedPath) return FALSE;
    std::strcpy(watchedPath, path);
    Vek_NReq->nr_Name = watchedPath;
    Vek_NReq->nr_Flags = kNotifyFlags;
    // The signal goes to the calling process, which therefore has to be the one that allocated it
    // in Vek_SetUpNotify.
    Vek_NReq->nr_Task = exec::FindTask(nullptr);
    Vek_NReq->nr_SignalNum = static_cast<UBYTE>(Vek_NotifySignal);
    if (!inBackground) return Vek_StartNotify();
    Vek_NotifyStarted = dos::StartNotifyInBackground(Vek_NReq);
    return Vek_NotifyStarted;
}

BOOL Vek_NotifyInPlace(LONG ms) { return !Vek_NotifyStarted || dos::NotifyInPlace(Vek_NReq, ms) ? TRUE : FALSE; }

BOOL Vek_StartNotify() {
    if (!Vek_NReq || Vek_NotifyStarted || !Vek_NReq->nr_Name) return FALSE;
    if (!dos::StartNotify(Vek_NReq)) return FALSE;
    Vek_NotifyStarted = TRUE;
    return TRUE;
}

void Vek_StopNotify() {
    if (!Vek_NotifyStarted) return;
    dos::EndNotify(Vek_NReq);
    Vek_NotifyStarted = FALSE;
}

void Vek_ShutDownNotify() {
    Vek_StopNotify();
    if (Vek_NotifySignal >= 0) exec::FreeSignal(static_cast<BYTE>(Vek_NotifySignal));
    Vek_NotifySignal = -1;
    delete Vek_NReq;
    Vek_NReq = nullptr;
}
