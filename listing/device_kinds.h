// What kind of storage a device is (DeviceKind with its text, DOS type,
// file system, share path and volume date) and its default disk icon.
#pragma once

#include "listing/records.h"
#include "platform/exec/types.h"

enum DeviceKind : ULONG {
    DK_RAMDISK = 0,
    DK_HARDDISK = 1,
    DK_FLOPPY = 2,
    DK_CD = 3,
    DK_RAD = 4,
    DK_ZIP = 5,
    DK_JAZ = 6,
    DK_PCFLOPPY = 7,
    DK_MACFLOPPY = 8,
    DK_COMPACTFLASH = 9,  // also Google Drive
    DK_GOOGLEDRIVE = 9,
    DK_DROPBOX = 10,
    DK_ONEDRIVE = 11,
    DK_AMICLOUD = 12,
    DK_DVD = 13,
    DK_BLURAY = 14,
    DK_NETWORKSHARE = 15,
    DK_USB = 16,
    DK_FTPMOUNT = 17,
    DK_DISKIMAGE_FLOPPY = 18,
    DK_DISKIMAGE_CD = 19,
    DK_UNKNOWN = 99,
};

// Message ids of the kind texts used outside this part.
constexpr LONG MSG_KIND_UNKNOWN = 339;
constexpr LONG MSG_KIND_HARDDISK = 341;
constexpr LONG MSG_KIND_FLOPPY = 342;

extern UWORD IdentifiedDevice;  // cleared by the caller of IdentifyDevice; set by every rule that matches
extern UWORD FoundFTPHandler;   // written only (with FoundFTPMount)
extern char ImageBuffer[1024];  // the icon path of GetDeviceType2 (also scratch of the row builders)

// Kind, kind text, DOS type, file system, share path and volume date.
void IdentifyDevice(struct DevicesNode* device);
// The rules of the volume's handler version string.
void GetHandlerType(struct DevicesNode* device);
// The rules of the device name and the disk geometry.
void GetDevicesType(struct DevicesNode* device);
// File-system text, DOS type text and volume date; always TRUE.
BOOL GetVolumeInfo(struct DevicesNode* device);
// The default disk icon of a device of that kind, into ImageBuffer.
void GetDeviceType2(CONST_STRPTR deviceName, ULONG deviceKind);
void GetDeviceType(struct DevicesNode* device);

// The DOS type text of a 32-bit disk type ("DOS\03", "NGFS") into text (10 bytes).
void DiskTypeText(ULONG diskType, STRPTR text);
