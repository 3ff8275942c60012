// SortBy: keep the selection, release the rows, update the kind's sort
// settings, sort, build the rows again, and move the marker.
#include "listing/sort_requests.h"

#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/selection.h"
#include "listing/shown_rows.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// Inverts the direction when the column is the kind's current one (or the
// menu asked); TRUE when it did.
bool Toggle(LONG column, LONG columnSetting, BOOL& direction) {
    // The stored column must still be the one from before this request, so Toggle has to run
    // before TakeColumn. With column 2 stored, asking for 2 flips the direction; asking for 3
    // keeps it, and TakeColumn then stores 3.
    if (column != columnSetting && column != SORT_CURRENT_COLUMN) return false;
    direction = direction ? FALSE : TRUE;
    return true;
}

void Invert(BOOL& direction) { direction = direction ? FALSE : TRUE; }

// SORT_CURRENT_COLUMN (999) is never stored, since it is no real column, and a view style without
// columns leaves the setting as it was.
void TakeColumn(LONG column, bool viewTakesColumns, LONG& columnSetting) {
    if (viewTakesColumns && column != SORT_CURRENT_COLUMN) columnSetting = column;
}

// Takes the column and direction asked for into the shown kind's settings and
// sorts its records.
void SortShownKind(LONG column) {
    // SortBy has already returned when Prefs is null, so the reference is valid here.
    PrefsRecord& p = *Prefs;
    switch (LBLocation) {
    // Workbench shares its sort column setting with the drawer contents but has its own direction
    // and view style, so a title clicked here also changes the column that drawers sort by.
    case LBL_WORKBENCH:
        Toggle(column, p.ContentDetailsCISortColumn, p.WorkbenchSortDirection);
        TakeColumn(column, p.WorkbenchViewStyle == VIEWSTYLE_DETAILS, p.ContentDetailsCISortColumn);
        SortDirection = p.WorkbenchSortDirection;
        SortWorkbenchList(p.WorkbenchSortDirection);
        return;
    case LBL_COMPUTER:
        Toggle(column, p.ComputerDetailsCISortColumn, p.ComputerSortDirection);
        TakeColumn(column, p.ComputerViewStyle == VIEWSTYLE_DETAILS, p.ComputerDetailsCISortColumn);
        SortDirection = p.ComputerSortDirection;
        SortDevicesList(p.ComputerSortDirection);
        return;
    // Assigns sort by name alone, so the column is ignored and each request just flips the
    // direction.
    case LBL_ASSIGNS:
        Invert(p.AssignsSortDirection);
        SortDirection = p.AssignsSortDirection;
        SortAssignsList(p.AssignsSortDirection);
        return;
    case LBL_OS4DEPOT:
    case LBL_AMINET: {
        const bool os4 = LBLocation == LBL_OS4DEPOT;
        // A recent index is always newest first: a column asked for there
        // leaves the full index's order alone.
        if (os4 ? !WhichOS4Depot : !WhichAminet) {
            if (os4) SortOS4DepotRecentList();
            else SortAminetRecentList();
            // Called for its side effect of setting SortDirection to 1; the column it answers is
            // not needed here.
            RepositoryOrderColumn(true);
            return;
        }
        Toggle(column, p.FTPSitesDetailsCISortColumn, p.FTPSitesSortDirection);
        TakeColumn(column, p.FTPSitesViewStyle == VIEWSTYLE_DETAILS, p.FTPSitesDetailsCISortColumn);
        SortDirection = p.FTPSitesSortDirection;
        if (os4) SortOS4DepotList(p.FTPSitesSortDirection);
        else SortAminetList(p.FTPSitesSortDirection);
        return;
    }
    case LBL_SEARCH:
        Invert(p.SearchSortDirection);
        SortDirection = p.SearchSortDirection;
        SortSearchList(p.SearchSortDirection);
        return;
    // Duplicates sort their own DiscDupeFileList, ascending whatever was asked, and no setting
    // changes.
    case LBL_DUPLICATES:
        SortDirection = 0;
        SortDiscDupeFileList(0);
        return;
    case LBL_ARCHIVE:
        // The prefix of a name key is worked out from the direction, so a flip has to rewrite the
        // keys before SortArchiveList compares them. Toggle has already stored the new direction,
        // which ReverseArchiveSortNameType reads from Prefs.
        if (Toggle(column, p.ArchiveDetailsCISortColumn, p.ArchiveSortDirection)) {
            SortDirection = p.ArchiveSortDirection;
            ReverseArchiveSortNameType();
        }
        TakeColumn(column, p.ArchiveViewStyle == VIEWSTYLE_DETAILS, p.ArchiveDetailsCISortColumn);
        SortArchiveList(p.ArchiveSortDirection);
        return;
    default:
        if (Toggle(column, p.ContentDetailsCISortColumn, p.ContentSortDirection)) {
            SortDirection = p.ContentSortDirection;
            ReverseContentSortNameType();
        }
        TakeColumn(column,
                   p.ContentViewStyle == VIEWSTYLE_DETAILS || p.ContentViewStyle == VIEWSTYLE_THUMBNAIL_DETAILS,
                   p.ContentDetailsCISortColumn);
        SortContentList(p.ContentSortDirection);
        return;
    }
}

}  // namespace

void SortBy(LONG column) {
    // Without this test the three kinds would reach the default case of SortShownKind, which sorts
    // ContentList as ContentNode records.
    if (!Prefs || LBLocation == LBL_BOOKMARKS || LBLocation == LBL_FAVORITES || LBLocation == LBL_FTPSITES) return;
    RebuildShownRows([column] { SortShownKind(column); });
    SavePrefs(FALSE);
    // SORT_CURRENT_COLUMN is no ColumnId, and a menu request leaves the sort column as it was, so
    // the marker stays.
    if (column != SORT_CURRENT_COLUMN) SetSortColumnArrow(column);
    SetSortByDirection();
}
