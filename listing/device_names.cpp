// Device-name paths in their volume form, and the network tests of a device.
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "platform/utility/strings.h"
#include "support/paths.h"
#include "support/strings.h"

// Turns device names at the start of paths into volume names, and tests whether a name belongs to
// an FTP mount or network share. Both look the device up in the master records, so the answers are
// as current as that list.
char DeviceRoot[128];

CONST_STRPTR VolumeOfDevice(CONST_STRPTR root) {
    for (auto* n = Vek_FirstGenericListNode(MasterDevicesList); n; n = Vek_NextGenericListNode(MasterDevicesList)) {
        auto* d = static_cast<struct DevicesNode*>(n);
        if (d->dn_HasMedia && utility::Stricmp(d->dn_Device, root) == 0) return d->dn_Volume;
    }
    return nullptr;
}

void DeviceNameToVolumeName(STRPTR path) {
    if (!path) return;
    Vek_GetDeviceRoot(path, DeviceRoot, sizeof DeviceRoot);
    if (!DeviceRoot[0]) return;
    // With DH0: holding Work:, "DH0:docs" becomes "Work:docs". The path is rewritten in place and
    // no size is passed, so its buffer needs room for a longer volume name.
    if (CONST_STRPTR volume = VolumeOfDevice(DeviceRoot)) Vek_FindAndReplace(path, DeviceRoot, volume, 0, FALSE);
}

namespace {

BOOL KindOfNamedDevice(CONST_STRPTR name, bool shareToo) {
    if (!name) return FALSE;
    // Answered before the lookup, so this name needs no master record.
    if (utility::Stricmp(name, "FTPMount:") == 0) return TRUE;
    struct DevicesNode* d = FindMasterDevicesNode(name);
    if (!d) return FALSE;
    return d->dn_DeviceKind == DK_FTPMOUNT || (shareToo && d->dn_DeviceKind == DK_NETWORKSHARE);
}

}  // namespace

BOOL IsDeviceFTPMount(CONST_STRPTR name) { return KindOfNamedDevice(name, false); }
BOOL IsDeviceNetworkShare(CONST_STRPTR name) { return KindOfNamedDevice(name, true); }
