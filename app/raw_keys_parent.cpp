// Going to the parent of what the content list shows: a level up in a
// repository index or an archive (leaving the archive at its top), the
// parent drawer, or the Assigns or Computer list above a root.
#include <cstring>
#include <strings.h>

#include "app/app_services.h"
#include "app/raw_keys.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_OS4DEPOT_FULL = 681, MSG_AMINET_FULL = 692;

LONG Depth(CONST_STRPTR browsePath) {
    LONG slashes = 0;
    for (CONST_STRPTR c = browsePath; *c; ++c) slashes += *c == '/';
    return slashes;
}

// The browse path one level up, ending in "/" unless it is the top.
void BrowseParent(char (&browsePath)[1024]) {
    char parent[1024];
    Vek_GetParent(browsePath, parent);
    BoundedCopy(browsePath, parent, sizeof browsePath);
    if (browsePath[0]) BoundedAppend(browsePath, "/", sizeof browsePath);
}

void MakeCurrent(CONST_STRPTR path) {
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
}

void RepositoryParent(char (&browsePath)[1024], ULONG& level, LONG titleId, CONST_STRPTR completePath,
                      void (*browse)(STRPTR)) {
    level = static_cast<ULONG>(Depth(browsePath));
    CONST_STRPTR title = Vek_LocaleString(titleId);
    if (level == 0) {
        if (!browsePath[0]) return;
        browsePath[0] = '\0';
        MakeCurrent(title);
    } else {
        BrowseParent(browsePath);
        char path[1024];
        BoundedFormat(path, sizeof path, "%s%s/%s", title, completePath, browsePath);
        MakeCurrent(path);
    }
    browse(browsePath);
}

// The drawer in CurrentPath shown as a newly visited location.
void ShowDrawer() {
    char drawer[1024], name[128];
    Vek_SplitFilename(CurrentPath, drawer, name);
    CONST_STRPTR label = name[0] ? name : drawer;
    char labelCopy[1024];
    BoundedCopy(labelCopy, label, sizeof labelCopy);
    HistorySelected = 0;
    AddHistoryNode(labelCopy, CurrentPath, LBL_CONTENT);
    SetCurrentPath(CurrentPath);
    ScanDrawer();
    DetailsPane1();
}

void ArchiveParent() {
    ArchiveLevel = Depth(ArchiveBrowsePath);
    // From the first level the parent is the archive's top, shown as when
    // the archive was opened: its own path and its details.
    if (ArchiveLevel > 1) {
        BrowseParent(ArchiveBrowsePath);
        char path[1024];
        BoundedFormat(path, sizeof path, "%s/%s", ArchiveCompletePath, ArchiveBrowsePath);
        MakeCurrent(path);
        FreeContentList(TRUE);
        ArchiveBrowser(ArchiveBrowsePath);
    } else if (ArchiveBrowsePath[0]) {
        ArchiveBrowsePath[0] = '\0';
        MakeCurrent(ArchiveCompletePath);
        FreeContentList(TRUE);
        ArchiveBrowser(ArchiveBrowsePath);
        DetailsPaneArchive();
    } else {
        // At the archive's top: back to the drawer that holds it.
        char drawer[1024], name[128];
        Vek_SplitFilename(ArchiveCompletePath, drawer, name);
        BoundedCopy(CurrentPath, drawer, sizeof CurrentPath);
        ArchiveCompletePath[0] = '\0';
        FreeContentList(TRUE);
        LBLocation = LBL_CONTENT;
        ShowDrawer();
    }
}

void DrawerParent() {
    if (strcasecmp(CurrentPath, "ENV:") == 0) {
        HandleNavigationListBrowser("Assigns");
        return;
    }
    if (Vek_IsDeviceRoot(CurrentPath)) {
        HandleNavigationListBrowser(FindMasterAssignsNode(CurrentPath) ? "Assigns" : "Computer");
        return;
    }
    char parent[1024];
    Vek_GetParent(CurrentPath, parent);
    BoundedCopy(CurrentPath, parent, sizeof CurrentPath);
    ShowDrawer();
}

}  // namespace

void GoToParent() {
    switch (LBLocation) {
    case LBL_OS4DEPOT:
        RepositoryParent(OS4DepotBrowsePath, OS4DepotLevel, MSG_OS4DEPOT_FULL, OS4DepotCompletePath, OS4DepotBrowser);
        break;
    case LBL_AMINET:
        RepositoryParent(AminetBrowsePath, AminetLevel, MSG_AMINET_FULL, AminetCompletePath, AminetBrowser);
        break;
    case LBL_ARCHIVE: ArchiveParent(); break;
    case LBL_CONTENT: DrawerParent(); break;
    case LBL_COMPUTER: break;
    default: HandleNavigationListBrowser("Computer"); break;
    }
}
