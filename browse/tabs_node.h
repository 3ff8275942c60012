// The record of one tab: everything that makes up a location while the tab
// is parked. While the tab is current the globals of the same names hold
// the live state; a tab switch swaps them. StartupTabsList and
// CommandLineTabsList use the same record for tabs still to be opened.
#pragma once

#include "platform/dos/dates.h"
#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

struct HistoryNode;
struct BookmarksNode;
struct FavoritesNode;
struct DevicesNode;
struct AssignsNode;
struct FTPSitesNode;
struct OS4DepotNode;
struct AminetNode;
struct ArchiveNode;
struct LinksNode;
struct ContentNode;

struct TabsNode : GenericNode {
    LONG TabID;
    LONG TabUserData;  // 1 for the "+" tab, else TabID
    GenericList* HistoryList;
    exec::List* HistoryChooserList;
    struct HistoryNode* HistoryNode;
    LONG HistorySelected;
    GenericList* LinksList;
    GenericList* ContentList;
    // The current record of each list kind.
    struct BookmarksNode* BookmarksNode;
    struct FavoritesNode* FavoritesNode;
    struct ContentNode* WorkbenchNode;
    struct DevicesNode* DevicesNode;
    struct AssignsNode* AssignsNode;
    struct FTPSitesNode* FTPSitesNode;
    struct OS4DepotNode* OS4DepotNode;
    struct AminetNode* AminetNode;
    struct ContentNode* SearchNode;
    struct ContentNode* DuplicateFileNode;
    struct ArchiveNode* ArchiveNode;
    struct LinksNode* LinksNode;
    struct ContentNode* ContentNode;
    exec::List* lblist2;  // the tab's content rows
    UWORD WorkbenchSortDirection, ComputerSortDirection, AssignsSortDirection, FTPSitesSortDirection,
        SearchSortDirection, ArchiveSortDirection, ContentSortDirection;
    LONG ComputerDetailsCISortColumn, FTPSitesDetailsCISortColumn, ArchiveDetailsCISortColumn,
        ContentDetailsCISortColumn;
    LONG BookmarksViewStyle, FavoritesViewStyle, WorkbenchViewStyle, ComputerViewStyle, AssignsViewStyle,
        FTPSitesViewStyle, ArchiveViewStyle, ContentViewStyle;
    LONG RowsViewStyle;  // the style the drawer rows were last built with
    ULONG LBTop;
    LONG LBLocation;
    char CurrentPath[1024];
    LONG NumConSel;
    char UserData[1024];
    char SelectedBytesBuffer[15];
    char TotalBytesBuffer[15];
    char ThumbnailImageBuffer[1024];
    char Details1Buffer[128], Details2Buffer[128], Details3Buffer[128], Details4Buffer[128], Details5Buffer[128],
        Details6Buffer[128], Details7Buffer[128], Details8Buffer[128];
    char StatusBarBuffer1[128], StatusBarBuffer2[128];
    UWORD AtWHDLoadGamesRootDrawer;
    char OV_ArchiveName[128];
    char ArchiveName[128];
    char ArchiveCompletePath[1024];
    char ArchiveBrowsePath[1024];
    LONG ArchiveLevel;
    UWORD IsLhAArchive;
    UWORD DoRescan;
    // The shown drawer's date when the tab was last left; a parked tab is not
    // watched, so a later date on arrival means someone changed the drawer.
    struct dos::DateStamp LeftDrawerDate;
    UWORD LeftDrawerDated;
};
