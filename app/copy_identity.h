// The identity of a program copy: its number n (1 to 50), its public port
// "Orvane_<n>.port" and the names derived from the same number.
#pragma once

#include "platform/exec/ports.h"
#include "platform/exec/task.h"
#include "platform/exec/types.h"
#include "platform/workbench/appmessage.h"

constexpr ULONG MAX_COPIES = 50;

extern char ProgramName[128];
extern workbench::WBArg* wbarg;  // Workbench start only: the arguments of wbmsg
extern exec::Task* ThisProcess;
extern exec::Task* ThisTask;
extern LONG PortNumber;
extern char PortBuffer[50];
extern exec::MsgPort* port;
extern char PubScreenID[140];
extern char AppIconName[128];
extern char ARexxPortBuffer[50];

enum class CopyNumber { Taken, AllTaken, PortFailed };

// Takes the lowest free number and makes the public port under it, as one
// step against other copies; then derives the screen, AppIcon and ARexx
// names. PortFailed has shown its requester; AllTaken shows nothing.
CopyNumber TakeCopyNumber();
// Takes the public port away and frees it (the number is free again).
void FreePublicPort();
