/*
 * Gives out file handles and carries out reads, writes, seeks and closes on them. A handle is the
 * address of a heap FileRec, and almost every call first turns it back into a record through
 * ToFile, which knows only handles that Register has entered and Close has not yet removed. The
 * buffered calls take bytes from a read-ahead buffer in the record, so the descriptor may stand
 * further on than the caller's position; calls that write, seek or hand out the descriptor first
 * drop that lead. An existing file opened with MODE_OLDFILE is held read-only and reopened for
 * writing at the first write. Failures are reported through IoErr.
 */
#include "platform/dos/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <set>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/handlers.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/wait_for_char.h"
#include "platform/exec/exec.h"

namespace dos {

using namespace detail;

namespace {

// What a handle stands for: a host file, a stream, NIL: or one of the three standard streams. The
// record owns its descriptor unless ownsFd is false, and Close deletes the record.
struct FileRec {
    int fd = -1;
    bool nil = false;
    bool ownsFd = true;
    // Write refuses with ERROR_WRITE_PROTECTED when this is false, before it touches the
    // descriptor.
    bool writable = false;
    bool readUntilWrite = false;  // writable, but held read-only until the first write
    bool stream = false;   // opened by a stream handler (CON:, URL:, TCP:)
    bool linesEndAtCR = false;
    std::string host;
    // The identity of the object held while the file is open. An ino of 0 means that nothing is
    // held, as for streams and NIL:, and Close then releases nothing.
    dev_t dev = 0;
    ino_t ino = 0;
    // Bytes before readPos have been given to the caller; those from readPos on are still to come.
    std::string readBuf;   // bytes read ahead for the buffered calls
    size_t readPos = 0;
    Replacement* replacement = nullptr;  // a temporary taken away at Close
    // Run by Close while the descriptor is still open; a result other than 0 becomes the error of
    // Close.
    std::function<LONG(int fd)> atClose;
    std::function<LONG(int fd)> atCommit;  // becomes atClose when the file is committed
    std::string remote;    // an FTPMount file: its path (host then names nothing)
    QUAD sizeWhenOpened = 0;
    std::shared_ptr<HandleTransfer> transfer;  // bytes still on their way in or out
};

// Guards LiveFiles. It is allocated once and never destroyed, so calls made while the process is
// ending still find it.
std::mutex& FilesMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}

// The handles that are valid now; touch it only with FilesMutex held.
std::set<FileRec*>& LiveFiles() {
    static std::set<FileRec*>* s = new std::set<FileRec*>;
    return *s;
}

// The address is only looked up, not followed, so ZERO or a handle already closed gives nullptr.
// The lock covers the lookup alone: one thread must not close a handle while another is still
// using it.
FileRec* ToFile(BPTR file) {
    std::lock_guard guard(FilesMutex());
    auto* rec = reinterpret_cast<FileRec*>(file);
    return file && LiveFiles().count(rec) ? rec : nullptr;
}

BPTR Register(FileRec* rec) {
    std::lock_guard guard(FilesMutex());
    LiveFiles().insert(rec);
    return reinterpret_cast<BPTR>(rec);
}

// Gives back read-ahead bytes so the host position matches the caller's.
// A stream cannot take them back: they stay for the next read.
void DropReadAhead(FileRec* f) {
    if (f->stream) return;
    size_t unread = f->readBuf.size() - f->readPos;
    // With 4096 bytes read ahead and 10 of them used, the descriptor moves back by 4086, to just
    // after the tenth byte.
    if (unread && f->fd >= 0) ::lseek(f->fd, -static_cast<off_t>(unread), SEEK_CUR);
    f->readBuf.clear();
    f->readPos = 0;
}

// What of wanted bytes may be read from the descriptor's position now
// (waiting for a transfer to bring some): 0 at the end, -1 on failure.
QUAD ReadableAt(FileRec* f, QUAD wanted) {
    // Without a transfer the full amount is passed back, and the end is found by the read itself
    // returning 0.
    if (!f->transfer) return wanted;
    const off_t position = ::lseek(f->fd, 0, SEEK_CUR);
    if (position < 0) return FailErrno(errno, ERROR_SEEK_ERROR), -1;
    return f->transfer->Readable(position, wanted);
}

// Tells a transfer of bytes written from start to the descriptor's position.
LONG NoteWrittenFrom(FileRec* f, off_t start) {
    if (!f->transfer || start < 0) return 0;
    return f->transfer->Written(start, ::lseek(f->fd, 0, SEEK_CUR));
}

// Ensures read-ahead data; false at the end or on error (IoErr set).
bool Fill(FileRec* f, bool& error) {
    error = false;
    // The buffer is refilled only once it is used up, since assign below replaces all of it.
    if (f->readPos < f->readBuf.size()) return true;
    if (f->nil) return false;
    char buf[4096];
    const QUAD ready = ReadableAt(f, sizeof buf);
    if (ready <= 0) {
        error = ready < 0;
        return false;
    }
    ssize_t n;
    do n = ::read(f->fd, buf, static_cast<size_t>(ready));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        FailErrno(errno, ERROR_READ_PROTECTED);
        error = true;
        return false;
    }
    f->readBuf.assign(buf, static_cast<size_t>(n));
    f->readPos = 0;
    return n > 0;
}

