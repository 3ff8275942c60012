// What a double-click on a row does, by list kind: open the location here,
// in a new tab (Ctrl) or a new window (Alt), run files, step into archive and
// repository drawers.
#include <strings.h>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/click_texts.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "browse/ftp_mount_path.h"
#include "browse/opening.h"
#include "browse/tabs.h"
#include "listing/assigns.h"
#include "listing/bounded_format.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// 0x30 joins the left Alt bit (0x10) and the right one (0x20), so either key counts.
constexpr UWORD QUALIFIER_ALT = 0x30, QUALIFIER_CTRL = 0x08;
constexpr LONG MSG_ITEMS = 282, MSG_SELECTED = 285, MSG_BYTES = 277;

bool Alt() { return Qualifier & QUALIFIER_ALT; }
bool Ctrl() { return Qualifier & QUALIFIER_CTRL; }
bool Several() { return NumSelected > 1; }

using Show = void (*)(CONST_STRPTR label, CONST_STRPTR path);

// Works on copies because label and path often point into a record of the list that show is about
// to replace. They are cut to 127 and 1023 characters. The menu and toolbar states are refreshed
// last, when the new location is in place.
void ShowHere(Show show, CONST_STRPTR label, CONST_STRPTR path) {
    char labelCopy[128], pathCopy[1024];
    BoundedCopy(labelCopy, label, sizeof labelCopy);
    BoundedCopy(pathCopy, path, sizeof pathCopy);
    show(labelCopy, pathCopy);
    AskEnableStates();
}

void ShowInNewTab(Show show, CONST_STRPTR label, CONST_STRPTR path) {
    // Both texts are saved before OpenNewTab, since they may belong to the list of the tab being
    // left.
    BoundedCopy(Misc1Buffer, label, 128);
    BoundedCopy(Misc2Buffer, path, sizeof Misc2Buffer);
    OpenNewTab(TRUE);
    TabClosed = FALSE;
    ShowHere(show, Misc1Buffer, Misc2Buffer);
}

// The common rule of the location kinds: Alt a new window, Ctrl a new tab,
// neither here; with several selected, all of them (or nothing here).
void OpenLocation(Show show, CONST_STRPTR label, CONST_STRPTR path, bool hereWithSeveral) {
    // Alt is tested before Ctrl, so holding both opens a window.
    if (Alt()) {
        if (Several())
            OpenMultipleNewOrvaneWindows();
        else
            OpenNewOrvaneWindow(path);
        return;
    }
    if (Ctrl()) {
        if (Several())
            OpenMultipleNewTabs();
        else
            ShowInNewTab(show, label, path);
        return;
    }
    // Without a key one tab cannot show several locations. Callers pass true where the row clicked
    // should open even though others are selected.
    if (Several() && !hereWithSeveral) return;
    ShowHere(show, label, path);
}

void ShowDrawer(CONST_STRPTR label, CONST_STRPTR path) { PopulateContent2(label, path); }
void ShowAssign(CONST_STRPTR label, CONST_STRPTR path) { PopulateAssigns2(label, path); }
// Show functions take just a label and a path, so the device kind travels in this variable.
// Computer sets it before OpenLocation.
LONG DeviceKindToShow = 0;
void ShowDevice(CONST_STRPTR label, CONST_STRPTR path) { PopulateComputer2(label, path, DeviceKindToShow); }

void Run(CONST_STRPTR path) {
    // The quotes keep a path with spaces in one piece: Work:My File becomes "Work:My File".
    // OpenArchiveInNewTab is read on the next line, so callers set it before calling Run.
    BoundedFormat(Misc2Buffer, sizeof Misc2Buffer, "\"%s\"", path);
    HandleDoubleClick(Misc2Buffer, OpenArchiveInNewTab);
}

// Every selected record of the list that passes the test, in list order,
// taken by position so that what runs cannot move the walk.
template <typename Test>
void RunSelected(Test passes) {
    for (LONG i = 0;; ++i) {
        auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i));
        // A null record means the position is past the end of the list, which ends the walk.
        if (!r) return;
        if (r->cn_Selected && passes(r)) Run(ContentPath(r));
    }
}

