// Going to the path in CurrentPath: a repository level, a drawer inside the
// shown archive, an assign, a drawer on a volume, or one of the special
// lists by name; anything else puts the previous path back.
#include <cctype>
#include <cstring>
#include <strings.h>

#include "app/app_services.h"
#include "app/window_dispatch.h"
#include "browse/browse_services.h"
#include "browse/list_keys.h"
#include "browse/window_gadgets.h"
#include "listing/assigns.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "platform/dos/errors.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/lock_names.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/main_layout.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_OS4DEPOT_FULL = 681, MSG_AMINET_FULL = 692, MSG_NO_DRAWER = 374;
constexpr ULONG IMAGE_INFO = 1;

void PutOldPathBack() {
    BoundedCopy(CurrentPath, PathUndoBuffer, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
}

void NoSuchDrawer() {
    ShowMessage(MSG_NO_DRAWER, IMAGE_INFO);
    PutOldPathBack();
}

// The browse path of a level below a repository or archive top: what follows
// the top in the typed path, without its first "/", and ending in "/" unless empty.
void BrowsePathAfter(CONST_STRPTR rest, char (&browsePath)[1024]) {
    if (*rest == '/') ++rest;
    BoundedCopy(browsePath, rest, sizeof browsePath);
    CheckLastCharPathOther(browsePath);
    if (browsePath[0]) BoundedAppend(browsePath, "/", sizeof browsePath);
}

// A level of the OS4Depot or Aminet index typed after the index's title.
bool RepositoryLevel() {
    struct Repository {
        LONG kind, titleId;
        char* browsePath;
        void (*browse)(STRPTR);
    };
    const Repository repositories[] = {{LBL_OS4DEPOT, MSG_OS4DEPOT_FULL, OS4DepotBrowsePath, OS4DepotBrowser},
                                       {LBL_AMINET, MSG_AMINET_FULL, AminetBrowsePath, AminetBrowser}};
    for (const Repository& r : repositories) {
        if (LBLocation != r.kind) continue;
        CONST_STRPTR title = Vek_LocaleString(r.titleId);
        CONST_STRPTR at = std::strstr(CurrentPath, title);
        if (!at) continue;
        char browsePath[1024];
        BrowsePathAfter(at + std::strlen(title), browsePath);
        BoundedCopy(r.browsePath, browsePath, sizeof browsePath);
        r.browse(r.browsePath);
        return true;
    }
    return false;
}

// The path field shows the drawer browsed, with the archive spelt as it
// was opened, also when a script changed the path behind the field.
void ShowArchivePath(CONST_STRPTR browsePath) {
    char path[1024];
    BoundedCopy(path, ArchiveCompletePath, sizeof path);
    if (browsePath[0]) {
        BoundedAppend(path, "/", sizeof path);
        BoundedAppend(path, browsePath, sizeof path);
        CheckLastCharPathOther(path);
    }
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
}

// A drawer inside the archive shown: the typed path begins with the
// archive's own path, and what follows is the drawer inside it.
bool ArchiveLevel() {
    if (LBLocation != LBL_ARCHIVE || !ArchiveCompletePath[0]) return false;
    const size_t length = std::strlen(ArchiveCompletePath);
    if (strncasecmp(CurrentPath, ArchiveCompletePath, length) != 0) return false;
    CONST_STRPTR rest = CurrentPath + length;
    if (*rest && *rest != '/') return false;  // another file whose name starts alike
    char lowered[1024];
    BoundedCopy(lowered, ArchiveCompletePath, sizeof lowered);
    for (char* c = lowered; *c; ++c) *c = static_cast<char>(tolower(static_cast<unsigned char>(*c)));
    if (!CheckIfKnownArchive(lowered)) return false;
    char browsePath[1024];
    BrowsePathAfter(rest, browsePath);
    BoundedCopy(ArchiveBrowsePath, browsePath, sizeof ArchiveBrowsePath);
    ArchiveBrowser(ArchiveBrowsePath);
    ShowArchivePath(browsePath);
    return true;
}

bool Assign() {
    struct AssignsNode* assign = FindMasterAssignsNode(CurrentPath);
    if (!assign) return false;
    SetPreviewPaneNone();
    char path[1024];
    BoundedCopy(path, CurrentPath, sizeof path);
    if (!assign->an_Multi) {
        SetAssignsImage();
        PopulateAssigns2(path, path);
    } else {
        GetMultiAssign(path);
        Vek_BlockWindow(Objects[OID_WINDOW], 1);
        const LONG pick = GetMultiAssignReq(path);
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        auto* chosen = static_cast<struct MultiAssignNode*>(Vek_GetGenericListNode(MultiAssignList, pick));
        if (pick < 0 || !chosen) {
            PutOldPathBack();
        } else {
            char directory[1024];
            BoundedCopy(directory, chosen->ma_Path, sizeof directory);
            PopulateContent2(directory, directory);
        }
    }
    SetMenuState();
    SetToolbarState();
    return true;
}

// A drawer on a device or volume: a device name becomes its volume's name.
void Drawer() {
    char root[1024];
    Vek_GetDeviceRoot(CurrentPath, root, sizeof root);
    if (!FindMasterAssignsNode(root)) {
        char volume[128];
        if (!Vek_GetNameFromLock(root, volume)) {
            NoSuchDrawer();
            return;
        }
        char path[1024];
        BoundedCopy(path, volume, sizeof path);
        BoundedAppend(path, CurrentPath + std::strlen(root), sizeof path);
        BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    }
    dos::SetIoErr(0);
    if (!Vek_DrawerExists(CurrentPath)) {
        if (TellDrawerUnreadable(dos::IoErr())) PutOldPathBack();
        else NoSuchDrawer();
        return;
    }
    ScanDrawerOther();
}

void PathWithColon() {
    if (RepositoryLevel() || ArchiveLevel() || Assign()) return;
    Drawer();
}

}  // namespace

void GoToCurrentPath() { GoToCurrentPathFrom(PathBuffer); }

void GoToCurrentPathFrom(CONST_STRPTR previous) {
    if (previous != PathUndoBuffer) BoundedCopy(PathUndoBuffer, previous, sizeof PathUndoBuffer);
    if (std::strchr(CurrentPath, ':')) {
        PathWithColon();
        return;
    }
    CONST_STRPTR key = CurrentPath[0] ? ListKeyOfPath(CurrentPath) : nullptr;
    if (key) {
        HandleNavigationListBrowser(key);
    } else if (LBLocation == LBL_OS4DEPOT || LBLocation == LBL_AMINET) {
        PathWithColon();
    } else {
        PutOldPathBack();
    }
}
