/*
 * Finds which volume a disk event took away by comparing the device list from before a rescan with
 * the one after it, and refreshes the lists that depend on it. HandleDiskChange copies the names
 * into RemovedDevicesList, waits, rereads the devices, then compares the two lists. The answer
 * travels in the globals FoundRoot and DeviceRoot, so snapshot, rescan and comparison must run in
 * that order.
 */
#include "listing/disk_change.h"

#include <cstring>

#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/list_refresh.h"
#include "listing/lists_setup.h"
#include "listing/navigation_tree.h"
#include "platform/dos/dates.h"
#include "platform/dos/namespace.h"
#include "platform/utility/strings.h"
#include "support/bounded_copy.h"
#include "support/requesters.h"
#include "window/window_services.h"

UWORD FoundRoot;

namespace {

constexpr LONG SETTLE_TICKS = 10;  // a fifth of a second for the file system to settle

struct DevicesNode* At(GenericList* list, LONG index) {
    return static_cast<struct DevicesNode*>(Vek_GetGenericListNode(list, index));
}

bool DeviceIsMounted(CONST_STRPTR device) {
    for (auto* n = Vek_FirstGenericListNode(MasterDevicesList); n; n = Vek_NextGenericListNode(MasterDevicesList))
        if (utility::Stricmp(static_cast<struct DevicesNode*>(n)->dn_Device, device) == 0) return true;
    return false;
}

void Found(CONST_STRPTR volume) {
    FoundRoot = TRUE;
    BoundedCopy(DeviceRoot, volume, sizeof DeviceRoot);
}

}  // namespace

void FigureOutDiskRemoved_1() {
    Vek_ClearGenericList(RemovedDevicesList);
    for (auto* n = Vek_FirstGenericListNode(MasterDevicesList); n; n = Vek_NextGenericListNode(MasterDevicesList)) {
        auto* from = static_cast<struct DevicesNode*>(n);
        auto* d = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), nullptr));
        if (!d) return;
        BoundedCopy(d->dn_Device, from->dn_Device, sizeof d->dn_Device);
        BoundedCopy(d->dn_Volume, from->dn_Volume, sizeof d->dn_Volume);
        Vek_AddGenericListNode(RemovedDevicesList, d, GL_ADD_TAIL);
    }
}

void FigureOutDiskRemoved_2() {
    // Stays FALSE when the list has grown or nothing differs; DeviceRoot then still holds its
    // earlier text.
    FoundRoot = FALSE;
    const LONG now = Vek_GenericListCount(MasterDevicesList);
    const LONG before = Vek_GenericListCount(RemovedDevicesList);
    if (now == before) {
        // A disk was swapped: the first device whose volume changed.
        for (LONG i = 0; i < now; ++i) {
            struct DevicesNode* m = At(MasterDevicesList, i);
            struct DevicesNode* r = At(RemovedDevicesList, i);
            if (!m || !r) return;
            // Entries are paired by position, so the device names must agree before a differing
            // volume counts as a swap.
            if (utility::Stricmp(m->dn_Device, r->dn_Device) == 0 && utility::Stricmp(m->dn_Volume, r->dn_Volume) != 0) {
                // The old name is reported, since open tabs still carry it: if DF0: went from
                // Work: to Games:, DeviceRoot becomes "Work:".
                Found(r->dn_Volume);
                return;
            }
        }
    } else if (now < before) {
        // A disk went away: the first device no longer listed.
        for (LONG i = 0; i < before; ++i) {
            struct DevicesNode* r = At(RemovedDevicesList, i);
            if (r && !DeviceIsMounted(r->dn_Device)) {
                Found(r->dn_Volume);
                return;
            }
        }
    }
}

BOOL PathIsOnVolume(CONST_STRPTR path, CONST_STRPTR volumeName) {
    if (!path || !volumeName) return FALSE;
    const size_t length = std::strlen(volumeName);
    // At least one character and the colon are required, so "" and ":" match nothing. Comparing
    // the colon too keeps "Workbench:x" off "Work:", as the fifth characters differ.
    if (length < 2 || volumeName[length - 1] != ':') return FALSE;
    return utility::Strnicmp(path, volumeName, static_cast<LONG>(length)) == 0 ? TRUE : FALSE;
}

void HandleDiskChange(BOOL removed) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // Must come before UpdateDevicesList, while MasterDevicesList still describes the state before
    // the event.
    if (removed) FigureOutDiskRemoved_1();
    dos::Delay(SETTLE_TICKS);
    dos::RefreshMounts();
    DoFreeNav = 1;
    UpdateDevicesList();
    DoFreeNav = 0;
    if (removed) {
        FigureOutDiskRemoved_2();
        if (FoundRoot) CloseAllByVolumeName(DeviceRoot);
    }
    BuildNavigationList();
    SetRescanAllTabsComputer();
    if (LBLocation == LBL_COMPUTER) {
        // The current tab is refreshed right here, so its own rescan mark is dropped.
        if (TabsNode) TabsNode->DoRescan = 0;
        HandleNavigationListBrowser("Computer");
    }
    // Pairs with the block at the top; an early return in between would leave the window blocked.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
