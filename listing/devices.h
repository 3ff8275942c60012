// The machine's storage: the master device list read from the DOS list, the
// navigation and Computer-view copies, device usage, free space and memory
// figures, and device-name paths turned into volume-name paths.
#pragma once

#include "listing/records.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

// One device with media as the navigation tree shows it (NavDevicesList).
struct NavDevicesNode : GenericNode {
    intuition::Object* nd_Image;  // made by the navigation tree
    intuition::Object* nd_Row;    // the tree's label object
    char nd_Device[128];
    char nd_Volume[128];
    char nd_Label[150];
    char nd_Key[128];             // "[Dev]" and the device name
    ULONG nd_DeviceKind;
};
extern struct NavDevicesNode* NavDevicesNode;  // cursor of NavDevicesList

constexpr LONG MSG_NO_MEDIA = 266;  // "(No media inserted)"

// ---- reading the DOS list ------------------------------------------------------
// Rebuilds MasterDevicesList from the volumes (and the empty drives when
// ShowEmptyDevices is on) and sorts it; FALSE only when a record cannot be made.
BOOL GetDevices();
// Appends one record per file-system drive without a volume.
BOOL GetEmptyDevices();

// ---- usage -----------------------------------------------------------------------
// Fills the usage fields from the volume's disk information.
BOOL GetDeviceUsage(struct DevicesNode* device);
void GetAllDeviceUsage();  // every master record, DOS requesters off

extern UQUAD DevFreeBytes;
extern char DevFreeBytesBuffer[15];
// Free bytes of the volume holding path; FALSE when no file system serves it.
BOOL GetDeviceFreeSpace(CONST_STRPTR path);

extern UQUAD totalRAM, freeRAM, usedRAM, percentRAM;
extern char totalRAMBuffer[15], freeRAMBuffer[15], usedRAMBuffer[15];
void GetRAMUsage();

// ---- copies ----------------------------------------------------------------------
// Refreshes the usage and appends a copy of every master record to ContentList.
void CopyFromMasterDevicesList();
// Appends a NavDevicesNode to NavDevicesList for every master record with media.
void CopyDevicesToNavDevices();

// ---- names -------------------------------------------------------------------------
extern char DeviceRoot[128];  // root of the last DeviceNameToVolumeName; also the volume a disk change removed
// Replaces a device-name root of path (1024 bytes, in place) by the volume
// name of a mounted master record.
void DeviceNameToVolumeName(STRPTR path);
// The volume name of the mounted master record of a device root ("DH0:"),
// nullptr when there is none; good until the list changes.
CONST_STRPTR VolumeOfDevice(CONST_STRPTR root);
BOOL IsDeviceFTPMount(CONST_STRPTR name);
BOOL IsDeviceNetworkShare(CONST_STRPTR name);
