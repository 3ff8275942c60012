// ARexx commands that move the shown location, manage the tabs, change the
// view and the layout, and open bookmarks, favorites and FTP sites. Each is
// a thin handler over the operation a menu item or key runs; what a handler
// decides itself is when it acts and how it passes its arguments.
#include <cstring>
#include <strings.h>

#include <string>

#include "app/app_services.h"
#include "app/arexx_commands.h"
#include "app/arexx_deferred.h"
#include "browse/changes_kept.h"
#include "app/arexx_navigation_commands_paths.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"
#include "support/paths.h"
#include "window/layout_change.h"
#include "window/view_styles.h"
#include "window/window_services.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

// The list kinds a script may open by name in a new tab, as the navigation
// pane names them.
constexpr const char* kNavigationKeys[] = {"Favorites", "Workbench", "Computer", "Assigns"};

CONST_STRPTR NavigationKeyOf(CONST_STRPTR path) {
    for (const char* key : kNavigationKeys)
        if (strcasecmp(path, key) == 0) return key;
    return nullptr;
}

// Entry `number` of a list opened by number: only numbers below the count,
// compared unsigned so that a negative number is refused too.
bool IsEntryOf(const LONG* number, GenericList* list) {
    return number && list && ULONG(*number) < ULONG(Vek_GenericListCount(list));
}

// A device name becomes its volume's name, as the path field and CHANGEPATH
// show a drawer: one drawer is named one way in every tab, and what an
// operation changed there is found by that name.
std::string OnItsVolume(const std::string& path) {
    char form[1024];
    BoundedCopy(form, path.c_str(), sizeof form);
    DeviceNameToVolumeName(form);
    return form;
}

// "Work:Docs/" names the drawer Docs: its tab and history entry are titled
// by that name, not by the whole path. A "//" (the parent) stays as typed.
std::string WithoutTrailingSlash(std::string path) {
    const size_t n = path.size();
    if (n >= 2 && path[n - 1] == '/' && path[n - 2] != '/' && path[n - 2] != ':') path.pop_back();
    return path;
}

void ShowHistoryStep(struct HistoryNode* entry) {
    HistoryNode = entry;
    if (HistoryNode) HandleHistory();
}

void OpenNewTabOn(CONST_STRPTR path) {
    char drawer[1024], name[128];
    Vek_SplitFilename(path, drawer, name);
    // The tab of a volume root is titled by the whole root ("Work:").
    const bool root = Vek_IsDeviceRoot(path);
    BoundedCopy(Misc1Buffer, root ? path : name, root ? 128 : sizeof Misc1Buffer);
    BoundedCopy(Misc2Buffer, path, root ? 128 : sizeof Misc2Buffer);
    const ChangesKept kept;
    Changes = TRUE;
    OpenNewTab(TRUE);
    TabClosed = FALSE;
    if (CONST_STRPTR key = NavigationKeyOf(path)) {
        ShowNavigationListHere(key);
        return;
    }
    PopulateContent2(name[0] ? name : drawer, path);
    SetPreviewPaneNone();
    SetMenuState();
    SetToolbarState();
}

}  // namespace

// ---- history and location ---------------------------------------------------
void rexx_Back(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ShowHistoryStep(HistoryBack());
}

void rexx_Forward(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ShowHistoryStep(HistoryForward());
}

void rexx_Parent(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) DeferARexxCommand(AREXX_PARENT);
}

void rexx_Reload(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ReloadDrawer();
}

// The path goes as given: a name without a volume is a special list or a
// repository level, which only the deferred change can tell apart.
void rexx_ChangePath(ARexxCmd* cmd, RexxMsg*) {
    const char* path = ARexxArgText(cmd, 0);
    if (!ARexxWindowIsOpen(cmd) || !IsUsablePathArgument(path)) return;
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    DeferARexxCommand(AREXX_CHANGEPATH);
}

// ---- tabs ---------------------------------------------------------------------
void rexx_SwitchTab(ARexxCmd* cmd, RexxMsg*) {
    const LONG* number = ARexxArgNumber(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && number) SwitchToTabNumber(*number);
}

