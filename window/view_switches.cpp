// The View menu's switches that change how entries are listed.
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/navigation_tree.h"
#include "listing/selection.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "preview/preview_services.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/view_styles.h"

void ShowThumbnail() {
    Prefs->ShowThumbnail = !Prefs->ShowThumbnail;
    if (Prefs->ShowThumbnail) SetThumbnailImage(ThumbnailImageBuffer);
    SavePrefs(FALSE);
}

void ShowActualIcons() {
    Prefs->ShowActualIcons = !Prefs->ShowActualIcons;
    SavePrefs(FALSE);
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    FreeNavigationList();
    BuildNavigationList();
    ReloadDrawer();
    Vek_BlockWindow(Objects[OID_WINDOW], -1);
}

void ProcessInfoFiles() {
    Prefs->ProcessInfoFiles = !Prefs->ProcessInfoFiles;
    SavePrefs(FALSE);
    ReloadDrawer();
}

void DrawersOrder() {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    SavePrefs(FALSE);
    if (LBLocation == LBL_ARCHIVE || LBLocation == LBL_CONTENT) {
        SelectContentListItems(lblist2);
        FreeContentList(FALSE);
        if (LBLocation == LBL_ARCHIVE) {
            ReverseArchiveSortNameType();
            SortArchiveList(WORD(Prefs->ArchiveSortDirection));
            BuildArchiveList();
        } else {
            ReverseContentSortNameType();
            SortContentList(WORD(Prefs->ContentSortDirection));
            BuildContentList();
        }
        HighlightContentListItems(lblist2);
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