// Takes a file that was held read-only for writing, on the same object and
// at the same position. The object is reopened through the descriptor, so
// a rename or a removal since the open does not matter.
bool HoldForWriting(FileRec* f) {
    if (!f->readUntilWrite) return true;
    // Opening through /proc makes a new open file with its own access mode and its own position,
    // which is why the position is copied below. The caller must have dropped the read-ahead
    // first, or the position copied would be too far on.
    const std::string self = "/proc/self/fd/" + std::to_string(f->fd);
    int fd = ::open(self.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 && errno == ENOENT) {  // no /proc: the name, if it is still this object
        fd = ::open(f->host.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        // The name may lead to another object by now; device and inode must both match those noted
        // at the open.
        if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != f->dev || st.st_ino != f->ino)) {
            ::close(fd);
            fd = -1;
            errno = ENOENT;
        }
    }
    if (fd < 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), false;
    const off_t position = ::lseek(f->fd, 0, SEEK_CUR);
    // dup3 puts the writable file under the old descriptor number, so whoever already keeps that
    // number goes on working. Until it succeeds the old descriptor is untouched, and a failure
    // leaves the file readable as before.
    if (position < 0 || ::lseek(fd, position, SEEK_SET) < 0 || ::dup3(fd, f->fd, O_CLOEXEC) < 0) {
        FailErrno(errno, ERROR_WRITE_PROTECTED);
        ::close(fd);
        return false;
    }
    ::close(fd);
    f->readUntilWrite = false;
    return true;
}

// True for NIL: in any case, and also with something after the colon, as in "nil:x".
bool IsNil(CONST_STRPTR name) {
    std::string n = name;
    return NameEqualsNoCase(n, "NIL:") || (n.size() > 4 && NameEqualsNoCase(n.substr(0, 4), "NIL:"));
}

// The three records are made together at the first use, by whichever thread comes first, and are
// never freed. Being marked as not owning their descriptors, they also survive Close.
FileRec* StdStream(int fd) {
    static FileRec* streams[3] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (int i = 0; i < 3; ++i) {
            streams[i] = new FileRec;
            streams[i]->fd = i;
            streams[i]->ownsFd = false;
            streams[i]->writable = i > 0;
            Register(streams[i]);
        }
    });
    return streams[fd];
}

// Each thread has its own selection; ZERO stands for the process's standard stream.
thread_local BPTR tInput = ZERO, tOutput = ZERO;

}  // namespace

