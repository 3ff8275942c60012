/*
 * Changes objects on the host: makes, deletes, renames and links them, and sets their protection,
 * comment and date. A call first hands a name on an FTP mount to its Ftp counterpart (links and
 * drawer mode bits are refused there), then resolves a local name to a host path, checks the
 * object and makes the host call. Host errors come back as Amiga codes in IoErr. Changes to a
 * drawer's entries are bracketed by a DrawerChange or RenameChange, which is told of the change
 * only after the host call succeeded. Protection is split: read, write and execute live in the
 * host mode, the remaining owner bits as text in an extended attribute.
 */
#include "platform/dos/objects.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/examine.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"
#include "platform/dos/paths.h"

namespace dos {

namespace detail {

namespace {

// The bits kept in the extended attribute; r, w and e live in the mode.
constexpr ULONG kAttrBits = FIBF_HOLD | FIBF_SCRIPT | FIBF_PURE | FIBF_ARCHIVE | FIBF_DELETE;

}  // namespace

namespace {

// Base 0 lets strtoul take the 0x prefix that StoredBitsText writes: "0x10" gives 16, then masked.
// A failed read (n of -1) or an empty value counts as no bits. n may be 15 at most, as the
// terminator goes to buf[n]; hence the callers offer one byte less than the buffer.
ULONG StoredBitsOfText(char (&buf)[16], ssize_t n) {
    if (n <= 0) return 0;
    buf[n] = '\0';
    return static_cast<ULONG>(std::strtoul(buf, nullptr, 0)) & kAttrBits;
}

// getxattrat (Linux 6.13): the attribute of a name in an open drawer. The
// C library of the day has no wrapper, so the call and its argument block
// are spelt here.
constexpr long kGetXattrAt = 464;
// Read by the kernel as it lies in memory, so order and widths are fixed. The buffer's address
// travels as a 64-bit number, and the size of the block is passed beside it.
struct XattrArgs {
    uint64_t value;
    uint32_t size;
    uint32_t flags;
};
// Set once the kernel has answered ENOSYS, so later calls go straight to the path. Relaxed loads
// will do: a thread that sees the old value merely makes one more failing call.
std::atomic<bool> noGetXattrAt{false};

}  // namespace

// getxattr follows a soft link, so for a link these are the bits of its target. An unreadable
// attribute looks the same as none.
ULONG StoredProtectionBits(const std::string& host) {
    char buf[16];
    return StoredBitsOfText(buf, ::getxattr(host.c_str(), kProtectionAttr, buf, sizeof buf - 1));
}

// Like StoredProtectionBits, but does not follow a link and saves walking the whole path where the
// kernel allows. Returns the attribute's length or -1; bits is filled in either way, with 0 on
// failure.
ssize_t StoredProtectionBitsAt(int dirFd, const std::string& drawerHost, const char* name, ULONG& bits) {
    char buf[16];
    ssize_t n = -1;
    // Stands in for the kernel's answer when the call below is skipped: n stays -1 and the path is
    // tried.
    errno = ENOSYS;
    if (!noGetXattrAt.load(std::memory_order_relaxed)) {
        XattrArgs args{reinterpret_cast<uintptr_t>(buf), sizeof buf - 1, 0};
        n = ::syscall(kGetXattrAt, dirFd, name, AT_SYMLINK_NOFOLLOW, kProtectionAttr, &args, sizeof args);
        if (n < 0 && errno == ENOSYS) noGetXattrAt = true;
    }
    // No attribute, no support and no such entry are final answers; after another error the full
    // path is tried. The root drawer is treated apart so that its entries do not start with two
    // slashes.
    if (n < 0 && errno != ENODATA && errno != ENOTSUP && errno != ENOENT)
        n = ::lgetxattr((drawerHost == "/" ? "/" + std::string(name) : drawerHost + "/" + name).c_str(), kProtectionAttr,
                        buf, sizeof buf - 1);
    bits = StoredBitsOfText(buf, n);
    return n;
}

namespace {

// Amiga protection follows the owner's bits; root is held to them too, so
// that protection means the same for every user.
bool Owns(const struct stat& st) {
    static const uid_t self = ::getuid();
    return st.st_uid == self || self == 0;
}

}  // namespace

// Counts characters of UTF-8, not bytes: continuation bytes have 10 as their top bits and are
// passed over. The two bytes C3 A9 count as one, since A9 & C0 is 80.
bool CommentFits(const std::string& text) {
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return chars <= MAX_COMMENT_CHARS;
}

ULONG StoredBitsOf(ULONG protect) { return protect & kAttrBits; }

// Returns the length without the terminator, which SetProtection stores as the attribute's size.
// The longest text, 0x and eight digits, fits the 15 bytes the readers offer.
int StoredBitsText(ULONG stored, char (&text)[16]) {
    return std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(stored));
}

namespace {

// The group's and others' mode bits beside their protection bits.
struct SharingBit {
    mode_t mode;
    ULONG protection;
};
// Here a set bit grants access, the reverse of the owner's bits. Both directions of the
// translation use this one table and so cannot drift apart.
constexpr SharingBit kSharingBits[] = {
    {S_IRGRP, FIBF_GRP_READ}, {S_IWGRP, FIBF_GRP_WRITE}, {S_IXGRP, FIBF_GRP_EXECUTE},
    {S_IROTH, FIBF_OTR_READ}, {S_IWOTH, FIBF_OTR_WRITE}, {S_IXOTH, FIBF_OTR_EXECUTE},
};

}  // namespace

// A set owner bit in protect denies, so a clear one sets the mode bit. With current 0644 and only
// FIBF_WRITE given, 0044 is kept, 0400 and 0100 are added, and the result is 0544. The file type
// is dropped; set-id and sticky bits are kept.
mode_t ModeForProtection(mode_t current, ULONG protect) {
    mode_t mode = current & 07777 & ~static_cast<mode_t>(S_IRWXU);
    if (!(protect & FIBF_READ)) mode |= S_IRUSR;
    if (!(protect & FIBF_WRITE)) mode |= S_IWUSR;
    if (!(protect & FIBF_EXECUTE)) mode |= S_IXUSR;
    // Without this mark the caller has said nothing about group and others, and their bits stay.
    // With it they are cleared first, so a protection bit left out takes the access away.
    if (!(protect & FIBF_SHARING_GIVEN)) return mode;
    mode &= ~static_cast<mode_t>(S_IRWXG | S_IRWXO);
    for (const SharingBit& bit : kSharingBits)
        if (protect & bit.protection) mode |= bit.mode;
    return mode;
}

ULONG ProtectionOf(const std::string& host, const struct stat& st) {
    return ProtectionFromMode(StoredProtectionBits(host), st);
}

// The mark is set even when nothing is shared, so that ModeForProtection, given these bits back,
// restores group and others exactly. 0640 gives the mark and FIBF_GRP_READ.
ULONG SharingOfMode(mode_t mode) {
    ULONG bits = FIBF_SHARING_GIVEN;
    for (const SharingBit& bit : kSharingBits)
        if (mode & bit.mode) bits |= bit.protection;
    return bits;
}

// The inverse of ModeForProtection: a missing owner bit in the mode becomes a set, denying bit.
// 0544 gives FIBF_WRITE, the sharing mark and read for group and others, beside the stored bits.
ULONG ProtectionFromMode(ULONG stored, const struct stat& st) {
    ULONG bits = stored | SharingOfMode(st.st_mode);
    if (!(st.st_mode & S_IRUSR)) bits |= FIBF_READ;
    if (!(st.st_mode & S_IWUSR)) bits |= FIBF_WRITE;
    if (!(st.st_mode & S_IXUSR)) bits |= FIBF_EXECUTE;
    return bits;
}

bool IsDeleteProtected(const std::string& host) { return StoredProtectionBits(host) & FIBF_DELETE; }
// For another user's file the owner's bits say nothing about this user, so the answer is false and
// the host call itself decides.
bool IsWriteProtected(const struct stat& st) { return Owns(st) && !(st.st_mode & S_IWUSR); }
bool IsReadProtected(const struct stat& st) { return Owns(st) && !(st.st_mode & S_IRUSR); }

// The caller names the code for a refused access, since the host's error does not tell whether
// reading, writing or deleting was meant. The result is an error code, not a BOOL: callers add ",
// FALSE" to report failure.
LONG FailErrno(int err, LONG accessDenied) {
    LONG code = (err == EACCES || err == EPERM) ? accessDenied : ErrorFromErrno(err);
    SetIoErr(code);
    return code;
}

// Returns 0 or an errno and leaves IoErr to the caller. Three ways are tried in turn, each for
// file systems that lack the one before.
int RenameWithoutReplacing(const std::string& from, const std::string& to, bool drawer) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL also answers a move of a drawer into itself; the plain rename at the end then fails
    // with the same error.
    if (errno != EINVAL) return errno;
    // The file system cannot refuse for us: a link refuses a taken name too.
    if (!drawer) {
        // Not for drawers, which cannot have hard links. The object has both names until the old
        // one is removed, so it is never without a name.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return 0;
        }
        if (errno == EEXIST) return EEXIST;
    }
    // Nor links (FAT, many network shares): looked at, then renamed.
    struct stat st {};
    // lstat, so that a soft link whose target is gone still counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Hands the error code to the caller, where ResolveName puts it into IoErr.
