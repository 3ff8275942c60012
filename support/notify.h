// Drawer notification: the one request on the drawer shown in the current
// tab; a change in it sets Vek_NotifySignal in the main process, whose loop
// then rescans the drawer. Call these from the main process.
#pragma once

#include "platform/dos/notify.h"

extern dos::NotifyRequest* Vek_NReq;
extern LONG Vek_NotifySignal;   // signal number, -1 without one
extern BOOL Vek_NotifyStarted;  // the request is active

// Allocates the request and the signal of the calling process.
BOOL Vek_SetUpNotify();
// Moves the request to path (ending it first when active) and starts it;
// TRUE when it runs on path. The path is copied. inBackground: a large
// drawer's watch is set from another thread (see Vek_NotifyInPlace).
BOOL Vek_ChangeNotify(CONST_STRPTR path, BOOL inBackground = FALSE);
// Waits up to ms for a watch set in the background; TRUE once it is in
// place, or when none is being set.
BOOL Vek_NotifyInPlace(LONG ms);
// Starts the request on its path; FALSE when already active or on failure.
BOOL Vek_StartNotify();
void Vek_StopNotify();
void Vek_ShutDownNotify();
