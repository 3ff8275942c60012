// The three child processes of a program copy (menu state, toolbar state
// and version) and the one message type they talk with the main process in.
#pragma once

#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "window/enable_state.h"

constexpr LONG HELPER_STARTUP = -2;
constexpr LONG HELPER_WORK = 1;
constexpr LONG HELPER_QUIT = -1;
constexpr LONG HELPER_NO_PORT = -2;  // the answer of a child without its port

struct HelperMsg {
    exec::Message hm_Message;          // the reply port is the main process's ReplyPort
    exec::MsgPort* hm_ChildPort;       // the child's request port, in its start-up answer
    LONG hm_Command;                   // HELPER_STARTUP, HELPER_WORK or HELPER_QUIT
    LONG hm_Result;
    EnableRequest hm_Request;          // what a work request computes from
};

extern exec::MsgPort* ReplyPort;  // every answer of every child
extern exec::MsgPort* SMSPort;    // the menu-state child's requests
extern exec::MsgPort* STSPort;    // the toolbar-state child's
extern exec::MsgPort* GVPort;     // the version child's

// Puts a request to the child's port without waiting; FALSE (nothing sent)
// when the message cannot be made. The three children take the same message.
BOOL SendHelperCommand(exec::MsgPort* replyPort, exec::MsgPort* childPort, LONG command,
                       const EnableRequest* request);
// Takes one answer from the reply port and frees it: its result, or -1 when
// there is none. It does not wait.
LONG GetHelperResponse(exec::MsgPort* replyPort);
