/*
 * Walks the DOS list, changes its assigns and steps through the directories a name stands for.
 * State().entries owns the entries, while walks follow dol_Next, so Relink is called after an
 * assign is added or dropped. An assign owns the locks stored in it and gives them up through
 * UnLock. NextDosEntry and FindDosEntry take no mutex themselves and rely on the caller's
 * LockDosList. GetDeviceProcFlags hands out one directory a call and moves its DevProcState from
 * the previous result into the next.
 */
#include "platform/dos/doslist.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"
#include "platform/exec/exec.h"

namespace dos {

using namespace detail;

namespace {

bool Matches(const DosList* e, ULONG flags) {
    switch (e->dol_Type) {
        case DLT_DEVICE: return flags & LDF_DEVICES;
        case DLT_VOLUME: return flags & LDF_VOLUMES;
        // The three assign types share this branch, so LDF_ASSIGNS selects them together.
        default: return flags & LDF_ASSIGNS;
    }
}

bool IsAssign(const DosList* e) {
    return e->dol_Type == DLT_DIRECTORY || e->dol_Type == DLT_LATE || e->dol_Type == DLT_NONBINDING;
}

DosList* FindAssign(const std::string& name) {
    for (auto& e : State().entries)
        if (IsAssign(e.get()) && NameEqualsNoCase(e->dol_Name, name)) return e.get();
    return nullptr;
}

// Looks at devices and volumes only: an assign of the same name is no obstacle, since the callers
// replace it.
bool NameInUse(const std::string& name) {
    for (auto& e : State().entries)
        if (!IsAssign(e.get()) && NameEqualsNoCase(e->dol_Name, name)) return true;
    return false;
}

// The locks go first, because erasing the entry destroys the only record of them. The pointer a is
// dead after the erase, so callers must not touch it again.
void DropAssign(DosList* a) {
    if (a->dol_Lock) UnLock(a->dol_Lock);
    for (BPTR l : a->dol_AssignList) UnLock(l);
    auto& v = State().entries;
    v.erase(std::remove_if(v.begin(), v.end(), [a](const auto& p) { return p.get() == a; }), v.end());
    Relink();
}

DosList* NewAssign(const std::string& name, LONG type) {
    auto e = std::make_unique<DosList>();
    e->dol_Type = type;
    e->dol_Name = name;
    // Taken before the move, which leaves e empty. The pointer stays good when the vector grows,
    // as only the unique_ptrs move, not the entries.
    DosList* raw = e.get();
    State().entries.push_back(std::move(e));
    Relink();
    return raw;
}

bool ValidAssignName(CONST_STRPTR name) {
    if (!name || !*name) return false;
    std::string n = name;
    return n.find(':') == std::string::npos && n.find('/') == std::string::npos;
}

}  // namespace

// The mutex is still held on return, so each call needs one UnLockDosList from the same thread.
// The flags are ignored: readers exclude each other just as writers do.
DosList* LockDosList(ULONG /*flags*/) {
    ListMutex().lock();
    EnsureInitialised();
    return &State().head;
}

void UnLockDosList(ULONG /*flags*/) { ListMutex().unlock(); }

DosList* NextDosEntry(const DosList* dlist, ULONG flags) {
    if (!dlist) return nullptr;
    // Starts behind dlist, so the head is never returned and passing in the last result continues
    // the walk.
    for (DosList* e = dlist->dol_Next; e; e = e->dol_Next)
        if (Matches(e, flags)) return e;
    return nullptr;
}

DosList* FindDosEntry(const DosList* dlist, CONST_STRPTR name, ULONG flags) {
    if (!name) return nullptr;
    std::string n = name;
    // One trailing colon is dropped, so "RAM:" finds "RAM".
    if (!n.empty() && n.back() == ':') n.pop_back();
    for (DosList* e = NextDosEntry(dlist, flags); e; e = NextDosEntry(e, flags))
        if (NameEqualsNoCase(e->dol_Name, n)) return e;
    return nullptr;
}

// The checks come before the old assign is dropped, so a refused call changes no assign and leaves
// the lock with the caller. With ZERO the result is TRUE even when there was no such assign.
BOOL AssignLock(CONST_STRPTR name, BPTR lock) {
    if (!ValidAssignName(name)) return Fail(ERROR_INVALID_COMPONENT_NAME);
    if (lock && !ToLock(lock)) return Fail(ERROR_INVALID_LOCK);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    if (NameInUse(name)) return Fail(ERROR_OBJECT_EXISTS);
    if (DosList* old = FindAssign(name)) DropAssign(old);
    if (!lock) return TRUE;
    NewAssign(name, DLT_DIRECTORY)->dol_Lock = lock;
    return TRUE;
}

namespace {

BOOL AssignText(CONST_STRPTR name, CONST_STRPTR path, LONG type) {
    if (!ValidAssignName(name) || !path || !*path) return Fail(ERROR_INVALID_COMPONENT_NAME);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    if (NameInUse(name)) return Fail(ERROR_OBJECT_EXISTS);
    if (DosList* old = FindAssign(name)) DropAssign(old);
    // The path is kept as text and not looked up here, so a path that does not exist is accepted.
    NewAssign(name, type)->dol_AssignName = path;
    return TRUE;
}

}  // namespace

BOOL AssignLate(CONST_STRPTR name, CONST_STRPTR path) { return AssignText(name, path, DLT_LATE); }
BOOL AssignPath(CONST_STRPTR name, CONST_STRPTR path) { return AssignText(name, path, DLT_NONBINDING); }

BOOL AssignAdd(CONST_STRPTR name, BPTR lock) {
    if (!ValidAssignName(name)) return Fail(ERROR_INVALID_COMPONENT_NAME);
    if (!ToLock(lock)) return Fail(ERROR_INVALID_LOCK);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    DosList* a = FindAssign(name);
    // Late and non-binding assigns hold a path instead of locks, so no directory can be added to
    // them.
    if (!a || a->dol_Type != DLT_DIRECTORY) return Fail(ERROR_OBJECT_WRONG_TYPE);
    a->dol_AssignList.push_back(lock);
    return TRUE;
}

// lock serves only for comparison and stays the caller's; the assign's own matching lock is the
// one released.
BOOL RemAssignList(CONST_STRPTR name, BPTR lock) {
    if (!ValidAssignName(name)) return Fail(ERROR_INVALID_COMPONENT_NAME);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    DosList* a = FindAssign(name);
    if (!a || a->dol_Type != DLT_DIRECTORY) return Fail(ERROR_OBJECT_NOT_FOUND);
    if (SameLock(a->dol_Lock, lock) == LOCK_SAME) {
        UnLock(a->dol_Lock);
        if (a->dol_AssignList.empty()) {
            // Already unlocked above; left in place, DropAssign would unlock it a second time.
            a->dol_Lock = ZERO;
            DropAssign(a);
        } else {
            // The first directory lives apart from the rest, so the next one moves up: removing A
            // from A, B, C leaves B in dol_Lock and C in the list.
            a->dol_Lock = a->dol_AssignList.front();
            a->dol_AssignList.erase(a->dol_AssignList.begin());
        }
        return TRUE;
    }
    auto& list = a->dol_AssignList;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (SameLock(*it, lock) == LOCK_SAME) {
            UnLock(*it);
            // The erase invalidates the iterator, so the loop must end here; only the first match
            // is removed.
            list.erase(it);
            return TRUE;
        }
    return Fail(ERROR_OBJECT_NOT_FOUND);
}

namespace {

struct DevProcState {
    std::vector<std::string> dirs;
    // Index of the directory to hand out next; equal to dirs.size() when none is left.
    size_t next = 0;
};

}  // namespace

namespace {

// The FTPMount handler's entry when it serves name: its port, and the
// drawer a name relative to a current directory on it starts from (none for
// an "FTPMount:" path, which starts at the handler's root). One directory,
// as for a device.
DevProc* FtpMountDevProc(CONST_STRPTR name) {
    const char* colon = std::strchr(name, ':');
    std::string dir;
    // A name without a colon is passed as empty and one starting with a colon as ":", so the rest
    // of a relative name plays no part.
    if (!FtpMountName(!colon ? "" : colon == name ? ":" : name, dir)) return nullptr;
    auto* dp = new DevProc;
    dp->dvp_Port = kFtpMountPort;
    if (colon > name) dir = kFtpDevice;
    else if (dir != kFtpDevice) dp->dvp_Lock = MakeRemoteLock(dir, SHARED_LOCK);
    // next is already 1 with a single directory, so stepping on ends with ERROR_NO_MORE_ENTRIES.
    dp->dvp_Private = new DevProcState{{dir}, 1};
    return dp;
}

}  // namespace

// previous is used up by the call, even when the end is reached: the caller must neither free it
// nor pass it again. name counts only on the first call.
DevProc* GetDeviceProcFlags(CONST_STRPTR name, DevProc* previous, ULONG /*flags*/) {
    DevProcState* state = nullptr;
    if (!previous && name)
        if (DevProc* dp = FtpMountDevProc(name)) return dp;
    if (previous) {
        state = static_cast<DevProcState*>(previous->dvp_Private);
        // Detached first, since FreeDeviceProc would delete the state still needed here.
        previous->dvp_Private = nullptr;
        FreeDeviceProc(previous);
    } else {
        if (!name) {
            SetIoErr(ERROR_REQUIRED_ARG_MISSING);
            return nullptr;
        }
        std::string text = name;
        size_t colon = text.find(':');
        state = new DevProcState;
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        LONG err = 0;
        // Names without a colon or starting with one begin at the current directory; for
        // "Work:a/b" RootDirs gets "Work".
        if (colon == std::string::npos) state->dirs.push_back(CurrentDirHost());
        else if (colon == 0) state->dirs.push_back(CurrentDirHost());
        else err = RootDirs(text.substr(0, colon), state->dirs);
        if (err) {
            delete state;
            SetIoErr(err);
            return nullptr;
        }
    }
    if (!state || state->next >= state->dirs.size()) {
        delete state;
        SetIoErr(ERROR_NO_MORE_ENTRIES);
        return nullptr;
    }
    const std::string& dir = state->dirs[state->next++];
    auto* dp = new DevProc;
    {
        std::lock_guard guard(ListMutex());
        dp->dvp_Port = PortForHost(dir);
        const Root* root = PortRoot(dp->dvp_Port);
        // A lock is made only below the volume's root; for the root itself dvp_Lock stays ZERO.
        if (!root || root->host != dir) dp->dvp_Lock = MakeLock(dir, SHARED_LOCK);
    }
    // Set on every step of a multi-directory assign, the last included, so only nullptr tells the
    // end.
    if (state->dirs.size() > 1) dp->dvp_Flags |= DVPF_ASSIGN;
    dp->dvp_Private = state;
    return dp;
}

DevProc* GetDeviceProc(CONST_STRPTR name, DevProc* previous) { return GetDeviceProcFlags(name, previous, LDF_ALL); }

void FreeDeviceProc(DevProc* dp) {
    if (!dp) return;
    if (dp->dvp_Lock) UnLock(dp->dvp_Lock);
    delete static_cast<DevProcState*>(dp->dvp_Private);
    delete dp;
}

BOOL IsFileSystem(CONST_STRPTR name) {
    if (!name) return FALSE;
    std::string n = name;
    n = n.substr(0, n.find(':'));
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    std::vector<std::string> dirs;
    // Goes by whether RootDirs finds directories for the part before the colon; its error is not
    // passed to IoErr here.
    return RootDirs(n, dirs) == 0 ? TRUE : FALSE;
}

// The port belongs to the calling task. The old one is returned so that the caller can put it
// back; without a task nothing is stored.
BPTR SetFileSysPort(BPTR port) {
    exec::Task* task = exec::FindTask(nullptr);
    if (!task) return ZERO;
    BPTR old = task->pr_FileSystemPort;
    task->pr_FileSystemPort = port;
    return old;
}

BPTR GetFileSysPort() {
    exec::Task* task = exec::FindTask(nullptr);
    return task ? task->pr_FileSystemPort : ZERO;
}

}  // namespace dos
