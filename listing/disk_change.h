// What a disk insertion or removal changes: the device lists are read again
// and, for a removal, the volume that went away is found so that the tabs
// still showing it can be closed.
#pragma once

#include "platform/exec/types.h"

extern UWORD FoundRoot;  // TRUE after a comparison found the removed or changed volume (in DeviceRoot)

// Snapshot of the device and volume names of MasterDevicesList.
void FigureOutDiskRemoved_1();
// Compares MasterDevicesList with the snapshot; sets FoundRoot and DeviceRoot.
void FigureOutDiskRemoved_2();

// Whether path lies on the volume (name with its colon): it starts with
// that name, compared without regard to case. "MyWork:x" is not on "Work:".
BOOL PathIsOnVolume(CONST_STRPTR path, CONST_STRPTR volumeName);

// The whole sequence of a disk event, run by the window-event hook with the
// main window blocked: devices read again, tabs of a removed volume closed,
// the navigation tree rebuilt and the Computer lists refreshed.
void HandleDiskChange(BOOL removed);
