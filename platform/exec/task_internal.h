// The host's side of a task record; private to exec.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/exec/task.h"

namespace exec {
struct SignalSemaphore;
}

namespace exec::detail {

struct TaskImpl : Task {
    std::mutex lock;                  // guards the tc_Sig* fields
    std::condition_variable wake;     // Wait on a worker thread
    std::string name;                 // tc_Node.ln_Name points here
    bool isMain = false;              // the process's main thread
    std::unordered_map<const SignalSemaphore*, LONG> sharedHolds;  // own thread only
};

inline TaskImpl* Impl(Task* task) { return static_cast<TaskImpl*>(task); }

// Current thread's task, made on first use.
TaskImpl* CurrentTask();
// A registered task record that is not yet bound to a thread.
TaskImpl* NewTask(const std::string& name, UBYTE type);
void DeleteTask(TaskImpl* task);
// Binds `task` to the calling thread (process threads).
void BindCurrentTask(TaskImpl* task);

// Signal bookkeeping on a task that need not be the caller's.
void FreeSignalOf(Task* task, BYTE signalNum);

// Drops every Forbid the calling thread still holds (a process that ends
// inside Forbid).
void ReleaseForbidOfThread();

}  // namespace exec::detail
