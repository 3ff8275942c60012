/*
 * Runs a scripting host as a BOOPSI object: commands arriving at its public port are matched
 * against a command table, run and answered, and commands can be sent to other hosts. Dispatch
 * routes each method; HandleEvent and Execute work on the calling thread, while one worker thread
 * per object waits for answers to commands sent without waiting. The two sides share `waiting`,
 * `awaiting`, `collected` and `stopping` under `lock`, and the worker signals the port's task when
 * an answer is ready. Messages of a held sender stay unreplied in `held` until it is released.
 */
#include "platform/gadgets/arexx.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/readargs.h"
#include "platform/utility/hooks.h"
#include "platform/utility/strings.h"

namespace gadgets {

using namespace intuition;

namespace arexx_class {
namespace {

Class* gClass = nullptr;

// Answers to commands this host sent without waiting, read by a worker
// and handed to the reply hook in the next AM_HANDLEEVENT.
struct Outgoing {
    // Owned: Execute moves it in, the worker moves it out and closes it by letting it go out of
    // scope.
    std::unique_ptr<exec::PortConnection> connection;
    std::string command;
    std::string portName;
};
struct CollectedAnswer {
    rexx::Answer answer;
    // Stays false when the wait failed or the reply could not be decoded; the hook is then told
    // RC_FATAL.
    bool answered = false;
    std::string command;
    std::string portName;
};

struct ARexxData {
    std::string hostName;
    // Its node name points into hostName, so hostName must not change while the port is public.
    exec::MsgPort* port = nullptr;
    ARexxCmd* commands = nullptr;
    pid_t sender = 0;      // of the command being run or run last
    pid_t holdSender = 0;  // whose commands wait in `held`
    bool answerLater = false;  // the command being run asked to wait (AREXX_AnswerLater)
    // Unreplied messages, so their senders are still waiting; Dispose must answer what is left
    // here.
    std::deque<exec::Message*> held;
    utility::Hook* replyHook = nullptr;

