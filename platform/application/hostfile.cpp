#include "platform/application/hostfile.h"

#include <cerrno>
#include <cstdlib>
#include <random>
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

// Creates a new file "<prefix>XXXXXX" with the mode less the umask (where
// mkstemp would always give 0600); its descriptor and name, or -1 with errno.
int CreateTemporary(const std::string& prefix, mode_t mode, std::string* name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = prefix;
        for (int i = 0; i < 6; ++i) *name += kLetters[random() % (sizeof kLetters - 1)];
        int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

LONG ReadWholeFile(const std::string& name, std::string* data) {
    std::string path;
    if (LONG err = HostPath(name, true, &path)) return err;
    int fd = dos::OpenRegularHostFile(path);
    if (fd < 0) return dos::IoErr();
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

LONG ReplaceFile(const std::string& name, const std::string& data, bool privateToUser) {
    std::string path;
    if (LONG err = HostPath(name, false, &path)) return err;
    if (LONG err = ReplaceRefused(name)) return err;
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string tmp;
    // A private file is never readable by others, not even while it is written.
    int fd = CreateTemporary(dir + (dir.back() == '/' ? "" : "/") + "." + base + ".", privateToUser ? 0600 : 0666,
                             &tmp);
    if (fd < 0) return DosError(errno);
    // Keep the old file's mode; a new file keeps the 0666 less umask it was
    // created with (the umask is never changed: other threads rely on it).
    struct stat st {};
    int err = 0;
    if (privateToUser) {
        if (::fchmod(fd, 0600) != 0) err = errno;
    } else if (::stat(path.c_str(), &st) == 0 && ::fchmod(fd, st.st_mode & 07777) != 0) {
        err = errno;
    }
    if (!err && (!WriteAll(fd, data) || ::fsync(fd) != 0)) err = errno ? errno : EIO;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return DosError(err);
    }
    return 0;
}

}  // namespace application
