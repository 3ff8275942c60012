#include "platform/dos/safe_replace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/internal.h"

namespace dos {

using namespace detail;

BOOL SyncFile(BPTR file) {
    const int fd = HostFileDescriptor(file);
    if (fd < 0) return Fail(ERROR_INVALID_LOCK);
    if (::fsync(fd) == 0) return TRUE;
    if (errno == EINVAL || errno == EROFS) return TRUE;  // nothing to write out on such files
    return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
}

BOOL ReplaceFile(CONST_STRPTR newName, CONST_STRPTR target) {
    std::string from, to;
    if (!ResolveName(newName, Want::Existing, from)) return FALSE;
    if (!ResolveName(target, Want::Creatable, to)) return FALSE;
    struct stat a {}, b {};
    if (::lstat(from.c_str(), &a) != 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    if (!S_ISREG(a.st_mode)) return Fail(ERROR_OBJECT_WRONG_TYPE);
    if (::lstat(to.c_str(), &b) == 0) {
        if (!S_ISREG(b.st_mode)) return Fail(ERROR_OBJECT_WRONG_TYPE);
        if (a.st_dev != b.st_dev) return Fail(ERROR_RENAME_ACROSS_DEVICES);
        if (IsDeleteProtected(to)) return Fail(ERROR_DELETE_PROTECTED);
        if (IsWriteProtected(b)) return Fail(ERROR_WRITE_PROTECTED);
        if (IsObjectInUse(b.st_dev, b.st_ino)) return Fail(ERROR_OBJECT_IN_USE);
    }
    RenameChange change(from, to);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (errno == EXDEV) return Fail(ERROR_RENAME_ACROSS_DEVICES);
        return FailErrno(errno, ERROR_WRITE_PROTECTED), FALSE;
    }
    change.Done();
    SetIoErr(0);
    return TRUE;
}

BOOL OnSameFileSystem(CONST_STRPTR name1, CONST_STRPTR name2) {
    std::string a, b;
    if (!ResolveName(name1, Want::Existing, a) || !ResolveName(name2, Want::Existing, b)) return FALSE;
    struct stat sa {}, sb {};
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return FailErrno(errno, ERROR_OBJECT_NOT_FOUND), FALSE;
    return sa.st_dev == sb.st_dev ? TRUE : FALSE;
}

}  // namespace dos
