// arexx.class: an ARexx host. It owns a public port named AREXX_HostName
// (reached from other processes, see platform/exec/README.md), reads the
// commands that arrive there in AM_HANDLEEVENT, parses each with its
// table row's ReadArgs template, calls the row's handler on the calling
// (main) thread and answers RC, RC2 and, when the sender asked for it,
// RESULT. AM_EXECUTE sends a command string to another host.
#pragma once

#include "platform/gadgets/reaction.h"
#include "platform/rexx/rexx.h"

namespace gadgets {

using rexx::RexxMsg;

// One row of a host's command table; a row whose name is nullptr ends it.
// The class fills ac_ArgList (one slot per template argument, as ReadArgs
// fills them) and resets RC, RC2 and the result before it calls ac_Func.
struct ARexxCmd {
    CONST_STRPTR ac_Name;
    UWORD ac_ID;
    void (*ac_Func)(ARexxCmd* cmd, RexxMsg* msg);
    CONST_STRPTR ac_ArgTemplate;
    ULONG ac_Flags;
    IPTR* ac_ArgList;
    LONG ac_RC;
    LONG ac_RC2;
    STRPTR ac_Result;
};

constexpr Tag AREXX_Dummy = REACTION_Dummy + 0x30000;
constexpr Tag AREXX_HostName = AREXX_Dummy + 1;   // I: the port name (a slot ".n" is added unless NoSlot)
constexpr Tag AREXX_DefExtension = AREXX_Dummy + 2;
constexpr Tag AREXX_Commands = AREXX_Dummy + 3;   // I: ARexxCmd*
constexpr Tag AREXX_ErrorCode = AREXX_Dummy + 4;  // I: ULONG* receiving an RXERR_ when OM_NEW fails
constexpr Tag AREXX_SigMask = AREXX_Dummy + 5;    // G: the signal mask of the host's port
constexpr Tag AREXX_NoSlot = AREXX_Dummy + 6;     // I: BOOL, take the host name as it is
constexpr Tag AREXX_ReplyHook = AREXX_Dummy + 7;  // I/S: Hook* called with (hook, object, RexxMsg* reply)
constexpr Tag AREXX_MsgPort = AREXX_Dummy + 8;    // G: the host's port
// G: who sent the command being run, or the last one run: the process id of
// the script (each script is a process of its own); 0 for the host's own
// AM_EXECUTE.
constexpr Tag AREXX_Sender = AREXX_Dummy + 9;
// S/G: a sender (as AREXX_Sender names it) whose commands wait, unanswered
// and in order, from its next one on, while those of every other sender
// are answered; 0 holds none. The commands held run, first and in order,
// in the AM_HANDLEEVENT after the sender is no longer held (the host's
// port is signalled for it).
constexpr Tag AREXX_HoldSender = AREXX_Dummy + 10;
// S: set by a command's handler while its sender is held (AREXX_HoldSender):
// the command is not answered now but waits with the sender's later ones,
// and runs again, first of them, once the sender is no longer held. For a
// command whose sender's earlier work holds it, so that every other sender
// is answered meanwhile. Without effect for the host's own AM_EXECUTE.
constexpr Tag AREXX_AnswerLater = AREXX_Dummy + 11;

constexpr ULONG RXERR_OK = 0;
constexpr ULONG RXERR_NO_COMMAND_LIST = 1;
constexpr ULONG RXERR_NO_PORT_NAME = 2;
constexpr ULONG RXERR_PORT_ALREADY_EXISTS = 3;
constexpr ULONG RXERR_OUT_OF_MEMORY = 4;

constexpr IPTR AM_HANDLEEVENT = 0x590001;  // reads and answers every waiting message
constexpr IPTR AM_EXECUTE = 0x590002;

// AM_EXECUTE: sends ape_CommandString to the host ape_PortName. With every
// result pointer NULL it returns once the command is handed over, and the
// answer reaches the reply hook in a later AM_HANDLEEVENT. With any of them
// set it waits (bounded) and fills them; *ape_Result is then an AllocVec'd
// text (FreeVec) or NULL. Answers TRUE when the command was handed over.
struct apExecute {
    IPTR MethodID;
    STRPTR ape_CommandString;
    STRPTR ape_PortName;
    LONG* ape_RC;
    LONG* ape_RC2;
    STRPTR* ape_Result;
    BPTR ape_IO;
};

// The public class "arexx.class".
Class* ARexxClass();

}  // namespace gadgets
