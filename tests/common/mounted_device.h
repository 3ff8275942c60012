// A device record of the master device list, as the Computer list keeps one
// for a drive with a disk in it: the device's name and its volume's name.
#pragma once

#include "listing/lists_setup.h"
#include "listing/records.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"

inline struct DevicesNode* AddMountedDevice(const char* device, const char* volume) {
    auto* disk = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    Vek_AddGenericListNode(MasterDevicesList, disk, GL_ADD_TAIL);
    DefaultDeviceNode(disk);
    BoundedCopy(disk->dn_Device, device, sizeof disk->dn_Device);
    BoundedCopy(disk->dn_Volume, volume, sizeof disk->dn_Volume);
    disk->dn_HasMedia = 1;
    return disk;
}