// Tries NIL:, then the stream handlers, then FTP mounts, and only then resolves the name to a host
// path. A host file is checked by path, opened, and checked again through the descriptor, because
// the path may lead elsewhere by then. On success IoErr is 0 for a host file.
BPTR Open(CONST_STRPTR name, LONG mode) {
    if (!name) {
        SetIoErr(ERROR_REQUIRED_ARG_MISSING);
        return ZERO;
    }
    if (mode != MODE_OLDFILE && mode != MODE_NEWFILE && mode != MODE_READWRITE) {
        SetIoErr(ERROR_ACTION_NOT_KNOWN);
        return ZERO;
    }
    if (IsNil(name)) {
        auto* f = new FileRec;
        f->nil = true;
        f->writable = true;
        return Register(f);
    }
    std::string rest;
    if (const StreamHandler handler = FindStreamHandler(name, rest); handler.open) {
        int fd = handler.open(rest, mode);
        if (fd < 0) return ZERO;
        auto* f = new FileRec;
        f->fd = fd;
        f->writable = true;
        f->stream = true;
        f->linesEndAtCR = handler.linesEndAtCR;
        return Register(f);
    }
    if (std::string remote; FtpMountName(name, remote)) return FtpOpen(remote, mode);
    std::string host;
    Seen seen;
    {
        // The lock is needed for resolving only; the host calls that follow, which may be slow,
        // run without it.
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        // A new file replaces only the file of its own name; an old one (and
        // one opened to read and write) is found in any case.
        const Want want = mode == MODE_NEWFILE ? Want::AsSpelt : mode == MODE_OLDFILE ? Want::Existing : Want::Creatable;
        if (LONG err = Resolve(name, want, host, &seen)) {
            SetIoErr(err);
            return ZERO;
        }
    }
    struct stat st {};
    bool exists = FollowedStat(host, seen, st);
    // Pipes, sockets and device nodes would block or never end a read.
    if (exists && !S_ISREG(st.st_mode)) {
        SetIoErr(ERROR_OBJECT_WRONG_TYPE);
        return ZERO;
    }
    // Non-blocking, in case a pipe took the file's place since the check.
    int flags = O_CLOEXEC | O_NONBLOCK;
    bool writable = true;
    if (exists) {
        // Replacing a file takes both the delete and the write right. The other modes keep the
        // contents and need the read right; a missing write right does not stop them, it is only
        // remembered in writable.
        if (mode == MODE_NEWFILE && IsDeleteProtected(host)) {
            SetIoErr(ERROR_DELETE_PROTECTED);
            return ZERO;
        }
        if (mode == MODE_NEWFILE && IsWriteProtected(st)) {
            SetIoErr(ERROR_WRITE_PROTECTED);
            return ZERO;
        }
        if (mode != MODE_NEWFILE && IsReadProtected(st)) {
            SetIoErr(ERROR_READ_PROTECTED);
            return ZERO;
        }
        writable = !IsWriteProtected(st);  // else readable; writes are refused with 223
    }
    // Truncated only once the object is held, so a locked file is never emptied.
    // An existing file is only read until the first write: a close after
    // reading must not tell those who watch the drawer that it changed.
    if (mode == MODE_NEWFILE) flags |= O_RDWR | O_CREAT;
    else if (mode == MODE_READWRITE) flags |= (writable ? O_RDWR : O_RDONLY) | O_CREAT;
    else flags |= O_RDONLY;
    std::optional<DrawerChange> creating;
    // Only an open that may make a new entry in the drawer is a change to that drawer; Made is
    // called once the open has succeeded.
    if (!exists && mode != MODE_OLDFILE) creating.emplace(host);
    int fd = ::open(host.c_str(), flags, 0666);
    if (fd >= 0 && creating) creating->Made();
    if (fd < 0) {
        FailErrno(errno, mode == MODE_OLDFILE ? ERROR_READ_PROTECTED : ERROR_WRITE_PROTECTED);
        return ZERO;
    }
    struct stat opened {};
    // The tests run in this order so that the hold is taken last: a file refused here has no hold
    // to give back.
    LONG refused = ::fstat(fd, &opened) != 0  ? FailErrno(errno, ERROR_READ_PROTECTED)
                   : !S_ISREG(opened.st_mode) ? ERROR_OBJECT_WRONG_TYPE
                   : !HoldObject(opened.st_dev, opened.st_ino) ? ERROR_OBJECT_IN_USE
                                                               : 0;
    // An empty file is left alone: truncating it would gain nothing, and some
    // file systems write a file truncated to nothing out at its close.
    if (!refused && mode == MODE_NEWFILE && opened.st_size != 0 && ::ftruncate(fd, 0) != 0) {
        refused = FailErrno(errno, ERROR_WRITE_PROTECTED);
        // A refused file never gets a handle, so Close cannot release the hold taken above;
        // without this the object would stay in use.
        ReleaseObject(opened.st_dev, opened.st_ino);
    }
    if (refused) {
        ::close(fd);
        SetIoErr(refused);
        return ZERO;
    }
    // O_NONBLOCK stays: it does nothing to a regular file once it is open.
    SetIoErr(0);
    BPTR file = RegisterHostFile(fd, host, opened, writable, nullptr);
    // Set only where writing is permitted. For a protected file writable is false, and Write
    // refuses before it comes to reopening anything.
    if (mode == MODE_OLDFILE && writable) ToFile(file)->readUntilWrite = true;
    return file;
}

