// clipboard.device units as files. A unit's file is read whole when a read
// opens, and a write is collected in memory and published by writing a
// temporary file beside the unit's file and renaming it over, so another
// program copy sees either the old clip or the new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/iffparse/clipdir.h"
#include "platform/iffparse/internal.h"

namespace iffparse {

struct ClipboardHandle {
    LONG unit = 0;
    std::string path;
    std::vector<UBYTE> data;
    size_t pos = 0;
};

namespace {

bool ReadWhole(const std::string& path, std::vector<UBYTE>& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;  // an empty unit has no file
    UBYTE buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

bool WriteAll(int fd, const UBYTE* data, size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        len -= size_t(n);
    }
    return true;
}

bool Publish(const ClipboardHandle* clip) {
    std::string tmp = clip->path + ".XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The rename alone makes a whole clip for every reader; no flush to the
    // disk: a clipboard lives in RAM: and is not meant to outlast the machine
    // (a flush cost each COPY and CUT a journal commit, long on a busy disk).
    bool ok = WriteAll(fd, clip->data.data(), clip->data.size());
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmp.c_str(), clip->path.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
    return false;
}

IPTR ClipHook(utility::Hook*, APTR object, APTR message) {
    auto* iff = static_cast<IFFHandle*>(object);
    auto* cmd = static_cast<IFFStreamCmd*>(message);
    auto* clip = reinterpret_cast<ClipboardHandle*>(iff->iff_Stream);
    if (!clip) return IPTR(-1);
    bool writing = (iff->iff_Flags & IFFF_WRITE) != 0;
    switch (cmd->sc_Command) {
        case IFFCMD_INIT:
            clip->pos = 0;
            if (writing) {
                clip->data.clear();
                return 0;
            }
            return ReadWhole(clip->path, clip->data) ? 0 : IPTR(-1);
        case IFFCMD_CLEANUP:
            clip->data.clear();
            clip->pos = 0;
            return 0;
        case IFFCMD_READ: {
            size_t n = std::min(size_t(cmd->sc_NBytes), clip->data.size() - clip->pos);
            if (n) std::memcpy(cmd->sc_Buf, clip->data.data() + clip->pos, n);
            clip->pos += n;
            return n;
        }
        case IFFCMD_WRITE: {
            size_t n = size_t(cmd->sc_NBytes);
            if (clip->pos + n > clip->data.size()) clip->data.resize(clip->pos + n);
            std::memcpy(clip->data.data() + clip->pos, cmd->sc_Buf, n);
            clip->pos += n;
            return n;
        }
        case IFFCMD_SEEK: {
            auto target = int64_t(clip->pos) + cmd->sc_NBytes;
            if (target < 0 || target > int64_t(clip->data.size())) return IPTR(-1);
            clip->pos = size_t(target);
            return 0;
        }
        case IFFCMD_FLUSH:
            return writing && !Publish(clip) ? IPTR(-1) : 0;
        default:
            return 0;
    }
}

}  // namespace

ClipboardHandle* OpenClipboard(LONG unitNumber) {
    if (unitNumber < 0 || unitNumber > 255) return nullptr;
    std::string dir = ClipboardDirectory();
    if (dir.empty()) return nullptr;
    auto* clip = new (std::nothrow) ClipboardHandle;
    if (!clip) return nullptr;
    clip->unit = unitNumber;
    clip->path = dir + "/" + std::to_string(unitNumber);
    return clip;
}

void CloseClipboard(ClipboardHandle* clip) {
    delete clip;
}

void InitIFFasClip(IFFHandle* iff) {
    if (!iff) return;
    iff->iff_Private->ownHook.h_Entry = ClipHook;
    InitIFF(iff, LONG(IFFF_RSEEK), &iff->iff_Private->ownHook);
}

}  // namespace iffparse
