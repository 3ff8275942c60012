// The reload of whatever the content pane shows, keeping its scroll position.
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_refresh.h"
#include "listing/list_release.h"
#include "listing/navigation_tree.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "preview/preview_services.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

ULONG ContentListTop() {
    IPTR top = 0;
    if (Objects[OID_CONTENT]) intuition::GetAttr(gadgets::LISTBROWSER_Top, Objects[OID_CONTENT], &top);
    return ULONG(top);
}

void ShowReloadedDrawer() {
    ShowTextsOfReadDrawer();
    SetMenuState();
    SetToolbarState();
}

}  // namespace

void ShowTextsOfReadDrawer() {
    if (NumSelected <= 0) {
        DetailsPane2();
        return;
    }
    // The kept entries' sizes, and whether their icons go with them, are
    // those of the new read.
    RefreshBytes();
    DetailsPane3();
}

BOOL ReloadDrawer() {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    SetPreviewPaneNone();
    DoReload = 1;
    LBTop = ContentListTop();
    switch (LBLocation) {
    case LBL_BOOKMARKS: HandleNavigationListBrowser("Bookmarks"); break;
    case LBL_FAVORITES: HandleNavigationListBrowser("Favorites"); break;
    case LBL_WORKBENCH: HandleNavigationListBrowser("Workbench"); break;
    case LBL_ASSIGNS: HandleNavigationListBrowser("Assigns"); break;
    case LBL_FTPSITES: HandleNavigationListBrowser("FTPSites"); break;
    case LBL_COMPUTER:
        // The rows go before the records they show; after a disk change
        // UpdateDevicesList no longer frees them itself.
        FreeNavigationList();
        UpdateDevicesList();
        BuildNavigationList();
        HandleNavigationListBrowser("Computer");
        break;
    case LBL_OS4DEPOT:
    case LBL_AMINET:
    case LBL_SEARCH:
    case LBL_DUPLICATES:
    case LBL_ARCHIVE: break;
    default:
        // A read that fails keeps the rows of before; the path goes back to
        // the form they were shown under, without the "/" the read added.
        if (!ScanDrawerThen(ShowReloadedDrawer)) {
            CheckLastCharPath();
            ShowReloadedDrawer();
        }
        break;
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return TRUE;
}

