/*
 * Adds, edits, opens and copies the user's bookmarks and favorites, which live in two master
 * lists, while ContentList holds the copies being shown. Both record types go through the same
 * templates, and MasterOf picks the list from the type. Names and paths travel through the global
 * buffers AslReqDrawer and AslReqFile: a location or record is loaded into them, the requester
 * edits them, and TakeEditTexts copies them into a record. Nothing else may write to these buffers
 * between those steps. The key is built last, because it is derived from the record's other
 * fields.
 */
#include "browse/bookmarks.h"

#include <strings.h>

#include <cstdio>
#include <type_traits>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/list_release.h"
#include "listing/navigation_tree.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "prefs/location_lists_save.h"
#include "prefs/prefs_dictionary.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_NO_NODE = 43, MSG_CANNOT_BOOKMARK = 613, MSG_CANNOT_FAVORITE = 614, MSG_EDIT_BOOKMARK = 403,
               MSG_EDIT_FAVORITE = 404, MSG_NAME = 408, MSG_DRAWER = 409;
// Either Alt key counts: 0x30 joins the left bit 0x10 and the right bit 0x20, and the tests below
// accept any bit that is set.
constexpr UWORD QUALIFIER_ALT = 0x30, QUALIFIER_CTRL = 0x08;
constexpr CONST_STRPTR kBookmarksPicture = "PROGDIR:Images/Img_Bookmarks.png";
constexpr CONST_STRPTR kFavoritesPicture = "PROGDIR:Images/Img_Favorites.png";

// Takes the bound from the array type, so a plain pointer as destination does not compile instead
// of giving a wrong size.
template <size_t N>
void CopyText(char (&dest)[N], CONST_STRPTR source) {
    BoundedCopy(dest, source, N);
}

// The key depends on the name alone, so it must be rebuilt after every change of name: "Tools"
// gives "[Bkm]Tools".
void SetBookmarkKey(struct BookmarksNode* record) {
    CopyText(record->bn_Key, "[Bkm]");
    BoundedAppend(record->bn_Key, record->bn_Name, sizeof record->bn_Key);
}

// Needs kind, name and path already set. A drawer with the path SYS:Utilities gets
// "[Fav]SYS:Utilities"; the bare "Workbench" key needs both the Workbench kind and that name, in
// upper or lower case.
void SetFavoriteKey(struct FavoritesNode* record) {
    if (record->fn_Kind == LBL_WORKBENCH && strcasecmp(record->fn_Name, "Workbench") == 0)
        CopyText(record->fn_Key, "Workbench");
    else
    {
        CopyText(record->fn_Key, "[Fav]");
        BoundedAppend(record->fn_Key, record->fn_Path, sizeof record->fn_Key);
    }
}

// The location to add: a special list's title, or a drawer's name and path.
// FALSE for the kinds that cannot be added.
bool PrepareCurrentLocation() {
    // The special lists below leave this empty and put their title in AslReqDrawer, which is where
    // TakeEditTexts looks for their name.
    AslReqFile[0] = '\0';
    // Indexed by the distance from LBL_WORKBENCH, so the order must follow the kind values: kind 6
    // takes entry 2, which is text 239.
    static constexpr LONG kTitles[] = {237, 238, 239, 241};  // kinds 4 to 7
    switch (LBLocation) {
        case LBL_BOOKMARKS:
        case LBL_FAVORITES:
        case LBL_SEARCH:
        case LBL_DUPLICATES:
        case LBL_ARCHIVE: return false;
        case LBL_WORKBENCH:
        case LBL_COMPUTER:
        case LBL_ASSIGNS:
        case LBL_FTPSITES: CopyText(AslReqDrawer, Vek_LocaleString(kTitles[LBLocation - LBL_WORKBENCH])); return true;
        // This title becomes the record's name unless the user edits it, and SpecialKindKey later
        // compares that name with text 680 to tell the two lists apart. The Aminet titles work the
        // same way with text 691.
        case LBL_OS4DEPOT: CopyText(AslReqDrawer, Vek_LocaleString(WhichOS4Depot == 0 ? 680 : 681)); return true;
        case LBL_AMINET: CopyText(AslReqDrawer, Vek_LocaleString(WhichAminet == 0 ? 691 : 692)); return true;
        default: break;
    }
    CheckLastCharPath();
    char drawer[1024], file[128];
    Vek_SplitFilename(CurrentPath, drawer, file);
    // When the split leaves no last part, the drawer part serves as the name, so the entry is not
    // nameless.
    CopyText(AslReqFile, file[0] ? file : drawer);
    CopyText(AslReqDrawer, CurrentPath);
    return true;
}

