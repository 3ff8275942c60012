// The names the FTPMount handler serves: "FTPMount:" paths, and names taken
// relative to a current directory on it (a lock of the handler, or its port
// with no lock, as a device process entry hands them out).
#include "platform/dos/ftp_internal.h"
#include "platform/dos/internal.h"
#include "platform/exec/exec.h"

namespace dos::detail {

namespace {

// The FTPMount path of the calling task's current directory; false when it
// is not on FTPMount.
bool RemoteCurrentDir(std::string& base) {
    exec::Task* task = exec::FindTask(nullptr);
    if (!task) return false;
    if (task->pr_CurrentDir) {
        LockRec* rec = ToLock(task->pr_CurrentDir);
        if (!rec || rec->remote.empty()) return false;
        base = rec->remote;
        return true;
    }
    if (task->pr_FileSystemPort != kFtpMountPort) return false;
    base = std::string(kFtpDevice);
    return true;
}

// The root of the volume base lies on: its site, or the device root.
std::string VolumeRootOf(const std::string& base) {
    FtpPath path;
    if (ParseFtpPath(base, path)) return std::string(kFtpDevice);
    path.remote.clear();
    return path.Amiga();
}

std::string Joined(const std::string& base, std::string_view relative) {
    if (relative.empty()) return base;
    if (base.back() == ':') return base + std::string(relative);
    return base + "/" + std::string(relative);
}

}  // namespace

bool FtpMountName(std::string_view name, std::string& absolute) {
    const size_t colon = name.find(':');
    if (colon != std::string_view::npos && colon > 0) {
        if (!IsFtpMountName(name)) return false;
        absolute = std::string(name);
        return true;
    }
    std::string base;
    if (!RemoteCurrentDir(base)) return false;
    // A leading ":" stands for the root of the current directory's volume.
    if (colon == 0) absolute = Joined(VolumeRootOf(base), name.substr(1));
    else absolute = Joined(base, name);
    return true;
}

bool FtpMountInput(const utility::TagItem* tags, utility::Tag nameTag, utility::Tag lockTag, utility::Tag fhTag,
                   std::string& remote) {
    if (const utility::TagItem* t = utility::FindTagItem(nameTag, tags)) {
        auto name = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
        return name && FtpMountName(name, remote);
    }
    if (const utility::TagItem* t = utility::FindTagItem(lockTag, tags)) {
        if (!t->ti_Data) return FtpMountName("", remote);
        LockRec* rec = ToLock(static_cast<BPTR>(t->ti_Data));
        if (!rec || rec->remote.empty()) return false;
        remote = rec->remote;
        return true;
    }
    if (const utility::TagItem* t = fhTag ? utility::FindTagItem(fhTag, tags) : nullptr) {
        QUAD size = 0;
        return RemoteFileOf(static_cast<BPTR>(t->ti_Data), remote, size);
    }
    return false;
}

}  // namespace dos::detail
