// Message ports and messages within the process. A port signals its task
// when a message arrives; public ports are found by name.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/task.h"

namespace exec {

constexpr UBYTE PA_SIGNAL = 0;  // signal mp_SigTask with mp_SigBit on arrival
constexpr UBYTE PA_IGNORE = 2;  // just queue

struct MsgPort {
    Node mp_Node;               // name and priority of a public port
    UBYTE mp_Flags = PA_SIGNAL;
    UBYTE mp_SigBit = 0;
    Task* mp_SigTask = nullptr;
    List mp_MsgList;            // guarded by exec; use GetMsg, not the list
    BYTE mp_AllocatedSig = -1;  // the signal that deletion gives back to mp_SigTask
};

struct Message {
    Node mn_Node;                    // NT_MESSAGE while queued, NT_REPLYMSG once replied
    MsgPort* mn_ReplyPort = nullptr;
    UWORD mn_Length = 0;
};

// A private port of the calling task with a freshly allocated signal;
// nullptr when no signal is free.
MsgPort* CreateMsgPort();
void DeleteMsgPort(MsgPort* port);  // also takes a public port off the public list

void AddPort(MsgPort* port);              // public, ordered by priority
void RemPort(MsgPort* port);
MsgPort* FindPort(CONST_STRPTR name);     // exact name; nullptr when absent

void PutMsg(MsgPort* port, Message* message);
Message* GetMsg(MsgPort* port);           // nullptr when empty
void ReplyMsg(Message* message);          // without a reply port it only marks NT_FREEMSG
Message* WaitPort(MsgPort* port);         // the first message, left on the port

// For the device layer: whether a message has been replied (or, without a
// reply port, marked free), read under the ports' lock; and taking a given
// message off its port.
bool MessageReplied(const Message* message);
void RemoveMessage(MsgPort* port, Message* message);

}  // namespace exec