void Bookmarks() {
    if (!BookmarksNode) return;
    OpenLocation(ShowDrawer, BookmarksNode->bn_Name, BookmarksNode->bn_Path, false);
}

void Favorites() {
    if (!FavoritesNode) return;
    OpenLocation(ShowDrawer, FavoritesNode->fn_Name, FavoritesNode->fn_Path, false);
}

void WorkbenchItem() {
    struct ContentNode* r = WorkbenchNode;
    if (!r) return;
    ULONG type = r->cn_EntryType;
    // A file runs alone: Shift only extends the selection, it never runs it.
    if (Several()) {
        // Types 1 and 2 open as locations. With several selected and no key held, the row clicked
        // is shown here, which OpenLocation would refuse with its last argument false.
        if (type == 1 || type == 2) {
            if (Alt()) OpenMultipleNewOrvaneWindows();
            else if (Ctrl()) OpenMultipleNewTabs();
            else ShowHere(ShowDrawer, r->cn_Name, ContentPath(r));
            return;
        }
        OpenArchiveInNewTab = Ctrl();
        Run(ContentPath(r));
        return;
    }
    if (type == 1 || type == 2) {
        OpenLocation(ShowDrawer, r->cn_Name, ContentPath(r), false);
    } else if (type == 3 || type == 4) {
        // With a single selection just types 3 and 4 are run; other types are ignored.
        OpenArchiveInNewTab = Ctrl();
        Run(ContentPath(r));
    }
}

void Computer() {
    struct DevicesNode* d = DevicesNode;
    // A drive without a medium has no volume to show, so its row does nothing.
    if (!d || !d->dn_HasMedia) return;
    char volume[128];
    BoundedCopy(volume, d->dn_Volume, sizeof volume);
    DeviceKindToShow = static_cast<LONG>(d->dn_DeviceKind);
    // With persistent selection several marked rows are normal, so a plain double-click still
    // opens the drive clicked. The volume name serves as both label and path.
    OpenLocation(ShowDevice, volume, volume, Prefs->PersistentSelect);
}

// The directory of a multi-directory assign the user picks; false when none.
bool ChooseDirectory(CONST_STRPTR name, char (&directory)[1024]) {
    if (!GetMultiAssign(name)) return false;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    LONG pick = GetMultiAssignReq(name);
    // Released before the answer is judged, so the window is free again after a cancelled choice
    // too.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    auto* chosen = static_cast<struct MultiAssignNode*>(Vek_GetGenericListNode(MultiAssignList, pick));
    if (pick < 0 || !chosen) return false;
    BoundedCopy(directory, chosen->ma_Path, sizeof directory);
    return true;
}

// Follows the same key rules as OpenLocation but spells them out, because an assign with several
// directories must first ask which one is meant. The question comes after the cases for several
// selected rows, so it is put for a single assign and never for a whole selection.
void Assigns() {
    struct AssignsNode* a = AssignsNode;
    if (!a) return;
    char name[128], directory[1024];
    BoundedCopy(name, a->an_Name, sizeof name);
    if (Alt()) {
        if (Several()) {
            OpenMultipleNewOrvaneWindows();
        } else if (!a->an_Multi) {
            OpenNewOrvaneWindow(name);
        } else if (ChooseDirectory(name, directory)) {
            OpenNewOrvaneWindow(directory);
        }
        return;
    }
    if (Ctrl() && Several()) {
        OpenMultipleNewTabs();
        return;
    }
    if (!Ctrl() && Several() && !Prefs->PersistentSelect) return;
    if (a->an_Multi) {
        if (!ChooseDirectory(name, directory)) return;
        // The chosen directory is shown as an ordinary drawer with its path as label; an assign
        // with one directory goes by its name through ShowAssign.
        if (Ctrl()) ShowInNewTab(ShowDrawer, directory, directory);
        else ShowHere(ShowDrawer, directory, directory);
        return;
    }
    if (Ctrl()) ShowInNewTab(ShowAssign, name, name);
    else ShowHere(ShowAssign, name, name);
}

