// Return and Enter: the selected entries opened by list kind, here, in new
// tabs (Ctrl) or in new windows (Alt); files are run, archive and
// repository drawers entered.
#include <cstring>

#include "app/app_services.h"
#include "app/raw_keys.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "browse/opening.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/assigns.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

using Show = void (*)(CONST_STRPTR label, CONST_STRPTR path);

// Carries the device kind to ShowDevice, because a Show function takes only a label and a path.
// Device sets it just before calling Location.
LONG DeviceKindOfShown = 0;
void ShowDrawer(CONST_STRPTR label, CONST_STRPTR path) { PopulateContent2(label, path); }
void ShowAssign(CONST_STRPTR label, CONST_STRPTR path) { PopulateAssigns2(label, path); }
void ShowDevice(CONST_STRPTR label, CONST_STRPTR path) { PopulateComputer2(label, path, DeviceKindOfShown); }

// Depends on NumSelected, which OpenSelection reads from the list before it calls any of the
// handlers.
bool Several() { return NumSelected > 1; }

// A location: a new window with Alt, a new tab with Ctrl, else here.
void Location(Show show, CONST_STRPTR name, CONST_STRPTR path) {
    // Copies: opening a tab changes the current records the texts live in.
    char label[128], where[1024];
    BoundedCopy(label, name, sizeof label);
    BoundedCopy(where, path, sizeof where);
    // Alt comes first, so Alt with Ctrl opens a window. This way returns before show, leaving the
    // current tab as it is.
    if (AltHeld()) {
        OpenNewOrvaneWindow(where);
        return;
    }
    if (CtrlHeld()) {
        // The tab is opened before show runs, so that the location fills the new tab and not the
        // old one.
        OpenNewTab(TRUE);
        TabClosed = FALSE;
    }
    show(label, where);
    SetMenuState();
    SetToolbarState();
}

// Without Alt or Ctrl nothing happens, since one view cannot show several locations.
void SeveralLocations() {
    if (AltHeld()) OpenMultipleNewOrvaneWindows();
    else if (CtrlHeld()) OpenMultipleNewTabs();
}

void Run(CONST_STRPTR path) {
    // Room for the quotes: a path of 1023 characters, two quotes and the end byte need 1026 of the
    // 1030 bytes.
    char quoted[1030];
    BoundedFormat(quoted, sizeof quoted, "\"%s\"", path);
    // Ctrl asks for an archive to open in a new tab; the choice goes out both in the shared flag
    // and as the argument.
    OpenArchiveInNewTab = CtrlHeld() ? TRUE : FALSE;
    HandleDoubleClick(quoted, OpenArchiveInNewTab);
}

// Every selected record passing the test, visited once by index: what runs
// may move the list's cursor.
template <typename Record, typename Test, typename Open>
void EachSelected(Test passes, Open open) {
    // Each record is fetched anew by its index, and the first index without a record ends the
    // loop.
    for (LONG i = 0;; ++i) {
        auto* r = static_cast<Record*>(Vek_GetGenericListNode(ContentList, i));
        if (!r) return;
        if (r->cn_Selected && passes(r)) open(r);
    }
}

// Drawers in a mixed selection are passed over.
void RunSelectedFiles() {
    EachSelected<struct ContentNode>([](struct ContentNode* r) { return IsFileLike(r->cn_EntryType); },
                                     [](struct ContentNode* r) { Run(ContentPath(r)); });
}

// Drawer entries and search results: drawers are locations, files run.
void FilesAndDrawers(struct ContentNode* r) {
    // The record OpenSelection found decides for the whole selection. If it is a file, all
    // selected files run and the drawers are skipped; if it is a drawer, the selection is treated
    // as locations, which needs Alt or Ctrl.
    const bool drawer = IsDrawerLike(r->cn_EntryType);
    if (Several()) {
        if (drawer) SeveralLocations();
        else RunSelectedFiles();
    } else if (drawer) {
        Location(ShowDrawer, r->cn_Name, ContentPath(r));
    } else {
        Run(ContentPath(r));
    }
}

