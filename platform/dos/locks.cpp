/*
 * Hands out locks on host and FTPMount objects and answers what is held. A lock handle is the
 * address of a LockRec, valid only while the table's live set has it. Host locks and open files
 * share one count per device and inode, which decides whether a new lock or open is allowed;
 * FTPMount locks are in the live set only. Names are resolved under the list mutex, which is let
 * go before MakeLock takes the table's own mutex.
 */
#include "platform/dos/locks.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/namespace.h"
#include "platform/exec/exec.h"

namespace dos {

namespace detail {

namespace {

// One mutex guards all three containers and is not recursive, so code holding it must not call
// ToLock, MakeLock or ReleaseObject. A holders entry is erased when its last holder goes, so none
// stays at 0.
struct LockTable {
    std::mutex mutex;
    std::set<LockRec*> live;
    std::map<std::pair<dev_t, ino_t>, int> holders;  // >0 shared count, -1 exclusive
    std::map<dev_t, int> holdsOfFiles;  // open files and locks on objects other than drawers
};

LockTable& Table() {
    // Never freed, so that calls made while static objects are destroyed at exit still find the
    // table.
    static LockTable* table = new LockTable;
    return *table;
}

// The caller holds the table's mutex. The entry goes at zero because IsAnyFileHeldOn looks only at
// whether there is one.
void LetGoOfFile(LockTable& t, dev_t dev) {
    auto it = t.holdsOfFiles.find(dev);
    if (it != t.holdsOfFiles.end() && --it->second <= 0) t.holdsOfFiles.erase(it);
}

}  // namespace

LockRec* ToLock(BPTR lock) {
    if (lock == ZERO) return nullptr;
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    auto* rec = reinterpret_cast<LockRec*>(lock);
    // The handle is only compared as an address here; it is not dereferenced before the live set
    // is known to hold it.
    return t.live.count(rec) ? rec : nullptr;
}

BPTR MakeLock(const std::string& host, LONG access) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) {
        FailErrno(errno, ERROR_READ_PROTECTED);
        return ZERO;
    }
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    // A new entry starts at 0, which passes the test below, so a refusal leaves no empty entry
    // behind. With a count of 2 a shared lock makes it 3 and an exclusive one is refused; at -1
    // both are refused.
    int& holders = t.holders[{st.st_dev, st.st_ino}];
    if (holders < 0 || (access == EXCLUSIVE_LOCK && holders > 0)) {
        SetIoErr(ERROR_OBJECT_IN_USE);
        return ZERO;
    }
    holders = access == EXCLUSIVE_LOCK ? -1 : holders + 1;
    auto* rec = new LockRec;
    rec->host = host;
    rec->drawer = S_ISDIR(st.st_mode);
    if (!rec->drawer) ++t.holdsOfFiles[st.st_dev];
    // Any mode other than EXCLUSIVE_LOCK becomes a shared lock.
    rec->access = access == EXCLUSIVE_LOCK ? EXCLUSIVE_LOCK : SHARED_LOCK;
    rec->dev = st.st_dev;
    rec->ino = st.st_ino;
    t.live.insert(rec);
    return reinterpret_cast<BPTR>(rec);
}

// Nothing is counted in holders, so two exclusive locks on one remote path do not clash in this
// table. UnLock knows such a record by its non-empty remote and leaves the counts alone.
BPTR MakeRemoteLock(const std::string& amiga, LONG access) {
    auto* rec = new LockRec;
    // Under a device node, so that no host call can reach anything through it.
    rec->host = "/dev/null/FTPMount";
    rec->remote = amiga;
    rec->access = access == EXCLUSIVE_LOCK ? EXCLUSIVE_LOCK : SHARED_LOCK;
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    t.live.insert(rec);
    return reinterpret_cast<BPTR>(rec);
}

// Each success needs one ReleaseObject with the same device and inode. The hold counts as a file's
// on the device without a look at the object's type.
bool HoldObject(dev_t dev, ino_t ino) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    int& holders = t.holders[{dev, ino}];
    if (holders < 0) return false;
    ++holders;
    ++t.holdsOfFiles[dev];
    return true;
}

void ReleaseObject(dev_t dev, ino_t ino) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    auto it = t.holders.find({dev, ino});
    // An object without holders returns before the device's file count is touched, so the two
    // counts stay in step.
    if (it == t.holders.end()) return;
    LetGoOfFile(t, dev);
    if (it->second <= 1) t.holders.erase(it);
    else --it->second;
}

bool IsObjectInUse(dev_t dev, ino_t ino) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    auto it = t.holders.find({dev, ino});
    return it != t.holders.end() && it->second != 0;
}

bool IsAnyObjectHeldOn(dev_t dev) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    // The map is ordered by device, then inode, so the device's entries lie together and the walk
    // can start at its lowest and stop at the next device.
    auto it = t.holders.lower_bound({dev, 0});
    for (; it != t.holders.end() && it->first.first == dev; ++it)
        if (it->second != 0) return true;
    return false;
}

