// Every run-time item and check mark of the main menu, after a window build.
#include "window/menu_dynamic.h"
#include "window/window_services.h"

void UpdateEntireMenuStrip() {
    UpdateMenus_History();
    CreateGoSubItems();
    CreatePasteToSubItems();
    RemoveBookmarksItems();
    FillInBookmarksItems();
    RemoveFavoritesItems();
    FillInFavoritesItems();
    RemoveFTPSitesItems();
    FillInFTPSitesItems();
    UpdateMenus_ViewStyle();
    UpdateMenus_Layout();
    UpdateMenus_ViewMisc();
    RemoveUserButtonsItems();
    FillInUserButtonsItems();
    RemoveARexxItems();
    FillInARexxItems();
    EntireMenuStripDone = TRUE;
}