LONG ResolveLocked(const std::string& amiga, Want want, std::string& host) {
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    return Resolve(amiga, want, host);
}

// The list mutex covers only the resolving; the callers' host calls run after it is released. What
// is noted in seen serves the status calls that follow.
bool ResolveName(CONST_STRPTR name, Want want, std::string& host, Seen* seen) {
    if (!name) return Fail(ERROR_REQUIRED_ARG_MISSING);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    if (LONG err = Resolve(name, want, host, seen)) return Fail(err);
    return true;
}

}  // namespace detail

using namespace detail;

namespace {

// A change of case alone: a file system that folds case takes the new
// spelling as the old name and keeps it, so the entry goes through a
// temporary name of the same drawer.
int RenameCase(const std::string& from, const std::string& to, bool drawer) {
    static std::atomic<unsigned> counter{0};
    // The process id keeps programs apart, the counter the calls within one. For /d/Abc in process
    // 42 the first name is /d/.OVcase-42-0.
    const std::string temporary = from.substr(0, from.find_last_of('/') + 1) + ".OVcase-" +
                                  std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (const int err = RenameWithoutReplacing(from, temporary, drawer)) return err;
    const int err = RenameWithoutReplacing(temporary, to, drawer);
    // The old name is put back, and the caller gets the error of the failed step, not that of the
    // way back.
    if (err) RenameWithoutReplacing(temporary, from, drawer);
    return err;
}

// Whether the host path to is from's name in its own drawer, in any case.
bool SameEntryInOtherCase(const std::string& from, const std::string& to) {
    // The drawer part must match exactly, slash included, and no further slash may follow. From
    // /d/Abc, /d/abc passes and /d/x/abc does not. A shorter path fails the first test, before
    // substr could go past its end.
    const size_t slash = from.find_last_of('/');
    return to.compare(0, slash + 1, from, 0, slash + 1) == 0 && to.find('/', slash + 1) == std::string::npos &&
           NameEqualsNoCase(HostToAmigaName(from.substr(slash + 1)), HostToAmigaName(to.substr(slash + 1)));
}

}  // namespace

