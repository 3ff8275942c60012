// What the window shows once it has opened: the first tab's location, or the
// tabs given on the command line (or saved before a rebuild).
#include <strings.h>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/list_keys.h"
#include "browse/tabs.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

// The key of a list kind and path, or nullptr for a drawer.
CONST_STRPTR KeyOfLocation(LONG kind, CONST_STRPTR path) {
    // Kinds with a fixed key need no path. The two repositories find theirs by title, for which
    // the path argument is used.
    if (CONST_STRPTR key = NavigationKeyOfKind(kind)) return key;
    if (kind == LBL_OS4DEPOT || kind == LBL_AMINET) return RepositoryKeyOfTitle(kind, path);
    return nullptr;
}

void ShowFirstLocation(LONG kind, CONST_STRPTR path, CONST_STRPTR label) {
    if (CONST_STRPTR key = KeyOfLocation(kind, path)) {
        HandleNavigationListBrowser(key);
        return;
    }
    // The arguments point into a tab record or the preferences, so the steps below work on copies
    // of their own.
    char drawer[1024], name[128];
    BoundedCopy(drawer, path, sizeof drawer);
    BoundedCopy(name, label, sizeof name);
    AddHistoryNode(name, drawer, LBL_CONTENT);
    BoundedCopy(CurrentPath, drawer, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
    LBLocation = LBL_CONTENT;
    // The current path and list kind are set before the drawer is read, and the details pane is
    // filled only when the reading succeeds.
    if (ScanDrawer()) DetailsPane2();
    SetMenuState();
    SetToolbarState();
}

void OpenListedTabs() {
    for (LONG i = 0; i < Vek_GenericListCount(CommandLineTabsList); ++i) {
        auto* tab = static_cast<struct TabsNode*>(Vek_GetGenericListNode(CommandLineTabsList, i));
        char path[1024];
        BoundedCopy(path, tab->CurrentPath, sizeof path);
        // The first listed tab uses the tab that is already open, so three listed tabs call
        // OpenNewTab twice.
        if (i > 0) {
            OpenNewTab(TRUE);
            TabClosed = FALSE;
        }
        if (CONST_STRPTR key = ListKeyOfPath(path)) {
            HandleNavigationListBrowser(key);
        } else {
            char name[128];
            BoundedCopy(name, TabLabelOfPath(path), sizeof name);
            PopulateContent2(name, path);
        }
    }
    // Emptied once all tabs are open, so the same tabs are not opened again by a later call.
    Vek_ClearGenericList(CommandLineTabsList);
}

}  // namespace

void OpenFirstTabs() {
    // ReopenTabs counts as listed even when the list is empty, which keeps the startup location
    // from being shown.
    bool listed = Vek_GenericListCount(CommandLineTabsList) > 0 || ReopenTabs;
    if (!listed && !AtPreferences) {
        if (Vek_GenericListCount(StartupTabsList) > 0) {
            auto* first = static_cast<struct TabsNode*>(Vek_FirstGenericListNode(StartupTabsList));
            ShowFirstLocation(first->LBLocation, first->CurrentPath, TabLabelOfPath(first->CurrentPath));
        } else {
            ShowFirstLocation(Prefs->DefaultOpenAt, Prefs->DefaultOpenAtPath, Prefs->DefaultOpenAtName);
        }
    }
    if (!listed) return;
    OpenListedTabs();
    if (ReopenTabs) {
        // The flag serves one rebuild only. The tab to return to is selected last, since opening
        // tabs changes the current one.
        ReopenTabs = FALSE;
        SwitchToTabNumber(Offset);
    }
}
