// exec: tasks, signals, ports, semaphores, memory, lists and libraries.
// The signatures here are fixed so that other libraries can build on them;
// each group's details live in its own header included below. Devices and
// I/O requests are in io.h, class libraries in class_library.h.
#pragma once

#include <functional>

#include "platform/exec/debug.h"
#include "platform/exec/libraries.h"
#include "platform/exec/lists.h"
#include "platform/exec/memory.h"
#include "platform/exec/nodes.h"
#include "platform/exec/ports.h"
#include "platform/exec/process.h"
#include "platform/exec/publicports.h"
#include "platform/exec/semaphores.h"
#include "platform/exec/sysobject.h"
#include "platform/exec/task.h"
#include "platform/exec/types.h"

namespace exec {

// ---- tasks and signals -------------------------------------------------
Task* FindTask(CONST_STRPTR name);       // nullptr: the calling thread's task
BYTE AllocSignal(BYTE signalNum);        // -1: any free bit; returns -1 when none
void FreeSignal(BYTE signalNum);
ULONG SetSignal(ULONG newSignals, ULONG signalMask);
void Signal(Task* task, ULONG signalSet);
ULONG Wait(ULONG signalMask);            // returns the received wanted bits and clears them; 0 for mask 0

// The GUI layer registers how the main thread waits: `pump` runs the GUI's
// event loop once (blocking until woken), `wake` interrupts it from any thread.
// A wake that comes before the pump runs must make that pump return at once
// (Qt's dispatcher wakeUp does). Without a registered pump, or with an empty
// one, the main thread's Wait blocks like a worker's.
struct MainThreadPump {
    std::function<void()> pump;
    std::function<void()> wake;
};
void RegisterMainThreadPump(MainThreadPump pump);
bool IsMainThread();                     // the process's first thread

// ---- memory -------------------------------------------------------------
constexpr ULONG MEMF_ANY = 0;
constexpr ULONG MEMF_PUBLIC = 1u << 0;
constexpr ULONG MEMF_SHARED = 1u << 12;
constexpr ULONG MEMF_PRIVATE = 1u << 11;
constexpr ULONG MEMF_CLEAR = 1u << 16;
APTR AllocVec(ULONG byteSize, ULONG attributes);  // nullptr for size 0 or no memory; 16-byte aligned
void FreeVec(APTR memoryBlock);                    // nullptr is accepted

}  // namespace exec
