#include "platform/dos/replacement_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/internal.h"
#include "platform/dos/replacement_records.h"

namespace dos {

namespace detail {

struct Replacement {
    std::string temp;    // host path of the temporary file; empty when it has no name
    std::string target;  // host path it is to take
    bool replacing = false;
    std::optional<DrawerChange> change;  // of the drawer both lie in
    mode_t mode = 0;                     // the temporary's mode as it stands
    bool modeSeen = false;               // read from the file, not assumed from the umask
    // Made private: the group's and others' rights a new file gets, for a
    // protection that does not give them.
    mode_t sharing = 0;
    bool madePrivate = false;
    bool protectionStored = false;       // the protection attribute was written
    // Proves a named temporary ours to a later clean-up; goes after the temporary.
    std::optional<ReplacementRecord> record;
};

void AbandonReplacement(Replacement* replacement) {
    const int kept = errno;
    if (!replacement->temp.empty() && ::unlink(replacement->temp.c_str()) == 0) replacement->change->Unchanged();
    errno = kept;
    delete replacement;
}

}  // namespace detail

using namespace detail;

namespace {

// The process id, without asking the system at every file; a forked child
// names its temporaries after itself.
long ProcessId() {
    static std::atomic<long> pid = [] {
        ::pthread_atfork(nullptr, nullptr, [] { pid = ::getpid(); });
        return static_cast<long>(::getpid());
    }();
    return pid;
}

// The mode a file made with 0666 gets: 0666 less the umask, read once (the
// umask is never changed while the program runs). 0 when it cannot be told.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        std::FILE* status = std::fopen("/proc/self/status", "re");
        if (!status) return mode_t(0);
        char line[128];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        return found ? mode_t(S_IFREG | (0666 & ~mask)) : mode_t(0);
    }();
    return mode;
}

// A new file of a free temporary name in drawer; the descriptor, or -1 with errno.
int CreateTemporary(const std::string& drawer, std::string& temp, mode_t mode) {
    static std::atomic<unsigned long> counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".OVcopy-%ld-%lu", ProcessId(), ++counter);
        temp = (drawer == "/" ? "/" : drawer + "/") + name;
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int OpenUnnamedInDrawer(const char* drawer, mode_t mode) { return ::open(drawer, O_TMPFILE | O_RDWR | O_CLOEXEC, mode); }

// An unnamed file is named through its /proc link; without /proc it could
// never be given its name.
bool ProcFdsReachable() {
    static const bool reachable = ::access("/proc/self/fd", X_OK) == 0;
    return reachable;
}

// A new file for target's place in drawer: unnamed where it can be (temp
// stays empty), else under a temporary name. Any refusal of the unnamed
// file leaves the answer to the temporary name's making, as it always was.
int CreateNewFile(const std::string& drawer, bool exists, std::string& temp, mode_t mode) {
    if (!exists && ProcFdsReachable()) {
        const int fd = OpenUnnamedFile(drawer.c_str(), mode);
        if (fd >= 0) return fd;
    }
    return CreateTemporary(drawer, temp, mode);
}

std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

int LinkByDescriptor(int fd, const char* target) { return ::linkat(fd, "", AT_FDCWD, target, AT_EMPTY_PATH); }

int LinkThroughProc(int fd, const char* target) {
    return ::linkat(AT_FDCWD, ProcFdPath(fd).c_str(), AT_FDCWD, target, AT_SYMLINK_FOLLOW);
}

// Names the unnamed file of fd: by the descriptor alone where the system
// lets the program that made the file do so: the walk of /proc is a good
// part of what naming a small file costs. 0, or -1 with errno.
int LinkUnnamedFile(int fd, const char* target) {
    if (LinkUnnamedByDescriptor(fd, target) == 0) return 0;
    // Older systems refuse the descriptor alone without a privilege, at once.
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return -1;
    return LinkThroughProc(fd, target);
}

// 0, or the DOS error that keeps an existing target from being replaced.
LONG RefusalOf(const std::string& host, const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return ERROR_OBJECT_WRONG_TYPE;
    if (IsDeleteProtected(host)) return ERROR_DELETE_PROTECTED;
    if (IsWriteProtected(st)) return ERROR_WRITE_PROTECTED;
    return 0;
}

