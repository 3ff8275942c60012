/*
 * Works on host descriptors and paths obtained from handles and AmigaDOS names, and turns host
 * errno values into IoErr codes. Syncing, copying and replacing are separate steps that do not
 * call each other: a caller that wants a replacement to survive a power cut syncs the new file,
 * then replaces, then syncs the drawer. Counting opens a drawer first and walks it later through
 * that descriptor, handing the drawers directly inside to a few threads. Inside the walk, failures
 * travel as -1 with errno and become IoErr only at the end.
 */
#include "platform/dos/safe_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/internal.h"

namespace dos {

using namespace detail;

BOOL SyncFile(BPTR file) {
    const int fd = HostReadDescriptor(file);
    if (fd < 0) return Fail(ERROR_INVALID_LOCK);
    if (::fsync(fd) == 0) return TRUE;
    if (errno == EINVAL || errno == EROFS) return TRUE;  // nothing to write out on such files
    return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
}

// Syncing a file does not guarantee that its name reaches the disk; the directory holding the
// entry needs its own fsync.
BOOL SyncDrawer(CONST_STRPTR name) {
    std::string host;
    if (!ResolveName(name, Want::Existing, host)) return FALSE;
    const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailErrno(errno, ERROR_OBJECT_NOT_FOUND), FALSE;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    // Saved because close() may change errno before the failure is reported.
    const int err = errno;
    ::close(fd);
    if (!ok) return FailErrno(err, ERROR_WRITE_PROTECTED), FALSE;
    return TRUE;
}

namespace {

// Through a buffer: what the system cannot copy itself (other file systems).
LONG CopyThroughBuffer(int in, int out, size_t length) {
    // One buffer of 1 MiB per thread, so copies running on different threads never mix their
    // bytes. A request for 3 MiB therefore moves at most 1 MiB per call.
    static thread_local std::vector<char> buffer(size_t(1) << 20);
    const size_t want = std::min(length, buffer.size());
    ssize_t got;
    do got = ::read(in, buffer.data(), want);
    while (got < 0 && errno == EINTR);
    if (got < 0) return FailErrno(errno, ERROR_READ_PROTECTED), -1;
    // write() may take fewer bytes than offered, so the rest is offered again until all that was
    // read is out.
    for (ssize_t put = 0; put < got;) {
        const ssize_t n = ::write(out, buffer.data() + put, size_t(got - put));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), -1;
        put += n;
    }
    return LONG(got);
}

}  // namespace

// Makes one successful transfer, which may be shorter than length, so a caller copying a whole
// file calls again until it gets 0 or -1. The loop below repeats only after an interrupting
// signal.
LONG CopyFileBytes(BPTR from, BPTR to, LONG length) {
    const int in = HostReadDescriptor(from), out = HostFileDescriptor(to);
    if (in < 0 || out < 0) return Fail(ERROR_INVALID_LOCK), -1;
    // A file still arriving gives what has come; one being sent takes its bytes as they are written.
    length = ReadableNow(from, length);
    if (length <= 0) return length;
    for (;;) {
        // Null offsets make the system use and advance both files' own positions, so the buffered
        // way can take over at the same place.
        ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(length), 0);
        if (n < 0 && errno == EINTR) continue;
        // Not between these two files: the buffer does it.
        if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF))
            n = CopyThroughBuffer(in, out, size_t(length));
        else if (n < 0)
            return FailErrno(errno, ERROR_WRITE_PROTECTED), -1;
        // An error from NoteWritten makes the call fail although the bytes are already in the
        // target.
        if (n > 0)
            if (const LONG error = NoteWritten(to, LONG(n))) return SetIoErr(error), -1;
        return LONG(n);
    }
}

BOOL ReplaceFile(CONST_STRPTR newName, CONST_STRPTR target) {
    std::string from, to;
    Seen fromSeen, toSeen;
    if (!ResolveName(newName, Want::Existing, from, &fromSeen)) return FALSE;
    if (!ResolveName(target, Want::AsSpelt, to, &toSeen)) return FALSE;
    struct stat a {}, b {};
    if (!LinkStat(from, fromSeen, a)) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    if (!S_ISREG(a.st_mode)) return Fail(ERROR_OBJECT_WRONG_TYPE);
    // A target that cannot be examined skips these checks and goes straight to the rename, which
    // is how a new name is accepted.
    if (LinkStat(to, toSeen, b)) {
        if (!S_ISREG(b.st_mode)) return Fail(ERROR_OBJECT_WRONG_TYPE);
        if (a.st_dev != b.st_dev) return Fail(ERROR_RENAME_ACROSS_DEVICES);
        if (IsDeleteProtected(to)) return Fail(ERROR_DELETE_PROTECTED);
        if (IsWriteProtected(b)) return Fail(ERROR_WRITE_PROTECTED);
        if (IsObjectInUse(b.st_dev, b.st_ino)) return Fail(ERROR_OBJECT_IN_USE);
    }
    // Set up before the rename and confirmed by Done() only after it succeeds; both failure
    // returns leave it unconfirmed.
    RenameChange change(from, to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        // Still needed after the device comparison above, which runs only when the target exists.
        if (errno == EXDEV) return Fail(ERROR_RENAME_ACROSS_DEVICES);
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    }
    change.Done();
    SetIoErr(0);
    return TRUE;
}