namespace {

// The process's umask still narrows the mode. Success returns an exclusive lock on the new drawer,
// which the caller owns; failure returns ZERO.
BPTR CreateDirWithMode(CONST_STRPTR name, mode_t mode) {
    if (std::string remote; name && FtpMountName(name, remote)) return FtpCreateDir(remote);
    std::string host;
    if (!ResolveName(name, Want::AsSpelt, host)) return ZERO;
    DrawerChange change(host);
    if (::mkdir(host.c_str(), mode) != 0) {
        FailErrno(errno, ERROR_WRITE_PROTECTED);
        return ZERO;
    }
    change.Made();
    NoteNewDrawer(host);
    SetIoErr(0);
    return MakeLock(host, EXCLUSIVE_LOCK);
}

}  // namespace

BPTR CreateDir(CONST_STRPTR name) { return CreateDirWithMode(name, 0777); }

// The mode goes to mkdir itself, so there is no moment at which group or others could enter.
BPTR CreatePrivateDir(CONST_STRPTR name) { return CreateDirWithMode(name, 0700); }

BOOL DeleteFile(CONST_STRPTR name) {
    if (std::string remote; name && FtpMountName(name, remote)) return FtpDelete(remote);
    std::string host;
    Seen seen;
    if (!ResolveName(name, Want::Existing, host, &seen)) return FALSE;
    struct stat st {};
    if (!LinkStat(host, seen, st)) return FailErrno(errno, ERROR_DELETE_PROTECTED), FALSE;
    // The attribute would be read through a link, and the target's protection must not keep the
    // link from being deleted.
    if (!S_ISLNK(st.st_mode) && IsDeleteProtected(host)) return Fail(ERROR_DELETE_PROTECTED);
    // Asked by device and inode, not by path, so an object reached by another hard link is
    // recognised too.
    if (IsObjectInUse(st.st_dev, st.st_ino)) return Fail(ERROR_OBJECT_IN_USE);
    DrawerChange change(host);
    int rc = S_ISDIR(st.st_mode) ? ::rmdir(host.c_str()) : ::unlink(host.c_str());
    if (rc != 0) {
        // A host may report a drawer that is not empty by either error; both become one Amiga
        // code.
        int err = errno == EEXIST ? ENOTEMPTY : errno;
        return FailErrno(err, ERROR_DELETE_PROTECTED), FALSE;
    }
    change.Gone();
    SetIoErr(0);
    return TRUE;
}

