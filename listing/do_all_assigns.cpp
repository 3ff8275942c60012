// Visiting every directory a path names: one for a plain path, each of
// them for a multi-directory assign.
#include <cstring>

#include "listing/drawer_reading.h"
#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/locks.h"
#include "support/program_error.h"

namespace {

// A shared lock on relative inside the directory of the device process.
BPTR LockInside(const dos::DevProc* dp, CONST_STRPTR relative) {
    BPTR oldPort = dos::SetFileSysPort(dp->dvp_Port);
    BPTR oldDir = dos::SetCurrentDir(dp->dvp_Lock);
    BPTR lock = dos::Lock(relative, dos::SHARED_LOCK);
    dos::SetCurrentDir(oldDir);
    dos::SetFileSysPort(oldPort);
    return lock;
}

}  // namespace

BOOL DoAllAssigns(CONST_STRPTR path, BOOL (*function)(BPTR lock)) {
    const char* colon = std::strchr(path, ':');
    CONST_STRPTR relative = colon ? colon + 1 : path;
    const ULONG flags = dos::LDF_DEVICES | dos::LDF_VOLUMES | dos::LDF_ASSIGNS | dos::LDF_READ;
    dos::DevProc* dp = nullptr;
    for (;;) {
        dp = dos::GetDeviceProcFlags(path, dp, flags);
        if (!dp) {
            error = dos::IoErr();
            return error == dos::ERROR_NO_MORE_ENTRIES ? TRUE : FALSE;
        }
        BPTR lock = LockInside(dp, relative);
        if (!lock) continue;
        const BOOL ok = function(lock);
        dos::UnLock(lock);
        if (!ok) {
            dos::FreeDeviceProc(dp);
            return FALSE;
        }
    }
}