void WorkbenchItem(struct ContentNode* r) {
    // Types 3 and 4 are run instead, and a single item of another type does nothing.
    const bool location = r->cn_EntryType == 1 || r->cn_EntryType == 2;  // a disk or a drawer
    if (Several()) {
        if (location) SeveralLocations();
        else
            EachSelected<struct ContentNode>([](struct ContentNode* e) { return e->cn_EntryType == 3 || e->cn_EntryType == 4; },
                                             [](struct ContentNode* e) { Run(ContentPath(e)); });
    } else if (location) {
        Location(ShowDrawer, r->cn_Name, ContentPath(r));
    } else if (r->cn_EntryType == 3 || r->cn_EntryType == 4) {
        Run(ContentPath(r));
    }
}

void Device(struct DevicesNode* d) {
    // A selected device without a medium stops here, even when others are selected with it.
    if (!d->dn_HasMedia) return;
    if (Several()) {
        SeveralLocations();
        return;
    }
    // Must be set before Location, whose call of ShowDevice reads it.
    DeviceKindOfShown = static_cast<LONG>(d->dn_DeviceKind);
    Location(ShowDevice, d->dn_Volume, d->dn_Volume);
}

void Assign(struct AssignsNode* a) {
    if (Several()) {
        SeveralLocations();
        return;
    }
    char name[128];
    BoundedCopy(name, a->an_Name, sizeof name);
    // An assign to one directory is shown under its own name. One with several directories first
    // asks which of them to show.
    if (!a->an_Multi) {
        Location(ShowAssign, name, name);
        return;
    }
    if (!GetMultiAssign(name)) return;
    // The window is blocked while the requester is open. The two calls are a pair, so no return
    // may come between them.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const LONG pick = GetMultiAssignReq(name);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    auto* chosen = static_cast<struct MultiAssignNode*>(Vek_GetGenericListNode(MultiAssignList, pick));
    // A negative pick or an index without a record opens nothing. The window is already unblocked
    // by now.
    if (pick < 0 || !chosen) return;
    char directory[1024];
    BoundedCopy(directory, chosen->ma_Path, sizeof directory);
    Location(ShowDrawer, directory, directory);
}

// A drawer of the index or the archive: one level down.
void EnterLevel(CONST_STRPTR name, char (&browsePath)[1024], LONG level, void (*browse)(STRPTR)) {
    char path[1024], entered[128];
    // A copy, so that the name stays valid whatever happens to the record it came from.
    BoundedCopy(entered, name, sizeof entered);
    // Built in a buffer of its own, because CurrentPath is both a source and the target:
    // "RAM:Index" and "util" give "RAM:Index/util".
    BoundedFormat(path, sizeof path, "%s/%s", CurrentPath, entered);
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
    if (level > 0) BoundedAppend(browsePath, "/", sizeof browsePath);
    BoundedAppend(browsePath, entered, sizeof browsePath);
    BoundedAppend(browsePath, "/", sizeof browsePath);
    browse(browsePath);
    SetPreviewPaneNone();
    SetMenuState();
    SetToolbarState();
}

template <typename Record>
void RepositoryEntry(Record* r, char (&browsePath)[1024], ULONG level, void (*browse)(STRPTR)) {
    // Only a single entry of type 0 is entered; for several entries or another type the key does
    // nothing.
    if (Several() || r->rn_EntryType != 0) return;
    EnterLevel(r->rn_Name, browsePath, static_cast<LONG>(level), browse);
}

void OpenArchiveMember(struct ArchiveNode* a) {
    char inner[1030];
    BoundedFormat(inner, sizeof inner, "\"%s\"", a->ar_Path);
    HandleDoubleClickArchive(inner, a->ar_Name);
}

