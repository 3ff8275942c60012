#include "platform/datatypes/datatypes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/datatypes/identify.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"

namespace datatypes {

namespace {

DataType* MakeDataType(const KnownType* known) {
    if (!known) {
        dos::SetIoErr(dos::ERROR_OBJECT_WRONG_TYPE);
        return nullptr;
    }
    auto* dt = new DataType{};
    // The header is the table's own: it lives as long as the program.
    dt->dtn_Header = const_cast<DataTypeHeader*>(&known->header);
    dt->dtn_Node1.ln_Name = const_cast<char*>(known->header.dth_Name);
    dt->dtn_Length = sizeof(DataType);
    return dt;
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of("/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

DataType* OfLock(BPTR lock) {
    std::string host;
    if (!dos::LockHostPath(lock, host)) return nullptr;
    return ObtainDataTypeOfHostFile(host.c_str());
}

}  // namespace

namespace {

// Identifies the open file from its first bytes, reading only as much as it
// holds (most files are far smaller than the head identification may
// read), and closes it; `head` (may be null) takes the bytes read.
DataType* IdentifyOpenFile(int fd, off_t size, const std::string& name, FileHead* head) {
    const size_t wanted = size >= 0 ? std::min(kIdentifyBytes, static_cast<size_t>(size) + 1) : kIdentifyBytes;
    std::vector<unsigned char> bytes(wanted);
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            dos::SetIoErrFromErrno(err);  // a drawer lands here (EISDIR)
            return nullptr;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    DataType* dt = MakeDataType(IdentifyData(bytes.data(), got, name));
    if (head) {
        bytes.resize(got);
        head->bytes = std::move(bytes);
        head->whole = got < wanted;
        head->read = true;
    }
    return dt;
}

// A file lstat found plain, opened with fewer calls than a path nothing is
// known of needs; -1 when it is no plain file now (it changed meanwhile).
int OpenPlainFile(const std::string& host, off_t& size) {
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

}  // namespace

DataType* ObtainDataTypeOfHostFile(CONST_STRPTR hostPath) {
    if (!hostPath) {
        dos::SetIoErr(dos::ERROR_OBJECT_NOT_FOUND);
        return nullptr;
    }
    int fd = dos::OpenRegularHostFile(hostPath);
    if (fd < 0) return nullptr;
    struct stat st;
    return IdentifyOpenFile(fd, ::fstat(fd, &st) == 0 ? st.st_size : -1, BaseName(hostPath), nullptr);
}

DataType* ObtainDataTypeOfPath(CONST_STRPTR path, FileHead* head) {
    if (head) *head = {};
    std::string host;
    struct stat st;
    // A lock names a link's target, whose name the extension rule reads, and
    // FTPMount's files have no host path: those go by the lock.
    if (path && !dos::detail::FtpMountName(path, host) && dos::AmigaToHostPath(path, host) &&
        ::lstat(host.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        off_t size = 0;
        const int fd = S_ISREG(st.st_mode) ? OpenPlainFile(host, size) : -1;
        // Whatever else it is gets the host file's errors.
        return fd >= 0 ? IdentifyOpenFile(fd, size, BaseName(host), head) : ObtainDataTypeOfHostFile(host.c_str());
    }
    BPTR lock = dos::Lock(path, dos::SHARED_LOCK);
    if (!lock) return nullptr;
    DataType* dt = OfLock(lock);
    dos::UnLock(lock);
    return dt;
}

DataType* ObtainDataType(ULONG type, APTR handle, const utility::TagItem* tags) {
    const void* address = nullptr;
    size_t size = 0;
    std::string name;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        if (t->ti_Tag == utility::TAG_MORE) {
            t = reinterpret_cast<const utility::TagItem*>(t->ti_Data);
            if (!t) break;
            --t;
            continue;
        }
        if (t->ti_Tag == DTA_SourceAddress) address = reinterpret_cast<const void*>(t->ti_Data);
        if (t->ti_Tag == DTA_SourceSize) size = t->ti_Data;
        if (t->ti_Tag == DTA_Name && t->ti_Data) name = BaseName(reinterpret_cast<const char*>(t->ti_Data));
    }
    switch (type) {
        case DTST_RAM:
            return MakeDataType(FindKnownType(static_cast<const char*>(handle)));
        case DTST_MEMORY:
            if (!address) size = 0;
            return MakeDataType(IdentifyData(static_cast<const unsigned char*>(address),
                                             std::min(size, kIdentifyBytes), name));
        case DTST_FILE:
            return OfLock(reinterpret_cast<BPTR>(handle));
        default:
            dos::SetIoErr(dos::ERROR_NOT_IMPLEMENTED);
            return nullptr;
    }
}

DataType* ObtainDataType(ULONG type, APTR handle, std::initializer_list<utility::TagItem> tags) {
    std::vector<utility::TagItem> list(tags);
    list.push_back({utility::TAG_END, 0});
    return ObtainDataType(type, handle, list.data());
}

void ReleaseDataType(DataType* dt) { delete dt; }

CONST_STRPTR GetDTString(ULONG id) {
    struct Name { ULONG id; const char* text; };
    static const Name names[] = {
        {GID_SYSTEM, "System"},       {GID_TEXT, "Text"},   {GID_DOCUMENT, "Document"},
        {GID_SOUND, "Sound"},         {GID_INSTRUMENT, "Instrument"},
        {GID_MUSIC, "Music"},         {GID_PICTURE, "Picture"},
        {GID_ANIMATION, "Animation"}, {GID_MOVIE, "Movie"},
    };
    for (const Name& n : names)
        if (n.id == id) return n.text;
    thread_local char code[5];
    for (int i = 0; i < 4; ++i) code[i] = static_cast<char>((id >> (24 - 8 * i)) & 0xFF);
    code[4] = '\0';
    return code;
}

}  // namespace datatypes