    std::mutex lock;
    std::condition_variable work;
    std::deque<Outgoing> waiting;
    // Not owned: it points at a local of the worker, and is set and cleared under `lock` so that
    // Dispose can abort a wait in progress.
    exec::PortConnection* awaiting = nullptr;  // the worker's current connection
    std::deque<CollectedAnswer> collected;
    bool stopping = false;
    // Signals through `port`, so it starts after the port is made and is joined before the port is
    // deleted.
    std::thread collector;
};

ARexxData* Data(Object* o) { return DataOf<ARexxData>(gClass, o); }

void SetError(const TagItem* tags, ULONG code) {
    if (auto* out = reinterpret_cast<ULONG*>(utility::GetTagData(AREXX_ErrorCode, 0, tags))) *out = code;
}

// Makes the host's port public under its name, with the lowest free slot
// ".1", ".2" ... unless the name is to be taken as it is.
bool OpenHostPort(ARexxData* d, const char* baseName, bool noSlot) {
    // Finding a free name and adding the port must be one step to other tasks, or two hosts could
    // settle on the same name.
    exec::Forbid();
    std::string name = baseName;
    if (noSlot) {
        // An empty name stands for "taken": no port is made and the caller gets false.
        if (exec::FindPort(name.c_str())) name.clear();
    } else {
        // With "APP.1" and "APP.3" in use the loop stops at "APP.2": a slot given up earlier is
        // used again.
        for (int slot = 1;; ++slot) {
            name = std::string(baseName) + "." + std::to_string(slot);
            if (!exec::FindPort(name.c_str())) break;
        }
    }
    if (!name.empty()) {
        d->hostName = name;
        d->port = exec::CreateMsgPort();
        if (d->port) {
            d->port->mp_Node.ln_Name = d->hostName.data();
            exec::AddPort(d->port);
        }
    }
    exec::Permit();
    return d->port != nullptr;
}

// The worker's loop: takes sent commands in order, one at a time, and waits for each answer with
// the lock released, so that Execute can queue more and Dispose can interrupt.
void CollectAnswers(ARexxData* d) {
    std::unique_lock guard(d->lock);
    for (;;) {
        d->work.wait(guard, [d] { return d->stopping || !d->waiting.empty(); });
        if (d->stopping) return;
        Outgoing out = std::move(d->waiting.front());
        d->waiting.pop_front();
        // Published before the lock is let go: Dispose either set `stopping` earlier, seen above,
        // or finds this connection to abort.
        d->awaiting = out.connection.get();
        guard.unlock();
        CollectedAnswer c {{}, false, std::move(out.command), std::move(out.portName)};
        std::string reply;
        c.answered = out.connection->Await(reply) == exec::PortSend::Answered && rexx::DecodeAnswer(reply, c.answer);
        guard.lock();
        d->awaiting = nullptr;
        if (d->stopping) return;
        d->collected.push_back(std::move(c));
        // No message has arrived at the port, but its signal makes the owner send AM_HANDLEEVENT,
        // where `collected` is emptied.
        exec::Signal(d->port->mp_SigTask, 1u << d->port->mp_SigBit);
    }
}

IPTR New(Class* cl, Object* o, Msg msg) {
    const TagItem* tags = reinterpret_cast<opSet*>(msg)->ops_AttrList;
    auto* name = reinterpret_cast<const char*>(utility::GetTagData(AREXX_HostName, 0, tags));
    auto* commands = reinterpret_cast<ARexxCmd*>(utility::GetTagData(AREXX_Commands, 0, tags));
    if (!commands) {
        SetError(tags, RXERR_NO_COMMAND_LIST);
        return 0;
    }
    if (!name || !*name) {
        SetError(tags, RXERR_NO_PORT_NAME);
        return 0;
    }
    // The table and the name are checked before this call, so those failures leave no object to
    // undo.
    auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
    if (!obj) {
        SetError(tags, RXERR_OUT_OF_MEMORY);
        return 0;
    }
    ARexxData* d = NewData<ARexxData>(cl, obj);
    d->commands = commands;
    d->replyHook = reinterpret_cast<utility::Hook*>(utility::GetTagData(AREXX_ReplyHook, 0, tags));
    if (!OpenHostPort(d, name, utility::GetTagData(AREXX_NoSlot, FALSE, tags) != FALSE)) {
        SetError(tags, RXERR_PORT_ALREADY_EXISTS);
        FreeData<ARexxData>(cl, obj);
        // Goes to the superclass only: this class's own Dispose would join a worker that has not
        // been started.
        DoSuperMethod(cl, obj, OM_DISPOSE);
        return 0;
    }
    d->collector = std::thread(CollectAnswers, d);
    SetError(tags, RXERR_OK);
    return reinterpret_cast<IPTR>(obj);
}

void Refuse(exec::Message* m) {
    if (exec::PortFrameMessage* f = exec::AsPortFrame(m)) f->pfm_Reply = rexx::EncodeAnswer({rexx::RC_FATAL, 0, {}});
    exec::ReplyMsg(m);
}

IPTR Dispose(Class* cl, Object* o, Msg msg) {
    ARexxData* d = Data(o);
    {
        // Flag and abort belong under one lock, or the worker could begin a long wait between the
        // two and hold up the join.
        std::lock_guard guard(d->lock);
        d->stopping = true;
        if (d->awaiting) d->awaiting->Abort();
    }
    d->work.notify_all();
    d->collector.join();
    // Taken off the public list before the port is drained, so that nobody can find it by name and
    // add a command after the last GetMsg.
    exec::RemPort(d->port);
    // Commands still waiting are answered, so that no sender waits for them.
    for (exec::Message* m : d->held) Refuse(m);
    while (exec::Message* m = exec::GetMsg(d->port)) Refuse(m);
    exec::DeleteMsgPort(d->port);
    return DisposeWithData<ARexxData>(cl, o, msg);
}

// Ignores case, and the first matching row wins. The table is the program's own, not a copy, and
// must outlive the object.
ARexxCmd* FindCommand(ARexxCmd* table, const std::string& word) {
    for (ARexxCmd* c = table; c->ac_Name; ++c) {
        if (utility::Stricmp(c->ac_Name, word.c_str()) == 0) return c;
    }
    return nullptr;
}

// One slot per comma-separated item: "FILE/A,QUIET/S" has one comma and so two slots; no template
// means none.
size_t TemplateSlots(CONST_STRPTR tmpl) {
    if (!tmpl || !*tmpl) return 0;
    return static_cast<size_t>(std::count(tmpl, tmpl + std::strlen(tmpl), ',')) + 1;
}

// Finds the row, parses the rest of the line with its template, calls the
// handler and takes RC, RC2 and the result from the row.
rexx::Answer RunCommand(ARexxData* d, std::string line, bool wantResult) {
    // For "  OPEN x" start is 2 and end is 6, giving the word "OPEN" and the rest " x". A blank
    // line gives an empty word and ends as an unknown command.
    const size_t start = line.find_first_not_of(" \t");
    const size_t end = line.find_first_of(" \t", start == std::string::npos ? line.size() : start);
    const std::string word = start == std::string::npos ? "" : line.substr(start, end - start);
    ARexxCmd* cmd = word.empty() ? nullptr : FindCommand(d->commands, word);
    if (!cmd) return {rexx::RC_ERROR, dos::ERROR_OBJECT_NOT_FOUND, {}};

    // The extra slot keeps the array from being empty, so a handler without a template still gets
    // a valid pointer.
    std::vector<IPTR> args(TemplateSlots(cmd->ac_ArgTemplate) + 1, 0);
    dos::RDArgs* rda = nullptr;
    // ReadArgs expects its source to end in a newline, even when no arguments follow the word.
    std::string rest = end == std::string::npos ? "\n" : line.substr(end) + "\n";
    if (cmd->ac_ArgTemplate && *cmd->ac_ArgTemplate) {
        rda = dos::AllocRDArgs();
        rda->RDA_Source.CS_Buffer = rest.data();
        rda->RDA_Source.CS_Length = static_cast<LONG>(rest.size());
        rda->RDA_Flags |= dos::RDAF_NOPROMPT;
        dos::SetIoErr(0);
        if (!dos::ReadArgs(cmd->ac_ArgTemplate, args.data(), rda)) {
            // Read before FreeRDArgs, which might change the error code.
            const LONG error = dos::IoErr();
            dos::FreeRDArgs(rda);
            return {rexx::RC_ERROR, error, {}};
        }
    }
    cmd->ac_ArgList = args.data();
    cmd->ac_RC = 0;
    cmd->ac_RC2 = 0;
    cmd->ac_Result = nullptr;
    RexxMsg rm;
    rm.rm_Action = rexx::RXCOMM | (wantResult ? rexx::RXFF_RESULT : 0);
    rm.rm_Args[0] = line.data();
    rm.rm_CommAddr = d->hostName.data();
    cmd->ac_Func(cmd, &rm);
    rexx::Answer answer {cmd->ac_RC, cmd->ac_RC2, {}};
    // Taken before FreeArgs below, so a handler may let its result point into its parsed
    // arguments. A result with a nonzero RC is dropped.
    if (wantResult && answer.rc == 0 && cmd->ac_Result) answer.result = cmd->ac_Result;
    // The array ends with this call; the row, which lives on, must not keep pointing at it.
    cmd->ac_ArgList = nullptr;
    if (rda) {
        dos::FreeArgs(rda);
        dos::FreeRDArgs(rda);
    }
    return answer;
}

// Runs on the thread that handles AM_HANDLEEVENT, not on the worker. The message and its texts
// last only for the call, so a hook must copy what it keeps.
void CallReplyHook(Object* o, ARexxData* d, const CollectedAnswer& c) {
    if (!d->replyHook) return;
    RexxMsg reply;
    std::string command = c.command;
    reply.rm_Args[0] = command.data();
    reply.rm_CommAddr = const_cast<STRPTR>(c.portName.c_str());
    reply.rm_Result1 = c.answered ? c.answer.rc : rexx::RC_FATAL;
    // Widened through the signed type, so a negative RC2 such as -1 keeps its value.
    reply.rm_Result2 = static_cast<IPTR>(static_cast<SIPTR>(c.answer.rc2));
    utility::CallHookPkt(d->replyHook, o, &reply);
}

// Gives 0 for a message without a port frame, the same number that means "nobody held"; callers
// have to tell the two apart.
pid_t SenderOf(exec::Message* m) {
    const exec::PortFrameMessage* f = exec::AsPortFrame(m);
    return f ? f->pfm_SenderPid : 0;
}

// Runs the command a message brings and replies to it; 1 when it was one.
IPTR Answer(ARexxData* d, exec::Message* m) {
    exec::PortFrameMessage* f = exec::AsPortFrame(m);
    std::string line;
    bool wantResult = false;
    IPTR handled = 0;
    if (f && f->pfm_Kind == rexx::FRAME_KIND_AREXX && rexx::DecodeCommand(f->pfm_Body, line, wantResult)) {
        d->sender = f->pfm_SenderPid;
        d->answerLater = false;
        rexx::Answer answer = RunCommand(d, std::move(line), wantResult);
        // Reads the request and clears it at once. It counts only while the sender is held;
        // otherwise the answer just computed is sent as usual.
        if (std::exchange(d->answerLater, false) && d->holdSender == f->pfm_SenderPid) {
            // Before its sender's later commands, which may wait already.
            const pid_t sender = f->pfm_SenderPid;
            // With m2 and m3 of this sender already held, m1 goes in front of them; with none held
            // it goes to the end.
            d->held.insert(std::find_if(d->held.begin(), d->held.end(),
                                        [sender](exec::Message* h) { return SenderOf(h) == sender; }),
                           m);
            // Returns without ReplyMsg, so the sender goes on waiting and the message now belongs
            // to `held`.
            return 1;
        }
        f->pfm_Reply = rexx::EncodeAnswer(answer);
        handled = 1;
    } else if (f) {
        f->pfm_Reply = rexx::EncodeAnswer({rexx::RC_FATAL, 0, {}});
    }
    exec::ReplyMsg(m);
    return handled;
}

// Held commands whose sender is no longer held run before any newer one.
IPTR AnswerReleased(ARexxData* d) {
    IPTR handled = 0;
    // Looks only at the front and reads holdSender anew each round, since a handler may hold or
    // release a sender.
    while (!d->held.empty() && SenderOf(d->held.front()) != d->holdSender) {
        exec::Message* m = d->held.front();
        // Removed before it runs, because Answer may put the same message back into `held`.
        d->held.pop_front();
        handled += Answer(d, m);
    }
    return handled;
}

IPTR HandleEvent(Object* o) {
    ARexxData* d = Data(o);
    IPTR handled = AnswerReleased(d);
    while (exec::Message* m = exec::GetMsg(d->port)) {
        // The test for 0 keeps messages without a sender from being parked when nobody is held.
        if (d->holdSender != 0 && SenderOf(m) == d->holdSender) {
            d->held.push_back(m);
            continue;
        }
        handled += AnswerReleased(d) + Answer(d, m);
    }
    for (;;) {
        CollectedAnswer c;
        {
            std::lock_guard guard(d->lock);
            if (d->collected.empty()) break;
            c = std::move(d->collected.front());
            d->collected.pop_front();
        }
        // Called with the lock released: a hook that sends another command gets into Execute,
        // which takes the same lock.
        CallReplyHook(o, d, c);
    }
    return handled;
}

IPTR Execute(Object* o, apExecute* m) {
    ARexxData* d = Data(o);
    if (!m->ape_CommandString || !m->ape_PortName) return FALSE;
    const std::string command = m->ape_CommandString;
    // One result pointer is enough to choose the waiting form.
    if (m->ape_RC || m->ape_RC2 || m->ape_Result) {
        rexx::Answer answer;
        if (d->hostName == m->ape_PortName) {
            // Waiting for the own host would wait for this very thread.
            const pid_t sender = std::exchange(d->sender, 0);
            answer = RunCommand(d, command, m->ape_Result != nullptr);
            // There is no message to park for a direct run, so its request must not reach the
            // command that may be running around it.
            d->answerLater = false;
            d->sender = sender;
        } else {
            const exec::PortSend sent =
                rexx::SendCommand(m->ape_PortName, command, m->ape_Result != nullptr, &answer);
            // Only a missing port gives FALSE here; other failures give TRUE and show as RC_FATAL.
            if (sent == exec::PortSend::NoPort) return FALSE;
            if (sent != exec::PortSend::Answered) answer = {rexx::RC_FATAL, 0, {}};
        }
        if (m->ape_RC) *m->ape_RC = answer.rc;
        if (m->ape_RC2) *m->ape_RC2 = answer.rc2;
        if (m->ape_Result) {
            *m->ape_Result = nullptr;
            if (answer.rc == 0) {
                // Room for the closing zero too: "OK" takes 3 bytes. If the allocation fails the
                // caller sees NULL.
                auto* text = static_cast<STRPTR>(exec::AllocVec(static_cast<ULONG>(answer.result.size() + 1), 0));
                if (text) std::memcpy(text, answer.result.c_str(), answer.result.size() + 1);
                *m->ape_Result = text;
            }
        }
        return TRUE;
    }
    auto connection = exec::PortConnection::Open(m->ape_PortName);
    if (!connection) return FALSE;
    // Asks for no RESULT, since the reply hook is handed only the two return codes.
    if (connection->Ask(rexx::FRAME_KIND_AREXX, rexx::EncodeCommand(command, false)) != exec::PortSend::Delivered)
        return FALSE;
    {
        std::lock_guard guard(d->lock);
        d->waiting.push_back({std::move(connection), command, m->ape_PortName});
    }
    d->work.notify_one();
    return TRUE;
}

// Commands of a sender no longer held are waiting without a signal of
// their own: the next AM_HANDLEEVENT is asked for.
void HoldSender(ARexxData* d, pid_t sender) {
    // With two commands of process 5 held, setting 0 or another process signals the port; setting
    // 5 again does not.
    d->holdSender = sender;
    if (!d->held.empty() && SenderOf(d->held.front()) != sender)
        exec::Signal(d->port->mp_SigTask, 1u << d->port->mp_SigBit);
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return New(cl, o, msg);
    case OM_SET:
    case OM_UPDATE: {
        const TagItem* tags = reinterpret_cast<opSet*>(msg)->ops_AttrList;
        // Looked up first, because the default 0 would otherwise clear the hook in every OM_SET
        // that doesn't mention it.
        if (utility::FindTagItem(AREXX_ReplyHook, tags))
            Data(o)->replyHook = reinterpret_cast<utility::Hook*>(utility::GetTagData(AREXX_ReplyHook, 0, tags));
        if (utility::FindTagItem(AREXX_HoldSender, tags))
            HoldSender(Data(o), static_cast<pid_t>(utility::GetTagData(AREXX_HoldSender, 0, tags)));
        if (utility::FindTagItem(AREXX_AnswerLater, tags))
            Data(o)->answerLater = utility::GetTagData(AREXX_AnswerLater, FALSE, tags) != FALSE;
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        ARexxData* d = Data(o);
        switch (m->opg_AttrID) {
        case AREXX_SigMask: *m->opg_Storage = 1u << d->port->mp_SigBit; return TRUE;
        // Points into the object's own string, valid until the object is disposed of.
        case AREXX_HostName: *m->opg_Storage = reinterpret_cast<IPTR>(d->hostName.c_str()); return TRUE;
        case AREXX_MsgPort: *m->opg_Storage = reinterpret_cast<IPTR>(d->port); return TRUE;
        case AREXX_Sender: *m->opg_Storage = static_cast<IPTR>(d->sender); return TRUE;
        case AREXX_HoldSender: *m->opg_Storage = static_cast<IPTR>(d->holdSender); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case AM_HANDLEEVENT:
        return HandleEvent(o);
    case AM_EXECUTE:
        return Execute(o, reinterpret_cast<apExecute*>(msg));
    case OM_DISPOSE:
        return Dispose(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace arexx_class

Class* ARexxClass() {
    using namespace arexx_class;
    // Made on the first call only; gClass is set in the same step, before an object can exist
    // whose data Data() must find.
    static Class* cl = gClass = MakePublicClass("arexx.class", "rootclass", &Dispatch, nullptr);
    return cl;
}

}  // namespace gadgets