void ArchiveEntry(struct ArchiveNode* a) {
    // A drawer is entered even when more entries are selected, as the record found decides.
    if (a->ar_EntryType == 0) {
        EnterLevel(a->ar_Name, ArchiveBrowsePath, ArchiveLevel, ArchiveBrowser);
    } else if (!Several()) {
        OpenArchiveMember(a);
    } else {
        for (LONG i = 0;; ++i) {
            auto* e = static_cast<struct ArchiveNode*>(Vek_GetGenericListNode(ContentList, i));
            if (!e) break;
            // Only members of type 1 are opened, so drawers in the selection are left out.
            if (e->ar_Selected && e->ar_EntryType == 1) OpenArchiveMember(e);
        }
    }
}

void Duplicates() {
    OpenArchiveInNewTab = FALSE;
    // The test lets every record through, so one selected duplicate or many take the same way,
    // whatever their type.
    EachSelected<struct ContentNode>([](struct ContentNode*) { return true; },
                                     [](struct ContentNode* r) { Run(ContentPath(r)); });
}

// The record of the selected row becomes its kind's current record.
GenericNode* SelectedRecord() {
    auto* row = reinterpret_cast<exec::Node*>(GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_SelectedNode, 0));
    // No selected row gives null, and OpenSelection then leaves without changing a current record.
    if (!row) return nullptr;
    // Besides returning the record, this leaves the row's key in UserData, cut to the size of that
    // buffer.
    BoundedCopy(UserData, RecordRowKey(RowRecord(row), LBLocation), sizeof UserData);
    return RowRecord(row);
}

}  // namespace

// Reads the count, finds the record of the selected row and hands it to the handler for the kind
// of list shown. Most cases first make it the current record of its kind, so shared code called
// later finds it there.
void OpenSelection() {
    // Stored before any handler runs, because Several tests it to choose between one entry and
    // many.
    NumSelected = static_cast<LONG>(GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_NumSelected, 0));
    if (NumSelected < 1) return;
    GenericNode* record = SelectedRecord();
    if (!record) return;
    switch (LBLocation) {
    case LBL_BOOKMARKS: {
        auto* b = BookmarksNode = static_cast<struct BookmarksNode*>(record);
        // With several selected, the record found is not opened by itself; the calls for several
        // locations take no record.
        if (Several()) SeveralLocations();
        else Location(ShowDrawer, b->bn_Name, b->bn_Path);
        break;
    }
    case LBL_FAVORITES: {
        auto* f = FavoritesNode = static_cast<struct FavoritesNode*>(record);
        if (Several()) SeveralLocations();
        else Location(ShowDrawer, f->fn_Name, f->fn_Path);
        break;
    }
    case LBL_WORKBENCH: WorkbenchItem(WorkbenchNode = static_cast<struct ContentNode*>(record)); break;
    case LBL_COMPUTER: Device(DevicesNode = static_cast<struct DevicesNode*>(record)); break;
    case LBL_ASSIGNS: Assign(AssignsNode = static_cast<struct AssignsNode*>(record)); break;
    case LBL_OS4DEPOT:
        RepositoryEntry(OS4DepotNode = static_cast<struct OS4DepotNode*>(record), OS4DepotBrowsePath, OS4DepotLevel,
                        OS4DepotBrowser);
        break;
    case LBL_AMINET:
        RepositoryEntry(AminetNode = static_cast<struct AminetNode*>(record), AminetBrowsePath, AminetLevel,
                        AminetBrowser);
        break;
    case LBL_SEARCH: FilesAndDrawers(SearchNode = static_cast<struct ContentNode*>(record)); break;
    case LBL_DUPLICATES: Duplicates(); break;
    case LBL_ARCHIVE: ArchiveEntry(ArchiveNode = static_cast<struct ArchiveNode*>(record)); break;
    case LBL_CONTENT: FilesAndDrawers(ContentNode = static_cast<struct ContentNode*>(record)); break;
    case LBL_FTPSITES:
        // A site is no drawer entry: it opens as its double-click opens it.
        FTPSitesNode = static_cast<struct FTPSitesNode*>(record);
        // The call carries only the kind of list, so the site is made the current record
        // beforehand.
        DoubleClickEntry(LBL_FTPSITES);
        break;
    default: break;
    }
}
