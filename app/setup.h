// The ordered set-up of a program copy: every service that does not depend
// on the preferences or the window, made in a fixed order, each failure with
// its own message. MPS_SetUp and MPS_ShutDown are declared in app_services.h.
#pragma once

#include <span>

#include "platform/exec/ports.h"
#include "platform/exec/types.h"

extern char VERSION_STRING[10];
extern char DATE_STRING[15];
extern exec::MsgPort* UserPort;     // AppWindow messages of the window
extern exec::MsgPort* AppIconPort;
extern exec::MsgPort* ScrNotPort;
extern APTR FileReq;
extern APTR FontReq;
extern APTR ScreenModeReq;

// One step: `run` answers FALSE when the step failed; `failureMessage` is the
// message id its requester shows (0: the step cannot fail).
struct SetUpStep {
    CONST_STRPTR name;
    BOOL (*run)();
    LONG failureMessage;
};

// The steps of MPS_SetUp in their order.
std::span<const SetUpStep> SetUpSteps();
// Runs the steps; at the first failure shows its message and answers FALSE.
BOOL RunSetUpSteps(std::span<const SetUpStep> steps);

// The error requester of start-up: error image, no window, "_Terminate".
void ShowStartUpFailure(LONG messageId);
