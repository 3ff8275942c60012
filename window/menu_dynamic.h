// The items of the main menu that follow the program's lists (user buttons,
// bookmarks, favorites, ARexx scripts, FTP sites, devices and the Paste-to
// targets, which also go into six context menus) and the check marks of the
// toggle and radio items. An operation that changes a list removes that
// list's items before the records change and fills them again afterwards.
#pragma once

#include "platform/exec/types.h"

// Menu ids of the items that follow the lists: base + n for the n-th record
// that gets an item, at most the range's count of them.
struct MenuIdRange {
    ULONG base;
    ULONG count;
};
inline constexpr MenuIdRange USER_BUTTON_IDS = {400, 100};
inline constexpr MenuIdRange BOOKMARK_IDS = {500, 100};
inline constexpr MenuIdRange FAVORITE_IDS = {600, 100};
inline constexpr MenuIdRange AREXX_IDS = {700, 100};
inline constexpr MenuIdRange FTP_SITE_IDS = {800, 100};
inline constexpr MenuIdRange PASTE_TO_BOOKMARK_IDS = {1000, 99};  // header 1099
inline constexpr MenuIdRange PASTE_TO_FAVORITE_IDS = {1100, 99};  // header 1199
inline constexpr MenuIdRange PASTE_TO_DEVICE_IDS = {1200, 99};    // header 1299
inline constexpr MenuIdRange GO_DEVICE_IDS = {2000, 800};

// FALSE until the first UpdateEntireMenuStrip has run; until then the
// functions that remove the items of a list do nothing.
extern BOOL EntireMenuStripDone;

void UpdateEntireMenuStrip();

void FillInBookmarksItems();
void RemoveBookmarksItems();
void FillInFavoritesItems();
void RemoveFavoritesItems();
void FillInFTPSitesItems();
void RemoveFTPSitesItems();
void FillInUserButtonsItems();
void RemoveUserButtonsItems();
void FillInARexxItems();
void RemoveARexxItems();

// Go > Computer and the Paste-to targets; the strip is detached from the
// open window while they change (CreateGoSubItems and CreatePasteToSubItems
// are declared in window_services.h, with the two removals the device list
// calls itself).
void FillInGoItemsComputer();
void FillInPasteToItemsBookmarks();
void FillInPasteToItemsFavorites();
void FillInPasteToItemsComputer();
void RemovePasteToItemsBookmarks();
void RemovePasteToItemsFavorites();

// Check marks from the preferences and the list kind shown.
void UpdateMenus_History();
void UpdateMenus_ViewStyle();
void UpdateMenus_Layout();
void UpdateMenus_ViewMisc();
