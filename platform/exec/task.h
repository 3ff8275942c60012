// The task record: one per thread that runs program or host code.
// Processes are tasks with the dos fields; here every task carries them.
#pragma once

#include "platform/exec/nodes.h"

namespace exec {

struct MsgPort;

struct Task {
    Node tc_Node;              // name and NT_TASK / NT_PROCESS
    ULONG tc_SigAlloc = 0;     // allocated signal bits
    ULONG tc_SigWait = 0;      // bits the task waits for
    ULONG tc_SigRecvd = 0;     // bits received; guarded by the task's own lock
    APTR tc_UserData = nullptr;

    // dos fields of a process
    MsgPort* pr_MsgPort = nullptr;  // the process's own port
    LONG pr_Result2 = 0;            // IoErr
    BPTR pr_CurrentDir = ZERO;      // current directory lock (ZERO: the boot volume's root)
    BPTR pr_HomeDir = ZERO;         // PROGDIR:
    APTR pr_WindowPtr = nullptr;    // (APTR)-1 turns dos requesters off
    BPTR pr_FileSystemPort = ZERO;  // the default file system for relative names
    void* pr_HostState = nullptr;   // owned by the host implementation
};

// Signal bits reserved by the host for every task.
constexpr ULONG SIGB_ABORT = 0;
constexpr ULONG SIGB_CHILD = 1;
constexpr ULONG SIGB_BLIT = 4;    // used by the host for its own waits
constexpr ULONG SIGB_SINGLE = 4;  // semaphores and synchronous waits
constexpr ULONG SIGB_INTUITION = 5;
constexpr ULONG SIGB_DOS = 8;
constexpr ULONG SIGBREAKB_CTRL_C = 12;
constexpr ULONG SIGBREAKB_CTRL_D = 13;
constexpr ULONG SIGBREAKB_CTRL_E = 14;
constexpr ULONG SIGBREAKB_CTRL_F = 15;
constexpr ULONG SIGF_ABORT = 1u << SIGB_ABORT;
constexpr ULONG SIGF_CHILD = 1u << SIGB_CHILD;
constexpr ULONG SIGF_SINGLE = 1u << SIGB_SINGLE;
constexpr ULONG SIGF_INTUITION = 1u << SIGB_INTUITION;
constexpr ULONG SIGF_DOS = 1u << SIGB_DOS;
constexpr ULONG SIGBREAKF_CTRL_C = 1u << SIGBREAKB_CTRL_C;
constexpr ULONG SIGBREAKF_CTRL_D = 1u << SIGBREAKB_CTRL_D;
constexpr ULONG SIGBREAKF_CTRL_E = 1u << SIGBREAKB_CTRL_E;
constexpr ULONG SIGBREAKF_CTRL_F = 1u << SIGBREAKB_CTRL_F;
// Bits 0..15 are reserved for the system; AllocSignal(-1) hands out 16..31.

}  // namespace exec
