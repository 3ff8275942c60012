// NewDTObject and the calls on data objects, for every group.
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <unistd.h>

#include "platform/datatypes/dtobject_internal.h"
#include "platform/dos/errors.h"

namespace datatypes {
namespace {

thread_local LONG lastError = 0;

// Live objects, so that a stale or foreign pointer is refused, not followed.
std::mutex liveMutex;
std::set<const void*> liveObjects;

DTObjectImpl* impl(Object* o) {
    std::lock_guard<std::mutex> lock(liveMutex);
    return liveObjects.count(o) ? reinterpret_cast<DTObjectImpl*>(o) : nullptr;
}

LONG errorFromErrno(int err) {
    switch (err) {
        case ENOENT: case ENOTDIR: return dos::ERROR_OBJECT_NOT_FOUND;
        case EACCES: case EPERM: return dos::ERROR_READ_PROTECTED;
        case EISDIR: return dos::ERROR_OBJECT_WRONG_TYPE;
        case ENOMEM: return dos::ERROR_NO_FREE_STORE;
        case ENOSPC: return dos::ERROR_DISK_FULL;
        case EROFS: return dos::ERROR_DISK_WRITE_PROTECTED;
        default: return dos::ERROR_OBJECT_NOT_FOUND;
    }
}

constexpr size_t kMaxObjectFile = size_t(512) << 20;

}  // namespace

void SetDTError(long error) {
    lastError = LONG(error);
    dos::SetIoErr(LONG(error));
}

LONG DTLastError() { return lastError; }

// Reads a whole host file; false with the DOS error.
bool ReadHostFile(const std::string& path, std::vector<uint8_t>& out, long& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errorFromErrno(errno);
        return false;
    }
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
    forEachTag(tags, [&](Tag tag, IPTR data) {
        if (tag == DTA_SourceType) src.sourceType = ULONG(data);
        else if (tag == DTA_GroupID) src.groupID = ULONG(data);
        else if (tag == DTA_SourceAddress) src.address = reinterpret_cast<const uint8_t*>(data);
        else if (tag == DTA_SourceSize) src.size = size_t(data);
        else if (tag == DTA_DataType) dt = reinterpret_cast<const DataType*>(data);
        else if (tag == DTA_BaseName && data) src.typeName = reinterpret_cast<const char*>(data);
    });
    if (dt && dt->dtn_Header) {
        if (dt->dtn_Header->dth_Name) src.typeName = dt->dtn_Header->dth_Name;
        if (!src.groupID) src.groupID = dt->dtn_Header->dth_GroupID;
    }
    long error = 0;
    DTObjectImpl* object = nullptr;
    if (src.groupID && src.groupID != GID_PICTURE) {
        error = DTERROR_UNKNOWN_DATATYPE;  // only pictures are objects so far
    } else {
        object = NewPictureObject(src, error);
    }
    if (!object) {
        SetDTError(error ? error : DTERROR_COULDNT_OPEN);
        return nullptr;
    }
    {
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
        if (storage && object->Get(tag, storage)) ++got;
    });
    return got;
}

ULONG SetDTAttrsA(Object* o, APTR, APTR, const TagItem* tags) {
    DTObjectImpl* object = impl(o);
    if (!object) return 0;
    ULONG taken = 0;
    LONG* errorLevel = nullptr;
    LONG* errorNumber = nullptr;
    LONG firstError = 0;
    forEachTag(tags, [&](Tag tag, IPTR data) {
        if (tag == DTA_ErrorLevel) errorLevel = reinterpret_cast<LONG*>(data);
        else if (tag == DTA_ErrorNumber) errorNumber = reinterpret_cast<LONG*>(data);
        else {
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
    int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetDTError(errorFromErrno(errno));
        return FALSE;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    int writeErr = done == bytes.size() ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && !writeErr) writeErr = errno;
    if (writeErr) {
        ::unlink(file);  // a partly written picture is worse than none
        SetDTError(errorFromErrno(writeErr));
        return FALSE;
    }
    SetDTError(0);
    return TRUE;
}

}  // namespace datatypes