// The handle becomes invalid first, then the close action runs, the transfer stops, the descriptor
// is closed and a replacement still attached is abandoned. A failing action does not cut this
// short: the rest is cleaned up all the same and the result is FALSE.
BOOL Close(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return Fail(ERROR_INVALID_LOCK);
    if (!f->ownsFd && !f->nil) return TRUE;  // the standard streams stay open
    {
        std::lock_guard guard(FilesMutex());
        LiveFiles().erase(f);
    }
    BOOL ok = TRUE;
    if (f->ino) ReleaseObject(f->dev, f->ino);
    if (f->atClose) {
        // The action is given the descriptor, so its position must first match what the caller has
        // read.
        DropReadAhead(f);
        if (const LONG error = f->atClose(f->fd)) ok = Fail(error);
    }
    if (f->transfer) {
        // IoErr is kept across the clean-up, so that the caller sees the error of the close action
        // and not one left by stopping the transfer.
        const LONG error = IoErr();
        f->transfer->Stop();
        SetIoErr(error);
    }
    // The descriptor is closed whatever happened before; ok is tested last so that an earlier
    // error is not overwritten by this one.
    if (f->fd >= 0 && ::close(f->fd) != 0 && ok) ok = static_cast<BOOL>(FailErrno(errno, ERROR_WRITE_PROTECTED) == 0);
    // Whoever wants to keep the temporary must have taken it with DetachReplacement before the
    // close.
    if (f->replacement) {
        const LONG error = IoErr();
        AbandonReplacement(f->replacement);
        SetIoErr(error);
    }
    delete f;
    return ok;
}

// Uses up the read-ahead first, then reads straight into the caller's buffer: for 100 bytes with
// 30 ahead, 30 are copied and up to 70 read. A file is read until the length is met or it ends, a
// stream gives what one read brings. 0 means the end, or a length of 0 or less.
LONG Read(BPTR file, APTR buffer, LONG length) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    if (length <= 0 || f->nil) return 0;
    auto* out = static_cast<char*>(buffer);
    LONG done = 0;
    size_t ahead = f->readBuf.size() - f->readPos;
    if (ahead) {
        size_t n = std::min(ahead, static_cast<size_t>(length));
        std::memcpy(out, f->readBuf.data() + f->readPos, n);
        f->readPos += n;
        done = static_cast<LONG>(n);
        if (f->stream) return done;  // what has come is given; the peer may say nothing more for long
    }
    while (done < length) {
        const QUAD ready = ReadableAt(f, length - done);
        // Bytes already delivered count for more than the failure: they are returned, and -1 comes
        // only when there are none.
        if (ready < 0) return done ? done : -1;
        if (ready == 0) break;
        ssize_t n = ::read(f->fd, out + done, static_cast<size_t>(ready));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            FailErrno(errno, ERROR_READ_PROTECTED);
            return done ? done : -1;
        }
        if (n == 0) break;
        done += static_cast<LONG>(n);
        if (f->stream) break;  // a console gives what has been typed, not a full buffer
    }
    return done;
}

// Writes the whole length or fails; a short write by the host is continued from where it stopped.
LONG Write(BPTR file, CONST_APTR buffer, LONG length) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    if (length <= 0) return 0;
    if (f->nil) return length;
    if (!f->writable) return SetIoErr(ERROR_WRITE_PROTECTED), -1;
    // This must come before HoldForWriting, which copies the descriptor's position, and before the
    // write, which would otherwise land after the bytes read ahead.
    DropReadAhead(f);
    if (!HoldForWriting(f)) return -1;
    const auto* in = static_cast<const char*>(buffer);
    // The start matters only to a transfer; -1 makes NoteWrittenFrom do nothing.
    const off_t start = f->transfer ? ::lseek(f->fd, 0, SEEK_CUR) : -1;
    LONG done = 0;
    while (done < length) {
        // A stream whose other end has gone fails the write instead of raising SIGPIPE.
        ssize_t n = f->stream ? ::send(f->fd, in + done, static_cast<size_t>(length - done), MSG_NOSIGNAL)
                              : ::write(f->fd, in + done, static_cast<size_t>(length - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            FailErrno(errno, ERROR_WRITE_PROTECTED);
            return -1;
        }
        done += static_cast<LONG>(n);
    }
    if (const LONG error = NoteWrittenFrom(f, start)) return SetIoErr(error), -1;
    return done;
}