void FTPSites() {
    struct FTPSitesNode* s = FTPSitesNode;
    if (!s) return;
    BoundedCopy(FTPMountSiteName, s->fs_Name, sizeof FTPMountSiteName);
    char path[1024];
    // When no path can be built nothing is opened, and FTPMountSiteName keeps the name stored
    // above.
    if (!BuildFTPSitePath(path, s))
        return;
    OpenLocation(ShowDrawer, s->fs_Host, path, Prefs->PersistentSelect);
}

// Appends "<name>/" to a browse path (after a "/" when below the top).
void ExtendBrowsePath(char (&browsePath)[1024], LONG level, CONST_STRPTR name) {
    // At level 0 nothing goes before the name, so "dev" added to an empty path gives "dev/".
    if (level != 0) BoundedAppend(browsePath, "/", sizeof browsePath);
    BoundedAppend(browsePath, name, sizeof browsePath);
    BoundedAppend(browsePath, "/", sizeof browsePath);
}

void EnterSubPath(CONST_STRPTR name) {
    CheckLastCharPath();
    // CurrentPath is both source and target, so the new path is put together in a local buffer;
    // formatting it onto itself would overlap.
    char path[1024];
    BoundedFormat(path, sizeof path, "%s/%s", CurrentPath, name);
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
}

