// NewDTObject and the calls on data objects, for every group.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/datatypes/dtobject_internal.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/namespace.h"
#include "platform/dos/paths.h"

namespace datatypes {
namespace {

// A second per-thread record beside IoErr: DTLastError returns only what SetDTError stored here,
// and 0 means the last recorded outcome was a success.
thread_local LONG lastError = 0;

// Live objects, so that a stale or foreign pointer is refused, not followed.
std::mutex liveMutex;
std::set<const void*> liveObjects;

// The pointer is compared with the registered addresses before anything reads through it, so null
// or an already disposed object gives nullptr. The lock covers the lookup alone; keeping the
// object alive during the rest of the call is up to the caller.
DTObjectImpl* impl(Object* o) {
    std::lock_guard<std::mutex> lock(liveMutex);
    return liveObjects.count(o) ? reinterpret_cast<DTObjectImpl*>(o) : nullptr;
}

LONG errorFromErrno(int err) { return dos::ErrorFromErrno(err); }

// The host path a new file of that Amiga name gets: its drawer must exist.
bool newHostPath(const char* name, std::string& host) {
    const char* file = dos::FilePart(name);
    std::string drawer(name, size_t(dos::PathPart(name) - name));
    std::string dir;
    if (!*file) {
        SetDTError(dos::ERROR_OBJECT_WRONG_TYPE);
        return false;
    }
    // Only the drawer is resolved, because the file itself may not exist yet. The DOS error goes
    // through SetDTError so that DTLastError reports it too.
    if (!dos::AmigaToHostPath(drawer.c_str(), dir)) {
        SetDTError(dos::IoErr());
        return false;
    }
    // A slash is added only where the drawer lacks one: "/data" and "a.png" give "/data/a.png",
    // and "/" gives "/a.png".
    host = dir + (dir.empty() || dir.back() != '/' ? "/" : "") + dos::AmigaToHostName(file);
    return true;
}

// Writes all bytes to a temporary file beside `path` and renames it over
// `path`, so that a failed write leaves the old file as it was.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary file shares the directory of `path`, since rename cannot move a file across
    // file systems. mkstemp overwrites the X's in place, so `temp` then holds the real name for
    // rename and unlink.
    std::string temp = path + ".saving-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetDTError(errorFromErrno(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a full disk is reported instead of looping
            // forever.
            err = n < 0 ? errno : ENOSPC;
            break;
        }
        done += size_t(n);
    }
    // close can report a write error that was held back, so it is checked before the rename; an
    // earlier error is kept.
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        SetDTError(errorFromErrno(err));
        return false;
    }
    return true;
}

// 512 shifted left by 20 is 536,870,912 bytes (512 MiB), the most ReadDTFile collects.
constexpr size_t kMaxObjectFile = size_t(512) << 20;

}  // namespace

void SetDTError(long error) {
    lastError = LONG(error);
    dos::SetIoErr(LONG(error));
}

LONG DTLastError() { return lastError; }

