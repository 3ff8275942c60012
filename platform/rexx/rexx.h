// ARexx messages between processes: a command string sent to a host by its
// public port name, answered with RC, RC2 and (when asked for) RESULT.
#pragma once

#include <string>

#include "platform/exec/exec.h"

namespace rexx {

using namespace exec;

constexpr ULONG FRAME_KIND_AREXX = 1;  // the exec frame kind of ARexx commands

// ARexx's usual return codes.
constexpr LONG RC_OK = 0;
constexpr LONG RC_WARN = 5;
constexpr LONG RC_ERROR = 10;
constexpr LONG RC_FATAL = 20;

// The command message a host hands its command handlers: rm_Args[0] is the
// whole command line; rm_Action has RXFF_RESULT when the sender wants RESULT.
constexpr LONG RXCOMM = 0x01000000;
constexpr LONG RXFF_RESULT = 0x00020000;
struct RexxMsg {
    Message rm_Node;
    LONG rm_Action = RXCOMM;
    LONG rm_Result1 = 0;      // RC (set on replies)
    IPTR rm_Result2 = 0;      // RC2, or the RESULT text when RC is 0 and RESULT was asked for
    STRPTR rm_Args[16] = {};
    STRPTR rm_CommAddr = nullptr;  // the host the command was sent to
};

struct Answer {
    LONG rc = RC_OK;
    LONG rc2 = 0;
    std::string result;  // only when asked for and rc is 0
};

// Sends `command` to the host with the public port `host`. Without `answer`
// it returns once the command is handed over; with it, it waits at most
// `timeoutMs` (-1: the port timeout) for RC, RC2 and RESULT.
PortSend SendCommand(const std::string& host, const std::string& command, bool wantResult, Answer* answer,
                     int timeoutMs = -1);

// The frame bodies: a command with its flag, and an answer.
std::string EncodeCommand(const std::string& command, bool wantResult);
bool DecodeCommand(const std::string& body, std::string& command, bool& wantResult);
std::string EncodeAnswer(const Answer& answer);
bool DecodeAnswer(const std::string& body, Answer& answer);

}  // namespace rexx