template <typename Record>
void Repository(Record* entry, bool os4Depot) {
    // Type 1 entries are not stepped into, and neither is a missing record.
    if (!entry || entry->rn_EntryType == 1) return;
    ThumbnailChain({"ENVARC:Sys/def_drawer.info"});
    ClearDetailsTexts();
    SetDetailsGadBufferAll();
    // Both paths are extended from rn_Name before the browser is called. The call refills the list
    // the entry belongs to, so entry must not be read after it.
    EnterSubPath(entry->rn_Name);
    if (os4Depot) {
        ExtendBrowsePath(OS4DepotBrowsePath, static_cast<LONG>(OS4DepotLevel), entry->rn_Name);
        OS4DepotBrowser(OS4DepotBrowsePath);
    } else {
        ExtendBrowsePath(AminetBrowsePath, static_cast<LONG>(AminetLevel), entry->rn_Name);
        AminetBrowser(AminetBrowsePath);
    }
    // TotalNodes and TotalBytesBuffer describe the new listing from here on, so the counts cannot
    // be composed any earlier. Nothing is selected in it yet, hence the fixed zeros, as in "0/37".
    CountText(Details7Buffer, TotalNodes, MSG_ITEMS);
    BoundedCopy(Details8Buffer, TotalBytesBuffer, 128);
    SetDetailsGadBufferAll();
    char rows[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(rows, TotalNodes);
    BoundedFormat(StatusBarBuffer1, 128, "0/%s %s | 0 %s / %s", rows, Vek_LocaleString(MSG_SELECTED),
                  Vek_LocaleString(MSG_BYTES), TotalBytesBuffer);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
}

// Search results and drawer entries: drawers open as locations, files run.
// A file runs alone, with or without Shift (which only extends the selection).
void FilesAndDrawers(struct ContentNode* r) {
    if (!r) return;
    bool drawer = IsDrawerLike(r->cn_EntryType);
    // With several selected and no key held, the drawer clicked is still shown. That is why this
    // case does not go through OpenLocation, which would do nothing.
    if (Several() && drawer) {
        if (Alt()) OpenMultipleNewOrvaneWindows();
        else if (Ctrl()) OpenMultipleNewTabs();
        else ShowHere(ShowDrawer, r->cn_Name, ContentPath(r));
        return;
    }
    if (drawer) {
        OpenLocation(ShowDrawer, r->cn_Name, ContentPath(r), false);
        return;
    }
    OpenArchiveInNewTab = Ctrl();
    Run(ContentPath(r));
}

void Duplicates() {
    // Several files may run in one go here, so archives among them are not given tabs of their
    // own, whatever keys are held.
    OpenArchiveInNewTab = FALSE;
    RunSelected([](struct ContentNode*) { return true; });
}

void ArchiveEntries() {
    struct ArchiveNode* a = ArchiveNode;
    if (!a) return;
    // ArchiveBrowser comes after both uses of ar_Name, because it refills the list that holds the
    // record.
    auto stepInto = [a] {
        EnterSubPath(a->ar_Name);
        ExtendBrowsePath(ArchiveBrowsePath, ArchiveLevel, a->ar_Name);
        ArchiveBrowser(ArchiveBrowsePath);
        SetPreviewPaneNone();
        AskEnableStates();
    };
    auto extractAndRun = [](struct ArchiveNode* e) {
        // Of the 1030 bytes, two go to the quotes and one to the terminator, leaving 1027 for the
        // path.
        char inner[1030];
        BoundedFormat(inner, sizeof inner, "\"%s\"", e->ar_Path);
        HandleDoubleClickArchive(inner, e->ar_Name);
    };
    // Type 0 is a drawer inside the archive and is stepped into; any other type is handed on by
    // its inner path and name.
    if (a->ar_EntryType == 0) {
        stepInto();
        return;
    }
    extractAndRun(a);
}

// On FTPMount's root the entries are its host icons.
bool FTPMountHost(struct ContentNode* r) {
    // False tells DrawerEntries that the entry is an ordinary one and still has to be handled.
    if (!AtFTPMount || !Vek_IsDeviceRoot(CurrentPath)) return false;
    // Fills the FTPMount globals for this host, so they have to be read after this call and not
    // before.
    GetFTPMountTooltypes(r->cn_Name);
    char path[1024];
    // With user "me", address "host" and remote drawer "pub", a current path "FTP:" gives
    // "FTP:me@host/pub"; without a user it gives "FTP:host/pub".
    if (FTPMountUsername[0])
        BoundedFormat(path, sizeof path, "%s%s@%s", CurrentPath, FTPMountUsername, FTPMountAddress);
    else
        BoundedFormat(path, sizeof path, "%s%s", CurrentPath, FTPMountAddress);
    if (FTPMountRemoteDrawer[0]) {
        BoundedAppend(path, "/", sizeof path);
        BoundedAppend(path, FTPMountRemoteDrawer, sizeof path);
    }
    ShowHere(ShowDrawer, FTPMountAddress, path);
    return true;
}

void DrawerEntries() {
    struct ContentNode* r = ContentNode;
    if (!r) return;
    // Host icons are tested first, since otherwise they would be run or opened like ordinary
    // entries.
    if (FTPMountHost(r)) return;
    // A slave file is started through its icon just when it is the single selection in the games
    // drawer; in other cases it runs like other files.
    if (!Several() && IsFileLike(r->cn_EntryType) && AtWHDLoadGamesRootDrawer && WHDLoadIsSlaveFile(EntryName(r))) {
        WHDLoadDoubleClickIcon(r);
        return;
    }
    FilesAndDrawers(r);
}

}  // namespace

// Each handler reads its kind's cursor and returns quietly when that is null, except Duplicates,
// which goes by the selected flags in the list. Kinds without a case are treated as drawer
// entries.
void DoubleClickEntry(LONG kind) {
    switch (kind) {
        case LBL_BOOKMARKS: Bookmarks(); break;
        case LBL_FAVORITES: Favorites(); break;
        case LBL_WORKBENCH: WorkbenchItem(); break;
        case LBL_COMPUTER: Computer(); break;
        case LBL_ASSIGNS: Assigns(); break;
        case LBL_FTPSITES: FTPSites(); break;
        case LBL_OS4DEPOT: Repository(OS4DepotNode, true); break;
        case LBL_AMINET: Repository(AminetNode, false); break;
        case LBL_SEARCH: FilesAndDrawers(SearchNode); break;
        case LBL_DUPLICATES: Duplicates(); break;
        case LBL_ARCHIVE: ArchiveEntries(); break;
        default: DrawerEntries(); break;
    }
}
