/*
 * Turns host errno values into DOS error codes, keeps the last code for each task, and puts codes
 * into words. After a failed host call, ErrorFromErrno picks the code and SetIoErr stores it in
 * the calling task's pr_Result2, where IoErr finds it. For display, FaultText looks a code up in
 * kFaults, Fault builds the line in the caller's buffer and PrintFault sends it to the task's
 * output. The text functions take the code as an argument and do not consult IoErr.
 */
#include "platform/dos/errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/datatypes/dterrors.h"
#include "platform/dos/files.h"
#include "platform/exec/exec.h"

namespace dos {

namespace {

struct FaultEntry {
    LONG code;
    const char* text;
};

// FaultText searches from the top, so order matters only if a code appears twice: the first row
// wins. A code without a row is still reported, by number, in Fault.
constexpr FaultEntry kFaults[] = {
    {ERROR_NO_FREE_STORE, "not enough memory available"},
    {ERROR_TASK_TABLE_FULL, "process table full"},
    {ERROR_BAD_TEMPLATE, "bad template"},
    {ERROR_BAD_NUMBER, "bad number"},
    {ERROR_REQUIRED_ARG_MISSING, "required argument missing"},
    {ERROR_KEY_NEEDS_ARG, "value after keyword missing"},
    {ERROR_TOO_MANY_ARGS, "wrong number of arguments"},
    {ERROR_UNMATCHED_QUOTES, "unmatched quotes"},
    {ERROR_LINE_TOO_LONG, "argument line invalid or too long"},
    {ERROR_FILE_NOT_OBJECT, "file is not executable"},
    {ERROR_OBJECT_IN_USE, "object is in use"},
    {ERROR_OBJECT_EXISTS, "object already exists"},
    {ERROR_DIR_NOT_FOUND, "directory not found"},
    {ERROR_OBJECT_NOT_FOUND, "object not found"},
    {ERROR_BAD_STREAM_NAME, "invalid window description"},
    {ERROR_OBJECT_TOO_LARGE, "object too large"},
    {ERROR_ACTION_NOT_KNOWN, "packet request type unknown"},
    {ERROR_INVALID_COMPONENT_NAME, "object name invalid"},
    {ERROR_INVALID_LOCK, "invalid object lock"},
    {ERROR_OBJECT_WRONG_TYPE, "object is not of required type"},
    {ERROR_DISK_NOT_VALIDATED, "disk not validated"},
    {ERROR_DISK_WRITE_PROTECTED, "disk is write-protected"},
    {ERROR_RENAME_ACROSS_DEVICES, "rename across devices attempted"},
    {ERROR_DIRECTORY_NOT_EMPTY, "directory not empty"},
    {ERROR_TOO_MANY_LEVELS, "too many levels"},
    {ERROR_DEVICE_NOT_MOUNTED, "device (or volume) is not mounted"},
    {ERROR_SEEK_ERROR, "seek error"},
    {ERROR_COMMENT_TOO_BIG, "comment is too long"},
    {ERROR_DISK_FULL, "disk is full"},
    {ERROR_DELETE_PROTECTED, "object is protected from deletion"},
    {ERROR_WRITE_PROTECTED, "file is write protected"},
    {ERROR_READ_PROTECTED, "file is read protected"},
    {ERROR_NOT_A_DOS_DISK, "not a valid DOS disk"},
    {ERROR_NO_DISK, "no disk in drive"},
    {ERROR_NO_MORE_ENTRIES, "no more entries in directory"},
    {ERROR_IS_SOFT_LINK, "object is soft linked"},
    {ERROR_OBJECT_LINKED, "object is linked"},
    {ERROR_NOT_IMPLEMENTED, "function not implemented"},
    {ERROR_BUFFER_OVERFLOW, "buffer overflow"},
    {ERROR_BREAK, "***Break"},
    {ERROR_NOT_EXECUTABLE, "file is not executable"},
    {ERROR_PATH_TOO_LONG, "path is too long"},
    {ERROR_LOGIN_REFUSED, "login refused by the server"},
    {ERROR_SERVER_UNREACHABLE, "the server cannot be reached"},
    {ERROR_CONNECTION_LOST, "the connection to the server was lost"},
    {datatypes::DTERROR_UNKNOWN_DATATYPE, "unknown data type"},
    {datatypes::DTERROR_COULDNT_SAVE, "data could not be saved"},
    {datatypes::DTERROR_COULDNT_OPEN, "data could not be opened"},
    {datatypes::DTERROR_INVALID_DATA, "invalid or damaged data"},
    {datatypes::DTERROR_NO_AUDIO_OUTPUT, "no audio output is available"},
};

// Length of the longest prefix of s (at most max bytes) that ends on a
// UTF-8 character boundary.
size_t CutAtCharBoundary(const char* s, size_t len, size_t max) {
    if (len <= max) return len;
    // s[n] is the first byte left out. While it is a continuation byte (10xxxxxx), the cut would
    // split a character, so it moves back. For the bytes 61 C3 A9 and max 2, s[2] is A9, so n
    // drops to 1 and only the 61 is kept.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

LONG IoErr() {
    exec::Task* task = exec::FindTask(nullptr);
    return task ? task->pr_Result2 : 0;
}

LONG SetIoErr(LONG code) {
    exec::Task* task = exec::FindTask(nullptr);
    // Without a task there is nowhere to keep the code: it is dropped, and IoErr gives 0 as well.
    if (!task) return 0;
    LONG old = task->pr_Result2;
    task->pr_Result2 = code;
    return old;
}

// Touches no task, so ReadBatch can call it on a reader thread and hand the code back for
// ExamineDir to set on its own caller's task.
LONG ErrorFromErrno(int err) {
    switch (err) {
        case 0: return 0;
        case ENOENT: return ERROR_OBJECT_NOT_FOUND;
        case ENOTDIR: return ERROR_OBJECT_WRONG_TYPE;
        case EISDIR: return ERROR_OBJECT_WRONG_TYPE;
        case EEXIST: return ERROR_OBJECT_EXISTS;
        case ENOTEMPTY: return ERROR_DIRECTORY_NOT_EMPTY;
        case EACCES:
        // The errno does not tell which kind of access was refused; the read case stands for them
        // all.
        case EPERM: return ERROR_READ_PROTECTED;
        case EROFS: return ERROR_DISK_WRITE_PROTECTED;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case EBUSY:
        case ETXTBSY:
        case EAGAIN: return ERROR_OBJECT_IN_USE;
        case EXDEV: return ERROR_RENAME_ACROSS_DEVICES;
        case ENOMEM:
        case EMFILE:
        // Running out of file descriptors is reported like running out of memory.
        case ENFILE: return ERROR_NO_FREE_STORE;
        case ENAMETOOLONG: return ERROR_PATH_TOO_LONG;
        case EINVAL:
        case EILSEQ: return ERROR_INVALID_COMPONENT_NAME;
        case ELOOP: return ERROR_TOO_MANY_LEVELS;
        case EBADF: return ERROR_INVALID_LOCK;
        case EFBIG:
        case EOVERFLOW: return ERROR_OBJECT_TOO_LARGE;
        case ESPIPE: return ERROR_SEEK_ERROR;
        case ENXIO:
        case ENODEV:
        case ESTALE:
        case ENOTCONN:
        case EHOSTDOWN: return ERROR_DEVICE_NOT_MOUNTED;
        case ENOMEDIUM: return ERROR_NO_DISK;
        case EMEDIUMTYPE: return ERROR_NOT_A_DOS_DISK;
        case EIO:
        case EUCLEAN: return ERROR_DISK_NOT_VALIDATED;
        case ENOSYS: return ERROR_NOT_IMPLEMENTED;
        // On Linux EOPNOTSUPP has the same value as ENOTSUP, so a case of its own would not
        // compile.
        case ENOTSUP: return ERROR_NOT_IMPLEMENTED;
        case E2BIG: return ERROR_LINE_TOO_LONG;
        case ENOEXEC: return ERROR_NOT_EXECUTABLE;
        case EINTR: return ERROR_BREAK;
        case ENODATA: return ERROR_OBJECT_NOT_FOUND;
        // Must not be 0: ReadBatch returns 0 to say that the drawer has more to read.
        default: return ERROR_ACTION_NOT_KNOWN;
    }
}

LONG SetIoErrFromErrno(int err) {
    LONG code = ErrorFromErrno(err);
    SetIoErr(code);
    return code;
}

// The text is a string literal: it stays valid for the whole run and is not the caller's to free.
const char* FaultText(LONG code) {
    for (const FaultEntry& e : kFaults)
        if (e.code == code) return e.text;
    return nullptr;
}

// With code 205, header "Dir" and len 12, room is 11: "Dir" and ": " take 5 bytes, the text is cut
// to 6, and the buffer holds "Dir: object" with its NUL in the last byte. The return value is 11.
LONG Fault(LONG code, CONST_STRPTR header, STRPTR buffer, LONG len) {
    if (!buffer || len <= 0) return 0;
    buffer[0] = '\0';
    if (code == 0) return 0;
    // Declared out here because text may point into it until the last append. The longest number,
    // -2147483648, needs 23 bytes with the NUL.
    char number[32];
    const char* text = FaultText(code);
    if (!text) {
        std::snprintf(number, sizeof number, "Error code %d", static_cast<int>(code));
        text = number;
    }
    size_t pos = 0;
    const size_t room = static_cast<size_t>(len) - 1;
    auto append = [&](const char* s) {
        // pos never passes room, so the unsigned subtraction cannot wrap; once the buffer is full,
        // further appends add nothing.
        size_t n = CutAtCharBoundary(s, std::strlen(s), room - pos);
        std::memcpy(buffer + pos, s, n);
        pos += n;
        buffer[pos] = '\0';
    };
    if (header && *header) {
        append(header);
        append(": ");
    }
    append(text);
    return static_cast<LONG>(pos);
}

BOOL PrintFault(LONG code, CONST_STRPTR header) {
    if (code == 0) return FALSE;
    char line[300];
    // One byte is held back for the newline: Fault returns at most 298, so the newline lands at
    // index 298 at the latest. It replaces the NUL, which Write does not need as it is given the
    // length.
    LONG n = Fault(code, header, line, sizeof line - 1);
    line[n++] = '\n';
    // A short or failed write also gives FALSE.
    return Write(Output(), line, n) == n ? TRUE : FALSE;
}

}  // namespace dos