// FALSE means either different file systems or a failed lookup; only the failure sets IoErr here.
BOOL OnSameFileSystem(CONST_STRPTR name1, CONST_STRPTR name2) {
    std::string a, b;
    Seen aSeen, bSeen;
    if (!ResolveName(name1, Want::Existing, a, &aSeen) || !ResolveName(name2, Want::Existing, b, &bSeen)) return FALSE;
    struct stat sa {}, sb {};
    if (!LinkStat(a, aSeen, sa) || !LinkStat(b, bSeen, sb)) return FailErrno(errno, ERROR_OBJECT_NOT_FOUND), FALSE;
    return sa.st_dev == sb.st_dev ? TRUE : FALSE;
}

namespace {

bool IsDrawerEntry(DIR* d, const dirent* e) {
    // Some file systems leave the type unknown, and then the entry itself is examined. A link to a
    // drawer is not a drawer, so the walk cannot loop through links.
    if (e->d_type != DT_UNKNOWN) return e->d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

LONG CountBelow(int dirFd, bool shareDrawers);

// The drawer of that name in the open drawer dirFd, counted; -1 with errno.
LONG CountDrawer(int dirFd, const char* name) {
    const int inner = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Passing false keeps the threads to the top level; deeper drawers are walked by the thread
    // that reached them.
    return inner < 0 ? -1 : CountBelow(inner, false);
}

// The drawers found in the open drawer dirFd, counted by a few threads
// together: a move's count of a tree of many drawers then takes a fraction
// of the time. -1 with errno when one cannot be read.
LONG CountDrawersShared(int dirFd, const std::vector<std::string>& drawers) {
    std::atomic<size_t> next = 0;
    std::atomic<LONG> total = 0;
    std::atomic<int> failure = 0;
    auto work = [&] {
        // Each index is handed out once by the atomic increment, so no drawer is counted twice.
        // After a failure the threads finish their current drawer and take no more.
        for (size_t i; !failure && (i = next++) < drawers.size();) {
            const LONG below = CountDrawer(dirFd, drawers[i].c_str());
            // errno belongs to each thread, so the reason is carried in failure; EIO stands in for
            // 0, which would read as success.
            if (below < 0) failure = errno ? errno : EIO;
            else total += below;
        }
    };
    constexpr size_t kDrawersPerThread = 8;
    // The calling thread works too: 20 drawers give 20 / 8 = 2 helpers, three threads in all if
    // there are cores enough, while 7 drawers give none.
    const size_t helpers = std::min<size_t>({drawers.size() / kDrawersPerThread, 3,
                                             HostCores() - 1});
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    if (failure) return errno = failure, -1;
    return total;
}

// Objects below the open drawer (which is closed); -1 with errno when one
// cannot be read. shareDrawers counts the drawers inside with a few threads.
LONG CountBelow(int dirFd, bool shareDrawers) {
    // On success the stream owns dirFd and closedir() closes it; on failure it must be closed
    // here.
    DIR* d = ::fdopendir(dirFd);
    if (!d) {
        ::close(dirFd);
        return -1;
    }
    LONG count = 0;
    std::vector<std::string> drawers;
    // readdir() returns null both at the end and on an error, so errno must be 0 before every call
    // to tell them apart.
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        // A drawer counts as one object besides its contents: two files and a drawer holding three
        // files give 3 + 3 = 6.
        ++count;
        const bool drawer = IsDrawerEntry(d, e);
        if (drawer && shareDrawers) {
            drawers.emplace_back(e->d_name);
        } else if (drawer) {
            const LONG below = CountDrawer(::dirfd(d), e->d_name);
            if (below < 0 && !errno) errno = EIO;
            if (below < 0) break;
            count += below;
        }
        errno = 0;
    }
    if (!errno) {
        // Runs before closedir(), because the threads open the drawers relative to this
        // descriptor.
        const LONG below = CountDrawersShared(::dirfd(d), drawers);
        count = below < 0 ? -1 : count + below;
    }
    const int err = errno;
    ::closedir(d);
    errno = err;
    return count < 0 || err ? -1 : count;
}

}  // namespace

LONG CountObjectsInside(CONST_STRPTR name) { return DrawerToCount(name).Count(); }

DrawerToCount::DrawerToCount(CONST_STRPTR name) {
    std::string host;
    if (!ResolveName(name, Want::Existing, host)) {
        // Kept in the object so that Count() can report it later, even from another thread.
        error_ = IoErr();
        return;
    }
    // The descriptor follows the drawer itself rather than its name, so a later rename does not
    // disturb the count.
    fd_ = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) error_ = FailErrno(errno, ERROR_READ_PROTECTED);
}

DrawerToCount::~DrawerToCount() {
    if (fd_ >= 0) ::close(fd_);
}

LONG DrawerToCount::Count() {
    if (fd_ < 0) return SetIoErr(error_ ? error_ : ERROR_OBJECT_NOT_FOUND), -1;
    // Ownership passes to CountBelow, and the -1 left behind keeps the destructor from closing the
    // number again. A second call finds no descriptor and fails with ERROR_OBJECT_NOT_FOUND.
    const LONG count = CountBelow(std::exchange(fd_, -1), true);  // closes it
    if (count < 0) FailErrno(errno, ERROR_READ_PROTECTED);
    return count;
}

}  // namespace dos
