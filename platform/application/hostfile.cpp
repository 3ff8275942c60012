#include "platform/application/hostfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/application/prefsobjects.h"

namespace application {

namespace {

// The few errno values these files meet, as AmigaDOS errors.
LONG DosError(int err) {
    switch (err) {
        case ENOENT: return 205;        // object not found
        case ENOTDIR: return 204;       // directory not found
        case EACCES:
        case EPERM: return 223;         // write protected / no access
        case EROFS: return 214;         // disk write protected
        case ENOSPC:
        case EDQUOT: return 221;        // disk full
        case ENOMEM: return 103;        // no free store
        case EISDIR: return 212;        // object wrong type
        case ENAMETOOLONG: return 260;  // path too long
        default: return 236;            // not implemented: no better text
    }
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

LONG ReadWholeHostFile(const std::string& path, std::string* data) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return DosError(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return DosError(EISDIR);
    }
    data->clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return DosError(err);
        }
        if (n == 0) break;
        data->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

LONG ReplaceHostFile(const std::string& path, const std::string& data) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tmp = dir + (dir.back() == '/' ? "" : "/") + "." + base + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return DosError(errno);
    // Keep the old file's mode; a new file gets the usual 0666 less umask.
    struct stat st {};
    mode_t mode;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int err = 0;
    if (::fchmod(fd, mode) != 0 || !WriteAll(fd, data) || ::fsync(fd) != 0) err = errno ? errno : EIO;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return DosError(err);
    }
    return 0;
}

}  // namespace application
