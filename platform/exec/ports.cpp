/*
 * Queues messages on ports, signals the receiving task and keeps the list of named ports. A
 * message travels from PutMsg through the queue to GetMsg and on to ReplyMsg, which queues it on
 * its reply port or marks it free. One mutex guards the queues, the public list and the message
 * types; it is let go before Signal, Wait and the calls that deal with other processes.
 */
#include "platform/exec/ports.h"

#include <mutex>

#include "platform/exec/exec.h"
#include "platform/exec/lists.h"
#include "platform/exec/publicports_internal.h"
#include "platform/exec/task_internal.h"

namespace exec {

namespace {

// One lock for every port's queue and for the public list: queue
// operations are a few pointer moves.
std::mutex& PortLock() {
    static auto* m = new std::mutex;
    return *m;
}

List& PublicPorts() {
    static List* list = [] {
        auto* l = new List;
        NewList(l);
        return l;
    }();
    return *list;
}

// The caller holds PortLock. Comparing addresses lets RemPort and DeleteMsgPort accept a port that
// is on no list, where Remove would write through null or stale links.
bool IsPublic(MsgPort* port) {
    for (Node* n = PublicPorts().lh_Head; n->ln_Succ; n = n->ln_Succ) {
        if (n == &port->mp_Node) return true;
    }
    return false;
}

}  // namespace

MsgPort* CreateMsgPort() {
    const BYTE sig = AllocSignal(-1);
    if (sig == -1) return nullptr;
    auto* port = new MsgPort;
    port->mp_Node.ln_Type = NT_MSGPORT;
    port->mp_SigBit = static_cast<UBYTE>(sig);
    port->mp_SigTask = FindTask(nullptr);
    // Kept apart from mp_SigBit so that deletion frees only a signal taken here; a port built
    // otherwise keeps -1 and frees none.
    port->mp_AllocatedSig = sig;
    NewList(&port->mp_MsgList);
    port->mp_MsgList.lh_Type = NT_MESSAGE;
    return port;
}

void DeleteMsgPort(MsgPort* port) {
    if (!port) return;
    // The name goes first, so the listener thread finds no claim and queues nothing more on the
    // port once its memory is freed. ForgetTranslator is still needed, because ReleasePublicName
    // returns early for a port without a claim.
    detail::ReleasePublicName(port);
    detail::ForgetTranslator(port);
    {
        std::lock_guard lock(PortLock());
        if (IsPublic(port)) Remove(&port->mp_Node);
    }
    if (port->mp_AllocatedSig != -1) detail::FreeSignalOf(port->mp_SigTask, port->mp_AllocatedSig);
    delete port;
}

void AddPort(MsgPort* port) {
    port->mp_Node.ln_Type = NT_MSGPORT;
    // Claimed before PortLock is taken: the listener thread calls PutMsg with its own lock held,
    // so taking the two locks in the opposite order could deadlock.
    detail::ClaimPublicName(port);
    std::lock_guard lock(PortLock());
    Enqueue(&PublicPorts(), &port->mp_Node);
}

void RemPort(MsgPort* port) {
    detail::ReleasePublicName(port);
    std::lock_guard lock(PortLock());
    if (IsPublic(port)) Remove(&port->mp_Node);
}

MsgPort* FindPort(CONST_STRPTR name) {
    {
        // Ports of this process win over equally named ones elsewhere.
        std::lock_guard lock(PortLock());
        if (Node* n = FindName(&PublicPorts(), name)) return reinterpret_cast<MsgPort*>(n);
    }
    return name ? detail::FindRemotePort(name) : nullptr;
}

std::vector<std::string> detail::LocalPublicPortNames() {
    std::vector<std::string> names;
    std::lock_guard lock(PortLock());
    for (Node* n = PublicPorts().lh_Head; n->ln_Succ; n = n->ln_Succ)
        if (n->ln_Name && *n->ln_Name) names.emplace_back(n->ln_Name);
    return names;
}

void PutMsg(MsgPort* port, Message* message) {
    if (IsRemotePort(port)) {
        // Only frames cross to other processes; an exec message comes back
        // at once so that nobody waits for it.
        ReplyMsg(message);
        return;
    }
    // Task and mask are copied under the lock and used after it; mp_SigBit 5 gives the mask 32. A
    // port that is not PA_SIGNAL leaves a null task and no bits, which Signal has to accept.
    Task* task = nullptr;
    ULONG bit = 0;
    {
        std::lock_guard lock(PortLock());
        message->mn_Node.ln_Type = NT_MESSAGE;
        AddTail(&port->mp_MsgList, &message->mn_Node);
        if (port->mp_Flags == PA_SIGNAL) {
            task = port->mp_SigTask;
            bit = 1u << port->mp_SigBit;
        }
    }
    Signal(task, bit);
}

Message* GetMsg(MsgPort* port) {
    std::lock_guard lock(PortLock());
    return reinterpret_cast<Message*>(RemHead(&port->mp_MsgList));
}

void ReplyMsg(Message* message) {
    if (!message) return;
    MsgPort* reply = message->mn_ReplyPort;
    // Tested first because AnswerFrame deletes the message, which must not be touched afterwards.
    if (detail::IsFrameReplyPort(reply)) {
        detail::AnswerFrame(message);
        return;
    }
    if (!reply) {
        // The type is written under the lock because MessageReplied reads it from other threads.
        std::lock_guard lock(PortLock());
        message->mn_Node.ln_Type = NT_FREEMSG;
        return;
    }
    Task* task = nullptr;
    ULONG bit = 0;
    {
        std::lock_guard lock(PortLock());
        message->mn_Node.ln_Type = NT_REPLYMSG;
        AddTail(&reply->mp_MsgList, &message->mn_Node);
        if (reply->mp_Flags == PA_SIGNAL) {
            task = reply->mp_SigTask;
            bit = 1u << reply->mp_SigBit;
        }
    }
    Signal(task, bit);
}

Message* WaitPort(MsgPort* port) {
    // The queue is looked at before the first Wait, so a message already there returns at once,
    // and again after each wake-up, since the signal bit alone does not prove that a message is
    // queued.
    for (;;) {
        {
            std::lock_guard lock(PortLock());
            if (!IsListEmpty(&port->mp_MsgList)) return reinterpret_cast<Message*>(port->mp_MsgList.lh_Head);
        }
        Wait(1u << port->mp_SigBit);
    }
}

bool MessageReplied(const Message* message) {
    std::lock_guard lock(PortLock());
    // Replied without a reply port, a message is only marked free.
    return message->mn_Node.ln_Type == NT_REPLYMSG || message->mn_Node.ln_Type == NT_FREEMSG;
}

void RemoveMessage(MsgPort* port, Message* message) {
    std::lock_guard lock(PortLock());
    // Searching the queue first makes this a no-op for a message that has already been taken.
    for (Node* n = port->mp_MsgList.lh_Head; n->ln_Succ; n = n->ln_Succ) {
        if (n == &message->mn_Node) {
            Remove(n);
            return;
        }
    }
}

}  // namespace exec
