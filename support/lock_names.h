// Names of locked objects in volume or device form, volume names of paths,
// and whether the two paths of a hard link lie on one volume.
#pragma once

#include "platform/exec/types.h"

// The full name with the volume in front; when that name locks another
// object (two volumes of one name), the full name with the device in front.
BOOL Vek_SaferNameFromLockVolumeFromDevice(BPTR lock, STRPTR buffer, LONG size);
// The device name of a volume-root lock, such as "DH0:".
BOOL Vek_SaferNameFromLockDeviceFromVolume(BPTR lock, STRPTR buffer, LONG size);
// The name with ':' of the volume that holds the object path names
// ("Work:" for "Work:", for an assign to its root, and for "Work:a/b").
BOOL Vek_GetNameFromLock(CONST_STRPTR path, STRPTR destination /*[128]*/);
// Whether the roots of MakeLinkName and MakeLinkDestination lie on one
// volume; TRUE when either cannot be locked.
BOOL Vek_SaferSameVolume();
