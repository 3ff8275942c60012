/*
 * Runs a search over a list of roots and puts the hits on show. RunSearch resets the shared
 * counter and the cancel flag, opens the progress window, lets SearchRoots walk the roots, and
 * closes the window before ShowResults sorts and builds the list. PrepareSearchResultList makes
 * room for the hits in a new tab or in the emptied current list.
 */
#include "tools/search_run.h"

#include "browse/browse_services.h"
#include "fileops/progress_window.h"
#include "listing/byte_units.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "tools/search_criteria.h"
#include "tools/search_progress_window.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_ITEMS_SEARCHED = 398, MSG_ITEMS_FOUND = 399, MSG_SEARCH_RESULTS = 400,
               MSG_SEARCH_ERROR = 402;

constexpr ULONG kRowsOnShow = 64;  // more result rows than any window shows at once

// The totals start at zero because each file found adds its size to TotalBytes. Cancel is looked
// for before each root.
void SearchRoots(const std::vector<std::string>& roots) {
    TotalBytes = 0;
    SelectedBytes = 0;
    for (const std::string& root : roots) {
        if (SearchProgDone) return;
        if (!DoSearch(root.c_str(), &ItemsSearched)) {
            ProgramRequest(Vek_LocaleString(MSG_SEARCH_ERROR), Vek_LocaleString(MSG_CONTINUE));
            return;
        }
    }
}

void ShowResults() {
    BytesToUnit(TotalBytes);
    BoundedCopy(TotalBytesBuffer, BTUBuffer, sizeof TotalBytesBuffer);
    LBLocation = LBL_SEARCH;
    // Sorting comes before the rows are built, and the content fill then starts with the rows in
    // view from LBTop on.
    SortSearchList(WORD(Prefs ? Prefs->SearchSortDirection : 0));
    StartResultsContentFill();
    BuildSearchList();
    RunContentFill(LBTop, kRowsOnShow);
    DetailsPaneSearch();
}

}  // namespace

void PrepareSearchResultList() {
    // Opening a tab and naming it change the kind and path, so both are saved here and put back at
    // the end.
    const LONG kind = LBLocation;
    char path[sizeof CurrentPath];
    BoundedCopy(path, CurrentPath, sizeof path);
    if (Prefs && Prefs->SearchResultsNewTab) {
        SBLLocation = LBL_SEARCH;
        OpenNewTab(TRUE);
        SetCurrentPath(Vek_LocaleString(MSG_SEARCH_RESULTS));
    } else {
        FreeContentList(TRUE);
    }
    LBLocation = kind;
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
}

bool RunSearch(const std::vector<std::string>& roots) {
    ItemsSearched = 0;
    // A flag left from an earlier Cancel would end the walk before its first root.
    SearchProgDone = 0;
    if (SearchProgressWindowReq(Vek_LocaleString(MSG_ITEMS_SEARCHED), Vek_LocaleString(MSG_ITEMS_FOUND), FALSE) != 1)
        return false;
    SearchRoots(roots);
    ProgressWindowDelay();
    SearchProgressWindowClose();
    // Hits found before a Cancel or a failed root are shown as well.
    ShowResults();
    return true;
}
