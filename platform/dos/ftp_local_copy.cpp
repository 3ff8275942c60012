// Local copies of FTPMount files for host programs: a file on a server has no
// host path, so a program that only opens it (the desktop's opener) gets a
// copy under the file's own name, which tells it what kind of file it is.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/internal.h"

namespace dos::detail {

bool WriteWhole(int fd, const char* data, size_t length) {
    while (length) {
        const ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= size_t(n);
    }
    return true;
}

namespace {

// Reads file to its end into fd; 0 or the error.
LONG CopyInto(BPTR file, int fd) {
    char buffer[64 * 1024];
    for (;;) {
        const LONG n = Read(file, buffer, sizeof buffer);
        if (n < 0) return IoErr();
        if (n == 0) return 0;
        if (!WriteWhole(fd, buffer, size_t(n))) return FailErrno(errno, ERROR_DISK_FULL);
    }
}

}  // namespace

bool FtpLocalCopy(const std::string& name, std::string& host) {
    FtpPath path;
    if (LONG error = ParseFtpPath(name, path)) return SetIoErr(error), false;
    std::string temporary;
    if (!ResolveName("T:", Want::Existing, temporary)) return false;
    // A drawer of its own: two files of one name from two places do not meet.
    std::string drawer = temporary + "/ftpmount-XXXXXX";
    if (!::mkdtemp(drawer.data())) return FailErrno(errno, ERROR_WRITE_PROTECTED), false;
    const std::string copy = drawer + "/" + path.Name();
    BPTR file = Open(name.c_str(), MODE_OLDFILE);
    const int fd = file ? ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
    LONG error = !file ? IoErr() : fd < 0 ? FailErrno(errno, ERROR_WRITE_PROTECTED) : CopyInto(file, fd);
    if (fd >= 0 && ::close(fd) != 0 && !error) error = FailErrno(errno, ERROR_DISK_FULL);
    if (file) Close(file);
    if (error) {
        ::unlink(copy.c_str());
        ::rmdir(drawer.c_str());
        SetIoErr(error);
        return false;
    }
    host = copy;
    SetIoErr(0);
    return true;
}

}  // namespace dos::detail