BOOL Rename(CONST_STRPTR oldName, CONST_STRPTR newName) {
    std::string remoteOld = oldName ? oldName : "", remoteNew = newName ? newName : "";
    // Evaluated ahead of the test below: inside its || a remote name on one side would skip the
    // other's conversion, and FtpRename needs both.
    const bool oldRemote = oldName && FtpMountName(oldName, remoteOld);
    if ((newName && FtpMountName(newName, remoteNew)) || oldRemote) return FtpRename(remoteOld, remoteNew);
    std::string from, to;
    Seen fromSeen, toSeen;
    if (!ResolveName(oldName, Want::Existing, from, &fromSeen)) return FALSE;
    if (!ResolveName(newName, Want::AsSpelt, to, &toSeen)) return FALSE;
    struct stat a {}, b {};
    if (!LinkStat(from, fromSeen, a)) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    bool caseOnly = false;
    if (LinkStat(to, toSeen, b)) {
        // The name is taken, by another object or another entry of this one
        // (a hard link). Only where the file system folds case itself is the
        // entry's own name found under the new spelling: its case changes.
        if (a.st_dev != b.st_dev || a.st_ino != b.st_ino || !SameEntryInOtherCase(from, to))
            return Fail(ERROR_OBJECT_EXISTS);
        if (to == from) return TRUE;
        // If the other spelling is really a second hard link, the last step of RenameCase meets
        // EEXIST, the old name is put back and the caller gets ERROR_OBJECT_EXISTS.
        caseOnly = true;
    }
    RenameChange change(from, to);
    if (const int err = caseOnly ? RenameCase(from, to, S_ISDIR(a.st_mode))
                                   : RenameWithoutReplacing(from, to, S_ISDIR(a.st_mode))) {
        if (err == EXDEV) return Fail(ERROR_RENAME_ACROSS_DEVICES);
        if (err == EEXIST) return Fail(ERROR_OBJECT_EXISTS);
        return FailErrno(err, ERROR_WRITE_PROTECTED), FALSE;
    }
    change.Done();
    SetIoErr(0);
    return TRUE;
}

