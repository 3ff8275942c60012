/*
 * Chooses which picture the thumbnail shows and hands ShowThumbnail a short list of candidate
 * paths, or leaves the choice to a setter for the list kind. ShowThumbnailBySelection goes by the
 * selection count first and by LBLocation second; ShowCurrentDrawerThumbnail looks at CurrentPath
 * alone. Both tell assign roots, volume roots and drawers apart by the form of the path, and the
 * test for assigns has to come first because those paths end in a colon too. The state used, such
 * as the current nodes and the path, is shared with the rest of the program and only read here.
 */
#include "window/details_thumbnail.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "support/file_facts.h"
#include "window/thumbnail_rules.h"
#include "window/window_services.h"

namespace {

constexpr const char* ASSIGNS_PICTURE = "PROGDIR:Images/Img_Assigns.png";
constexpr const char* DEFAULT_DRAWER = "ENVARC:Sys/def_drawer.info";

std::string Suffixed(const char* path, const char* suffix) { return std::string(path) + suffix; }

bool EndsWithColon(const char* path) {
    size_t n = std::strlen(path);
    // The length test comes first because an empty path has no last character to look at.
    return n > 0 && path[n - 1] == ':';
}

bool IsAssignRoot(const char* path) {
    // ENV: counts as an assign by name, in any letter case, without a lookup. Other paths need
    // both the colon and an entry among the assigns.
    return strcasecmp(path, "ENV:") == 0 || (EndsWithColon(path) && FindMasterAssignsNode(path));
}

// The current path without one trailing "/".
std::string DrawerPath() {
    std::string path = CurrentPath;
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

void NothingSelected() {
    switch (LBLocation) {
    case LBL_BOOKMARKS: ShowThumbnail({"PROGDIR:Images/Img_Bookmarks.png"}); return;
    case LBL_FAVORITES: ShowThumbnail({"PROGDIR:Images/Img_Favorites.png"}); return;
    case LBL_WORKBENCH: ShowThumbnail({"PROGDIR:Images/Img_Workbench.png"}); return;
    case LBL_COMPUTER: ShowThumbnail({"ENVARC:Sys/def_computer.info", "PROGDIR:Images/Img_Computer.png"}); return;
    case LBL_ASSIGNS: SetAssignsImage(); return;
    case LBL_FTPSITES: SetFTPSitesImage(); return;
    case LBL_OS4DEPOT: ShowThumbnail({"PROGDIR:Images/Img_OS4Depot.png"}); return;
    case LBL_AMINET: ShowThumbnail({"PROGDIR:Images/Img_Aminet.png"}); return;
    default: break;
    }
    // Reached only by list kinds without a case above; from here the path decides.
    if (IsAssignRoot(CurrentPath)) {
        ShowThumbnail({ASSIGNS_PICTURE});
    } else if (EndsWithColon(CurrentPath)) {
        // GetDeviceType runs before ImageBuffer is read in the next statement, and without a
        // device node the second candidate is an empty string.
        if (DevicesNode) GetDeviceType(DevicesNode);
        // The string built by Suffixed lives until the end of this statement, so its pointer must
        // not be kept beyond the call.
        ShowThumbnail({Suffixed(CurrentPath, "Disk.info").c_str(), DevicesNode ? ImageBuffer : ""});
    } else if (AtFTPMount) {
        SetFTPSitesImage();
    } else {
        // "Work:Tools/" becomes "Work:Tools.info": the slash has to go first, or the name would
        // point inside the drawer.
        ShowThumbnail({Suffixed(DrawerPath().c_str(), ".info").c_str(), DEFAULT_DRAWER});
    }
}

// Only 0, 2 and 4 get the drawer treatment in OneSelected; other entry types get the project
// picture.
bool IsDrawerEntry(ULONG entryType) { return entryType == 0 || entryType == 2 || entryType == 4; }

// Most list kinds look at their current node. If that node is null, they return without a call and
// the picture shown before stays.
void OneSelected() {
    switch (LBLocation) {
    case LBL_BOOKMARKS:
        if (BookmarksNode) SetBookmarksImage(BookmarksNode->bn_Path);
        return;
    case LBL_FAVORITES:
        if (FavoritesNode) SetFavoritesImage(FavoritesNode->fn_Path);
        return;
    case LBL_WORKBENCH:
        // The item record carries its icon type but no default-icon name.
        if (ContentNode) SetWorkbenchImage(ContentPath(ContentNode), LONG(ContentNode->cn_EntryType), "");
        return;
    case LBL_COMPUTER:
        if (DevicesNode) SetDevicesImage(DevicesNode->dn_Volume, LONG(DevicesNode->dn_DeviceKind));
        return;
    case LBL_ASSIGNS: SetAssignsImage(); return;
    case LBL_FTPSITES: SetFTPSitesImage(); return;
    case LBL_OS4DEPOT:
        // The setter receives only whether the entry type is 1, not the type itself.
        if (OS4DepotNode) SetOS4DepotImage(OS4DepotNode->rn_EntryType == 1);
        return;
    case LBL_AMINET:
        if (AminetNode) SetAminetImage(AminetNode->rn_EntryType == 1);
        return;
    default:
        // A null ContentNode takes the same way as a plain file and shows the project picture.
        if (ContentNode && IsDrawerEntry(ContentNode->cn_EntryType)) SetContentImage(ContentPath(ContentNode));
        else ShowThumbnail({"ENVARC:Sys/def_project.info"});
        return;
    }
}

void SeveralSelected() {
    switch (LBLocation) {
    case LBL_BOOKMARKS: ShowThumbnail({"PROGDIR:Images/Img_MultiBookmarks.png"}); return;
    case LBL_FAVORITES: ShowThumbnail({"PROGDIR:Images/Img_MultiFavorites.png"}); return;
    case LBL_COMPUTER: ShowThumbnail({"PROGDIR:Images/Img_MultiDevices.png"}); return;
    case LBL_ASSIGNS: ShowThumbnail({"PROGDIR:Images/Img_MultiAssigns.png"}); return;
    case LBL_FTPSITES: ShowThumbnail({"PROGDIR:Images/Img_MultiFTPSites.png"}); return;
    case LBL_OS4DEPOT:
    case LBL_AMINET: ShowThumbnail({"PROGDIR:Images/Img_MultiArchive.png"}); return;
    // LBL_WORKBENCH has no case of its own here and ends up with the project picture, as drawers
    // do.
    default: ShowThumbnail({"PROGDIR:Images/Img_MultiProject.png"}); return;
    }
}

}  // namespace

void ShowCurrentDrawerThumbnail() {
    if (IsAssignRoot(CurrentPath)) {
        ShowThumbnail({ASSIGNS_PICTURE});
    } else if (EndsWithColon(CurrentPath)) {
        // The comparison ignores letter case, so "dh0:" matches as well. "DF0:" would give
        // "DF0:Disk.info" and an empty second candidate.
        const bool systemDisk = strcasecmp(CurrentPath, "DH0:") == 0;
        ShowThumbnail({Suffixed(CurrentPath, "Disk.info").c_str(), systemDisk ? "ENVARC:Sys/def_sys.info" : ""}, FALSE);
    } else {
        ShowThumbnail({Suffixed(DrawerPath().c_str(), ".info").c_str(), DEFAULT_DRAWER});
    }
}

void ShowThumbnailBySelection() {
    // A negative count is treated like no selection.
    if (NumSelected <= 0) NothingSelected();
    else if (NumSelected == 1) OneSelected();
    else SeveralSelected();
}
