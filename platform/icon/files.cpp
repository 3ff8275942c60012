// Icon files: Amiga names resolved through the dos namespace, then read
// and written on the host (writes go to a temporary file that is renamed
// over the old icon, so a failed write never leaves half an icon).
#include "platform/icon/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/dos.h"
#include "platform/icon/internal.h"

namespace icon::detail {

namespace {

// An icon file is never larger than this; a bigger one is not read whole.
constexpr off_t kMaxIconFile = 16 * 1024 * 1024;

// The host path of an existing object; IoErr set when there is none.
bool HostPath(const std::string& name, std::string* host) { return dos::AmigaToHostPath(name.c_str(), *host); }

// The host path a new object of that name gets: its drawer must exist.
bool NewHostPath(const std::string& name, std::string* host) {
    const char* file = dos::FilePart(name.c_str());
    std::string drawer = name.substr(0, size_t(dos::PathPart(name.c_str()) - name.c_str()));
    std::string dir;
    if (!*file || !dos::AmigaToHostPath(drawer.c_str(), dir)) {
        if (!*file) SetError(dos::ERROR_OBJECT_WRONG_TYPE);
        return false;
    }
    *host = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + dos::AmigaToHostName(file);
    return true;
}

}  // namespace

void SetError(LONG code) { dos::SetIoErr(code); }

bool ReadIconFile(const std::string& name, std::vector<UBYTE>* data) {
    std::string path;
    if (!HostPath(name + ".info", &path)) return false;
    int fd = dos::OpenRegularHostFile(path);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > kMaxIconFile) {
        ::close(fd);
        SetError(dos::ERROR_OBJECT_TOO_LARGE);
        return false;
    }
    data->resize(size_t(st.st_size));
    size_t got = 0;
    while (got < data->size()) {
        ssize_t n = ::read(fd, data->data() + got, data->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    data->resize(got);
    return true;
}

bool WriteIconFile(const std::string& name, const std::vector<UBYTE>& data) {
    std::string path;
    if (!NewHostPath(name + ".info", &path)) return false;
    // Replacing an icon writes and deletes it: its protection must allow both.
    if (dos::ExamineData* old = dos::ExamineObjectTags({{dos::EX_StringNameInput, (name + ".info").c_str()}})) {
        LONG err = (old->Protection & dos::FIBF_WRITE)    ? dos::ERROR_WRITE_PROTECTED
                   : (old->Protection & dos::FIBF_DELETE) ? dos::ERROR_DELETE_PROTECTED
                                                          : 0;
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, old);
        if (err) return SetError(err), false;
    }
    // Written beside and renamed over, so a failed write keeps the old icon.
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return dos::SetIoErrFromErrno(errno), false;
    struct stat st {};
    mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    size_t done = 0;
    int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
    while (!err && done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) err = n < 0 ? errno : EIO;
        else done += size_t(n);
    }
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        dos::SetIoErrFromErrno(err);
        return false;
    }
    return true;
}

bool DeleteIconFile(const std::string& name) {
    return dos::DeleteFile((name + ".info").c_str()) != FALSE;
}

ObjectKind KindOf(const std::string& name) {
    std::string host, amiga;
    struct stat st {};
    if (!HostPath(name, &host) || ::stat(host.c_str(), &st) != 0) return ObjectKind::Missing;
    if (S_ISDIR(st.st_mode)) {
        // A device, volume or assign name, or the root of a volume.
        bool root = name.back() == ':' || (dos::HostToAmigaPath(host, amiga) && !amiga.empty() && amiga.back() == ':');
        return root ? ObjectKind::Volume : ObjectKind::Drawer;
    }
    return (st.st_mode & S_IXUSR) ? ObjectKind::Executable : ObjectKind::File;
}

std::string DefaultIconName(const std::string& kind) { return "ENVARC:Sys/def_" + kind; }

}  // namespace icon::detail
