/*
 * Answers questions about the file system behind a name, a lock or an open file. InputHost turns
 * the input tags into a host path; FillInfo joins what statvfs tells of that path with the
 * volume's entry in the DOS list, and FileSystemAttr copies the version string out of the same
 * kind of entry. Input that FtpMountInput recognises goes to FtpInfo instead and needs no host
 * path. GetDiskFileSystemData goes by name alone and searches the list itself. The list is read
 * with its mutex held.
 */
#include "platform/dos/diskinfo.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"

namespace dos {

using namespace detail;

namespace {

ULONG DiskTypeOf(const std::string& fs) {
    // The digit becomes the last byte: "ext4" gives E, X, T and 4. The size test keeps plain "ext"
    // and longer names out of this case.
    if (fs.rfind("ext", 0) == 0 && fs.size() == 4) return MakeDiskType('E', 'X', 'T', static_cast<unsigned char>(fs[3] - '0'));
    if (fs == "vfat" || fs == "msdos") return MakeDiskType('F', 'A', 'T', 0x20);
    if (fs == "exfat") return MakeDiskType('E', 'X', 'F', 'A');
    if (fs == "ntfs" || fs == "ntfs3" || fs == "fuseblk") return MakeDiskType('N', 'T', 'F', 'S');
    if (fs == "iso9660") return MakeDiskType('C', 'D', 'F', 'S');
    if (fs == "udf") return MakeDiskType('U', 'D', 'F', 0);
    if (fs == "btrfs") return MakeDiskType('B', 'T', 'R', 'F');
    if (fs == "xfs") return MakeDiskType('X', 'F', 'S', 0);
    if (fs == "cifs" || fs == "smb3") return MakeDiskType('S', 'M', 'B', 0);
    if (fs == "nfs" || fs == "nfs4") return MakeDiskType('N', 'F', 'S', 0);
    return ID_DOS_DISK;
}

// The DosList volume entry holding host; list mutex held.
DosList* VolumeHolding(const std::string& host) {
    // Goes from the path to its port and from there to the root, then compares root paths exactly.
    // The type test is needed because device entries carry a host path too.
    const Root* root = PortRoot(PortForHost(host));
    if (!root) return nullptr;
    for (auto& e : State().entries)
        if (e->dol_Type == DLT_VOLUME && e->dol_HostPath == root->host) return e.get();
    return nullptr;
}

// Host path named by the input tags; sets IoErr on failure.
bool InputHost(const utility::TagItem* tags, utility::Tag nameTag, utility::Tag lockTag, utility::Tag fhTag,
               std::string& host) {
    // The first tag present decides: name, then lock, then file handle. A name tag holding null
    // fails here and does not fall back to the lock.
    if (const utility::TagItem* t = utility::FindTagItem(nameTag, tags)) {
        auto name = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
        if (!name) return Fail(ERROR_REQUIRED_ARG_MISSING);
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        if (LONG err = Resolve(name, Want::Existing, host)) return Fail(err);
        return true;
    }
    if (const utility::TagItem* t = utility::FindTagItem(lockTag, tags)) {
        BPTR lock = static_cast<BPTR>(t->ti_Data);
        // ZERO is a valid input and stands for the current directory.
        if (!lock) {
            host = CurrentDirHost();
            return true;
        }
        LockRec* rec = ToLock(lock);
        if (!rec) return Fail(ERROR_INVALID_LOCK);
        host = rec->host;
        return true;
    }
    // A caller that takes no file handles passes 0 as fhTag, as FileSystemAttr does.
    if (fhTag)
        if (const utility::TagItem* t = utility::FindTagItem(fhTag, tags)) {
            host = FileHostPath(static_cast<BPTR>(t->ti_Data));
            return !host.empty() || Fail(ERROR_INVALID_LOCK);
        }
    return Fail(ERROR_REQUIRED_ARG_MISSING);
}

// statvfs runs before the list mutex is taken, so a file system slow to answer does not hold up
// users of the list. When it fails, info is left as it was.
BOOL FillInfo(const std::string& host, InfoData* info) {
    if (!info) return Fail(ERROR_REQUIRED_ARG_MISSING);
    struct statvfs vfs {};
    if (::statvfs(host.c_str(), &vfs) != 0) return FailErrno(errno, ERROR_READ_PROTECTED), FALSE;
    *info = InfoData{};
    std::lock_guard guard(ListMutex());
    DosList* vol = VolumeHolding(host);
    // statvfs counts its blocks in f_frsize units; f_bsize serves only where that is 0.
    ULONG block = static_cast<ULONG>(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
    info->id_BytesPerBlock = block;
    // With 1000 blocks, 300 of them open to this user, 700 count as used. The std::min keeps the
    // unsigned subtraction from wrapping should f_bavail exceed f_blocks.
    info->id_NumBlocks = vfs.f_blocks;
    // Free is what this user may write, as df tells it: the blocks kept for
    // the system count as used.
    info->id_NumBlocksUsed = vfs.f_blocks - std::min<UQUAD>(vfs.f_bavail, vfs.f_blocks);
    // Either source is enough: the mount's own flag, or the volume entry when there is one.
    bool readOnly = (vfs.f_flag & ST_RDONLY) || (vol && vol->dol_ReadOnly);
    info->id_DiskState = readOnly ? ID_WRITE_PROTECTED : ID_VALIDATED;
    info->id_DiskType = DiskTypeOf(vol ? vol->dol_FsType : "");
    info->id_UnitNumber = vol ? static_cast<LONG>(vol->dol_Unit) : 0;
    // The list keeps owning this entry; the caller must not free it.
    info->id_VolumeNode = vol;
    SetIoErr(0);
    return TRUE;
}

}  // namespace

BOOL Info(BPTR lock, InfoData* info) {
    return GetDiskInfoTags({{GDI_FileLockInput, lock}, {GDI_InfoData, reinterpret_cast<IPTR>(info)}});
}

BOOL GetDiskInfo(const utility::TagItem* tags) {
    if (std::string remote; FtpMountInput(tags, GDI_StringNameInput, GDI_FileLockInput, GDI_FileHandleInput, remote))
        return FtpInfo(remote, reinterpret_cast<InfoData*>(utility::GetTagData(GDI_InfoData, 0, tags)));
    std::string host;
    if (!InputHost(tags, GDI_StringNameInput, GDI_FileLockInput, GDI_FileHandleInput, host)) return FALSE;
    // Without a GDI_InfoData tag the pointer is null, which FillInfo refuses with
    // ERROR_REQUIRED_ARG_MISSING.
    return FillInfo(host, reinterpret_cast<InfoData*>(utility::GetTagData(GDI_InfoData, 0, tags)));
}

BOOL GetDiskInfoTags(std::initializer_list<utility::TagArg> tags) { return GetDiskInfo(utility::TagList(tags)); }

FileSystemData* GetDiskFileSystemData(CONST_STRPTR name) {
    if (!name) return SetIoErr(ERROR_REQUIRED_ARG_MISSING), nullptr;
    std::string n = name;
    // "DH0:Work" becomes "DH0"; without a colon, find gives npos and the whole name stays.
    n = n.substr(0, n.find(':'));
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    for (auto& e : State().entries) {
        if ((e->dol_Type != DLT_DEVICE && e->dol_Type != DLT_VOLUME) || !NameEqualsNoCase(e->dol_Name, n)) continue;
        // The first device or volume of that name settles the answer; no later entry is tried.
        if (e->dol_ExecDevice.empty()) return SetIoErr(ERROR_ACTION_NOT_KNOWN), nullptr;
        auto* d = new FileSystemData;
        d->deviceName_ = e->dol_ExecDevice;
        // Points into the structure's own string, so a copy of the structure would still point at
        // this one. FreeDiskFileSystemData releases both together.
        d->fsd_DeviceName = d->deviceName_.data();
        d->fsd_DeviceUnit = e->dol_Unit;
        return d;
    }
    SetIoErr(ERROR_DEVICE_NOT_MOUNTED);
    return nullptr;
}

void FreeDiskFileSystemData(FileSystemData* data) { delete data; }

BOOL FileSystemAttr(const utility::TagItem* tags) {
    std::string host;
    if (!InputHost(tags, FSA_StringNameInput, FSA_FileLockInput, 0, host)) return FALSE;
    auto buffer = reinterpret_cast<STRPTR>(utility::GetTagData(FSA_VersionStringR, 0, tags));
    auto size = static_cast<size_t>(utility::GetTagData(FSA_VersionStringR_BufSize, 0, tags));
    if (!buffer || size == 0) return Fail(ERROR_REQUIRED_ARG_MISSING);
    std::lock_guard guard(ListMutex());
    DosList* vol = VolumeHolding(host);
    if (!vol) return Fail(ERROR_DEVICE_NOT_MOUNTED);
    const std::string& v = vol->dol_HandlerVersion;
    // The terminating zero needs room too: a version of 10 characters takes a buffer of 11. A
    // string that does not fit is refused, not cut.
    if (v.size() + 1 > size) return Fail(ERROR_LINE_TOO_LONG);
    std::memcpy(buffer, v.c_str(), v.size() + 1);
    SetIoErr(0);
    return TRUE;
}

BOOL FileSystemAttrTags(std::initializer_list<utility::TagArg> tags) { return FileSystemAttr(utility::TagList(tags)); }

}  // namespace dos
