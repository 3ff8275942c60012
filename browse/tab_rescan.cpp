// Rescan marks: an operation that changed what a tab shows marks the other
// tabs showing it, which re-read it when they are next switched to.
#include <strings.h>

#include <cstring>
#include <set>
#include <string>

#include "browse/browse_services.h"
#include "browse/tabs.h"
#include "listing/devices.h"
#include "listing/records.h"
#include "prefs/prefs_record.h"
#include "platform/gadgets/clicktab.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

// Sets DoRescan on the records that a caller's condition picks, so the work of re-reading waits
// for the switch. The SetRescan functions differ just in that condition. The current tab's globals
// are saved into its record first, so the condition sees its present path and kind. Marks are
// added and not withdrawn here; RescanAllTabs clears them as it switches through the marked tabs
// and then goes back to where it started.
template <typename Marks>
void MarkTabs(Marks marks) {
    if (!TabsList) return;
    BeforeSwitchTabs(TRUE);
    struct TabsNode* current = TabsNode;
    for (LONG i = 0; i < Vek_GenericListCount(TabsList); ++i) {
        auto* record = static_cast<struct TabsNode*>(Vek_GetGenericListNode(TabsList, i));
        // A record that does not match keeps the mark it may already have.
        if (marks(record)) record->DoRescan = TRUE;
    }
    TabsNode = current;
}

LONG ViewStyleOfKind(LONG kind) {
    switch (kind) {
        case LBL_BOOKMARKS: return Prefs->BookmarksViewStyle;
        case LBL_FAVORITES: return Prefs->FavoritesViewStyle;
        case LBL_WORKBENCH: return Prefs->WorkbenchViewStyle;
        case LBL_COMPUTER: return Prefs->ComputerViewStyle;
        case LBL_ASSIGNS: return Prefs->AssignsViewStyle;
        case LBL_FTPSITES: return Prefs->FTPSitesViewStyle;
        case LBL_ARCHIVE: return Prefs->ArchiveViewStyle;
        default: return Prefs->ContentViewStyle;
    }
}

// A record brings its own view styles back into Prefs when its tab is switched to. Without this
// copy a parked tab would undo a newly chosen style. Kinds without a case leave the record alone.
void SetTabViewStyle(struct TabsNode* record, LONG kind) {
    LONG style = ViewStyleOfKind(kind);
    switch (kind) {
        case LBL_BOOKMARKS: record->BookmarksViewStyle = style; break;
        case LBL_FAVORITES: record->FavoritesViewStyle = style; break;
        case LBL_WORKBENCH: record->WorkbenchViewStyle = style; break;
        case LBL_COMPUTER: record->ComputerViewStyle = style; break;
        case LBL_ASSIGNS: record->AssignsViewStyle = style; break;
        case LBL_FTPSITES: record->FTPSitesViewStyle = style; break;
        case LBL_ARCHIVE: record->ArchiveViewStyle = style; break;
        case LBL_CONTENT: record->ContentViewStyle = style; break;
        default: break;
    }
}

// Makes the set ignore case, so RAM:Docs and ram:docs are one entry.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// A drawer path as the tab records keep it (no trailing "/"), on its volume.
std::string VolumeForm(CONST_STRPTR path) {
    char form[1024];
    BoundedCopy(form, path, sizeof form);
    const size_t length = std::strlen(form);
    // The length test leaves a lone "/" as it is. Work:Docs/ becomes Work:Docs, while Work: has no
    // slash to lose.
    if (length > 1 && form[length - 1] == '/') form[length - 1] = '\0';
    // Converted in place, so a path written with the device name and one written with the volume
    // name compare equal.
    DeviceNameToVolumeName(form);
    return form;
}

}  // namespace

void SetRescanAllTabsByPath(CONST_STRPTR path, LONG tabNumber) {
    // The save of the current tab strips a trailing "/" from CurrentPath, the
    // usual argument, so it compares like the records' paths.
    char wanted[1024];
    // Copied before the save, which may change the buffer that path points to.
    BoundedCopy(wanted, path, sizeof wanted);
    BeforeSwitchTabs(TRUE);
    // Compares addresses, not text: if the caller passed the global itself, the text is taken
    // again now that the save has adjusted it.
    if (path == CurrentPath) BoundedCopy(wanted, CurrentPath, sizeof wanted);
    // The tab with tabNumber is passed over. Case is ignored, as file names do not depend on it.
    MarkTabs([&](struct TabsNode* t) { return strcasecmp(t->CurrentPath, wanted) == 0 && t->TabID != tabNumber; });
}

void SetRescanAllTabsByPaths(const std::vector<std::string>& drawers, LONG tabNumber) {
    // Returns before MarkTabs, so an empty list does not cause a save of the current tab.
    if (drawers.empty()) return;
    std::set<std::string, NoCaseLess> wanted;
    // Drawers and record paths go through the same conversion. Repeats fall together in the set,
    // and each tab then needs one lookup.
    for (const std::string& drawer : drawers) wanted.insert(VolumeForm(drawer.c_str()));
    MarkTabs([&](struct TabsNode* t) { return t->TabID != tabNumber && wanted.count(VolumeForm(t->CurrentPath)); });
}

// Marks the tabs on this kind of list and gives them the view style now in Prefs.
void SetRescanAllTabsByLocation(LONG listKind) {
    MarkTabs([&](struct TabsNode* t) {
        if (t->LBLocation != listKind) return false;
        SetTabViewStyle(t, listKind);
        return true;
    });
}

void SetRescanAllTabsComputer() {
    MarkTabs([](struct TabsNode* t) { return t->LBLocation == LBL_COMPUTER; });
}

// Covers five kinds. Assigns, FTP sites, repositories, search results, duplicates and archives are
// not marked.
void SetRescanAllTabs() {
    MarkTabs([](struct TabsNode* t) {
        LONG kind = t->LBLocation;
        return kind == LBL_BOOKMARKS || kind == LBL_FAVORITES || kind == LBL_WORKBENCH || kind == LBL_COMPUTER ||
               kind == LBL_CONTENT;
    });
}

void RescanAllTabs() {
    if (!tabslist) return;
    // The loop replaces currTab with each marked tab, so the starting one is kept for the switch
    // back.
    exec::Node* start = currTab;
    for (exec::Node* node = exec::GetHead(tabslist); node; node = exec::GetSucc(node)) {
        IPTR userData = 0;
        gadgets::GetClickTabNodeAttrs(node, gadgets::TNA_UserData, &userData, utility::TAG_END);
        struct TabsNode* record = FindTabsNode(static_cast<LONG>(userData));
        // Strip nodes without a record and tabs without a mark are not switched to.
        if (!record || !record->DoRescan) continue;
        record->DoRescan = FALSE;
        currTab = node;
        SwitchTabs(node, FALSE);
        record->DoRescan = FALSE;
    }
    if (start) {
        currTab = start;
        SwitchTabs(start, FALSE);
    }
}