bool IsAnyFileHeldOn(dev_t dev) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    return t.holdsOfFiles.count(dev) != 0;
}

bool IsObjectExclusive(dev_t dev, ino_t ino) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    auto it = t.holders.find({dev, ino});
    return it != t.holders.end() && it->second < 0;
}

// Tries the task's current directory lock, then the root of its file-system port, then the
// configured system drawer. For an FTPMount lock the result is the placeholder path under
// /dev/null.
std::string CurrentDirHost() {
    exec::Task* task = exec::FindTask(nullptr);
    if (task) {
        if (LockRec* rec = ToLock(task->pr_CurrentDir)) return rec->host;
        std::lock_guard guard(ListMutex());
        if (const Root* root = PortRoot(task->pr_FileSystemPort)) return root->host;
    }
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    return State().config.systemDir;
}

BOOL Fail(LONG code) {
    SetIoErr(code);
    return FALSE;
}

}  // namespace detail

using namespace detail;

namespace {

// Takes one step up: pub/docs becomes pub, pub becomes the site's root, and the site's root
// becomes the device's root. The device's root has no parent, which is told by ZERO with IoErr 0.
BPTR RemoteParent(const std::string& amiga) {
    FtpPath path;
    if (ParseFtpPath(amiga, path) || path.DeviceRoot()) return SetIoErr(0), ZERO;
    if (path.remote.empty()) path.siteText.clear();
    const size_t slash = path.remote.find_last_of('/');
    path.remote = slash == std::string::npos ? std::string() : path.remote.substr(0, slash);
    SetIoErr(0);
    return MakeRemoteLock(path.Amiga(), SHARED_LOCK);
}

LONG SameRemote(const std::string& a, const std::string& b) {
    // An empty path belongs to a host lock, which is never on the same volume as a remote one.
    if (a.empty() || b.empty()) return LOCK_DIFFERENT;
    if (NameEqualsNoCase(a, b)) return LOCK_SAME;
    FtpPath pa, pb;
    if (ParseFtpPath(a, pa) || ParseFtpPath(b, pb)) return LOCK_DIFFERENT;
    return NameEqualsNoCase(pa.siteText, pb.siteText) ? LOCK_SAME_VOLUME : LOCK_DIFFERENT;
}

}  // namespace

BPTR Lock(CONST_STRPTR name, LONG accessMode) {
    if (!name) {
        SetIoErr(ERROR_REQUIRED_ARG_MISSING);
        return ZERO;
    }
    if (std::string remote; FtpMountName(name, remote)) return FtpLock(remote, accessMode);
    std::string host;
    {
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        if (LONG err = Resolve(name, Want::Existing, host)) {
            SetIoErr(err);
            return ZERO;
        }
    }
    // Links are resolved so that the record holds the real path: ParentDir cuts its last component
    // as text and would otherwise name the drawer holding the link.
    char* real = ::realpath(host.c_str(), nullptr);
    if (!real) {
        FailErrno(errno, ERROR_READ_PROTECTED);
        return ZERO;
    }
    std::string canonical = real;
    ::free(real);
    return MakeLock(canonical, accessMode);
}

void UnLock(BPTR lock) {
    LockTable& t = Table();
    std::lock_guard guard(t.mutex);
    auto* rec = reinterpret_cast<LockRec*>(lock);
    // erase finds nothing for an unknown or already released handle, so the call returns before
    // rec is dereferenced.
    if (lock == ZERO || !t.live.erase(rec)) return;
    if (!rec->remote.empty()) {
        delete rec;
        return;
    }
    if (!rec->drawer) LetGoOfFile(t, rec->dev);
    auto it = t.holders.find({rec->dev, rec->ino});
    if (it != t.holders.end()) {
        // Both a last shared holder (1) and an exclusive one (-1) free the object; a count of 3
        // drops to 2.
        if (it->second <= 1) t.holders.erase(it);
        else --it->second;
    }
    delete rec;
}

// The copy is a new shared lock with a record of its own and needs its own UnLock. An exclusive
// lock cannot be copied, as a second holder would break it.
BPTR DupLock(BPTR lock) {
    if (lock == ZERO) return ZERO;
    LockRec* rec = ToLock(lock);
    if (!rec) {
        SetIoErr(ERROR_INVALID_LOCK);
        return ZERO;
    }
    if (rec->access == EXCLUSIVE_LOCK) {
        SetIoErr(ERROR_OBJECT_IN_USE);
        return ZERO;
    }
    if (!rec->remote.empty()) return MakeRemoteLock(rec->remote, SHARED_LOCK);
    return MakeLock(rec->host, SHARED_LOCK);
}