// Moves within the file only: a target before the start or past the end fails with
// ERROR_SEEK_ERROR. In a file of 100 bytes, OFFSET_END with -10 leads to 90, and with 1 it is
// refused. A mode that is neither beginning nor end counts from the current position.
BOOL ChangeFilePosition(BPTR file, QUAD position, LONG mode) {
    FileRec* f = ToFile(file);
    if (!f) return Fail(ERROR_INVALID_LOCK);
    if (f->nil) return TRUE;
    DropReadAhead(f);
    int whence = mode == OFFSET_BEGINNING ? SEEK_SET : mode == OFFSET_END ? SEEK_END : SEEK_CUR;
    if (f->transfer) {
        const off_t from = whence == SEEK_SET ? 0 : ::lseek(f->fd, 0, SEEK_CUR);
        // Asked before the end is measured below, because the target is judged against the size
        // the host file has by then. -1 stands for the end.
        f->transfer->Reach(whence == SEEK_END ? -1 : from + position);
    }
    off_t cur = ::lseek(f->fd, 0, SEEK_CUR);
    // The size is found by going to the end and back, so the position is unchanged if the target
    // is refused.
    off_t end = ::lseek(f->fd, 0, SEEK_END);
    ::lseek(f->fd, cur, SEEK_SET);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? end : cur;
    off_t target = base + position;
    if (cur < 0 || target < 0 || target > end) return Fail(ERROR_SEEK_ERROR);
    if (::lseek(f->fd, target, SEEK_SET) < 0) return FailErrno(errno, ERROR_SEEK_ERROR), FALSE;
    return TRUE;
}

QUAD GetFilePosition(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    if (f->nil) return 0;
    off_t pos = ::lseek(f->fd, 0, SEEK_CUR);
    if (pos < 0) return FailErrno(errno, ERROR_SEEK_ERROR), -1;
    // With the descriptor at 4096 and 10 of 4096 buffered bytes used, the caller is at 4096 - 4086
    // = 10.
    return pos - static_cast<off_t>(f->readBuf.size() - f->readPos);
}

// Returns the position before the move, not the new one; -1 on failure.
LONG Seek(BPTR file, LONG position, LONG mode) {
    QUAD old = GetFilePosition(file);
    if (old < 0) return -1;
    if (!ChangeFilePosition(file, position, mode)) return -1;
    return static_cast<LONG>(old);
}

QUAD GetFileSize(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    if (f->nil) return 0;
    // While a transfer runs the host file may hold only part of the bytes, so its size is taken
    // where it is known (not negative).
    if (f->transfer)
        if (const QUAD whole = f->transfer->Size(); whole >= 0) return whole;
    struct stat st {};
    if (::fstat(f->fd, &st) != 0) return FailErrno(errno, ERROR_READ_PROTECTED), -1;
    return st.st_size;
}

BOOL Flush(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return Fail(ERROR_INVALID_LOCK);
    DropReadAhead(f);  // writes are not buffered
    return TRUE;
}

BOOL WaitForChar(BPTR file, LONG timeoutMicros) {
    FileRec* f = ToFile(file);
    if (!f) return Fail(ERROR_INVALID_LOCK);
    // Only a stream with nothing read ahead can make the caller wait; all else is ready at once.
    if (!f->stream || f->readPos < f->readBuf.size()) return TRUE;
    pollfd p{f->fd, POLLIN, 0};
    // Rounded up to whole milliseconds, so 1500 microseconds wait 2 and a very short wait does not
    // turn into none.
    const int waitMs = timeoutMicros <= 0 ? 0 : static_cast<int>((timeoutMicros + 999) / 1000);
    int ready;
    do ready = ::poll(&p, 1, waitMs);
    while (ready < 0 && errno == EINTR);
    return ready != 0 ? TRUE : FALSE;
}

LONG FGetC(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    bool error;
    if (!Fill(f, error)) return -1;
    return static_cast<unsigned char>(f->readBuf[f->readPos++]);
}

