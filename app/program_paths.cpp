// Paths of the system and the program, the updater's variable, and turning
// DOS requesters off around work that may touch a missing volume.
#include "app/program_paths.h"

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "platform/dos/dos.h"
#include "platform/exec/exec.h"
#include "support/lock_names.h"
#include "support/paths.h"

char ProgramDir[1024] = "";
char SYSDevice[128] = "";
char ProgramComplete[1024] = "";

namespace {
// One slot for the saved pointer: each DisableRequesters needs its EnableRequesters, in the same
// process, before the next one. A nested call would save the -1 and lose the real value.
APTR wptr = nullptr;
}

void DisableRequesters() {
    exec::Task* me = exec::FindTask(nullptr);
    wptr = me->pr_WindowPtr;
    // With -1 here DOS shows no requester and lets the call fail at once.
    me->pr_WindowPtr = reinterpret_cast<APTR>(-1);
}

void EnableRequesters() { exec::FindTask(nullptr)->pr_WindowPtr = wptr; }

void SetAmiUpdateENVVariable(CONST_STRPTR name) {
    BPTR lock = dos::Lock("PROGDIR:", dos::SHARED_LOCK);
    if (!lock) return;
    char drawer[1024] = "";
    BOOL named = dos::DevNameFromLock(lock, drawer, sizeof drawer, dos::DN_FULLPATH);
    dos::UnLock(lock);
    if (!named) return;
    char variable[256] = "AppPaths";
    // The name "Orvane" gives the variable "AppPaths/Orvane", whose value is the program's drawer.
    dos::AddPart(variable, name, sizeof variable);
    DisableRequesters();
    // The length -1 makes DOS take the drawer as a null-terminated string, and GVF_SAVE_VAR keeps
    // the variable across restarts.
    dos::SetVar(variable, drawer, -1, dos::GVF_GLOBAL_ONLY | dos::GVF_SAVE_VAR);
    EnableRequesters();
}

void GetSYSDevice() {
    SYSDevice[0] = '\0';
    BPTR lock = dos::Lock("SYS:", dos::SHARED_LOCK);
    if (!lock) return;
    // Cleared again on failure, whatever the call left in the buffer.
    if (!dos::DevNameFromLock(lock, SYSDevice, sizeof SYSDevice, dos::DN_DEVICEONLY)) SYSDevice[0] = '\0';
    dos::UnLock(lock);
}

void GetPROGDIR() {
    BPTR lock = dos::Lock("PROGDIR:", dos::SHARED_LOCK);
    if (lock) {
        Vek_SaferNameFromLockVolumeFromDevice(lock, ProgramDir, 1020);
        dos::UnLock(lock);
    }
    // ProgramName must be set by now. Without a lock the join uses ProgramDir as it stood.
    Vek_JoinFilename(ProgramComplete, ProgramDir, ProgramName);
}

BOOL NoOperation() { return TRUE; }
