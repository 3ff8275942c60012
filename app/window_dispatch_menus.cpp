// Picks of the main menu by menu id: the ranges of ids the program makes at
// run time first, then the table of the fixed ids.
#include <iterator>

#include "app/app_services.h"
#include "app/arexx_node.h"
#include "app/main_loop.h"
#include "app/window_dispatch.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/opening.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "fileops/fileops_services.h"
#include "fileops/paste.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/selected_file.h"
#include "listing/workbench_items.h"
#include "online/online_services.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/string.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "preview/preview_services.h"
#include "tools/tools_services.h"
#include "window/gadget_ids.h"
#include "window/gadget_support.h"
#include "window/layout_change.h"
#include "window/view_styles.h"
#include "window/window_services.h"

namespace {

// Runs the picks of one menu gesture, one after the other. DispatchMainMenuPicks fetches ids
// through NextPick and gives each to RunPick, which tries the run-time ranges first and then the
// table of fixed ids. Handlers without parameters get their input through globals such as Code,
// Qualifier and ChooserSelected, which must be set before the call. picksEnd is how an operation
// deep in the table tells the loop to stop.
constexpr UWORD RAWKEY_BACKSPACE = 0x41, RAWKEY_F6 = 0x55, RAWKEY_F7 = 0x56;

// Set by an operation after which the strip's remaining picks are not read:
// the window is closed, iconified or about to be rebuilt.
bool picksEnd = false;

// Runs a menu item as if its key had been pressed. Qualifier is cleared because the menu pick has
// just stored the qualifiers held at that time, and they would otherwise count as part of the key.
void Key(UWORD rawKey) {
    Qualifier = 0;
    Code = rawKey;
    HandleRawKeys();
}

void AfterPreferences() {
    // The flag is only ever raised here, not assigned, so a FALSE result can't undo an end that
    // was already asked for.
    if (AfterPreferencesWindow()) picksEnd = true;
}
// Preferences must have returned before AfterPreferences runs, since the follow-up works on the
// settings as the window left them.
void PreferencesAt(LONG page) {
    Preferences(page);
    AfterPreferences();
}

void Quit() {
    if (!Prefs->UseCommodity) {
        done = TRUE;
        return;
    }
    // ScrNotChange is raised just for the length of the close and lowered again at once, so later
    // closes don't inherit it.
    ScrNotChange = TRUE;
    CloseMainWindow();
    ScrNotChange = FALSE;
    picksEnd = true;
}

void QuitAllWindows() {
    // The other windows go first in both modes. After that, UseCommodity decides between closing
    // just this window and ending the main loop through done.
    CloseAllButThisWindow();
    if (!Prefs->UseCommodity) {
        done = TRUE;
        return;
    }
    CloseMainWindow();
    picksEnd = true;
}

void ViewStyle(LONG style) {
    // ChangeViewStyle takes no argument, so the menu passes the style through the chooser's
    // variable, as the two helpers below do for bars and layout elements.
    ChooserSelected = style;
    ChangeViewStyle();
}
void Bar(LONG bar) {
    ChooserSelected = bar;
    ChangeToolbars();
}
void Layout(LONG element) {
    ChooserSelected = element;
    ChangeLayout();
}
void DrawersOrderPick(LONG order) {
    // The new order has to be in the record before DrawersOrder runs, as that call is given no
    // argument. The menu is updated last.
    Prefs->DrawersOrder = order;
    DrawersOrder();
    UpdateMenus_ViewMisc();
}

void EmptySearchField() { SetWindowGadgetAttrs(OID_SEARCH, gadgets::STRINGA_TextVal, "", utility::TAG_END); }

// run is a plain function pointer, so a lambda in the table can't capture anything; fixed
// arguments are written into its body.
struct MenuAction {
    ULONG id;
    void (*run)();
};

// Ids of titles, submenu headers and run-time headers are not listed: they do nothing.
const MenuAction kMenuActions[] = {
    // Project and Go
    {2, [] { CheckLatestVersion(0); }},
    {3, [] {
         // Reloaded preferences get the same follow-up as a visit to the Preferences window, and
         // so may end the reading of picks as well.
         LoadPrefs();
         AfterPreferences();
     }},
    {4, [] { SavePrefs(TRUE); }},
    {5, [] {
         Iconify();
         picksEnd = true;
     }},
    {6, AboutProgram},
    {7, Quit},
    {8, QuitAllWindows},
    {10, [] {
         HistoryNode = HistoryBack();
         HandleHistory();
     }},
    {11, [] {
         HistoryNode = HistoryForward();
         HandleHistory();
     }},
    {12, [] { Key(RAWKEY_BACKSPACE); }},
    {13, [] { ReloadDrawer(); }},
    {14, [] { HandleNavigationListBrowser("Bookmarks"); }},
    {15, [] { HandleNavigationListBrowser("Favorites"); }},
    {16, [] { HandleNavigationListBrowser("Workbench"); }},
    {18, [] { HandleNavigationListBrowser("Computer"); }},
    {19, [] { HandleNavigationListBrowser("Assigns"); }},
    {20, [] { HandleNavigationListBrowser("FTPSites"); }},
    // Selection
    {22, [] { HandleToolbars(1); }},
    {23, [] { HandleToolbars(2); }},
    {24, [] { HandleToolbars(3); }},
    {26, [] { HandleToolbars(5); }},
    {27, [] { HandleToolbars(6); }},
    {28, [] { HandleToolbars(7); }},
    {29, [] { HandleToolbars(8); }},
    {32, [] { PasteToTabs(1); }},
    {33, [] { PasteToTabs(2); }},
    {34, [] { PasteToTabs(3); }},
    {35, [] { PasteToTabs(4); }},
    {36, [] { PasteToTabs(5); }},
    {37, [] { PasteToTabs(6); }},
    {38, [] { PasteToTabs(7); }},
    {39, [] { PasteToTabs(8); }},
    {40, [] { PasteToTabs(9); }},
    {41, [] { PasteToTabs(10); }},
    // Actions
    {44, [] { ExecuteCommand(0); }},
    {45, [] { HandleToolbars(9); }},
    {46, [] { HandleToolbars(10); }},
    {47, [] { HandleToolbars(11); }},
    {48, [] { HandleToolbars(12); }},
    {49, [] { HandleToolbars(13); }},
    {51, OpenArchive},
    {52, ExtractToDefaultPath},
    {53, ExtractHere},
    {54, ExtractArchive},
    {55, AddToArchive},
    {56, ArchiveThisItem},
    {57, ArchiveEachItemSeparately},
    {58, ConvertArchiveToLhA},
    {59, TestArchive},
    {60, [] { HandleToolbars(15); }},
    {61, [] { HandleToolbars(16); }},
    {62, [] { HandleToolbars(17); }},
    {63, [] { HandleToolbars(18); }},
    {64, [] { HandleToolbars(21); }},
    {65, [] { HandleToolbars(23); }},
    {66, [] { HandleToolbars(24); }},
    {67, [] { HandleToolbars(19); }},
    {68, [] { HandleToolbars(20); }},
    // Bookmarks, Favorites and FTP Sites
    {70, [] { AddCurrentLocationToBookmarks(1); }},
    {71, [] { PreferencesAt(13); }},
    {72, OpenAllBookmarksInTabs},
    {73, OpenAllBookmarksInWindows},
    {76, [] { AddCurrentLocationToFavorites(1); }},
    {77, [] { PreferencesAt(14); }},
    {78, OpenAllFavoritesInTabs},
    {79, OpenAllFavoritesInWindows},
    {82, [] { PreferencesAt(18); }},
    {84, [] { HandleNavigationListBrowser("OS4DepotRecent"); }},
    {85, [] { HandleNavigationListBrowser("OS4DepotFull"); }},
    {87, [] { HandleNavigationListBrowser("AminetRecent"); }},
    {88, [] { HandleNavigationListBrowser("AminetFull"); }},
    // View
    {91, [] { ViewStyle(VIEWSTYLE_LIST); }},
    {92, [] { ViewStyle(VIEWSTYLE_DETAILS); }},
    {93, [] { ViewStyle(VIEWSTYLE_TILES); }},
    {94, [] { ViewStyle(VIEWSTYLE_CONTENT); }},
    {95, [] { ViewStyle(VIEWSTYLE_THUMBNAIL); }},
    {96, [] { ViewStyle(VIEWSTYLE_THUMBNAIL_DETAILS); }},
    {97, [] { ViewStyle(VIEWSTYLE_FILMSTRIP); }},
    {99, [] { Bar(LAYOUT_BOOKMARKSBAR); }},
    {100, [] { Bar(LAYOUT_TOOLBAR); }},
    {101, [] { Bar(LAYOUT_USERBUTTONSBAR); }},
    {102, [] { Layout(LAYOUT_NAVIGATION); }},
    {103, [] { Layout(LAYOUT_PREVIEW_ABOVE); }},
    {104, [] { Layout(LAYOUT_PREVIEW_BESIDE); }},
    {105, [] { Layout(LAYOUT_DETAILS); }},
    {106, [] { Layout(LAYOUT_THUMBNAIL); }},
    {107, [] { Layout(LAYOUT_STATUSBAR); }},
    {108, [] { Key(RAWKEY_F6); }},
    {109, [] { Key(RAWKEY_F7); }},
    {111, [] { DrawersOrderPick(0); }},
    {112, [] { DrawersOrderPick(1); }},
    {113, [] { DrawersOrderPick(2); }},
    {114, ProcessInfoFiles},
    {115, ShowActualIcons},
    {116, ShowThumbnail},
    // Tools
    {118, [] {
         AdvancedSearch();
         // The field is emptied only once the search has returned, so its text is still there
         // while the search runs.
         EmptySearchField();
     }},
    {119, SmartRenameFiles},
    {120, DuplicateFileFinder},
    {121, GetHash},
    {122, SetFileDate},
    {123, [] { HexView(""); }},
    {124, [] { MakeLink("", "", 0); }},
    {125, ConvertImage},
    // The cover belongs in the shown drawer: its selected file, not the entry
    // a lookup last made current.
    {126, [] { DownloadCoverArt(CurrentPath, LBLocation == LBL_CONTENT ? SelectedFileOfShownList() : ContentNode); }},
    {127, ToolTypeEditor},
    {128, RelabelDisk},
    {129, FormatDisk},
    {130, OpenNewShellWindow},
    {131, [] { PreferencesAt(0); }},
    // ARexx and Window
    {135, ExecuteARexxScriptSelect},
    {138, [] { OpenNewTab(FALSE); }},
    {139, CloneTab},
    {140, OpenMultipleNewTabs},
    {141, CloseTab},
    {142, CloseAllButThisTab},
    {143, [] { OpenNewOrvaneWindow(""); }},
    {144, CloneWindow},
    {145, OpenMultipleNewOrvaneWindows},
    {146, CloseAllButThisWindow},
    {147, [] { OpenWorkbenchWindow(); }},
    {149, CascadeWindows},
    {150, TileVertically},
    {151, TileHorizontally},
    {152, FourCorners},
    {154, CenterWindow},
    {155, ThreeFourthsScreenSize},
    {156, FiveEighthsScreenSize},
    {157, OneHalfScreenSize},
    {158, FullScreen},
};

// The lowest and highest id in kMenuActions. RunPick rejects ids outside these bounds before it
// searches the table, so an entry added beyond 158 stays unreachable until FIXED_LAST is raised.
constexpr ULONG FIXED_FIRST = 2, FIXED_LAST = 158;

void RunARexxScriptOfMenu(LONG index) {
    // An index without a list node gives null, and then no script is started.
    auto* script = static_cast<struct ARexxNode*>(Vek_GetGenericListNode(ARexxList, index));
    if (script) ExecuteARexxScript(script->an_Path);
}

// The ranges of ids the program makes at run time, tested in this order; a
// pick in one of them ends the reading of picks.
struct MenuRange {
    // Both ends belong to the range.
    ULONG first, last;
    void (*run)(ULONG id);
};
// The ranges don't overlap and all lie above FIXED_LAST, so an id matches at most one of them and
// none hides a fixed item. Keep this true when adding a range, because the first match wins.
const MenuRange kMenuRanges[] = {
    {2000, 2799, [](ULONG id) {
         // The whole id goes into Code here, and likewise for PasteTo, with no base taken off. The
         // ranges from 400 to 899 pass an index counted from 0 instead.
         Code = static_cast<UWORD>(id);
         GoMenu();
     }},
    {900, 908, [](ULONG id) { SelectByType(static_cast<LONG>(id - 900)); }},
    {999, 1999, [](ULONG id) {
         Code = static_cast<UWORD>(id);
         PasteTo();
     }},
    {500, 599, [](ULONG id) {
         // Id 512 becomes index 12. The base taken off must equal the first id of the range.
         Code = static_cast<UWORD>(id - 500);
         HandleBookmarks(Code);
     }},
    {600, 699, [](ULONG id) {
         Code = static_cast<UWORD>(id - 600);
         HandleFavorites(Code);
     }},
    {400, 499, [](ULONG id) {
         Code = static_cast<UWORD>(id - 400);
         HandleUserButtons(Code);
     }},
    {700, 799, [](ULONG id) {
         Code = static_cast<UWORD>(id - 700);
         // Id 703 runs the script at index 3 of ARexxList.
         RunARexxScriptOfMenu(Code);
     }},
    {800, 899, [](ULONG id) {
         Code = static_cast<UWORD>(id - 800);
         HandleFTPSites(Code);
     }},
};

// FALSE when the pick ends the reading of picks.
bool RunPick(ULONG id) {
    for (const MenuRange& range : kMenuRanges) {
        if (id >= range.first && id <= range.last) {
            range.run(id);
            // The result is false whatever the handler did, so even a pick that leaves the window
            // open, such as SelectByType, is the last one served.
            return false;
        }
    }
    // An id such as 950, in no range and past the table, also ends the reading. An id within the
    // bounds but without an entry, such as 9, does nothing and lets the next pick follow.
    if (id < FIXED_FIRST || id > FIXED_LAST) return false;
    for (const MenuAction& action : kMenuActions) {
        if (action.id == id) {
            action.run();
            break;
        }
    }
    // Still true after an ordinary item; false once the item just run has raised picksEnd.
    return !picksEnd;
}

ULONG NextPick(ULONG after) {
    // Tested on each call, because the pick just run may have closed the window. The 0 returned
    // without a strip ends both loops of DispatchMainMenuPicks.
    if (!MenuStripObj) return 0;
    return static_cast<ULONG>(intuition::DoMethod(MenuStripObj, gadgets::MM_NEXTSELECT, 0, after));
}

}  // namespace

// With picks 108, 5 and 13 in one gesture, 108 is sent as the F6 key and 5 iconifies and raises
// picksEnd, so RunPick returns false. The second loop then reads past 13 without running it.
void DispatchMainMenuPicks() {
    // The flag outlives the call, so one left raised by the last gesture would stop this one after
    // its first pick.
    picksEnd = false;
    Code = 0;
    // Picks are read after the id last served; an operation may change Code.
    ULONG id = NextPick(0);
    while (id != 0 && RunPick(id)) id = NextPick(id);
    // The rest of the gesture is passed over, so that none of it is taken
    // for a pick of the next one.
    while (id != 0) id = NextPick(id);
}