// Whether the target exists, from what the name's resolution saw where it
// can; false with errno ENOENT when it does not, another errno on failure.
bool TargetStat(const std::string& host, const Seen& seen, struct stat& st) {
    if (!seen.known && seen.drawerKnown) {
        errno = ENOENT;
        return false;
    }
    return LinkStat(host, seen, st);
}

// The descriptor of a handle of OpenReplacement, or -1 with IoErr.
int ReplacementFd(BPTR file, Replacement*& replacement) {
    replacement = ReplacementOf(file);
    const int fd = replacement ? HostFileDescriptor(file) : -1;
    if (fd < 0) Fail(ERROR_INVALID_LOCK);
    return fd;
}

// Puts the closed temporary in place; false with IoErr.
bool PutInPlace(const Replacement& r) {
    if (r.replacing) {
        struct stat st {};
        if (::lstat(r.target.c_str(), &st) == 0) {
            if (LONG refusal = RefusalOf(r.target, st)) return Fail(refusal);
            if (IsObjectInUse(st.st_dev, st.st_ino)) return Fail(ERROR_OBJECT_IN_USE);
        }
        if (::rename(r.temp.c_str(), r.target.c_str()) == 0) return true;
        return FailErrno(errno, ERROR_WRITE_PROTECTED), false;
    }
    // What appeared under the name meanwhile is someone else's and stays.
    const int err = RenameWithoutReplacing(r.temp, r.target, false);
    if (err == EEXIST) return Fail(ERROR_OBJECT_EXISTS);
    if (err) return FailErrno(err, ERROR_WRITE_PROTECTED), false;
    return true;
}

// Gives the unnamed file of an open handle its name, then closes the
// handle; false with IoErr. A name that appeared meanwhile is someone
// else's and stays, as with a temporary.
bool NameAndClose(BPTR file, const Replacement& r) {
    const int fd = HostFileDescriptor(file);
    const bool named = fd >= 0 && LinkUnnamedFile(fd, r.target.c_str()) == 0;
    if (!named) {
        const int err = errno;
        if (fd < 0) Fail(ERROR_INVALID_LOCK);
        else if (err == EEXIST) Fail(ERROR_OBJECT_EXISTS);
        else FailErrno(err, ERROR_WRITE_PROTECTED);
        const LONG error = IoErr();
        Close(file);
        SetIoErr(error);
        return false;
    }
    if (Close(file)) return true;
    // The file under the name is ours and may be short of its last bytes.
    const LONG error = IoErr();
    ::unlink(r.target.c_str());
    SetIoErr(error);
    return false;
}

}  // namespace

int (*OpenUnnamedFile)(const char* drawer, mode_t mode) = &OpenUnnamedInDrawer;
int (*LinkUnnamedByDescriptor)(int fd, const char* target) = &LinkByDescriptor;

BPTR OpenReplacement(CONST_STRPTR target, BOOL mayReplace, BOOL* replacing, BOOL privateUntilGiven) {
    if (std::string remote; target && FtpMountName(target, remote))
        return FtpOpenReplacement(remote, mayReplace, replacing);
    std::string host;
    Seen seen;
    if (!ResolveName(target, Want::AsSpelt, host, &seen)) return ZERO;
    struct stat st {};
    const bool exists = TargetStat(host, seen, st);
    if (!exists && errno != ENOENT) return FailErrno(errno, ERROR_WRITE_PROTECTED), ZERO;
    if (exists && !mayReplace) return Fail(ERROR_OBJECT_EXISTS), ZERO;
    if (exists)
        if (LONG refusal = RefusalOf(host, st)) return Fail(refusal), ZERO;
    auto replacement = std::make_unique<Replacement>();
    replacement->target = host;
    replacement->replacing = exists;
    if (seen.drawerKnown) replacement->change.emplace(host, seen.drawer);
    else replacement->change.emplace(host);
    const mode_t createMode = privateUntilGiven ? 0600 : 0666;
    const int fd = CreateNewFile(DrawerChange::DrawerOf(host), exists, replacement->temp, createMode);
    if (fd < 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), ZERO;
    if (!replacement->temp.empty()) replacement->record.emplace(fd, replacement->temp);
    // Nothing else knows the temporary's name, so it is not held as other
    // open files are; its mode is asked only when the umask is unknown.
    struct stat opened {};
    opened.st_mode = NewFileMode();
    if (privateUntilGiven && opened.st_mode) {
        replacement->madePrivate = true;
        replacement->sharing = opened.st_mode & (S_IRWXG | S_IRWXO);
        opened.st_mode &= ~static_cast<mode_t>(S_IRWXG | S_IRWXO);
    }
    if (!opened.st_mode) {
        if (::fstat(fd, &opened) != 0) {
            FailErrno(errno, ERROR_WRITE_PROTECTED);
            ::close(fd);
            AbandonReplacement(replacement.release());
            return ZERO;
        }
        replacement->modeSeen = true;
    }
    replacement->mode = opened.st_mode;
    opened.st_dev = 0;
    opened.st_ino = 0;
    opened.st_size = 0;
    if (replacing) *replacing = exists ? TRUE : FALSE;
    SetIoErr(0);
    const std::string path = replacement->temp.empty() ? ProcFdPath(fd) : replacement->temp;
    return RegisterHostFile(fd, path, opened, true, replacement.release());
}

