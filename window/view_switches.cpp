// The View menu's switches that change how entries are listed.
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/navigation_tree.h"
#include "listing/selection.h"
#include "listing/shown_rows.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "preview/preview_services.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/menu_dynamic.h"
#include "window/view_styles.h"

// Each switch marks its menu item itself: a script or a key changes it too.
void ShowThumbnail() {
    // The negation keeps the preference a clean BOOL: 0 becomes 1, and any non-zero value becomes
    // 0.
    Prefs->ShowThumbnail = !Prefs->ShowThumbnail;
    UpdateMenus_ViewMisc();
    // Switching on shows the picture for the path already held in the buffer; switching off makes
    // no image call here.
    if (Prefs->ShowThumbnail) SetThumbnailImage(ThumbnailImageBuffer);
    SavePrefs(FALSE);
}

void ShowActualIcons() {
    Prefs->ShowActualIcons = !Prefs->ShowActualIcons;
    UpdateMenus_ViewMisc();
    SavePrefs(FALSE);
    // The block is raised by 1 here and lowered by 1 at the end, so a return added in between
    // would leave the window blocked.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    FreeNavigationList();
    BuildNavigationList();
    ReloadDrawer();
    Vek_BlockWindow(Objects[OID_WINDOW], -1);
}

void ProcessInfoFiles() {
    // Flipped before the reload, so that the drawer is read again with the new value in force.
    Prefs->ProcessInfoFiles = !Prefs->ProcessInfoFiles;
    UpdateMenus_ViewMisc();
    SavePrefs(FALSE);
    ReloadDrawer();
}

// Unlike the switches above, this flips no preference itself: the caller sets the order first, and
// it is saved and applied here. In locations other than an archive or drawer content, no rows are
// rebuilt.
void DrawersOrder() {
    SavePrefs(FALSE);
    UpdateMenus_ViewMisc();
    if (LBLocation == LBL_ARCHIVE) {
        RebuildShownRows([] {
            ReverseArchiveSortNameType();
            SortArchiveList(WORD(Prefs->ArchiveSortDirection));
        });
    } else if (LBLocation == LBL_CONTENT) {
        // The direction is read inside the callback, after the reversal has run.
        RebuildShownRows([] {
            ReverseContentSortNameType();
            SortContentList(WORD(Prefs->ContentSortDirection));
        });
    }
}
