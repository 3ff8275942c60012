// Shared internals of the dos library: lock and file records, the
// namespace state and path resolution. Not for use outside platform/dos.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/doslist.h"
#include "platform/dos/namespace.h"
#include "platform/exec/types.h"

namespace dos::detail {

// ---- locks ---------------------------------------------------------------
struct LockRec {
    uint32_t magic = 0x4C4F434B;
    std::string host;     // absolute host path of the object (symlinks resolved)
    LONG access = 0;      // SHARED_LOCK or EXCLUSIVE_LOCK
    dev_t dev = 0;
    ino_t ino = 0;
    bool drawer = false;
    std::string remote;   // an FTPMount object: its Amiga path (host is then no path)
};
LockRec* ToLock(BPTR lock);  // nullptr when not a live lock
// Makes a lock on an existing host object; ZERO with IoErr on failure.
BPTR MakeLock(const std::string& host, LONG access);
// Open files count as shared holders of their object, as locks do.
// false (nothing held) when an exclusive lock is on the object.
bool HoldObject(dev_t dev, ino_t ino);
void ReleaseObject(dev_t dev, ino_t ino);
bool IsObjectInUse(dev_t dev, ino_t ino);
// Whether anything on the device is held, and whether anything but a drawer
// is: a delete looks at the inodes of what it deletes only then.
bool IsAnyObjectHeldOn(dev_t dev);
bool IsAnyFileHeldOn(dev_t dev);
bool IsObjectExclusive(dev_t dev, ino_t ino);
// Host path of the current directory of the calling task.
std::string CurrentDirHost();

// ---- namespace -----------------------------------------------------------
struct Root {             // a volume root, also what a file-system port names
    std::string host;
    std::string device;   // without colon
    std::string volume;   // without colon
};

struct NamespaceState {
    HostConfig config;
    std::vector<std::unique_ptr<DosList>> entries;
    DosList head;                              // list head handed out by LockDosList
    std::vector<Root> ports;                   // index + 1 is the port handle; never shrinks
    std::map<std::string, std::string> deviceNames;  // mount source and point -> device name, kept across rebuilds
    bool initialised = false;
};
NamespaceState& State();
// Guards the DOS list and the namespace; recursive so that a task holding
// LockDosList can still lock and name objects.
std::recursive_mutex& ListMutex();
// Builds the state from the environment when that has not happened yet.
void EnsureInitialised();
void Relink();                       // rebuilds the dol_Next chain; list mutex held
BPTR PortForHost(const std::string& host);   // port of the volume holding host
const Root* PortRoot(BPTR port);

// Where every mount lies on the host: those of the kernel's table for this
// process and those of the configured table (the mount root put in front),
// read once when they are the same. False when neither can be read.
bool AllMountPoints(std::vector<std::string>& points);

// IsMountPoint for the object name in the drawer open as dirFd (host: its
// full host path, for kernels that cannot tell by the descriptor).
BOOL IsMountPointAt(int dirFd, const char* name, const std::string& host);

// Volume names given by Relabel, kept in the system tree, over the labels
// the mounts have.
void ApplyVolumeLabels(std::vector<DosList>& devices);

// Applies the Assign lines of a startup script (S:User-Startup).
void ApplyStartupAssigns(const std::string& file);

// ---- resolution ----------------------------------------------------------
enum class Want {
    Existing,   // the object must exist
    Creatable,  // the last component may be missing (its exact spelling is kept)
    // As Creatable, but the last component is only ever its own spelling: a
    // name to be made or replaced never stands for another object whose name
    // differs in case (the file system alone decides which names are one).
    AsSpelt,
};
// What the walk saw of the object it resolved to, so that the caller need
// not look again at once: its lstat, when the walk took one.
struct Seen {
    bool known = false;
    struct stat st {};
    // A missing last component: its drawer's stat, when the walk took one.
    bool drawerKnown = false;
    struct stat drawer {};
};
// Resolves an Amiga path to a host path. For multi-directory assigns the
// first directory holding the object wins (for Creatable, the first one).
// Returns 0 or an AmigaDOS error.
LONG Resolve(const std::string& amiga, Want want, std::string& host, Seen* seen = nullptr);
// Resolve under the namespace's lock, as the dos calls do.
LONG ResolveLocked(const std::string& amiga, Want want, std::string& host);
// Resolve under the namespace's lock, from the program's name; sets IoErr
// and returns false on failure.
bool ResolveName(CONST_STRPTR name, Want want, std::string& host, Seen* seen = nullptr);
// The object's lstat: the one the walk took, else a new one; false with errno.
bool LinkStat(const std::string& host, const Seen& seen, struct stat& st);
// Its stat (links followed) the same way.
bool FollowedStat(const std::string& host, const Seen& seen, struct stat& st);
// The host name in dir whose Amiga name equals amigaName without regard to
// case (the lowest of several); 0, ENOENT or another errno. dirStat is the
// drawer's stat, taken just before. Kept per drawer while the drawer is
// unchanged (name_index.cpp).
int LookUpFolded(const std::string& dir, const struct stat& dirStat, const std::string& amigaName,
                 std::string& hostName);
// As LookUpFolded, from a kept index only: EAGAIN when none is current.
int LookUpKept(const std::string& dir, const struct stat& dirStat, const std::string& amigaName, std::string& hostName);
// One change of ours to the drawer holding a host object, so that a kept
// index of that drawer follows it instead of being read anew: made before
// the change, noted after it succeeded.
class DrawerChange {
public:
    explicit DrawerChange(const std::string& host);
    // With the drawer's stat taken just before, so it need not be taken again.
    DrawerChange(const std::string& host, const struct stat& drawerBefore);
    static std::string DrawerOf(const std::string& host);
    void Made() { Note(true, false, {}); }
    void Gone() { Note(false, true, {}); }
    // Changes of ours that left the names as they were (a temporary file
    // made and taken away again).
    void Unchanged() { Note(false, false, {}); }
    // A rename inside the drawer: the object of host path `from` went, this came.
    void RenamedFrom(const std::string& from) { Note(true, false, from.substr(from.find_last_of('/') + 1)); }

private:
    // Takes the name; whether the drawer has a kept index to bring up to date.
    bool IndexKept(const std::string& host);
    void Note(bool added, bool removed, const std::string& otherRemoved);
    std::string dir_, name_;
    struct stat before_ {};
    bool tracked_ = false;
};
// A rename of ours, from one host path to another: the kept indexes of both
// drawers follow it.
class RenameChange {
public:
    RenameChange(const std::string& from, const std::string& to);
    void Done();

private:
    std::string from_;
    bool sameDrawer_;
    DrawerChange to_;
    std::optional<DrawerChange> fromChange_;
};
// A drawer we have just made: its index is known (empty).
void NoteNewDrawer(const std::string& host);
// The directories an assign-qualified root name stands for; empty when none.
LONG RootDirs(const std::string& rootName, std::vector<std::string>& dirs);

// ---- replacement files (replacement_files.cpp) ---------------------------------
// The temporary file behind a handle of OpenReplacement and where it goes.
struct Replacement;
// Removes the temporary and frees the record; Close does this for a
// replacement that was never committed.
void AbandonReplacement(Replacement* replacement);
// A handle on an open host file; the record takes over fd and replacement.
BPTR RegisterHostFile(int fd, const std::string& host, const struct stat& opened, bool writable,
                      Replacement* replacement);
// The handle's replacement record (nullptr when it has none), and the same
// given up by the handle.
Replacement* ReplacementOf(BPTR file);
// Work Close does on the handle's descriptor before it closes it: 0, or an
// error that makes Close fail.
void SetCloseAction(BPTR file, std::function<LONG(int fd)> action);
// What a handle that is not a host replacement does to be committed (run at
// its Close once armed); false when it has nothing to do.
void SetCommitAction(BPTR file, std::function<LONG(int fd)> action);
bool ArmCommitAction(BPTR file);
// A transfer running beside a handle's file (an FTPMount file on its way
// in or out): reads wait for the bytes it has brought, writes hand it theirs,
// and a Close without a commit stops it.
class HandleTransfer {
public:
    virtual ~HandleTransfer() = default;
    // The bytes from position on that can be read now, at most wanted,
    // waiting until there are some: 0 at the end, -1 (IoErr set) when the
    // transfer failed.
    virtual QUAD Readable(QUAD /*position*/, QUAD wanted) { return wanted; }
    // Waits until the file reaches position (-1: until it is whole).
    virtual void Reach(QUAD /*position*/) {}
    // The whole file's size, -1 when not known.
    virtual QUAD Size() { return -1; }
    // Bytes start to end were written: 0 or the error that fails the write.
    virtual LONG Written(QUAD /*start*/, QUAD /*end*/) { return 0; }
    // Ends what still runs.
    virtual void Stop() = 0;
};
// The handle's transfer (stopped at its Close, before its descriptor goes);
// a transfer that knows the size gives the size the handle was opened with.
void SetHandleTransfer(BPTR file, std::shared_ptr<HandleTransfer> transfer);
// For CopyFileBytes: what may be read of the handle now (as Readable; length
// for a handle without a transfer), and the note of the bytes just written
// (the handle's position found only for a transfer: a copy of many small
// files pays nothing for it).
LONG ReadableNow(BPTR file, LONG length);
LONG NoteWritten(BPTR file, LONG length);
// The FTPMount path of a handle the handler opened, and the size of what
// the handle holds now.
void SetRemoteName(BPTR file, const std::string& remote);
bool RemoteFileOf(BPTR file, std::string& remote, QUAD& size);
Replacement* DetachReplacement(BPTR file);

// ---- metadata ------------------------------------------------------------
// The extended attributes holding the marks the host's mode has no room for.
constexpr const char* kProtectionAttr = "user.amiga.protection";
constexpr const char* kCommentAttr = "user.amiga.comment";
ULONG ProtectionOf(const std::string& host, const struct stat& st);
// Whether a comment is short enough (counted in characters, not bytes).
bool CommentFits(const std::string& text);
// The bits of protect kept in the protection attribute, and their text there.
ULONG StoredBitsOf(ULONG protect);
int StoredBitsText(ULONG stored, char (&text)[16]);
// The mode giving the owner protect's r, w and e and, when protect gives
// them, the group's and others' rights; the rest of current kept.
mode_t ModeForProtection(mode_t current, ULONG protect);
// The bits kept in the protection attribute (0 without one).
ULONG StoredProtectionBits(const std::string& host);
// The same of name in the open drawer dirFd, whose host path is drawerHost
// (not followed when it is a link: a link has no bits of its own); the
// read's result, -1 with errno ENOENT when there is no such name.
ssize_t StoredProtectionBitsAt(int dirFd, const std::string& drawerHost, const char* name, ULONG& bits);
// The group's and others' rights of a mode, marked as given.
ULONG SharingOfMode(mode_t mode);
// The Amiga protection from the stored bits and the mode.
ULONG ProtectionFromMode(ULONG stored, const struct stat& st);
bool IsDeleteProtected(const std::string& host);
bool IsWriteProtected(const struct stat& st);
bool IsReadProtected(const struct stat& st);

// Renames a host object without ever replacing one at `to`, on file systems
// with and without RENAME_NOREPLACE; 0 or an errno (EEXIST: the name is taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to, bool drawer);

// Sets IoErr from errno with an access-denied code fitting the operation.
LONG FailErrno(int err, LONG accessDenied);
// Sets IoErr to code and returns FALSE.
BOOL Fail(LONG code);

// The cores the program may run on (its affinity), read once: the drawer
// reads ask once per drawer.
unsigned HostCores();

}  // namespace dos::detail
