// Bookmarks and favorites: adding the current location, opening one entry or
// all of them, renaming, and copying between the master and the shown list.
#pragma once

#include "browse/bookmark_records.h"
#include "platform/exec/types.h"

BOOL AddCurrentLocationToBookmarks(BOOL askName);
BOOL AddCurrentLocationToFavorites(BOOL askName);
void HandleBookmarks(LONG index);
void HandleFavorites(LONG index);
void OpenAllBookmarksInTabs();
void OpenAllFavoritesInTabs();
void OpenAllBookmarksInWindows();
void OpenAllFavoritesInWindows();
BOOL RenameBookmarks(struct BookmarksNode* record);
BOOL RenameFavorites(struct FavoritesNode* record);
void CopyFromMasterBookmarksList();
void CopyFromMasterFavoritesList();
void CopyToMasterBookmarksList();
void CopyToMasterFavoritesList();
void RestoreDefaultFavorites();

// The navigation key of a record of a special kind (4 to 9); nullptr for a drawer.
CONST_STRPTR SpecialKindKey(ULONG kind, CONST_STRPTR name);
