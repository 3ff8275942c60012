// The DOS list: devices (one per mounted file system, plus RAM: and NIL:),
// their volumes by label, and assigns.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

namespace dos {

// Entry types.
constexpr LONG DLT_DEVICE = 0;
constexpr LONG DLT_DIRECTORY = 1;    // assign to one or more directories
constexpr LONG DLT_VOLUME = 2;
constexpr LONG DLT_LATE = 3;         // late-binding assign: binds on first use
constexpr LONG DLT_NONBINDING = 4;   // non-binding (path) assign: resolved on every use

// LockDosList / NextDosEntry / FindDosEntry flags.
constexpr ULONG LDF_READ = 1u << 0;
constexpr ULONG LDF_WRITE = 1u << 1;
constexpr ULONG LDF_DEVICES = 1u << 2;
constexpr ULONG LDF_VOLUMES = 1u << 3;
constexpr ULONG LDF_ASSIGNS = 1u << 4;
constexpr ULONG LDF_ALL = LDF_DEVICES | LDF_VOLUMES | LDF_ASSIGNS;

// What kind of storage a device is, as far as the host can tell.
enum class DeviceClass { None, HardDisk, Usb, Optical, DiskImage, Ram, NetworkShare, Ftp, OtherNetwork };

struct DosList {
    DosList* dol_Next = nullptr;
    LONG dol_Type = DLT_DEVICE;
    std::string dol_Name;             // without the colon

    // Devices and volumes
    std::string dol_DeviceName;       // the device's name, without colon
    std::string dol_VolumeName;       // the volume's name (label), without colon
    std::string dol_HostPath;         // root directory on the host
    BOOL dol_IsFileSystem = FALSE;    // a file system, not a stream handler such as NIL:
    DeviceClass dol_Class = DeviceClass::None;
    std::string dol_FsType;           // host file-system type (ext4, vfat, cifs ...)
    std::string dol_Source;           // mount source (/dev/sdb1, //server/share ...)
    std::string dol_Handler;          // handler name (ext4, smbfs, FTPMount, ram-handler ...)
    std::string dol_HandlerVersion;   // version string of the handler
    std::string dol_HandlerCommand;   // command line the handler was started with ("smbfs //srv/share")
    std::string dol_ExecDevice;       // exec device name (usbdisk.device, diskimage.device ...)
    ULONG dol_Unit = 0;
    BOOL dol_ReadOnly = FALSE;
    struct DateStamp dol_VolumeDate;  // volume creation date

    // Assigns
    BPTR dol_Lock = ZERO;             // directory assign: its (first) directory
    std::vector<BPTR> dol_AssignList; // multi-directory assign: the further directories
    std::string dol_AssignName;       // late and non-binding assigns: the path they stand for
};

// Locks the DOS list; returns a head from which NextDosEntry starts.
DosList* LockDosList(ULONG flags);
void UnLockDosList(ULONG flags);
// The next entry of the kinds in flags, or nullptr.
DosList* NextDosEntry(const DosList* dlist, ULONG flags);
// The next entry after dlist of the kinds in flags named name (no colon, any case).
DosList* FindDosEntry(const DosList* dlist, CONST_STRPTR name, ULONG flags);

// Assigns. name is given without the colon. AssignLock takes over the lock
// (ZERO removes the assign); AssignAdd adds a further directory to an assign.
BOOL AssignLock(CONST_STRPTR name, BPTR lock);
BOOL AssignLate(CONST_STRPTR name, CONST_STRPTR path);
BOOL AssignPath(CONST_STRPTR name, CONST_STRPTR path);
BOOL AssignAdd(CONST_STRPTR name, BPTR lock);
// Removes the directory of lock from a multi-directory assign.
BOOL RemAssignList(CONST_STRPTR name, BPTR lock);

// Device process lookup over devices, volumes and assigns: one call per
// directory of a multi-directory assign (pass the previous result to step);
// the end is nullptr with IoErr 232.
struct DevProc {
    BPTR dvp_Port = ZERO;   // file-system port of the directory's volume
    BPTR dvp_Lock = ZERO;   // the directory (ZERO: the volume's root)
    ULONG dvp_Flags = 0;
    void* dvp_Private = nullptr;
};
constexpr ULONG DVPF_ASSIGN = 1u << 0;   // further directories may follow
DevProc* GetDeviceProcFlags(CONST_STRPTR name, DevProc* previous, ULONG flags);
DevProc* GetDeviceProc(CONST_STRPTR name, DevProc* previous);
void FreeDeviceProc(DevProc* dp);
BOOL IsFileSystem(CONST_STRPTR name);

// Renames the volume of a drive (device or volume name, colon optional) in
// the host's volume table; the file system's own label is never touched.
// The name holds no ":" or "/"; a name another device, volume or assign
// answers to is refused (ERROR_OBJECT_EXISTS).
BOOL Relabel(CONST_STRPTR drive, CONST_STRPTR newName);

// The file-system port that relative names use while the current directory is ZERO.
BPTR SetFileSysPort(BPTR port);
BPTR GetFileSysPort();

}  // namespace dos
