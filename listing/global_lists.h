// The program's global lists that the preferences persist. Made by the
// global-list set-up after the memory pool, freed at shutdown.
#pragma once

#include "support/generic_list.h"

extern GenericList* LocationsList;            // LocationsNode: drawers with a view style of their own
extern GenericList* StartupTabsList;          // TabsNode: tabs opened at start-up
extern GenericList* MasterBookmarksList;      // BookmarksNode
extern GenericList* MasterFavoritesList;      // FavoritesNode
extern GenericList* ToolbarList;              // ToolbarNode
extern GenericList* UserButtonsList;          // UserButtonsNode
extern GenericList* ShowComputerColumnsList;  // ColumnInfoNode of the Computer set
extern GenericList* ShowArchiveColumnsList;   // ColumnInfoNode of the Archive set
extern GenericList* ShowDetailsColumnsList;   // ColumnInfoNode of the Details set
extern GenericList* FTPSitesList;             // FTPSitesNode