// Reads a whole file of an Amiga name; false with the DOS error.
bool ReadDTFile(const std::string& name, std::vector<uint8_t>& out, long& error) {
    std::string path;
    if (!dos::AmigaToHostPath(name.c_str(), path)) {
        error = dos::IoErr();
        return false;
    }
    int fd = dos::OpenRegularHostFile(path);
    if (fd < 0) {
        error = dos::IoErr();
        return false;
    }
    // Cleared only once the file is open: a failure before this leaves `out` as it was, a later
    // one leaves the part read so far.
    out.clear();
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errorFromErrno(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // Tested before the bytes are added, so `out` never exceeds the limit; a file of exactly
        // that size still passes.
        if (out.size() + size_t(n) > kMaxObjectFile) {
            error = dos::ERROR_OBJECT_TOO_LARGE;
            ::close(fd);
            return false;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

Object* NewDTObjectA(CONST_APTR name, const TagItem* tags) {
    DTSource src;
    src.tags = tags;
    if (name) src.name = static_cast<const char*>(name);
    const DataType* dt = nullptr;
    // When a tag is repeated the last one wins. DTA_DataType is only remembered here and applied
    // after the loop, so its place in the list does not matter.
    forEachTag(tags, [&](Tag tag, IPTR data) {
        if (tag == DTA_SourceType) src.sourceType = ULONG(data);
        else if (tag == DTA_GroupID) src.groupID = ULONG(data);
        else if (tag == DTA_SourceAddress) src.address = reinterpret_cast<const uint8_t*>(data);
        else if (tag == DTA_SourceSize) src.size = size_t(data);
        else if (tag == DTA_DataType) dt = reinterpret_cast<const DataType*>(data);
        else if (tag == DTA_BaseName && data) src.typeName = reinterpret_cast<const char*>(data);
    });
    // The datatype's name replaces one given by DTA_BaseName, but its group only fills in for a
    // missing DTA_GroupID. A sound datatype without DTA_GroupID therefore reaches NewSoundObject.
    if (dt && dt->dtn_Header) {
        if (dt->dtn_Header->dth_Name) src.typeName = dt->dtn_Header->dth_Name;
        if (!src.groupID) src.groupID = dt->dtn_Header->dth_GroupID;
    }
    long error = 0;
    DTObjectImpl* object = nullptr;
    if (src.groupID == GID_SOUND) {
        object = NewSoundObject(src, error);
    } else if (src.groupID && src.groupID != GID_PICTURE) {
        error = DTERROR_UNKNOWN_DATATYPE;  // pictures and sounds are the objects so far
    } else {
        // Group 0, meaning any, also ends here, so a caller that names neither group nor datatype
        // gets the picture maker.
        object = NewPictureObject(src, error);
    }
    if (!object) {
        SetDTError(error ? error : DTERROR_COULDNT_OPEN);
        return nullptr;
    }
    {
        // Registered only when fully made; from here on impl accepts the pointer.
        std::lock_guard<std::mutex> lock(liveMutex);
        liveObjects.insert(object);
    }
    SetDTError(0);
    return reinterpret_cast<Object*>(object);
}

void DisposeDTObject(Object* o) {
    DTObjectImpl* object = impl(o);
    if (!object) return;
    {
        std::lock_guard<std::mutex> lock(liveMutex);
        // Erased before the delete: once the memory is freed, a new object may get the same
        // address, and a later erase would remove that one's entry. A second dispose finds nothing
        // and returns.
        liveObjects.erase(o);
    }
    delete object;
}

ULONG GetDTAttrsA(Object* o, const TagItem* tags) {
    DTObjectImpl* object = impl(o);
    if (!object) return 0;
    ULONG got = 0;
    forEachTag(tags, [&](Tag tag, IPTR data) {
        auto* storage = reinterpret_cast<IPTR*>(data);
        // A tag with a null storage pointer is skipped and not counted.
        if (storage && object->Get(tag, storage)) ++got;
    });
    return got;
}

ULONG SetDTAttrsA(Object* o, APTR, APTR, const TagItem* tags) {
    DTObjectImpl* object = impl(o);
    if (!object) return 0;
    ULONG taken = 0;
    // The two result pointers are collected in the loop and written after it, so they may stand
    // anywhere among the attributes.
    LONG* errorLevel = nullptr;
    LONG* errorNumber = nullptr;
    LONG firstError = 0;
    forEachTag(tags, [&](Tag tag, IPTR data) {
        if (tag == DTA_ErrorLevel) errorLevel = reinterpret_cast<LONG*>(data);
        else if (tag == DTA_ErrorNumber) errorNumber = reinterpret_cast<LONG*>(data);
        else {
            // Set returning -1 marks an attribute of someone else, neither taken nor failed.
            // Results of 0, -1, 5 and 7 give a count of 1, error level 1 and error number 5.
            LONG r = object->Set(tag, data);
            if (r == 0) ++taken;
            else if (r > 0 && !firstError) firstError = r;
        }
    });
    if (errorLevel) *errorLevel = firstError ? 1 : 0;
    if (errorNumber) *errorNumber = firstError;
    return taken;
}

IPTR DoDTMethodA(Object* o, APTR, APTR, APTR msg) {
    DTObjectImpl* object = impl(o);
    if (!object || !msg) return 0;
    // Only the leading MethodID may be read until it proves to be DTM_WRITE; another message can
    // be shorter than dtWrite.
    auto* m = static_cast<const dtWrite*>(msg);
    if (m->MethodID == DTM_WRITE) {
        auto* out = static_cast<std::vector<uint8_t>*>(m->dtw_Buffer);
        long error = 0;
        if (!out || !object->Encode(ULONG(m->dtw_Mode), *out, error)) {
            SetDTError(error ? error : DTERROR_COULDNT_SAVE);
            return FALSE;
        }
        return TRUE;
    }
    bool known = false;
    return object->Method(msg, known);
}

ULONG SaveDTObjectA(Object* o, APTR, APTR, CONST_STRPTR file, ULONG mode, BOOL, const TagItem*) {
    DTObjectImpl* object = impl(o);
    if (!object || !file) {
        SetDTError(DTERROR_COULDNT_SAVE);
        return FALSE;
    }
    // Encode first, so that a picture that cannot be written leaves the file alone.
    std::vector<uint8_t> bytes;
    long error = 0;
    if (!object->Encode(mode, bytes, error)) {
        SetDTError(error ? error : DTERROR_COULDNT_SAVE);
        return FALSE;
    }
    std::string path;
    // Both helpers have already recorded their error, so FALSE is enough here.
    if (!newHostPath(file, path) || !replaceFile(path, bytes)) return FALSE;
    SetDTError(0);
    return TRUE;
}

}  // namespace datatypes
