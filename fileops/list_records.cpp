#include "fileops/list_records.h"

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/navigation_tree.h"
#include "listing/special_rows.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "prefs/location_lists_save.h"
#include "prefs/prefs_dictionary.h"
#include "listing/selection.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_RENAMING = 454;

// Where the records of a kind come from and what is built from them.
struct RecordList {
    LONG kind;
    void (*removeMenuItems)();
    void (*fillInMenuItems)();
    void (*copyToSource)();
    void (*copyFromSource)();
    void (*buildRows)();
    bool bookmarksBar;  // the bookmarks bar shows the records
    bool navigation;    // the navigation pane shows the records
    bool savedAtOnce;   // the user's own records: a change is written at once
};

const RecordList kRecordLists[] = {
    {LBL_BOOKMARKS, RemoveBookmarksItems, FillInBookmarksItems, CopyToMasterBookmarksList, CopyFromMasterBookmarksList,
     BuildBookmarksList, true, false, true},
    {LBL_FAVORITES, RemoveFavoritesItems, FillInFavoritesItems, CopyToMasterFavoritesList, CopyFromMasterFavoritesList,
     BuildFavoritesList, false, true, true},
    {LBL_FTPSITES, RemoveFTPSitesItems, FillInFTPSitesItems, CopyToFTPSitesList, CopyFromFTPSitesList,
     BuildFTPSitesList, false, true, false},
};

const RecordList* RecordListOf(LONG kind) {
    for (const RecordList& list : kRecordLists)
        if (list.kind == kind) return &list;
    return nullptr;
}

bool IsSelected(GenericNode* record) {
    const UWORD* flag = RecordSelectedFlag(record, LBLocation);
    return flag && *flag;
}

CONST_STRPTR NameOf(GenericNode* record) {
    switch (LBLocation) {
    case LBL_BOOKMARKS: return static_cast<struct BookmarksNode*>(record)->bn_Name;
    case LBL_FAVORITES: return static_cast<struct FavoritesNode*>(record)->fn_Name;
    default: return static_cast<struct FTPSitesNode*>(record)->fs_Name;
    }
}

// The edit requester of the record's kind; TRUE when the record changed.
BOOL Edit(GenericNode* record) {
    switch (LBLocation) {
    case LBL_BOOKMARKS: return RenameBookmarks(static_cast<struct BookmarksNode*>(record));
    case LBL_FAVORITES: return RenameFavorites(static_cast<struct FavoritesNode*>(record));
    default: return RenameFTPSites(static_cast<struct FTPSitesNode*>(record));
    }
}

// The click cursor of the kind points into the list about to be rebuilt.
void ForgetCursor() {
    switch (LBLocation) {
    case LBL_BOOKMARKS: BookmarksNode = nullptr; break;
    case LBL_FAVORITES: FavoritesNode = nullptr; break;
    default: FTPSitesNode = nullptr; break;
    }
}

}  // namespace

bool IsRecordListKind(LONG kind) { return RecordListOf(kind) != nullptr; }

CONST_STRPTR SelectedRecordName() {
    if (!ContentList) return "";
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (IsSelected(reinterpret_cast<GenericNode*>(n))) return NameOf(reinterpret_cast<GenericNode*>(n));
    return "";
}

LONG RemoveSelectedRecords() {
    if (!ContentList || !IsRecordListKind(LBLocation) || SelectedRecordName()[0] == '\0') return 0;
    // The rows hold their records: they go before any record does.
    FreeContentList(FALSE);
    LONG removed = 0;
    auto* n = ContentList->gl_List.mlh_Head;
    while (n->mln_Succ && !ProgDone) {
        auto* record = reinterpret_cast<GenericNode*>(n);
        n = n->mln_Succ;
        if (!IsSelected(record)) continue;
        Vek_DeleteGenericListNode(ContentList, record);
        ++removed;
        Changes = 1;
        CountProgress();
    }
    ForgetCursor();
    return removed;
}

bool RenameSelectedRecords(LONG* counted) {
    *counted = 0;
    if (!OpenWalk("", Vek_LocaleString(MSG_RENAMING), NumConSel)) return false;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone; n = n->mln_Succ) {
        auto* record = reinterpret_cast<GenericNode*>(n);
        if (!IsSelected(record)) continue;
        // The progress window stays awake while the record is edited: its
        // Cancel or close gadget cancels the edit and the walk.
        if (Edit(record)) Changes = 1;
        ++*counted;
        CountProgress();
    }
    CloseWalk();
    return true;
}

bool RefreshRecordList() {
    const RecordList* list = RecordListOf(LBLocation);
    if (!list) return true;
    list->removeMenuItems();
    // The navigation rows hold objects of the source records about to be replaced.
    if (list->navigation) FreeNavigationList();
    list->copyToSource();
    if (list->savedAtOnce) SaveBookmarksAndFavorites();
    FreeContentList(TRUE);
    ForgetCursor();
    list->fillInMenuItems();
    CreatePasteToSubItems();
    if (list->navigation) BuildNavigationList();
    bool barsBuilt = true;
    if (list->bookmarksBar) {
        ChooserSelected = 9;
        barsBuilt = ChangeToolbars();
        if (barsBuilt) UpdateSpeedBar_Bookmarks();
    }
    // The list and its rows are made again even when the bars failed, so the
    // pane never shows rows of records that are gone.
    SetRescanAllTabsByLocation(list->kind);
    list->copyFromSource();
    list->buildRows();
    DetailsPane2();
    SetMenuState();
    SetToolbarState();
    SavePrefs(FALSE);
    return barsBuilt;
}