// Keeps the line end in the buffer and always leaves room for the terminator: with a length of 10,
// at most 9 characters are read and the rest of the line waits for the next call. nullptr with
// IoErr 0 means the end.
STRPTR FGets(BPTR file, STRPTR buffer, ULONG length) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), nullptr;
    if (!buffer || length < 2) return nullptr;
    ULONG n = 0;
    bool error = false;
    while (n < length - 1 && Fill(f, error)) {
        char c = f->readBuf[f->readPos++];
        buffer[n++] = c;
        if (c == '\n' || (c == '\r' && f->linesEndAtCR)) break;
    }
    buffer[n] = '\0';
    if (n == 0) {
        if (!error) SetIoErr(0);
        return nullptr;
    }
    return buffer;
}

// Gives a line of any length without its line end, while the result counts every byte taken:
// "ab\r\n" gives 4 with a line length of 2. An empty line thus returns 1 or 2, and 0 means the
// end. The line lives in data's own storage and is replaced by the next call with the same data.
LONG FReadLine(BPTR file, FReadLineData* data) {
    FileRec* f = ToFile(file);
    if (!f || !data) return SetIoErr(ERROR_INVALID_LOCK), -1;
    data->storage_.clear();
    LONG total = 0;
    bool error = false, ended = false;
    while (Fill(f, error)) {
        char c = f->readBuf[f->readPos++];
        ++total;
        if (c == '\n') {
            ended = true;
            break;
        }
        data->storage_ += c;
    }
    if (error) return -1;
    if (!ended && !data->storage_.empty() && data->storage_.back() == '\r') data->storage_.pop_back();
    if (ended && !data->storage_.empty() && data->storage_.back() == '\r') data->storage_.pop_back();
    data->frld_Line = data->storage_.data();
    data->frld_LineLength = static_cast<ULONG>(data->storage_.size());
    return total;
}

LONG FPutC(BPTR file, LONG ch) {
    char c = static_cast<char>(ch);
    return Write(file, &c, 1) == 1 ? ch : -1;
}

LONG FPuts(BPTR file, CONST_STRPTR text) {
    if (!text) return -1;
    LONG len = static_cast<LONG>(std::strlen(text));
    return Write(file, text, len) == len ? 0 : -1;
}

namespace {

// Formats twice, first to learn the length and then into a buffer of that size. The first pass
// uses a copy because a va_list cannot be used again once it has been read through.
LONG VFPrintf(BPTR file, CONST_STRPTR format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return -1;
    // One byte more than the text, for the terminator vsnprintf writes; only n bytes go to the
    // file.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    return Write(file, text.data(), n) == n ? n : -1;
}

}  // namespace

LONG FPrintf(BPTR file, CONST_STRPTR format, ...) {
    va_list args;
    va_start(args, format);
    LONG n = VFPrintf(file, format, args);
    va_end(args);
    return n;
}

LONG Printf(CONST_STRPTR format, ...) {
    va_list args;
    va_start(args, format);
    LONG n = VFPrintf(Output(), format, args);
    va_end(args);
    return n;
}

BPTR Input() { return tInput ? tInput : reinterpret_cast<BPTR>(StdStream(0)); }
BPTR Output() { return tOutput ? tOutput : reinterpret_cast<BPTR>(StdStream(1)); }
BPTR ErrorOutput() { return reinterpret_cast<BPTR>(StdStream(2)); }

// Returns the handle in use before, so it can be selected again later; nothing is closed.
// Selecting ZERO goes back to the standard stream.
BPTR SelectInput(BPTR file) {
    BPTR old = Input();
    tInput = file;
    return old;
}

BPTR SelectOutput(BPTR file) {
    BPTR old = Output();
    tOutput = file;
    return old;
}

QUAD FileSizeWhenOpened(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    return f->sizeWhenOpened;
}

std::string FileHostPath(BPTR file) {
    FileRec* f = ToFile(file);
    return f ? f->host : std::string();
}

