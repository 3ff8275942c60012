/*
 * Rebuilds the device and assign records. Each rebuild empties the master list, clears the
 * current-record pointer that would otherwise name a freed record, then fills the list again and
 * derives the copies from it. For devices, rows and menu items are taken away before the records.
 */
#include "listing/list_refresh.h"

#include "app/app_services.h"
#include "listing/assigns.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/sorting.h"
#include "prefs/prefs_record.h"
#include "window/window_services.h"

UWORD DoFreeNav = 1;

void UpdateDevicesList() {
    if (DoFreeNav) FreeNavigationList();
    RemoveGoItemsComputer();
    RemovePasteToItemsComputer();
    // In other locations ContentList holds no devices and stays as it is.
    if (LBLocation == LBL_COMPUTER) FreeContentList(TRUE);
    Vek_ClearGenericList(MasterDevicesList);
    DevicesNode = nullptr;
    GetDevices();
    Vek_ClearGenericList(NavDevicesList);
    NavDevicesNode = nullptr;
    CopyDevicesToNavDevices();
    CreateGoSubItems();
    CreatePasteToSubItems();
}

void UpdateAssignsList() {
    Vek_ClearGenericList(MasterAssignsList);
    AssignsNode = nullptr;
    GetAssigns();
    CopyFromMasterAssignsList();
    SortAssignsList(Prefs ? Prefs->AssignsSortDirection : 0);
}

void UpdateAllLists() {
    DoFreeNav = 0;
    FreeNavigationList();
    DoFreeNav = 1;
}

void UpdateBookmarksList() {}
void UpdateFavoritesList() {}
void UpdateFTPSitesList() {}
