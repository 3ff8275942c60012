#include "listing/shown_rows.h"

#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/special_rows.h"
#include "platform/gadgets/listbrowser.h"
#include "support/requesters.h"
#include "window/window_services.h"

ULONG ShownTopRow() {
    IPTR top = 0;
    if (Objects[OID_CONTENT]) intuition::GetAttr(gadgets::LISTBROWSER_Top, Objects[OID_CONTENT], &top);
    return ULONG(top);
}

void BuildShownKindRows() {
    switch (LBLocation) {
    case LBL_BOOKMARKS: BuildBookmarksList(); break;
    case LBL_FAVORITES: BuildFavoritesList(); break;
    case LBL_WORKBENCH: BuildWorkbenchList(); break;
    case LBL_COMPUTER: BuildComputerList(); break;
    case LBL_ASSIGNS: BuildAssignsList(); break;
    case LBL_FTPSITES: BuildFTPSitesList(); break;
    case LBL_OS4DEPOT: BuildOS4DepotList(); break;
    case LBL_AMINET: BuildAminetList(); break;
    case LBL_SEARCH: BuildSearchList(); break;
    case LBL_DUPLICATES: BuildDuplicateFileList(); break;
    case LBL_ARCHIVE: BuildArchiveList(); break;
    default: BuildContentList(); break;
    }
}

void RebuildShownRows(const std::function<void()>& change) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const ULONG top = ShownTopRow();
    SelectContentListItems(lblist2);
    FreeContentList(FALSE);
    if (change) change();
    LBTop = top;
    BuildShownKindRows();
    // Marking the selection takes the rows off the gadget: they go back last.
    HighlightContentListItems(lblist2);
    // The row builders start counting from none: the kept selection counts
    // again, or the context menu and the enable states act as on no entry.
    NumSelected = CountSelectedRows(lblist2);
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, gadgets::LISTBROWSER_Top, top, utility::TAG_END);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
