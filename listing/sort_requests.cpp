// SortBy: keep the selection, release the rows, update the kind's sort
// settings, sort, build the rows again, and move the marker.
#include "listing/sort_requests.h"

#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/selection.h"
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
    if (column != columnSetting && column != SORT_CURRENT_COLUMN) return false;
    direction = direction ? FALSE : TRUE;
    return true;
}

void Invert(BOOL& direction) { direction = direction ? FALSE : TRUE; }

void TakeColumn(LONG column, bool viewTakesColumns, LONG& columnSetting) {
    if (viewTakesColumns && column != SORT_CURRENT_COLUMN) columnSetting = column;
}

void Busy() { Vek_BlockWindow(Objects[OID_WINDOW], 1); }

// Sorts and rebuilds the shown kind; TRUE when its selection comes back.
bool SortAndBuild(LONG column) {
    PrefsRecord& p = *Prefs;
    switch (LBLocation) {
    case LBL_WORKBENCH:
        Toggle(column, p.ContentDetailsCISortColumn, p.WorkbenchSortDirection);
        TakeColumn(column, p.WorkbenchViewStyle == VIEWSTYLE_DETAILS, p.ContentDetailsCISortColumn);
        SortDirection = p.WorkbenchSortDirection;
        Busy();
        SortWorkbenchList(p.WorkbenchSortDirection);
        BuildWorkbenchList();
        return false;
    case LBL_COMPUTER:
        Toggle(column, p.ComputerDetailsCISortColumn, p.ComputerSortDirection);
        TakeColumn(column, p.ComputerViewStyle == VIEWSTYLE_DETAILS, p.ComputerDetailsCISortColumn);
        SortDirection = p.ComputerSortDirection;
        Busy();
        SortDevicesList(p.ComputerSortDirection);
        BuildComputerList();
        return false;
    case LBL_ASSIGNS:
        Invert(p.AssignsSortDirection);
        SortDirection = p.AssignsSortDirection;
        Busy();
        SortAssignsList(p.AssignsSortDirection);
        BuildAssignsList();
        return false;
    case LBL_OS4DEPOT:
    case LBL_AMINET: {
        const bool os4 = LBLocation == LBL_OS4DEPOT;
        Toggle(column, p.FTPSitesDetailsCISortColumn, p.FTPSitesSortDirection);
        TakeColumn(column, p.FTPSitesViewStyle == VIEWSTYLE_DETAILS, p.FTPSitesDetailsCISortColumn);
        SortDirection = p.FTPSitesSortDirection;
        Busy();
        if (os4) {
            if (WhichOS4Depot) SortOS4DepotList(p.FTPSitesSortDirection);
            else SortOS4DepotRecentList();
            BuildOS4DepotList();
        } else {
            if (WhichAminet) SortAminetList(p.FTPSitesSortDirection);
            else SortAminetRecentList();
            BuildAminetList();
        }
        return false;
    }
    case LBL_SEARCH:
        Invert(p.SearchSortDirection);
        SortDirection = p.SearchSortDirection;
        Busy();
        SortSearchList(p.SearchSortDirection);
        BuildSearchList();
        return true;
    case LBL_DUPLICATES:
        SortDirection = 0;
        Busy();
        SortDiscDupeFileList(0);
        BuildDuplicateFileList();
        return true;
    case LBL_ARCHIVE:
        if (Toggle(column, p.ArchiveDetailsCISortColumn, p.ArchiveSortDirection)) {
            SortDirection = p.ArchiveSortDirection;
            ReverseArchiveSortNameType();
        }
        TakeColumn(column, p.ArchiveViewStyle == VIEWSTYLE_DETAILS, p.ArchiveDetailsCISortColumn);
        Busy();
        SortArchiveList(p.ArchiveSortDirection);
        BuildArchiveList();
        return true;
    default:
        if (Toggle(column, p.ContentDetailsCISortColumn, p.ContentSortDirection)) {
            SortDirection = p.ContentSortDirection;
            ReverseContentSortNameType();
        }
        TakeColumn(column,
                   p.ContentViewStyle == VIEWSTYLE_DETAILS || p.ContentViewStyle == VIEWSTYLE_THUMBNAIL_DETAILS,
                   p.ContentDetailsCISortColumn);
        Busy();
        SortContentList(p.ContentSortDirection);
        BuildContentList();
        return true;
    }
}

}  // namespace

void SortBy(LONG column) {
    if (!Prefs || LBLocation == LBL_BOOKMARKS || LBLocation == LBL_FAVORITES || LBLocation == LBL_FTPSITES) return;
    SelectContentListItems(lblist2);
    FreeContentList(FALSE);
    if (SortAndBuild(column)) {
        HighlightContentListItems(lblist2);
        SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    SavePrefs(FALSE);
    if (column != SORT_CURRENT_COLUMN) SetSortColumnArrow(column);
    SetSortByDirection();
}