void rexx_OpenNewTab(ARexxCmd* cmd, RexxMsg*) {
    const char* path = ARexxArgText(cmd, 0);
    if (!ARexxWindowIsOpen(cmd)) return;
    if (!path) {
        OpenNewTab(FALSE);
        return;
    }
    std::string drawer;
    if (IsUsablePathArgument(path) && NavigationKeyOf(path)) OpenNewTabOn(path);
    else if (CommandPath(path, drawer)) OpenNewTabOn(OnItsVolume(WithoutTrailingSlash(drawer)).c_str());
}

void rexx_CloneTab(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) CloneTab();
}

void rexx_OpenInNewTab(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) OpenMultipleNewTabs();
}

// NUM is accepted for old scripts; the current tab is the one closed.
void rexx_CloseTab(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) CloseTab();
}

void rexx_CloseAllButThisTab(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) CloseAllButThisTab();
}

// ---- view and layout -------------------------------------------------------------
void rexx_ViewStyle(ARexxCmd* cmd, RexxMsg*) {
    const LONG* style = ARexxArgNumber(cmd, 0);
    if (!ARexxWindowIsOpen(cmd) || !style || *style < VIEWSTYLE_LIST || *style > VIEWSTYLE_THUMBNAIL) return;
    if (LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES || LBLocation == LBL_ARCHIVE) return;
    ChooserSelected = *style;
    ChangeViewStyle();
}

void rexx_Layout(ARexxCmd* cmd, RexxMsg*) {
    const LONG* element = ARexxArgNumber(cmd, 0);
    if (!ARexxWindowIsOpen(cmd) || !element || *element < LAYOUT_BOOKMARKSBAR || *element > LAYOUT_STATUSBAR) return;
    ChooserSelected = *element;
    if (*element <= LAYOUT_USERBUTTONSBAR)
        ChangeToolbars();
    else
        ChangeLayout();
}

// Only the three orders the sorting knows are stored: the preference is
// saved and read back by every later sort.
void rexx_DrawersOrder(ARexxCmd* cmd, RexxMsg*) {
    const LONG* order = ARexxArgNumber(cmd, 0);
    if (!ARexxWindowIsOpen(cmd) || !order || *order < 0 || *order > 2 || !Prefs) return;
    Prefs->DrawersOrder = *order;
    DrawersOrder();
}

void rexx_ProcessInfoFiles(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ProcessInfoFiles();
}

void rexx_ShowActualIcons(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ShowActualIcons();
}

void rexx_ShowThumbnail(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ShowThumbnail();
}

// ---- bookmarks, favorites, FTP sites ------------------------------------------------
void rexx_AddBookmark(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) AddCurrentLocationToBookmarks(FALSE);
}

void rexx_OpenAllBookmarksInTabs(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) OpenAllBookmarksInTabs();
}

void rexx_OpenAllBookmarksInWindows(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) OpenAllBookmarksInWindows();
}

void rexx_SelectBookmark(ARexxCmd* cmd, RexxMsg*) {
    const LONG* number = ARexxArgNumber(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && IsEntryOf(number, MasterBookmarksList)) HandleBookmarks(*number);
}

void rexx_AddFavorite(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) AddCurrentLocationToFavorites(FALSE);
}

void rexx_OpenAllFavoritesInTabs(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) OpenAllFavoritesInTabs();
}

void rexx_OpenAllFavoritesInWindows(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) OpenAllFavoritesInWindows();
}

void rexx_SelectFavorite(ARexxCmd* cmd, RexxMsg*) {
    const LONG* number = ARexxArgNumber(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && IsEntryOf(number, MasterFavoritesList)) HandleFavorites(*number);
}

void rexx_SelectFTPSite(ARexxCmd* cmd, RexxMsg*) {
    const LONG* number = ARexxArgNumber(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && IsEntryOf(number, FTPSitesList)) HandleFTPSites(*number);
}
