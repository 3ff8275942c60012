// The column sets of the content listbrowser: the fixed sets, the sets
// built from the Details, Archive and Computer column records, and the
// preview pane's sets; their widths moved to and from the preferences.
#pragma once

#include "platform/exec/types.h"
#include "platform/gadgets/listbrowser.h"

// Copies the column widths the user dragged into the preferences and the
// column records; nothing while AutoFitColumns is on.
void GetColumnInfoWidths();

// ---- column ids (the user data of every column) ---------------------------------
enum ColumnId : ULONG {
    COLUMN_ICON = 0,
    COLUMN_NAME = 1,
    // Details: 2 Size ... 24 Version; Archive: 2 Original Size ... 7 Filenote;
    // Computer: 2 Free, 3 Total, 4 Type, 5 Usage.
    COLUMN_DETAILS_LAST = 24,
    COLUMN_ARCHIVE_LAST = 7,
    COLUMN_COMPUTER_LAST = 5,
    COLUMN_FILLER = 99,  // the filler at the right end of a record-built set
};

// ---- the sets (nullptr until made) ----------------------------------------------
extern gadgets::ColumnInfo *BookmarksCI, *FavoritesCI, *FTPSitesCI, *FTPSitesRecentCI, *FTPSitesFullCI,
    *SearchCI, *DuplicateCI, *ListCI, *TilesCI, *ContentCI, *ThumbnailCI, *ComputerCI, *ArchiveCI, *DetailsCI,
    *FilmstripCI, *IconsCI;
extern gadgets::ColumnInfo *PreviewComputerCI, *PreviewDeviceCI, *PreviewAssignCI, *PreviewDrawerFileCI,
    *PreviewSoundMP3CI, *PreviewEXIFCI;

extern LONG TotalColumnsDetails, TotalColumnsArchive, TotalColumnsComputer, TotalColumnsThumbnail;
// Which costly facts drawer reading gathers: set while a Dimensions, an
// audio (8 to 23) or the Version column is shown in the Details set.
extern UWORD ColInfo_GetDimensions, ColInfo_GetMP3, ColInfo_GetVersion;

// Each answers FALSE at the first set that cannot be made; sets already
// made stay for the release.
BOOL CreateColumnInfoAll();
BOOL CreateColumnInfoStatic();
BOOL CreateColumnInfoComputer();
BOOL CreateColumnInfoArchive();
BOOL CreateColumnInfoDetails();
BOOL CreateColumnInfoThumbnail();
void FreeColumnInfoAll();
BOOL CreateColumnInfoPreview();
void FreeColumnInfoPreview();

// Appends the default records (all shown) to the Computer, Archive and
// Details record lists.
void RestoreDefaultColumnInfos();
// Puts the kept widths into the sets and attaches the current set again.
void SetColumnInfoWidths();