// A range test, correct only while the special kinds keep their values between these two and
// LBL_CONTENT stays outside.
bool IsSpecialKind(LONG kind) { return kind >= LBL_WORKBENCH && kind <= LBL_AMINET; }

// The edit requester for a location; FALSE on Cancel.
bool EditLocation(bool special, LONG titleId, CONST_STRPTR picture) {
    // The window is released again before the answer is looked at, so Cancel leaves it usable too.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // A special list has no drawer to edit, so its requester offers the name only.
    LONG answer = special ? EditNodeNoDrawer(Vek_LocaleString(titleId), picture, Vek_LocaleString(MSG_NAME), 0, 0, 0)
                          : EditNode(Vek_LocaleString(titleId), picture, Vek_LocaleString(MSG_NAME),
                                     Vek_LocaleString(MSG_DRAWER), 1, 1, 0, 0);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return answer == 1;
}

// Name and path of a new or renamed record from the edit texts.
void TakeEditTexts(bool special, char (&name)[128], char (&path)[1024]) {
    // The name of a special list sits in AslReqDrawer, that of a drawer in AslReqFile. Mixing them
    // up would store a drawer's path as its name.
    CopyText(name, special ? AslReqDrawer : AslReqFile);
    CopyText(path, special ? "" : AslReqDrawer);
}

// Has no general body: a new record type needs its own specialization naming its master list.
template <typename Record>
GenericList* MasterOf();
template <>
GenericList* MasterOf<struct BookmarksNode>() { return MasterBookmarksList; }
template <>
GenericList* MasterOf<struct FavoritesNode>() { return MasterFavoritesList; }

// Leaves bn_Image out because ReplaceMaster disposes of the images of master records; a shared
// pointer would leave the other record with a dead object. A new field in the record must be added
// here or it is lost between the lists.
void CopyRecord(const struct BookmarksNode& from, struct BookmarksNode& to) {
    to.bn_Reserved[0] = from.bn_Reserved[0];
    to.bn_Reserved[1] = from.bn_Reserved[1];
    to.bn_Selected = from.bn_Selected;
    to.bn_Kind = from.bn_Kind;
    CopyText(to.bn_Name, from.bn_Name);
    CopyText(to.bn_Path, from.bn_Path);
    CopyText(to.bn_Key, from.bn_Key);
}

// Besides fn_Image, the two navigation objects are left out, since they belong to the record that
// the navigation tree was built from.
void CopyRecord(const struct FavoritesNode& from, struct FavoritesNode& to) {
    to.fn_Reserved[0] = from.fn_Reserved[0];
    to.fn_Reserved[1] = from.fn_Reserved[1];
    to.fn_Selected = from.fn_Selected;
    to.fn_Kind = from.fn_Kind;
    CopyText(to.fn_Name, from.fn_Name);
    CopyText(to.fn_Path, from.fn_Path);
    CopyText(to.fn_Key, from.fn_Key);
}

// Appends copies of every record of from to to, in order; stops at the
// first record that cannot be made.
template <typename Record>
void CopyRecords(GenericList* from, GenericList* to) {
    // A missing list on either side means nothing is copied.
    if (!from || !to) return;
    for (LONG i = 0; i < Vek_GenericListCount(from); ++i) {
        auto* source = static_cast<Record*>(Vek_GetGenericListNode(from, i));
        auto* copy = static_cast<Record*>(Vek_CreateGenericListNode(sizeof(Record), ""));
        if (!copy) return;
        CopyRecord(*source, *copy);
        Vek_AddGenericListNode(to, copy, GL_ADD_TAIL);
    }
}