BPTR ParentDir(BPTR lock) {
    if (std::string remote; !lock && FtpMountName("", remote)) return RemoteParent(remote);
    std::string host = lock ? "" : CurrentDirHost();
    if (lock) {
        LockRec* rec = ToLock(lock);
        if (!rec) {
            SetIoErr(ERROR_INVALID_LOCK);
            return ZERO;
        }
        if (!rec->remote.empty()) return RemoteParent(rec->remote);
        host = rec->host;
    }
    {
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        const Root* root = PortRoot(PortForHost(host));
        // ZERO with IoErr 0 means there is no parent, unlike the failures, which set an error.
        // Without this stop the walk would leave the volume.
        if (!root || root->host == host) {
            SetIoErr(0);
            return ZERO;
        }
    }
    size_t slash = host.find_last_of('/');
    // For /home the slash is at 0 and the cut would leave an empty path, so the host's root is
    // named outright; /a/b gives /a.
    return MakeLock(slash == 0 ? "/" : host.substr(0, slash), SHARED_LOCK);
}

LONG SameLock(BPTR lock1, BPTR lock2) {
    LockRec* a = ToLock(lock1);
    LockRec* b = ToLock(lock2);
    if (!a || !b) return LOCK_DIFFERENT;
    if (!a->remote.empty() || !b->remote.empty()) return SameRemote(a->remote, b->remote);
    // Compared by device and inode, so two hard links to one file are the same object though their
    // paths differ.
    if (a->dev == b->dev && a->ino == b->ino) return LOCK_SAME;
    std::lock_guard guard(ListMutex());
    BPTR pa = PortForHost(a->host), pb = PortForHost(b->host);
    return pa && pa == pb ? LOCK_SAME_VOLUME : LOCK_DIFFERENT;
}

// Nothing is locked or unlocked here: the old lock goes back to the caller, and the new one is
// stored unchecked and must stay live while it is current.
BPTR CurrentDir(BPTR lock) {
    exec::Task* task = exec::FindTask(nullptr);
    if (!task) return ZERO;
    BPTR old = task->pr_CurrentDir;
    task->pr_CurrentDir = lock;
    return old;
}

BPTR SetCurrentDir(BPTR lock) { return CurrentDir(lock); }

BPTR GetCurrentDir() {
    exec::Task* task = exec::FindTask(nullptr);
    return task ? task->pr_CurrentDir : ZERO;
}

BPTR GetProgramDir() {
    exec::Task* task = exec::FindTask(nullptr);
    return task ? task->pr_HomeDir : ZERO;
}

// Swaps as CurrentDir does, with the old lock handed back still held.
BPTR SetProgramDir(BPTR lock) {
    exec::Task* task = exec::FindTask(nullptr);
    if (!task) return ZERO;
    BPTR old = task->pr_HomeDir;
    task->pr_HomeDir = lock;
    return old;
}

namespace {

BOOL CopyOut(const std::string& text, STRPTR buffer, LONG length) {
    if (!buffer || length <= 0) return Fail(ERROR_BUFFER_OVERFLOW);
    // The terminator counts: five characters need a length of 6. A text that does not fit gives an
    // empty string, not a cut one.
    if (text.size() + 1 > static_cast<size_t>(length)) {
        buffer[0] = '\0';
        return Fail(ERROR_LINE_TOO_LONG);
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return TRUE;
}

BOOL NameOf(BPTR lock, STRPTR buffer, LONG length, BOOL deviceForm, bool deviceOnly) {
    std::string host;
    if (std::string remote; lock == ZERO && FtpMountName("", remote))
        return CopyOut(deviceOnly ? std::string(kFtpDevice) : remote, buffer, length);
    if (lock == ZERO) {
        host = CurrentDirHost();
    } else {
        LockRec* rec = ToLock(lock);
        if (!rec) return Fail(ERROR_INVALID_LOCK);
        if (!rec->remote.empty())
            return CopyOut(deviceOnly ? std::string(kFtpDevice) : rec->remote, buffer, length);
        host = rec->host;
    }
    std::string name;
    if (!HostToAmigaPath(host, name, deviceForm)) return FALSE;
    // Keeps the colon, so DH0:Work/x gives DH0:. Without a colon npos + 1 wraps to 0 and the name
    // becomes empty.
    if (deviceOnly) name = name.substr(0, name.find(':') + 1);
    return CopyOut(name, buffer, length);
}

}  // namespace

BOOL NameFromLock(BPTR lock, STRPTR buffer, LONG length) { return NameOf(lock, buffer, length, FALSE, false); }

BOOL DevNameFromLock(BPTR lock, STRPTR buffer, LONG length, LONG mode) {
    return NameOf(lock, buffer, length, TRUE, mode == DN_DEVICEONLY);
}

BOOL LockHostPath(BPTR lock, std::string& host) {
    LockRec* rec = ToLock(lock);
    if (!rec) return Fail(ERROR_INVALID_LOCK);
    if (!rec->remote.empty()) return Fail(ERROR_ACTION_NOT_KNOWN);  // no host object behind it
    host = rec->host;
    return TRUE;
}

}  // namespace dos
