/*
 * Opens the place a navigation key names and keeps the highlight of the navigation pane in line
 * with it. ShowNavigationEntry takes the key from its caller or from the selected row, PlaceOfKey
 * classifies it, and ShowPlace calls the routine that fills the window. These routines share a
 * fixed order: release the old content, record the history, set CurrentPath, read the records,
 * then write the details and the status text, with FinishLocation last. SetNavigationSelected
 * works the other way round, from the location shown to the row that stands for it.
 */
#include "browse/navigation.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/ftp_mount_path.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/bounded_format.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/list_refresh.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "listing/computer_rows.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/strings.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"
#include "support/count_words.h"

// Borrowed text: the key stored in the selected row, or the string a caller passed in. It is
// copied to UserData before it is used.
STRPTR LB_UserData = nullptr;
exec::Node* lbnode1 = nullptr;
// The row that SetNavigationSelected last highlighted, to which a click on a separator returns.
// Negative values mean there is no such row.
LONG OldSelected = -1;

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_ITEMS = 282, MSG_SELECTED = 285, MSG_BYTES = 277, MSG_NO_FAVORITE = 287,
               MSG_NO_DEVICE = 288, MSG_NO_FTP_SITE = 292, MSG_NO_MATCH = 296, MSG_FREE_RAM = 1002,
               MSG_TOTAL_RAM = 1003, MSG_TOTAL_FILES = 682;
// 0x30 joins the left Alt bit 0x10 and the right Alt bit 0x20, so either key counts.
constexpr UWORD QUALIFIER_ALT = 0x30, QUALIFIER_CTRL = 0x08;

char* const kDetails[] = {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer,
                          Details6Buffer, Details7Buffer, Details8Buffer, Details9Buffer};

// Empties the buffers without touching the display; the old texts stay visible until
// SetDetailsGadBufferAll and SetStatusBar hand the buffers over.
void ClearTexts() {
    for (char* text : kDetails) text[0] = '\0';
    StatusBarBuffer1[0] = StatusBarBuffer2[0] = '\0';
}

// "<n> items" with the locale's grouping.
void ItemCount(char* text, LONG count) {
    FormatCount(text, 128, count, MSG_ITEMS);
}

// With 12 rows the text is "0/12 " followed by the catalog's word for selected. TotalNodes is read
// here, so the call belongs after the list is built.
void StatusNoneSelected() {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, TotalNodes);
    BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "0/%s %s", number, Vek_LocaleString(MSG_SELECTED));
}

// The second half pairs 0 selected bytes with the total passed in. The total is ready-made text
// because callers take it from different places: ShowDevice passes the device's used space, the
// others TotalBytesBuffer.
void StatusWithBytes(CONST_STRPTR bytes) {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, TotalNodes);
    BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "0/%s %s | 0 %s / %s", number,
                  Vek_LocaleString(MSG_SELECTED), Vek_LocaleString(MSG_BYTES), bytes);
}

// Comes last in the routines that show a location, since it displays the status buffers they have
// just filled.
void FinishLocation() {
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    SetMenuState();
    SetToolbarState();
}

void ShowInfo(LONG messageId) { ShowMessage(messageId, 1); }

// The first image that loads wins. When neither does, the thumbnail is blanked so that the
// previous location's image does not remain.
void ShowThumbnail(CONST_STRPTR first, CONST_STRPTR second = nullptr) {
    if (SetThumbnailImage(first)) return;
    if (second && SetThumbnailImage(second)) return;
    SetThumbnailImageBlank();
}

