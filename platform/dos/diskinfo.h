// Disk information (from statvfs), file-system data and attributes.
#pragma once

#include <string>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace dos {

constexpr LONG ID_WRITE_PROTECTED = 80;
constexpr LONG ID_VALIDATING = 81;
constexpr LONG ID_VALIDATED = 82;

constexpr ULONG MakeDiskType(char a, char b, char c, unsigned char d) {
    return (static_cast<ULONG>(static_cast<unsigned char>(a)) << 24) |
           (static_cast<ULONG>(static_cast<unsigned char>(b)) << 16) |
           (static_cast<ULONG>(static_cast<unsigned char>(c)) << 8) | d;
}
constexpr ULONG ID_DOS_DISK = MakeDiskType('D', 'O', 'S', 0);

struct InfoData {
    LONG id_NumSoftErrors = 0;
    LONG id_UnitNumber = 0;
    LONG id_DiskState = ID_VALIDATED;
    UQUAD id_NumBlocks = 0;
    UQUAD id_NumBlocksUsed = 0;
    ULONG id_BytesPerBlock = 0;
    ULONG id_DiskType = ID_DOS_DISK;
    APTR id_VolumeNode = nullptr;   // the volume's DosList entry
    LONG id_InUse = 0;
};

// Disk facts of the volume holding lock (ZERO: the current directory).
BOOL Info(BPTR lock, InfoData* info);

constexpr utility::Tag GDI_StringNameInput = utility::TAG_USER + 0x4501;
constexpr utility::Tag GDI_FileLockInput = utility::TAG_USER + 0x4502;
constexpr utility::Tag GDI_FileHandleInput = utility::TAG_USER + 0x4503;
constexpr utility::Tag GDI_InfoData = utility::TAG_USER + 0x4504;   // InfoData*
BOOL GetDiskInfo(const utility::TagItem* tags);
BOOL GetDiskInfoTags(std::initializer_list<utility::TagArg> tags);

struct FileSystemData {
    STRPTR fsd_DeviceName = nullptr;   // exec device name (usbdisk.device ...)
    ULONG fsd_DeviceUnit = 0;
    ULONG fsd_DeviceFlags = 0;
    std::string deviceName_;
};
// The file-system data of the device serving name; nullptr (IoErr) when the
// device has no exec device (network shares, RAM:).
FileSystemData* GetDiskFileSystemData(CONST_STRPTR name);
void FreeDiskFileSystemData(FileSystemData* data);

constexpr utility::Tag FSA_StringNameInput = utility::TAG_USER + 0x4601;
constexpr utility::Tag FSA_FileLockInput = utility::TAG_USER + 0x4602;
constexpr utility::Tag FSA_VersionStringR = utility::TAG_USER + 0x4603;      // STRPTR buffer
constexpr utility::Tag FSA_VersionStringR_BufSize = utility::TAG_USER + 0x4604;
constexpr utility::Tag FSA_VersionStringR_Len = FSA_VersionStringR_BufSize;
// Queries the file system serving the input: its version string.
BOOL FileSystemAttr(const utility::TagItem* tags);
BOOL FileSystemAttrTags(std::initializer_list<utility::TagArg> tags);

}  // namespace dos