BOOL SetReplacementComment(BPTR file, CONST_STRPTR comment) {
    Replacement* r = nullptr;
    const int fd = ReplacementFd(file, r);
    if (fd < 0) return FALSE;
    const std::string text = comment ? comment : "";
    if (!CommentFits(text)) return Fail(ERROR_COMMENT_TOO_BIG);
    const int rc = text.empty() ? ::fremovexattr(fd, kCommentAttr)
                                : ::fsetxattr(fd, kCommentAttr, text.data(), text.size(), 0);
    if (rc != 0 && !(text.empty() && errno == ENODATA)) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    SetIoErr(0);
    return TRUE;
}

BOOL SetReplacementDate(BPTR file, const struct DateStamp* date) {
    if (!date) return Fail(ERROR_REQUIRED_ARG_MISSING);
    Replacement* r = nullptr;
    const int fd = ReplacementFd(file, r);
    if (fd < 0) return FALSE;
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = UnixFromDateStamp(*date);
    if (::futimens(fd, times) != 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    SetIoErr(0);
    return TRUE;
}

BOOL SetReplacementProtection(BPTR file, ULONG protection) {
    Replacement* r = nullptr;
    const int fd = ReplacementFd(file, r);
    if (fd < 0) return FALSE;
    // As SetProtection: the attribute first, so a file system without
    // extended attributes changes nothing when marks are asked for.
    if (const ULONG stored = StoredBitsOf(protection)) {
        char text[16];
        const int n = StoredBitsText(stored, text);
        if (::fsetxattr(fd, kProtectionAttr, text, static_cast<size_t>(n), 0) != 0)
            return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
        r->protectionStored = true;
    } else if (r->protectionStored) {
        if (::fremovexattr(fd, kProtectionAttr) != 0 && errno != ENODATA)
            return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
        r->protectionStored = false;
    }
    // Made private, it shares as a new file would unless the protection says otherwise.
    const mode_t base = r->madePrivate ? r->mode | r->sharing : r->mode;
    mode_t mode = ModeForProtection(base, protection);
    if (mode != (r->mode & 07777)) {
        // The mode was only assumed from the umask (a drawer's default ACL
        // gives others): the group's and others' bits come from the file.
        struct stat st {};
        if (!r->modeSeen && !r->madePrivate && ::fstat(fd, &st) == 0) {
            r->mode = st.st_mode;
            r->modeSeen = true;
            mode = ModeForProtection(r->mode, protection);
        }
        if (mode != (r->mode & 07777) && ::fchmod(fd, mode) != 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
        r->mode = (r->mode & ~mode_t(07777)) | mode;
    }
    SetIoErr(0);
    return TRUE;
}

BOOL CommitReplacement(BPTR file) {
    if (ArmCommitAction(file)) return Close(file);
    std::unique_ptr<Replacement, void (*)(Replacement*)> r(DetachReplacement(file), &AbandonReplacement);
    if (!r) return Fail(ERROR_INVALID_LOCK);
    if (r->temp.empty() ? !NameAndClose(file, *r) : (!Close(file) || !PutInPlace(*r))) return FALSE;
    r->change->Made();
    delete r.release();
    SetIoErr(0);
    return TRUE;
}

}  // namespace dos
