/*
 * Runs each process as a detached thread with its own task record and port, and tracks by number
 * which ones still run. CreateProcess builds the record, enters it in the table and starts
 * RunProcess, which calls the entry function and then takes everything down in a fixed order. The
 * task's entry goes before its record is freed, the number only at the very end, so ProcessID
 * gives 0 a little before ProcessRunning turns false.
 */
#include "platform/exec/process.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "platform/exec/exec.h"
#include "platform/exec/lists.h"
#include "platform/exec/ports.h"
#include "platform/exec/semaphores.h"
#include "platform/exec/task_internal.h"

namespace exec {

namespace {

struct ProcessTable {
    std::mutex lock;
    std::condition_variable ended;
    ULONG nextID = 1;
    std::set<ULONG> running;
    std::unordered_map<Task*, ULONG> ids;
};

ProcessTable& Table() {
    // Not destroyed at exit, because detached threads may still use it then.
    static auto* t = new ProcessTable;
    return *t;
}

// The process port exists before the thread runs, so the parent can post
// the start-up message at once.
MsgPort* NewProcessPort(Task* task) {
    // The signal bit is fixed rather than allocated, so mp_AllocatedSig stays -1 and DeleteMsgPort
    // frees no signal.
    auto* port = new MsgPort;
    port->mp_Node.ln_Type = NT_MSGPORT;
    port->mp_SigBit = SIGB_DOS;
    port->mp_SigTask = task;
    NewList(&port->mp_MsgList);
    port->mp_MsgList.lh_Type = NT_MESSAGE;
    return port;
}

void RunProcess(detail::TaskImpl* task, ULONG id, ProcessOptions options) {
    detail::BindCurrentTask(task);
    options.entry();
    // Runs while the task and its port still exist.
    if (options.atExit) options.atExit(task);
    DeleteMsgPort(task->pr_MsgPort);
    {
        // Erased before the record is freed; otherwise a new task at the same address could be
        // mistaken for this one or lose its entry.
        std::lock_guard lock(Table().lock);
        Table().ids.erase(task);
    }
    detail::DeleteTask(task);
    detail::BindCurrentTask(nullptr);
    // After the record is gone: a parent that waited for the last reply
    // inside this process's Forbid may go on now.
    detail::ReleaseForbidOfThread();
    // The number is still in the running set here, so a parent woken by this signal uses
    // WaitProcessEnd to be sure of the end.
    Signal(options.notifyTask, options.notifySignals);
    {
        std::lock_guard lock(Table().lock);
        Table().running.erase(id);
    }
    Table().ended.notify_all();
}

}  // namespace

Task* CreateProcess(ProcessOptions options, ULONG* processID) {
    if (!options.entry) return nullptr;
    detail::TaskImpl* task = detail::NewTask(options.name, NT_PROCESS);
    task->pr_MsgPort = NewProcessPort(task);
    task->pr_CurrentDir = options.currentDir;
    task->pr_HomeDir = options.homeDir;
    task->pr_WindowPtr = options.windowPtr;
    ULONG id;
    {
        // Entered before the thread starts: a process that ended at once would otherwise be added
        // after its own removal and seem to run for good.
        std::lock_guard lock(Table().lock);
        id = Table().nextID++;
        Table().running.insert(id);
        Table().ids[task] = id;
    }
    if (processID) *processID = id;
    try {
        std::thread(RunProcess, task, id, std::move(options)).detach();
    } catch (const std::system_error&) {
        {
            std::lock_guard lock(Table().lock);
            Table().running.erase(id);
            Table().ids.erase(task);
        }
        // A plain delete is enough, as the port was not made public and owns no signal.
        delete task->pr_MsgPort;
        detail::DeleteTask(task);
        if (processID) *processID = 0;
        return nullptr;
    }
    return task;
}

ULONG ProcessID(Task* process) {
    std::lock_guard lock(Table().lock);
    auto it = Table().ids.find(process);
    // 0 can mean "none" because numbering starts at 1.
    return it == Table().ids.end() ? 0 : it->second;
}

bool ProcessRunning(ULONG processID) {
    std::lock_guard lock(Table().lock);
    return Table().running.count(processID) != 0;
}

void WaitProcessEnd(ULONG processID) {
    std::unique_lock lock(Table().lock);
    // Returns at once for a number that has ended or was not given out.
    Table().ended.wait(lock, [&] { return Table().running.count(processID) == 0; });
}

}  // namespace exec
