#include "app/child_processes.h"

#include <array>
#include <chrono>
#include <new>
#include <thread>

#include "app/app_services.h"
#include "platform/exec/exec.h"
#include "platform/exec/process.h"

exec::MsgPort* ReplyPort = nullptr;
exec::MsgPort* SMSPort = nullptr;
exec::MsgPort* STSPort = nullptr;
exec::MsgPort* GVPort = nullptr;

namespace {

using Work = void (*)(const EnableRequest&);

// The processes started, so that the shutdown can see them end.
ULONG gProcessIDs[3] = {};
enum ChildIndex { MENU_STATE, TOOLBAR_STATE, VERSION };

HelperMsg* NewHelperMsg(exec::MsgPort* replyPort, LONG command) {
    auto* msg = new (std::nothrow) HelperMsg{};
    if (!msg) return nullptr;
    msg->hm_Message.mn_ReplyPort = replyPort;
    msg->hm_Message.mn_Length = sizeof(HelperMsg);
    msg->hm_Command = command;
    return msg;
}

HelperMsg* AsHelperMsg(exec::Message* msg) { return reinterpret_cast<HelperMsg*>(msg); }

// The child: answers its start-up with its own port, then serves requests
// until a quit request finds its queue empty. A work request is answered
// before the work, so the main process goes on meanwhile; the quit answer
// is the child's last act.
void ChildEntry(Work work) {
    exec::Task* me = exec::FindTask(nullptr);
    exec::WaitPort(me->pr_MsgPort);
    HelperMsg* startup = AsHelperMsg(exec::GetMsg(me->pr_MsgPort));
    startup->hm_ChildPort = nullptr;
    exec::MsgPort* port = exec::CreateMsgPort();
    if (!port) {
        startup->hm_Result = HELPER_NO_PORT;
        exec::ReplyMsg(&startup->hm_Message);
        return;
    }
    startup->hm_ChildPort = port;
    exec::ReplyMsg(&startup->hm_Message);
    HelperMsg* quit = nullptr;
    for (;;) {
        exec::Wait(1u << port->mp_SigBit);
        while (HelperMsg* msg = AsHelperMsg(exec::GetMsg(port))) {
            if (msg->hm_Command == HELPER_WORK) {
                const EnableRequest request = msg->hm_Request;
                exec::ReplyMsg(&msg->hm_Message);
                if (work) work(request);
            } else if (msg->hm_Command == HELPER_QUIT) {
                quit = msg;
            } else {
                exec::ReplyMsg(&msg->hm_Message);
            }
        }
        if (quit) break;
    }
    exec::DeleteMsgPort(port);
    exec::ReplyMsg(&quit->hm_Message);
}

// Starts the child and sends it its start-up message; the message, whose
// answer brings the child's port, or nullptr when nothing was started.
HelperMsg* LaunchChild(exec::MsgPort* replyPort, LONG command, Work work, ChildIndex index) {
    HelperMsg* msg = NewHelperMsg(replyPort, command);
    if (!msg) return nullptr;
    exec::ProcessOptions options;
    options.entry = [work] { ChildEntry(work); };
    exec::Task* child = exec::CreateProcess(std::move(options), &gProcessIDs[index]);
    if (!child) {
        delete msg;
        return nullptr;
    }
    exec::PutMsg(child->pr_MsgPort, &msg->hm_Message);
    return msg;
}

// Waits for the start-up answers of all the children launched (nullptr
// entries were not), in whatever order they come: the children start side
// by side instead of one after the other. Each one's port, nullptr where
// it was not started or has none.
std::array<exec::MsgPort*, 3> TakeStartUpAnswers(exec::MsgPort* replyPort, const std::array<HelperMsg*, 3>& launched) {
    size_t waiting = 0;
    for (HelperMsg* msg : launched) waiting += msg != nullptr;
    while (waiting > 0) {
        exec::WaitPort(replyPort);
        while (waiting > 0 && exec::GetMsg(replyPort)) --waiting;
    }
    std::array<exec::MsgPort*, 3> ports{};
    for (size_t i = 0; i < launched.size(); ++i) {
        if (launched[i]) ports[i] = launched[i]->hm_ChildPort;
        delete launched[i];
    }
    return ports;
}

// A child answers as it takes a request, within microseconds: the answer is
// looked for that long before it is waited for. The main process's wait runs
// the GUI's loop, which would first draw all that waits (a finished
// operation's progress window, the menus) before that operation answers.
// (A signal left by an answer taken this way only makes a later wait look once more.)
HelperMsg* TakeAnswer(exec::MsgPort* port) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    do {
        if (exec::Message* answer = exec::GetMsg(port)) return AsHelperMsg(answer);
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    exec::WaitPort(port);
    return AsHelperMsg(exec::GetMsg(port));
}

// Send, wait for the answer, take it: every sender waits for the answer to
// its own request, so answers on the one reply port never mix.
BOOL Ask(exec::MsgPort* childPort, LONG command, const EnableRequest* request) {
    if (!ReplyPort || !childPort) return FALSE;
    if (!SendHelperCommand(ReplyPort, childPort, command, request)) return FALSE;
    delete TakeAnswer(ReplyPort);
    return TRUE;
}

void Stop(exec::MsgPort*& childPort, ChildIndex index) {
    if (childPort && Ask(childPort, HELPER_QUIT, nullptr) && gProcessIDs[index])
        exec::WaitProcessEnd(gProcessIDs[index]);
    childPort = nullptr;
    gProcessIDs[index] = 0;
}

}  // namespace

BOOL SendHelperCommand(exec::MsgPort* replyPort, exec::MsgPort* childPort, LONG command,
                       const EnableRequest* request) {
    HelperMsg* msg = NewHelperMsg(replyPort, command);
    if (!msg) return FALSE;
    if (request) msg->hm_Request = *request;
    exec::PutMsg(childPort, &msg->hm_Message);
    return TRUE;
}

LONG GetHelperResponse(exec::MsgPort* replyPort) {
    HelperMsg* msg = AsHelperMsg(exec::GetMsg(replyPort));
    if (!msg) return -1;
    const LONG result = msg->hm_Result;
    delete msg;
    return result;
}

BOOL SetUpProcesses() {
    ReplyPort = exec::CreateMsgPort();
    if (!ReplyPort) return FALSE;
    const std::array<HelperMsg*, 3> launched = {
        LaunchChild(ReplyPort, HELPER_STARTUP, DoSetMenuState, MENU_STATE),
        LaunchChild(ReplyPort, HELPER_STARTUP, DoSetToolbarState, TOOLBAR_STATE),
        LaunchChild(ReplyPort, HELPER_STARTUP, nullptr, VERSION),  // nothing ever asks the version child to work
    };
    const std::array<exec::MsgPort*, 3> ports = TakeStartUpAnswers(ReplyPort, launched);
    SMSPort = ports[MENU_STATE];
    STSPort = ports[TOOLBAR_STATE];
    GVPort = ports[VERSION];
    return SMSPort && STSPort && GVPort;
}

void ShutDownProcesses() {
    Stop(SMSPort, MENU_STATE);
    Stop(STSPort, TOOLBAR_STATE);
    Stop(GVPort, VERSION);
    // States the children computed before they stopped are not applied any more.
    NoteWindowRebuilt();
    exec::DeleteMsgPort(ReplyPort);
    ReplyPort = nullptr;
}

BOOL RequestMenuState(const EnableRequest& request) { return Ask(SMSPort, HELPER_WORK, &request); }
BOOL RequestToolbarState(const EnableRequest& request) { return Ask(STSPort, HELPER_WORK, &request); }
