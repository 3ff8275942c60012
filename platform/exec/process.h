// Child processes: threads with their own task record and process port.
#pragma once

#include <functional>
#include <string>

#include "platform/exec/task.h"

namespace exec {

struct ProcessOptions {
    std::string name;              // FindTask finds the process by it while it runs
    std::function<void()> entry;   // the process's code; the process ends when it returns
    // Process fields of the new task, usually handed down by the dos layer.
    BPTR currentDir = ZERO;
    BPTR homeDir = ZERO;
    APTR windowPtr = nullptr;
    // Signalled once the process has ended completely (after `atExit`).
    Task* notifyTask = nullptr;
    ULONG notifySignals = 0;
    // Runs on the child's thread after `entry`, for the owner of the
    // process fields to release them (the dos layer unlocks the directories).
    std::function<void(Task*)> atExit;
};

// Starts the process and returns its task at once; its pr_MsgPort already
// takes messages (signal bit SIGB_DOS of the child). The record and its port
// are freed by the child as it ends, so a parent keeps `processID` (see
// below) rather than the task to learn of the end. nullptr when the thread
// cannot start.
Task* CreateProcess(ProcessOptions options, ULONG* processID = nullptr);

// Every process gets a number that is never reused in the program's run.
ULONG ProcessID(Task* process);    // 0 for tasks that are not running processes of ours
bool ProcessRunning(ULONG processID);
void WaitProcessEnd(ULONG processID);  // blocks until the process has ended

}  // namespace exec