// The master list is emptied and refilled from the shown list; the row images
// of the old master records belong to the master list and go with it.
template <typename Record>
void ReplaceMaster() {
    GenericList* master = MasterOf<Record>();
    if (!master) return;
    for (LONG i = 0; i < Vek_GenericListCount(master); ++i) {
        auto* record = static_cast<Record*>(Vek_GetGenericListNode(master, i));
        // The image field has a different name in each record type, so the choice must be made at
        // compile time; an ordinary if would not compile.
        if constexpr (std::is_same_v<Record, struct BookmarksNode>)
            DisposeImage(record->bn_Image);
        else
            DisposeImage(record->fn_Image);
    }
    // Comes after the loop, because the images can only be reached through the records that are
    // dropped here.
    Vek_ClearGenericList(master);
    // The cast inside trusts that ContentList holds records of this same type, so call this only
    // while the matching list is shown. An empty shown list leaves the master list empty.
    CopyRecords<Record>(ContentList, master);
}

// Lets the opening code handle both record types alike. The texts point into the record, so a view
// must not outlive it.
struct EntryView {
    ULONG kind;
    CONST_STRPTR name;
    CONST_STRPTR path;
};

EntryView ViewOf(const struct BookmarksNode* r) { return {r->bn_Kind, r->bn_Name, r->bn_Path}; }
EntryView ViewOf(const struct FavoritesNode* r) { return {r->fn_Kind, r->fn_Name, r->fn_Path}; }

// Shows an entry in a new tab: special kinds by key, drawers by path.
void OpenEntryInNewTab(const EntryView& entry) {
    CONST_STRPTR key = SpecialKindKey(entry.kind, entry.name);
    // Name and path are saved before the tab is opened and read back after it, so OpenNewTab must
    // leave both buffers alone.
    if (!key) {
        CopyText(Misc1Buffer, entry.name);
        CopyText(Misc2Buffer, entry.path);
    }
    OpenNewTab(TRUE);
    TabClosed = FALSE;
    if (key) {
        ShowNavigationListHere(key);
        return;
    }
    PopulateContent2(Misc1Buffer, Misc2Buffer);
    SetMenuState();
    SetToolbarState();
}

void ShowFavoriteDrawer(const EntryView& entry) {
    // Local copies keep the calls below independent of the record that the entry points into.
    char name[128], path[1024];
    CopyText(name, entry.name);
    CopyText(path, entry.path);
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
    AddHistoryNode(name, path, LBL_CONTENT);
    if (!ScanDrawer()) {
        // The history entry was added before the scan, so a failed scan has to take it back.
        // HistoryNode must be settled before HandleHistory runs.
        HistoryNode = HistoryBack();
        HistoryNode = DeleteLastHistoryRefreshList();
        HandleHistory();
        return;
    }
    DetailsPane2();
}

template <typename Record>
void HandleEntry(LONG index, bool favorite) {
    auto* record = static_cast<Record*>(Vek_GetGenericListNode(MasterOf<Record>(), index));
    // A negative index or a missing record does nothing.
    if (index < 0 || !record) return;
    EntryView entry = ViewOf(record);
    CONST_STRPTR key = SpecialKindKey(entry.kind, entry.name);
    // The order of the tests sets the priority: Alt wins over Ctrl when both are held, and only a
    // plain choice changes the current tab.
    if (Qualifier & QUALIFIER_ALT) {
        OpenNewOrvaneWindow(key ? key : entry.path);
        return;
    }
    if (Qualifier & QUALIFIER_CTRL) {
        OpenEntryInNewTab(entry);
        return;
    }
    if (key) {
        HandleNavigationListBrowser(key);
        return;
    }
    // Favorites and bookmarks part only here, for drawers opened in place; special lists have
    // already been handled through their key.
    if (favorite) {
        ShowFavoriteDrawer(entry);
        return;
    }
    SetPreviewPaneNone();
    char name[128], path[1024];
    CopyText(name, entry.name);
    CopyText(path, entry.path);
    PopulateContent2(name, path);
    SetMenuState();
    SetToolbarState();
}

template <typename Record>
void OpenAllInTabs() {
    GenericList* master = MasterOf<Record>();
    // Opens the entries in master order, without looking at the qualifier keys.
    for (LONG i = 0; i < Vek_GenericListCount(master); ++i)
        OpenEntryInNewTab(ViewOf(static_cast<Record*>(Vek_GetGenericListNode(master, i))));
}