// Returns a bare descriptor that the caller must close; no handle is registered and no hold taken.
// The type is checked before the open, so that no device or pipe is opened, and again after it, in
// case the path has changed between the two.
int OpenRegularHostFile(const std::string& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return FailErrno(errno, ERROR_READ_PROTECTED), -1;
    if (!S_ISREG(st.st_mode)) return SetIoErr(ERROR_OBJECT_WRONG_TYPE), -1;
    int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return FailErrno(errno, ERROR_READ_PROTECTED), -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return SetIoErr(ERROR_OBJECT_WRONG_TYPE), -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

namespace detail {

// The record takes over the descriptor and the replacement. Close will release the object of
// opened, which is the counterpart of the hold Open takes before it calls this.
BPTR RegisterHostFile(int fd, const std::string& host, const struct stat& opened, bool writable,
                      Replacement* replacement) {
    auto* f = new FileRec;
    f->fd = fd;
    f->host = host;
    f->writable = writable;
    f->dev = opened.st_dev;
    f->ino = opened.st_ino;
    f->sizeWhenOpened = opened.st_size;
    f->replacement = replacement;
    return Register(f);
}

void SetCloseAction(BPTR file, std::function<LONG(int fd)> action) {
    if (FileRec* f = ToFile(file)) f->atClose = std::move(action);
}

void SetCommitAction(BPTR file, std::function<LONG(int fd)> action) {
    if (FileRec* f = ToFile(file)) f->atCommit = std::move(action);
}

void SetRemoteName(BPTR file, const std::string& remote) {
    if (FileRec* f = ToFile(file)) f->remote = remote;
}

bool RemoteFileOf(BPTR file, std::string& remote, QUAD& size) {
    FileRec* f = ToFile(file);
    if (!f || f->remote.empty()) return false;
    struct stat st {};
    if (::fstat(f->fd, &st) != 0) return false;
    remote = f->remote;
    size = st.st_size;
    if (f->transfer && f->transfer->Size() >= 0) size = f->transfer->Size();
    return true;
}

void SetHandleTransfer(BPTR file, std::shared_ptr<HandleTransfer> transfer) {
    FileRec* f = ToFile(file);
    if (!f) return;
    // The host file's size at the open says nothing of bytes still to come, so the transfer's size
    // replaces it where known.
    if (transfer && transfer->Size() >= 0) f->sizeWhenOpened = transfer->Size();
    f->transfer = std::move(transfer);
}

// Goes by the descriptor's position, so read-ahead must have been dropped first, as
// HostReadDescriptor does.
LONG ReadableNow(BPTR file, LONG length) {
    FileRec* f = ToFile(file);
    if (!f) return SetIoErr(ERROR_INVALID_LOCK), -1;
    return static_cast<LONG>(ReadableAt(f, length));
}

LONG NoteWritten(BPTR file, LONG length) {
    FileRec* f = ToFile(file);
    if (!f || !f->transfer) return 0;
    const off_t end = ::lseek(f->fd, 0, SEEK_CUR);
    // Meant to be called right after the bytes were written to the descriptor: at position 300
    // with a length of 100, the range 200 to 300 is reported.
    return f->transfer->Written(end - length, end);
}

// Until this is called a commit action has no effect at Close. It takes the place of any close
// action set before; without a commit action the close action stays as it was.
bool ArmCommitAction(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f || !f->atCommit) return false;
    f->atClose = std::move(f->atCommit);
    f->atCommit = nullptr;
    return true;
}

Replacement* ReplacementOf(BPTR file) {
    FileRec* f = ToFile(file);
    return f ? f->replacement : nullptr;
}

// Ownership passes to the caller, and Close no longer abandons the replacement.
Replacement* DetachReplacement(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f) return nullptr;
    Replacement* replacement = f->replacement;
    f->replacement = nullptr;
    return replacement;
}

}  // namespace detail

// For callers that may write: a file held read-only is reopened first, and -1 is returned if that
// fails. The descriptor still belongs to the handle, so the caller must not close it. NIL: and the
// standard streams give -1.
int HostFileDescriptor(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f || f->nil || !f->ownsFd || f->fd < 0) return -1;
    DropReadAhead(f);
    if (!HoldForWriting(f)) return -1;
    return f->fd;
}

// Leaves a file that is held read-only as it is, so merely reading through the descriptor does not
// reopen it for writing.
int HostReadDescriptor(BPTR file) {
    FileRec* f = ToFile(file);
    if (!f || f->nil || !f->ownsFd || f->fd < 0) return -1;
    DropReadAhead(f);
    return f->fd;
}

}  // namespace dos