// Everything a special list shares before its records are filled.
void BeginList(LONG kind, LONG titleId, CONST_STRPTR historyPath) {
    SetPreviewPaneNone();
    FreeContentList(TRUE);
    AddHistoryNode(Vek_LocaleString(titleId), historyPath, kind);
    // Must follow AddHistoryNode, which calls BeforeSwitchHistory and thereby loads LBTop with the
    // top row of the location being left.
    LBTop = 0;
    LBLocation = kind;
    // For a special list CurrentPath holds the title in the user's language, not a path. The
    // history gets the fixed key instead, which is what the replay and the test for a repeated
    // location compare.
    BoundedCopy(CurrentPath, Vek_LocaleString(titleId), sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
    ClearTexts();
}

// The count comes from ContentList, so the records must have been copied in before this is called.
void ListDetails(LONG titleId) {
    BoundedCopy(Details1Buffer, Vek_LocaleString(titleId), sizeof Details1Buffer);
    ItemCount(Details7Buffer, Vek_GenericListCount(ContentList));
    SetDetailsGadBufferAll();
}

// The pattern for the simple lists: BeginList empties the content, the copy fills ContentList,
// ListDetails counts it, and the build makes the rows. Moving ListDetails ahead of the copy would
// show the count of an empty list.
void ShowBookmarks() {
    BeginList(LBL_BOOKMARKS, 235, "Bookmarks");
    ShowThumbnail("PROGDIR:Images/Img_Bookmarks.png");
    CopyFromMasterBookmarksList();
    ListDetails(235);
    BuildBookmarksList();
    StatusNoneSelected();
    FinishLocation();
}

void ShowFavorites() {
    BeginList(LBL_FAVORITES, 236, "Favorites");
    ShowThumbnail("PROGDIR:Images/Img_Favorites.png");
    CopyFromMasterFavoritesList();
    ListDetails(236);
    BuildFavoritesList();
    StatusNoneSelected();
    FinishLocation();
}

void ShowWorkbench() {
    BeginList(LBL_WORKBENCH, 237, "Workbench");
    ShowThumbnail("PROGDIR:Images/Img_Workbench.png");
    UpdateWorkbenchList();
    ListDetails(237);
    BuildWorkbenchList();
    StatusNoneSelected();
    FinishLocation();
}

void ShowComputer() {
    BeginList(LBL_COMPUTER, 238, "Computer");
    ShowThumbnail("ENVARC:Sys/def_computer.info", "PROGDIR:Images/Img_Computer.png");
    CopyFromMasterDevicesList();
    SortDevicesList(static_cast<WORD>(Prefs->ComputerSortDirection));
    // Runs before the two memory lines and the fuel gauge, which are written from freeRAMBuffer,
    // totalRAMBuffer and percentRAM.
    GetRAMUsage();
    BoundedCopy(Details1Buffer, Vek_LocaleString(238), sizeof Details1Buffer);
    BoundedFormat(Details2Buffer, sizeof Details2Buffer, "%s: %s", Vek_LocaleString(MSG_FREE_RAM), freeRAMBuffer);
    BoundedFormat(Details5Buffer, sizeof Details5Buffer, "%s: %s", Vek_LocaleString(MSG_TOTAL_RAM), totalRAMBuffer);
    ItemCount(Details7Buffer, Vek_GenericListCount(ContentList));
    SetDetailsGadBufferAll();
    SetFuelGaugeImage(static_cast<LONG>(percentRAM));
    BuildComputerList();
    // After the list's own reset of the pane, which would clear the page.
    if (Prefs->PreviewPane) PreviewComputer();
    StatusNoneSelected();
    FinishLocation();
}

void ShowAssigns() {
    BeginList(LBL_ASSIGNS, 239, "Assigns");
    SetAssignsImage();
    UpdateAssignsList();
    ListDetails(239);
    BuildAssignsList();
    StatusNoneSelected();
    FinishLocation();
}

void ShowFTPSites() {
    BeginList(LBL_FTPSITES, 241, "FTPSites");
    SetFTPSitesImage();
    CopyFromFTPSitesList();
    ListDetails(241);
    BuildFTPSitesList();
    StatusNoneSelected();
    FinishLocation();
}

// The two flags select one of four indexes. For example, true and false give title 680, the key
// "OS4DepotRecent" and WhichOS4Depot 0.
void ShowRepository(bool os4Depot, bool full) {
    LONG kind = os4Depot ? LBL_OS4DEPOT : LBL_AMINET;
    LONG titleId = os4Depot ? (full ? 681 : 680) : (full ? 692 : 691);
    CONST_STRPTR key = os4Depot ? (full ? "OS4DepotFull" : "OS4DepotRecent") : (full ? "AminetFull" : "AminetRecent");
    BeginList(kind, titleId, key);
    // Set before the fetch, whose argument is the same empty string for the recent and the full
    // index. SetNavigationSelected later reads the same variable to find the row.
    if (os4Depot)
        WhichOS4Depot = full ? 1 : 0;
    else
        WhichAminet = full ? 1 : 0;
    ShowThumbnail(os4Depot ? "PROGDIR:Images/Img_OS4Depot.png" : "PROGDIR:Images/Img_Aminet.png");
    BOOL fetched = os4Depot ? OS4DepotListFiles("") : AminetListFiles("");
    // The top level, as the history shows it: the list's title read as a
    // drawer of the index found none ("Drawer does not exist."), and a
    // drawer entered from here extends this path.
    char* browsePath = os4Depot ? OS4DepotBrowsePath : AminetBrowsePath;
    browsePath[0] = '\0';
    // A failed fetch browses no drawer but still builds the list, and the details and status below
    // are written in both cases.
    if (fetched) {
        if (os4Depot)
            OS4DepotBrowser(browsePath);
        else
            AminetBrowser(browsePath);
    } else if (os4Depot) {
        BuildOS4DepotList();
    } else {
        BuildAminetList();
    }
    // Has to come before TotalBytesBuffer is copied into the details and the status text.
    RefreshBytes();
    ItemCount(Details7Buffer, Vek_GenericListCount(ContentList));
    BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    if (full) {
        BoundedCopy(Details1Buffer, Vek_LocaleString(os4Depot ? 244 : 247), sizeof Details1Buffer);
        char number[VEK_NUMBER_BUFFER_SIZE];
        Vek_LocalizeNumber(number, os4Depot ? OS4DepotFiles : AminetFiles);
        BoundedFormat(Details2Buffer, sizeof Details2Buffer, "%s %s", number, Vek_LocaleString(MSG_TOTAL_FILES));
    }
    SetDetailsGadBufferAll();
    StatusWithBytes(TotalBytesBuffer);
    FinishLocation();
}

// The part common to favorites, devices and FTP sites that open as a drawer. It does not read the
// drawer: callers run ScanDrawer afterwards, which relies on CurrentPath being set here.
void ShowDrawerLocation(CONST_STRPTR label, CONST_STRPTR path) {
    SetPreviewPaneNone();
    FreeContentList(TRUE);
    AddHistoryNode(label, path, LBL_CONTENT);
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
}

void ShowDrawerFavorite(const struct FavoritesNode& favorite) {
    // Copied before the old content is released, so that the steps below do not go back to the
    // record.
    char name[128], path[1024];
    BoundedCopy(name, favorite.fn_Name, sizeof name);
    BoundedCopy(path, favorite.fn_Path, sizeof path);
    ShowDrawerLocation(name, path);
    SetFavoritesImage(path);
    ClearTexts();
    ScanDrawer();
    ItemCount(Details7Buffer, TotalNodes);
    BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    SetDetailsGadBufferAll();
    StatusWithBytes(TotalBytesBuffer);
    FinishLocation();
}

void ShowDevice(const struct DevicesNode& device) {
    char volume[128], name[128];
    BoundedCopy(volume, device.dn_Volume, sizeof volume);
    BoundedCopy(name, device.dn_Device, sizeof name);
    // The volume serves as both history label and path, while the device name is used for the
    // image.
    ShowDrawerLocation(volume, volume);
    SetDevicesImage(name, static_cast<LONG>(device.dn_DeviceKind));
    ClearTexts();
    // Shows the emptied details before the scan, so that those of the previous location do not
    // stand while the drawer is being read. The filled ones follow after it.
    SetDetailsGadBufferAll();
    ScanDrawer();
    ULONG kind = device.dn_DeviceKind;
    if (kind == 9 || kind == 10 || kind == 15) RefreshBytes();
    ItemCount(Details7Buffer, TotalNodes);
    BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    SetDetailsGadBufferAll();
    StatusWithBytes(device.dn_UsedText);
    FinishLocation();
}

// An unknown site and a path that cannot be built give the same message. Both returns come before
// ShowDrawerLocation, so the content, the history and CurrentPath stay as they are.
void ShowFTPSite(CONST_STRPTR siteName) {
    struct FTPSitesNode* site = FindNavFTPSitesNode(siteName);
    if (!site) {
        ShowInfo(MSG_NO_FTP_SITE);
        return;
    }
    // SetNavigationSelected compares this name with the pane's "[FTP]" rows to find the site's
    // row.
    BoundedCopy(FTPMountSiteName, site->fs_Name, sizeof FTPMountSiteName);
    char path[1024], name[128];
    if (!BuildFTPSitePath(path, site)) {
        ShowInfo(MSG_NO_FTP_SITE);
        return;
    }
    BoundedCopy(name, site->fs_Name, sizeof name);
    ShowDrawerLocation(name, path);
    SetFTPSitesImage();
    ClearTexts();
    ScanDrawer();
    RefreshBytes();
    BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    SetDetailsGadBufferAll();
    StatusWithBytes(TotalBytesBuffer);
    FinishLocation();
}

// What a key names, in the order keys are tested.
enum class Place {
    Bookmarks, Favorites, Favorite, Workbench, Computer, Device, Assigns, FTPSites, OS4Depot, OS4DepotRecent,
    OS4DepotFull, Aminet, AminetRecent, AminetFull, FTPSite, None
};

// Whole keys are compared without regard to case, the bracketed tags exactly and anywhere in the
// key. The order settles keys that fit twice: "[Fav]RAM:[Dev]" is a favorite because "[Fav]" is
// tested before "[Dev]". A bare "DH0" carries no tag and gives None.
Place PlaceOfKey(CONST_STRPTR key) {
    struct Exact {
        CONST_STRPTR key;
        Place place;
    };
    static constexpr Exact kBefore[] = {{"Bookmarks", Place::Bookmarks}, {"Favorites", Place::Favorites}};
    static constexpr Exact kAfter[] = {{"Assigns", Place::Assigns},           {"FTPSites", Place::FTPSites},
                                       {"OS4Depot", Place::OS4Depot},         {"OS4DepotRecent", Place::OS4DepotRecent},
                                       {"OS4DepotFull", Place::OS4DepotFull}, {"Aminet", Place::Aminet},
                                       {"AminetRecent", Place::AminetRecent}, {"AminetFull", Place::AminetFull}};
    for (const Exact& e : kBefore)
        if (strcasecmp(key, e.key) == 0) return e.place;
    if (strstr(key, "[Fav]")) return Place::Favorite;
    if (strcasecmp(key, "Workbench") == 0) return Place::Workbench;
    if (strcasecmp(key, "Computer") == 0) return Place::Computer;
    if (strstr(key, "[Dev]")) return Place::Device;
    for (const Exact& e : kAfter)
        if (strcasecmp(key, e.key) == 0) return e.place;
    if (strstr(key, "[FTP]")) return Place::FTPSite;
    return Place::None;
}

// The text after the first occurrence of prefix.
void AfterPrefix(char* out, size_t size, CONST_STRPTR key, CONST_STRPTR prefix) {
    BoundedCopy(out, key, size);
    Vek_RemoveFirstOccurence(out, prefix);
}

// Declared ahead because ShowFavorite and ShowPlace call each other.
void ShowPlace(Place place, CONST_STRPTR key);

// A favorite opens by its kind: a special list, or its drawer.
void ShowFavorite(CONST_STRPTR key) {
    char path[1024];
    AfterPrefix(path, sizeof path, key, "[Fav]");
    struct FavoritesNode* favorite = FindMasterFavoritesNode(path);
    if (!favorite) {
        ShowInfo(MSG_NO_FAVORITE);
        return;
    }
    BoundedCopy(Misc1Buffer, favorite->fn_Name, sizeof Misc1Buffer);
    BoundedCopy(Misc2Buffer, favorite->fn_Path, sizeof Misc2Buffer);
    LBTop = 0;
    // A favorite that stands for a special list is opened by that list's key, the same way as the
    // list's own row, so it gets the same history entry and title.
    if (CONST_STRPTR special = SpecialKindKey(favorite->fn_Kind, favorite->fn_Name)) {
        ShowPlace(PlaceOfKey(special), special);
        return;
    }
    // Reached when SpecialKindKey gave no key. A bookmarks favorite still opens as a list; what
    // remains is shown as a drawer.
    if (favorite->fn_Kind == LBL_BOOKMARKS) {
        ShowBookmarks();
        return;
    }
    ShowDrawerFavorite(*favorite);
}

void ShowPlace(Place place, CONST_STRPTR key) {
    switch (place) {
        case Place::Bookmarks: ShowBookmarks(); break;
        case Place::Favorites: ShowFavorites(); break;
        case Place::Favorite: ShowFavorite(key); break;
        case Place::Workbench: ShowWorkbench(); break;
        case Place::Computer: ShowComputer(); break;
        case Place::Device: {
            char name[128];
            AfterPrefix(name, sizeof name, key, "[Dev]");
            struct DevicesNode* device = FindMasterDevicesNode(name);
            if (!device)
                ShowInfo(MSG_NO_DEVICE);
            else
                ShowDevice(*device);
            break;
        }
        case Place::Assigns: ShowAssigns(); break;
        case Place::FTPSites: ShowFTPSites(); break;
        case Place::OS4DepotRecent: ShowRepository(true, false); break;
        case Place::OS4DepotFull: ShowRepository(true, true); break;
        case Place::AminetRecent: ShowRepository(false, false); break;
        case Place::AminetFull: ShowRepository(false, true); break;
        case Place::FTPSite: {
            char name[128];
            AfterPrefix(name, sizeof name, key, "[FTP]");
            ShowFTPSite(name);
            break;
        }
        // The bare repository names open nothing. ShowNavigationEntry already stops them, but a
        // key from ShowFavorite arrives here without that check.
        case Place::OS4Depot:
        case Place::Aminet:
        case Place::None: break;
    }
}

// The argument a new window gets for the key: a favorite's path, a device's
// volume, else the key itself.
void OpenPlaceInNewWindow(Place place, CONST_STRPTR key) {
    char argument[1024];
    BoundedCopy(argument, key, sizeof argument);
    if (place == Place::Favorite) {
        AfterPrefix(argument, sizeof argument, key, "[Fav]");
        if (struct FavoritesNode* favorite = FindMasterFavoritesNode(argument))
            BoundedCopy(argument, SpecialKindKey(favorite->fn_Kind, favorite->fn_Name)
                                      ? SpecialKindKey(favorite->fn_Kind, favorite->fn_Name)
                                      : favorite->fn_Path,
                        sizeof argument);
    } else if (place == Place::Device) {
        AfterPrefix(argument, sizeof argument, key, "[Dev]");
        if (struct DevicesNode* device = FindMasterDevicesNode(argument))
            BoundedCopy(argument, device->dn_Volume, sizeof argument);
    }
    OpenNewOrvaneWindow(argument);
}

// Refreshes lbnode1 and LB_UserData together. Both become null when the gadget does not exist or
// no row is selected, and callers test for that.
void ReadPaneSelection() {
    IPTR node = 0;
    if (Objects[OID_NAVIGATION]) intuition::GetAttr(gadgets::LISTBROWSER_SelectedNode, Objects[OID_NAVIGATION], &node);
    lbnode1 = reinterpret_cast<exec::Node*>(node);
    IPTR key = 0;
    if (lbnode1) gadgets::GetListBrowserNodeAttrs(lbnode1, gadgets::LBNA_UserData, &key, utility::TAG_END);
    LB_UserData = reinterpret_cast<STRPTR>(key);
}

// A separator row snaps back to the row highlighted before.
void ReselectOld() {
    // With no earlier row to return to, the highlight stays on the separator.
    if (OldSelected < 0) return;
    SetNavigationListAttrs(gadgets::LISTBROWSER_Selected, OldSelected, utility::TAG_END);
    ReadPaneSelection();
    // Replaces the "[blank]" that the click left in UserData with the key of the restored row.
    if (LB_UserData) BoundedCopy(UserData, LB_UserData, sizeof UserData);
}

// The pane's row of the ordinal an event names (rows counted from the first,
// hidden ones too), or nullptr.
exec::Node* PaneRow(UWORD ordinal) {
    if (!lblist1) return nullptr;
    exec::Node* row = exec::GetHead(lblist1);
    for (UWORD k = 0; row && k < ordinal; ++k) row = exec::GetSucc(row);
    return row;
}

// A branch opened or closed is the row the event names, which need not be
// the highlighted one: only that branch's setting changes, and nothing else
// is shown.
bool TookBranchToggle(ULONG event) {
    if (event != gadgets::LBRE_HIDECHILDREN && event != gadgets::LBRE_SHOWCHILDREN) return false;
    IPTR key = 0;
    if (exec::Node* branch = PaneRow(Code))
        gadgets::GetListBrowserNodeAttrs(branch, gadgets::LBNA_UserData, &key, utility::TAG_END);
    const auto* name = reinterpret_cast<CONST_STRPTR>(key);
    const BOOL hidden = event == gadgets::LBRE_HIDECHILDREN;
    if (!name) return true;
    if (strcasecmp(name, "Favorites") == 0) Prefs->FavoritesHidden = hidden;
    else if (strcasecmp(name, "Computer") == 0) Prefs->ComputerHidden = hidden;
    else if (strcasecmp(name, "FTPSites") == 0) Prefs->FTPSitesHidden = hidden;
    else return true;
    SavePrefs(FALSE);
    return true;
}

// An empty or null key means a click in the pane, and the selected row supplies the key. Otherwise
// the caller's key is used and the pane is not read. The result is 0 on every path.
LONG ShowNavigationEntry(CONST_STRPTR key, UWORD qualifier) {
    PreviewAnimStop();
    bool fromPane = !key || !key[0];
    if (fromPane) {
        ReadPaneSelection();
        IPTR event = 0;
        if (Objects[OID_NAVIGATION]) intuition::GetAttr(gadgets::LISTBROWSER_RelEvent, Objects[OID_NAVIGATION], &event);
        RelEvent = static_cast<LONG>(event);
        // Tested before the selection, since a branch can be opened or closed while no row is
        // selected.
        if (TookBranchToggle(static_cast<ULONG>(event))) return 0;
        if (!lbnode1 || !LB_UserData) return 0;
    } else {
        LB_UserData = const_cast<STRPTR>(key);
    }
    BoundedCopy(UserData, LB_UserData, sizeof UserData);
    if (strcmp(UserData, "[blank]") == 0) {
        ReselectOld();
        return 0;
    }
    // UserData is a shared buffer that a later call can rewrite, so the rest works on a copy of
    // its own.
    char handled[1024];
    BoundedCopy(handled, UserData, sizeof handled);
    Place place = PlaceOfKey(handled);
    if (place == Place::None) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 1, 0, "%s\n\n%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_MATCH), handled);
        return 0;
    }
    // Placed ahead of the modifier keys, so that Alt or Ctrl on a row that opens nothing does not
    // create a window or a tab.
    if (place == Place::OS4Depot || place == Place::Aminet) return 0;
    // FTP sites ignore both modifier keys and open in the current tab.
    if (place != Place::FTPSite) {
        // Alt is tested first and returns, so Alt and Ctrl together give a new window and no new
        // tab.
        if (qualifier & QUALIFIER_ALT) {
            OpenPlaceInNewWindow(place, handled);
            return 0;
        }
        if (qualifier & QUALIFIER_CTRL) {
            // There is no return here: the new tab becomes the current one and ShowPlace below
            // fills it.
            OpenNewTab(TRUE);
            TabClosed = FALSE;
        }
    }
    ShowPlace(place, handled);
    return 0;
}

}  // namespace