template <typename Record>
void OpenAllInWindows() {
    GenericList* master = MasterOf<Record>();
    for (LONG i = 0; i < Vek_GenericListCount(master); ++i)
        OpenNewOrvaneWindow(ViewOf(static_cast<Record*>(Vek_GetGenericListNode(master, i))).path);
}

// Edits a record's name (and a drawer's path); FALSE on Cancel.
template <typename Record>
bool EditRecord(ULONG kind, char (&name)[128], char (&path)[1024], LONG titleId, CONST_STRPTR picture) {
    // Decides how the buffers are loaded and read back; both must use the same choice.
    bool drawer = kind == LBL_CONTENT;
    if (drawer) {
        CopyText(AslReqFile, name);
        CopyText(AslReqDrawer, path);
    } else {
        AslReqFile[0] = '\0';
        CopyText(AslReqDrawer, name);
    }
    // Until this point only the buffers have changed, so Cancel leaves the caller's name and path
    // as they were.
    if (!EditLocation(!drawer, titleId, picture)) return false;
    TakeEditTexts(!drawer, name, path);
    return true;
}

}  // namespace

// A null result tells the callers to open the entry by its path, as for a drawer.
CONST_STRPTR SpecialKindKey(ULONG kind, CONST_STRPTR name) {
    switch (kind) {
        case LBL_WORKBENCH: return "Workbench";
        case LBL_COMPUTER: return "Computer";
        case LBL_ASSIGNS: return "Assigns";
        case LBL_FTPSITES: return "FTPSites";
        // The kind covers two lists, so the name decides: a match with text 680 gives the recent
        // list, any other name the full one. Aminet below follows the same rule with text 691.
        case LBL_OS4DEPOT: return strcasecmp(name, Vek_LocaleString(680)) == 0 ? "OS4DepotRecent" : "OS4DepotFull";
        case LBL_AMINET: return strcasecmp(name, Vek_LocaleString(691)) == 0 ? "AminetRecent" : "AminetFull";
        default: return nullptr;
    }
}

// FALSE comes back only when ChangeToolbars fails; a refused location, Cancel and a missing node
// all return TRUE. Without askName the prepared texts are used unedited.
BOOL AddCurrentLocationToBookmarks(BOOL askName) {
    if (!PrepareCurrentLocation()) {
        ShowMessage(MSG_CANNOT_BOOKMARK, 1);
        return TRUE;
    }
    bool special = IsSpecialKind(LBLocation);
    if (askName) {
        SetPreviewPaneNone();
        if (!EditLocation(special, MSG_EDIT_BOOKMARK, kBookmarksPicture)) return TRUE;
    }
    // The items are taken out before the master list grows and filled in again from the longer
    // list.
    RemoveBookmarksItems();
    auto* record = static_cast<struct BookmarksNode*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
    if (!record) {
        ShowMessage(MSG_NO_NODE, 3);
        return TRUE;
    }
    record->bn_Kind = static_cast<ULONG>(LBLocation);
    // Must come before SetBookmarkKey, which reads the name stored here.
    TakeEditTexts(special, record->bn_Name, record->bn_Path);
    SetBookmarkKey(record);
    Vek_AddGenericListNode(MasterBookmarksList, record, GL_ADD_TAIL);
    SaveBookmarksAndFavorites();
    FillInBookmarksItems();
    CreatePasteToSubItems();
    SetMenuState();
    ChooserSelected = 9;
    if (!ChangeToolbars()) return FALSE;
    UpdateSpeedBar_Bookmarks();
    return TRUE;
}

