#include "platform/application/hostfile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/application/prefsobjects.h"
#include "platform/dos/dos.h"

namespace application {

namespace {

LONG DosError(int err) { return dos::ErrorFromErrno(err); }

// The host path of an existing object, or of a new one in an existing drawer.
LONG HostPath(const std::string& name, bool existing, std::string* host) {
    if (existing) return dos::AmigaToHostPath(name.c_str(), *host) ? 0 : dos::IoErr();
    const char* file = dos::FilePart(name.c_str());
    if (!*file) return dos::ERROR_OBJECT_WRONG_TYPE;
    std::string drawer = name.substr(0, size_t(dos::PathPart(name.c_str()) - name.c_str()));
    std::string dir;
    if (!dos::AmigaToHostPath(drawer.c_str(), dir)) return dos::IoErr();
    *host = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + dos::AmigaToHostName(file);
    return 0;
}

// Replacing a file writes and deletes it: its protection must allow both.
LONG ReplaceRefused(const std::string& name) {
    dos::ExamineData* old = dos::ExamineObjectTags({{dos::EX_StringNameInput, name.c_str()}});
    if (!old) return 0;
    LONG err = 0;
    if (old->Protection & dos::FIBF_WRITE) err = dos::ERROR_WRITE_PROTECTED;
    else if (old->Protection & dos::FIBF_DELETE) err = dos::ERROR_DELETE_PROTECTED;
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, old);
    return err;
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

LONG ReadWholeFile(const std::string& name, std::string* data) {
    std::string path;
    if (LONG err = HostPath(name, true, &path)) return err;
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

LONG ReplaceFile(const std::string& name, const std::string& data) {
    std::string path;
    if (LONG err = HostPath(name, false, &path)) return err;
    if (LONG err = ReplaceRefused(name)) return err;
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