// Uses the qualifier left by the last event, so code that opens a list by itself must clear
// Qualifier first, as HandleHistory does, or call ShowNavigationListHere.
LONG HandleNavigationListBrowser(CONST_STRPTR key) { return ShowNavigationEntry(key, Qualifier); }

LONG ShowNavigationListHere(CONST_STRPTR key) { return ShowNavigationEntry(key, 0); }

// Moves the highlight without opening anything. The location is first turned into the key its row
// would carry, then the rows are searched from the top and the first match is taken. Without a
// navigation pane or its list nothing happens.
void SetNavigationSelected(LONG listKind) {
    if (!Prefs->NavigationPane || !lblist1) return;
    CheckLastCharPath();
    if (listKind == LBL_BOOKMARKS && !AtFTPMount) {
        SetNavigationListAttrs(gadgets::LISTBROWSER_Selected, -1, utility::TAG_END);
        OldSelected = -2;
        return;
    }
    // Results are no place of the tree; the row left highlighted would be
    // that of the tab they opened in (a new tab's Computer).
    if (listKind == LBL_SEARCH || listKind == LBL_DUPLICATES) {
        SetNavigationListAttrs(gadgets::LISTBROWSER_Selected, -1, utility::TAG_END);
        OldSelected = -1;
        return;
    }
    // The favorite key needs 5 characters for "[Fav]", up to 1023 for CurrentPath and the closing
    // null, 1029 in total, which fits in 1040.
    char favoriteKey[1040] = "", root[128] = "", deviceName[128] = "";
    CONST_STRPTR wanted = nullptr;
    // On an FTP mount the kind is not consulted; the row is found by the site's name alone.
    if (!AtFTPMount) {
        switch (listKind) {
            case LBL_FAVORITES: wanted = "Favorites"; break;
            case LBL_WORKBENCH: wanted = "Workbench"; break;
            case LBL_COMPUTER: wanted = "Computer"; break;
            case LBL_ASSIGNS: wanted = "Assigns"; break;
            case LBL_FTPSITES: wanted = "FTPSites"; break;
            case LBL_OS4DEPOT:
                wanted = WhichOS4Depot == 0 ? "OS4DepotRecent" : WhichOS4Depot == 1 ? "OS4DepotFull" : nullptr;
                break;
            case LBL_AMINET:
                wanted = WhichAminet == 0 ? "AminetRecent" : WhichAminet == 1 ? "AminetFull" : nullptr;
                break;
            case LBL_CONTENT:
                // A drawer can match two rows: a favorite with exactly this path, or the device it
                // lies on. A drawer deep inside a volume thus still highlights its device, but not
                // a favorite for one of its parent drawers.
                BoundedFormat(favoriteKey, sizeof favoriteKey, "[Fav]%s", CurrentPath);
                if (Vek_GetDeviceRoot(CurrentPath, root, sizeof root))
                    if (struct DevicesNode* device = FindMasterDevicesNode(root))
                        BoundedCopy(deviceName, device->dn_Device, sizeof deviceName);
                break;
            default: return;
        }
        // A repository whose index is neither 0 nor 1 has no key, and the highlight is left where
        // it is.
        if (listKind != LBL_CONTENT && !wanted) return;
    }
    LONG row = 0;
    // The row number advances in the loop header, so rows skipped for having no key are counted
    // too. It has to be the true position in the list, as the gadget is given it below: the third
    // node is row 2.
    for (exec::Node* node = exec::GetHead(lblist1); node; node = exec::GetSucc(node), ++row) {
        IPTR keyValue = 0;
        gadgets::GetListBrowserNodeAttrs(node, gadgets::LBNA_UserData, &keyValue, utility::TAG_END);
        CONST_STRPTR rowKey = reinterpret_cast<CONST_STRPTR>(keyValue);
        if (!rowKey) continue;
        bool match = false;
        if (AtFTPMount) {
            char site[1024];
            AfterPrefix(site, sizeof site, rowKey, "[FTP]");
            // The tag is tested as well as the name, because a key without "[FTP]" is left whole
            // by AfterPrefix and could equal the site's name by itself.
            match = strstr(rowKey, "[FTP]") && strcasecmp(site, FTPMountSiteName) == 0;
        } else if (listKind == LBL_CONTENT) {
            char device[1024];
            AfterPrefix(device, sizeof device, rowKey, "[Dev]");
            match = strcasecmp(rowKey, favoriteKey) == 0 ||
                    (deviceName[0] && strstr(rowKey, "[Dev]") && strcasecmp(device, deviceName) == 0);
        } else {
            match = strcasecmp(rowKey, wanted) == 0;
        }
        if (!match) continue;
        // MakeVisible scrolls the pane to the row, which may lie outside the visible part.
        SetNavigationListAttrs(gadgets::LISTBROWSER_Selected, row, gadgets::LISTBROWSER_MakeVisible, row,
                               utility::TAG_END);
        // Brings lbnode1 and LB_UserData in line with the new highlight, which was set here and
        // not by a click.
        ReadPaneSelection();
        OldSelected = row;
        return;
    }
    // A place the tree has no row for: a highlight left on the last one
    // would name a place that is not shown.
    SetNavigationListAttrs(gadgets::LISTBROWSER_Selected, -1, utility::TAG_END);
    OldSelected = -1;
}