// Works like its bookmarks counterpart, but rebuilds the navigation list instead of the toolbar,
// and returns TRUE on every path.
BOOL AddCurrentLocationToFavorites(BOOL askName) {
    if (!PrepareCurrentLocation()) {
        ShowMessage(MSG_CANNOT_FAVORITE, 1);
        return TRUE;
    }
    bool special = IsSpecialKind(LBLocation);
    if (askName) {
        SetPreviewPaneNone();
        if (!EditLocation(special, MSG_EDIT_FAVORITE, kFavoritesPicture)) return TRUE;
    }
    RemoveFavoritesItems();
    auto* record = static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
    if (!record) {
        ShowMessage(MSG_NO_NODE, 3);
        return TRUE;
    }
    record->fn_Kind = static_cast<ULONG>(LBLocation);
    TakeEditTexts(special, record->fn_Name, record->fn_Path);
    SetFavoriteKey(record);
    Vek_AddGenericListNode(MasterFavoritesList, record, GL_ADD_TAIL);
    SaveBookmarksAndFavorites();
    // Freed and built anew so that the added favorite gets its own row; the old list has to go
    // first.
    FreeNavigationList();
    BuildNavigationList();
    FillInFavoritesItems();
    CreatePasteToSubItems();
    SetMenuState();
    SavePrefs(FALSE);
    return TRUE;
}

// The index is the position in the master list, not in the shown one.
void HandleBookmarks(LONG index) { HandleEntry<struct BookmarksNode>(index, false); }
void HandleFavorites(LONG index) { HandleEntry<struct FavoritesNode>(index, true); }
void OpenAllBookmarksInTabs() { OpenAllInTabs<struct BookmarksNode>(); }
void OpenAllFavoritesInTabs() { OpenAllInTabs<struct FavoritesNode>(); }
void OpenAllBookmarksInWindows() { OpenAllInWindows<struct BookmarksNode>(); }
void OpenAllFavoritesInWindows() { OpenAllInWindows<struct FavoritesNode>(); }

// Changes the given record in place and renews its key, which would otherwise still carry the old
// name. Copying to the master list and saving are left to the caller.
BOOL RenameBookmarks(struct BookmarksNode* record) {
    if (!EditRecord<struct BookmarksNode>(record->bn_Kind, record->bn_Name, record->bn_Path, MSG_EDIT_BOOKMARK,
                                          kBookmarksPicture))
        return FALSE;
    SetBookmarkKey(record);
    return TRUE;
}

// For a drawer the key follows the edited path, so it is renewed even when the name stays the
// same.
BOOL RenameFavorites(struct FavoritesNode* record) {
    SetPreviewPaneNone();
    if (!EditRecord<struct FavoritesNode>(record->fn_Kind, record->fn_Name, record->fn_Path, MSG_EDIT_FAVORITE,
                                          kFavoritesPicture))
        return FALSE;
    SetFavoriteKey(record);
    return TRUE;
}

// Appends without clearing, so ContentList must be empty beforehand or the entries appear twice.
void CopyFromMasterBookmarksList() { CopyRecords<struct BookmarksNode>(MasterBookmarksList, ContentList); }
void CopyFromMasterFavoritesList() { CopyRecords<struct FavoritesNode>(MasterFavoritesList, ContentList); }
void CopyToMasterBookmarksList() { ReplaceMaster<struct BookmarksNode>(); }
void CopyToMasterFavoritesList() { ReplaceMaster<struct FavoritesNode>(); }

// Adds to the end of the master list and neither clears nor saves it; the caller does both as
// needed. If a node cannot be made, the defaults added so far remain.
void RestoreDefaultFavorites() {
    struct Default {
        CONST_STRPTR name;
        ULONG kind;
        CONST_STRPTR path;
    };
    // The first name comes from the catalog. If text 237 reads other than "Workbench",
    // SetFavoriteKey falls back to the path and gives "[Fav]Workbench".
    const Default defaults[] = {{Vek_LocaleString(237), LBL_WORKBENCH, "Workbench"},
                                {"Utilities", LBL_CONTENT, "SYS:Utilities"},
                                {"System", LBL_CONTENT, "SYS:System"}};
    for (const Default& entry : defaults) {
        auto* record =
            static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
        if (!record) {
            ShowMessage(MSG_NO_NODE, 3);
            return;
        }
        record->fn_Kind = entry.kind;
        CopyText(record->fn_Name, entry.name);
        CopyText(record->fn_Path, entry.path);
        SetFavoriteKey(record);
        Vek_AddGenericListNode(MasterFavoritesList, record, GL_ADD_TAIL);
    }
}