namespace {

// An Amiga link target as host link text: relative shapes stay relative.
bool SoftTarget(const std::string& amiga, std::string& target) {
    // A name with a device or volume becomes a full host path; its object need not exist yet.
    if (amiga.find(':') != std::string::npos) {
        std::lock_guard guard(ListMutex());
        if (LONG err = Resolve(amiga, Want::Creatable, target)) return Fail(err);
        return true;
    }
    target.clear();
    std::string token;
    // An empty part before a slash is the Amiga way to the parent. "/a" becomes "../a", and "a//b"
    // becomes "a/../b".
    auto flush = [&](bool slash) {
        if (token.empty()) target += "../";
        else target += AmigaToHostName(token) + (slash ? "/" : "");
        token.clear();
    };
    for (char c : amiga) {
        if (c == '/') flush(true);
        else token += c;
    }
    if (!token.empty()) flush(false);
    return !target.empty() || Fail(ERROR_INVALID_COMPONENT_NAME);
}

}  // namespace

// dest depends on mode: the text of the target for LINK_SOFT, otherwise a lock on the object to
// link to.
BOOL MakeLink(CONST_STRPTR name, IPTR dest, LONG mode) {
    // FTP has no command that makes a link.
    if (std::string remote; name && FtpMountName(name, remote)) return Fail(ERROR_ACTION_NOT_KNOWN);
    std::string host;
    if (!ResolveName(name, Want::AsSpelt, host)) return FALSE;
    if (mode == LINK_SOFT) {
        auto text = reinterpret_cast<CONST_STRPTR>(dest);
        std::string target;
        if (!text || !*text) return Fail(ERROR_REQUIRED_ARG_MISSING);
        if (!SoftTarget(text, target)) return FALSE;
        DrawerChange change(host);
        if (::symlink(target.c_str(), host.c_str()) != 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
        change.Made();
        return TRUE;
    }
    LockRec* rec = ToLock(static_cast<BPTR>(dest));
    if (!rec) return Fail(ERROR_INVALID_LOCK);
    struct stat st {};
    if (::stat(rec->host.c_str(), &st) != 0) return FailErrno(errno, ERROR_READ_PROTECTED), FALSE;
    // Checked ahead of link, whose EPERM for a drawer would be reported as write protection.
    if (S_ISDIR(st.st_mode)) return Fail(ERROR_OBJECT_WRONG_TYPE);
    DrawerChange change(host);
    if (::link(rec->host.c_str(), host.c_str()) != 0) {
        if (errno == EXDEV) return Fail(ERROR_RENAME_ACROSS_DEVICES);
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    }
    change.Made();
    return TRUE;
}

BOOL SetProtection(CONST_STRPTR name, ULONG protect) {
    if (std::string remote; name && FtpMountName(name, remote)) return FtpSetProtection(remote, protect);
    std::string host;
    Seen seen;
    if (!ResolveName(name, Want::Existing, host, &seen)) return FALSE;
    struct stat st {};
    if (!FollowedStat(host, seen, st)) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    // With no bits left the attribute is removed, not stored as zero. ENODATA and ENOTSUP then
    // mean there was none, so plain read, write and execute changes work on file systems without
    // attributes.
    ULONG stored = StoredBitsOf(protect);
    // The extended attribute first, so that a file system without them
    // changes nothing when marks are asked for.
    if (stored) {
        char buf[16];
        int n = StoredBitsText(stored, buf);
        if (::setxattr(host.c_str(), kProtectionAttr, buf, static_cast<size_t>(n), 0) != 0)
            return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    } else if (::removexattr(host.c_str(), kProtectionAttr) != 0 && errno != ENODATA && errno != ENOTSUP) {
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    }
    const mode_t mode = ModeForProtection(st.st_mode, protect);
    // chmod is left out when nothing changes, as the host refuses it to anyone but the owner or
    // root. 0644 with FIBF_EXECUTE alone given stays 0644.
    if (mode != (st.st_mode & 07777) && ::chmod(host.c_str(), mode) != 0)
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    SetIoErr(0);
    return TRUE;
}

namespace {

// Set-group-id and sticky have no place among the protection bits, so they are read and set apart
// from them.
constexpr mode_t kDrawerModeBits = S_ISGID | S_ISVTX;

// The host drawer of an Amiga name, with its status; FALSE (IoErr set) when
// it is none.
bool HostDrawer(CONST_STRPTR name, std::string& host, struct stat& st) {
    if (std::string remote; name && FtpMountName(name, remote)) return Fail(ERROR_ACTION_NOT_KNOWN);
    Seen seen;
    if (!ResolveName(name, Want::Existing, host, &seen)) return false;
    if (!LinkStat(host, seen, st)) return FailErrno(errno, ERROR_READ_PROTECTED), false;
    return S_ISDIR(st.st_mode) || Fail(ERROR_OBJECT_WRONG_TYPE);
}

}  // namespace

// 0 means either no such bits or a failure; only the failure sets IoErr.
ULONG DrawerModeBits(CONST_STRPTR name) {
    std::string host;
    struct stat st {};
    return HostDrawer(name, host, st) ? st.st_mode & kDrawerModeBits : 0;
}

// Only adds: present bits stay, and bits outside kDrawerModeBits are ignored. 0755 with S_ISGID
// becomes 02755.
BOOL AddDrawerModeBits(CONST_STRPTR name, ULONG bits) {
    std::string host;
    struct stat st {};
    if (!HostDrawer(name, host, st)) return FALSE;
    const mode_t mode = (st.st_mode & 07777) | (static_cast<mode_t>(bits) & kDrawerModeBits);
    if (mode != (st.st_mode & 07777) && ::chmod(host.c_str(), mode) != 0)
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    SetIoErr(0);
    return TRUE;
}

BOOL SetComment(CONST_STRPTR name, CONST_STRPTR comment) {
    std::string text = comment ? comment : "";
    if (!CommentFits(text)) return Fail(ERROR_COMMENT_TOO_BIG);
    if (std::string remote; name && FtpMountName(name, remote)) return FtpSetComment(remote, text);
    std::string host;
    if (!ResolveName(name, Want::Existing, host)) return FALSE;
    // An empty or null comment removes the attribute; that there was none to remove counts as
    // success.
    int rc = text.empty() ? ::removexattr(host.c_str(), kCommentAttr)
                          : ::setxattr(host.c_str(), kCommentAttr, text.data(), text.size(), 0);
    if (rc != 0 && !(text.empty() && errno == ENODATA)) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    SetIoErr(0);
    return TRUE;
}

BOOL SetDate(CONST_STRPTR name, const struct DateStamp* date) {
    if (!date) return Fail(ERROR_REQUIRED_ARG_MISSING);
    if (std::string remote; name && FtpMountName(name, remote)) return FtpSetDate(remote, *date);
    std::string host;
    if (!ResolveName(name, Want::Existing, host)) return FALSE;
    timespec times[2];
    times[0].tv_sec = 0;
    // The access time stays as it is; only the modification time is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = UnixFromDateStamp(*date);
    // For a soft link its own date is set, not its target's.
    if (::utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    SetIoErr(0);
    return TRUE;
}

BOOL SetFileDate(CONST_STRPTR name, const struct DateStamp* date) { return SetDate(name, date); }

}  // namespace dos
