// The commands that open, clone, close and step through tabs, and the saving
// of the open tabs before the window is rebuilt.
#include <strings.h>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/changes_kept.h"
#include "browse/ftp_mount_path.h"
#include "browse/list_keys.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/assigns.h"
#include "listing/current_records.h"
#include "listing/disk_change.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/clicktab.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

// Edits two parallel structures, the strip nodes in tabslist and the records in TabsList, which
// are matched by the user data number kept in both. Opening goes through OpenNewTab and
// SwitchTabs, which turn the "+" tab into an ordinary one that a Populate call then fills. Closing
// detaches the labels, deletes the record and its strip node together, then reattaches. The
// location globals describe one tab at a time, so text needed after a switch is copied to locals
// first. TabClosed tells SwitchTabs to skip saving those globals, because they are saved already
// or their record is gone.
constexpr LONG MSG_NO_NODE = 43, MSG_CANNOT_CLONE = 612;

// The number returned is the key FindTabsNode takes, so it leads from a strip node to its record.
// It starts at 0, which is the answer if the query leaves it unset.
LONG StripUserData(exec::Node* node) {
    IPTR userData = 0;
    gadgets::GetClickTabNodeAttrs(node, gadgets::TNA_UserData, &userData, utility::TAG_END);
    return static_cast<LONG>(userData);
}

// The gadget is asked first because the user can change its selection. A null answer falls back to
// the last known currTab.
exec::Node* CurrentStripNode() {
    auto* shown = reinterpret_cast<exec::Node*>(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0));
    return shown ? shown : currTab;
}

// The "+" tab is counted too. One ordinary tab beside it gives 2, which is why the commands here
// test TabsOpen against 2 and not 1.
ULONG StripNodeCount() {
    ULONG count = 0;
    for (exec::Node* node = exec::GetHead(tabslist); node; node = exec::GetSucc(node)) ++count;
    return count;
}

void ReadStrip() {
    currTab = CurrentStripNode();
    TabsOpen = StripNodeCount();
}

// Moves the marker in the global and in the gadget together. The pane does not follow until
// SwitchTabs is called.
void MakeCurrent(exec::Node* node) {
    currTab = node;
    SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_CurrentNode, node);
}

// A label value of ~0 takes the list away from the gadget. Nodes may be removed or freed only in
// that state, since the gadget could otherwise draw from a node that is gone; AttachStrip hands
// the list back.
void DetachStrip() { SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_Labels, ~IPTR(0)); }
void AttachStrip() { SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_Labels, tabslist); }

// Call this between DetachStrip and AttachStrip. The node is unlinked before it is freed, so
// tabslist does not keep a link to freed memory.
void RemoveStripNode(exec::Node* node) {
    exec::Remove(node);
    gadgets::FreeClickTabNode(node);
}

// A tab that is not on show goes with its record; the shown tab stays as it
// is. The "+" tab is no tab to close.
void CloseOtherTab(exec::Node* closing) {
    const LONG userData = StripUserData(closing);
    if (userData == PLUS_TAB_USERDATA) return;
    exec::Node* shown = currTab;
    struct TabsNode* shownRecord = TabsNode;
    DetachStrip();
    // A record is freed through the globals: the shown tab's are kept in its
    // record first and taken back after.
    BeforeSwitchTabs(TRUE);
    DeleteTabsNode(userData);
    // TabsNode has to name the shown record again before the next call, which reads the lists out
    // of whatever TabsNode points to.
    TabsNode = shownRecord;
    // The short restore is enough here: the shown tab's texts, view and rows on screen stay as
    // they were, so no SwitchTabs follows.
    AfterSwitchTabsQuit();
    RemoveStripNode(closing);
    AttachStrip();
    MakeCurrent(shown);
}

// Opens a new tab for the caller to fill, which then clears TabClosed.
void OpenTabToFill() {
    // TRUE makes SwitchTabs return before it refreshes the pane, which the caller's Populate call
    // fills instead.
    OpenNewTab(TRUE);
    // OpenMultipleNewTabs has already saved the tab being left, so the first switch runs with
    // TabClosed set. Clearing it here makes the second switch save the tab that was just filled;
    // otherwise its contents would not reach its record.
    TabClosed = FALSE;
    // Tells OpenMultipleNewTabs that a tab was opened, so menu and toolbar need refreshing.
    Changes = TRUE;
}

void OpenBookmarks(GenericNode* record) {
    auto* bookmark = static_cast<struct BookmarksNode*>(record);
    // Unselected rows and rows of another kind are skipped silently, so the walk can hand over the
    // whole list.
    if (!bookmark->bn_Selected || bookmark->bn_Kind != LBL_CONTENT) return;
    // Name and path are copied out before the tab opens, so the Populate call does not depend on
    // the record after the switch has replaced the globals.
    char name[128], path[1024];
    BoundedCopy(name, bookmark->bn_Name, sizeof name);
    BoundedCopy(path, bookmark->bn_Path, sizeof path);
    OpenTabToFill();
    PopulateContent2(name, path);
}

void OpenFavorites(GenericNode* record) {
    auto* favorite = static_cast<struct FavoritesNode*>(record);
    if (!favorite->fn_Selected || favorite->fn_Kind != LBL_CONTENT) return;
    char name[128], path[1024];
    BoundedCopy(name, favorite->fn_Name, sizeof name);
    BoundedCopy(path, favorite->fn_Path, sizeof path);
    OpenTabToFill();
    PopulateContent2(name, path);
}

void OpenWorkbenchItem(GenericNode* record) {
    auto* item = static_cast<struct ContentNode*>(record);
    if (!item->cn_Selected) return;
    char name[128], path[1024];
    BoundedCopy(name, item->cn_Name, sizeof name);
    BoundedCopy(path, ContentPath(item), sizeof path);
    OpenTabToFill();
    PopulateWorkbench2(name, path);
}

void OpenDevice(GenericNode* record) {
    auto* device = static_cast<struct DevicesNode*>(record);
    // A selected device without media opens no tab.
    if (!device->dn_Selected || !device->dn_HasMedia) return;
    char volume[128];
    BoundedCopy(volume, device->dn_Volume, sizeof volume);
    LONG kind = static_cast<LONG>(device->dn_DeviceKind);
    OpenTabToFill();
    PopulateComputer2(volume, volume, kind);
}

void OpenAssign(GenericNode* record) {
    auto* assign = static_cast<struct AssignsNode*>(record);
    if (!assign->an_Selected) return;
    char name[128];
    BoundedCopy(name, assign->an_Name, sizeof name);
    if (!assign->an_Multi) {
        OpenTabToFill();
        PopulateAssigns2(name, name);
        return;
    }
    // Nothing has been opened yet at this point, so a failure leaves the tabs as they were.
    if (!GetMultiAssign(name)) return;
    // The main window is blocked just while the requester is up and is released before the answer
    // is looked at.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    LONG pick = GetMultiAssignReq(name);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    auto* directory = static_cast<struct MultiAssignNode*>(Vek_GetGenericListNode(MultiAssignList, pick));
    // A negative pick or an index without a node ends here, before a tab is opened.
    if (pick < 0 || !directory) return;
    char path[1024];
    // Copied out of MultiAssignList first; the chosen directory's path then serves as name and
    // path of the new tab.
    BoundedCopy(path, directory->ma_Path, sizeof path);
    OpenTabToFill();
    PopulateContent2(path, path);
    SetMenuState();
    SetToolbarState();
}

void OpenFTPSite(GenericNode* record) {
    auto* site = static_cast<struct FTPSitesNode*>(record);
    if (!site->fs_Selected) return;
    char path[1024], host[128];
    // If no path can be built, FTPMountSiteName keeps its old value and no tab opens.
    if (!BuildFTPSitePath(path, site))
        return;
    BoundedCopy(host, site->fs_Host, sizeof host);
    BoundedCopy(FTPMountSiteName, site->fs_Name, sizeof FTPMountSiteName);
    OpenTabToFill();
    PopulateContent2(host, path);
}

void OpenEntry(GenericNode* record) {
    auto* entry = static_cast<struct ContentNode*>(record);
    if (!entry->cn_Selected) return;
    char name[128], path[1024];
    BoundedCopy(name, entry->cn_Name, sizeof name);
    BoundedCopy(path, ContentPath(entry), sizeof path);
    // Drawers get a tab of their own. Of the other entries, known archives go to
    // HandleDoubleClick, and the rest are ignored.
    if (IsDrawerLike(entry->cn_EntryType)) {
        OpenTabToFill();
        PopulateContent2(name, path);
        return;
    }
    if (!CheckIfKnownArchive(path)) return;
    // Room for the longest path and its quotes: 1023 characters, two quotes and the closing zero
    // make 1026. For example, RAM:a.lha becomes "RAM:a.lha" with the quotes included.
    char quoted[1026];
    quoted[0] = '"';
    BoundedCopy(quoted + 1, path, sizeof quoted - 2);
    BoundedAppend(quoted, "\"", sizeof quoted);
    HandleDoubleClick(quoted, TRUE);
}

using Opener = void (*)(GenericNode*);

// Chooses by the kind of list on show, because that decides which record type the rows have. Kinds
// without an opener give nullptr, and the caller then opens nothing.
Opener OpenerOf(LONG listKind) {
    switch (listKind) {
        case LBL_BOOKMARKS: return OpenBookmarks;
        case LBL_FAVORITES: return OpenFavorites;
        case LBL_WORKBENCH: return OpenWorkbenchItem;
        case LBL_COMPUTER: return OpenDevice;
        case LBL_ASSIGNS: return OpenAssign;
        case LBL_FTPSITES: return OpenFTPSite;
        case LBL_SEARCH:
        case LBL_DUPLICATES:
        case LBL_CONTENT: return OpenEntry;
        default: return nullptr;
    }
}

// The records of the tab that was current, in list order (each new tab
// brings its own lists, so they are walked by a kept pointer).
void ForEachRecordOf(GenericList* records, Opener open) {
    for (exec::MinNode* node = exec::GetHead(&records->gl_List); node;) {
        // The successor is taken before the opener runs, so the walk does not go back to this node
        // afterwards.
        exec::MinNode* next = exec::GetSucc(node);
        open(reinterpret_cast<GenericNode*>(node));
        node = next;
    }
}

}  // namespace

// Finds the "+" node by its user data and switches to it; SwitchTabs does the conversion and adds
// the next "+" tab. The argument is passed on as keepList, so TRUE leaves filling the pane to the
// caller. Without a "+" node nothing changes.
void OpenNewTab(BOOL fill) {
    exec::Node* plus = nullptr;
    for (exec::Node* node = exec::GetHead(tabslist); node; node = exec::GetSucc(node))
        if (StripUserData(node) == PLUS_TAB_USERDATA) plus = node;
    if (!plus) return;
    MakeCurrent(plus);
    // Has to be set before the switch, where it makes SwitchTabs put up a blank list.
    IsNewTab = TRUE;
    SwitchTabs(plus, fill);
}

// The kind, path or archive name is read before OpenNewTab, since the switch loads the new tab's
// values into LBLocation, CurrentPath and the archive globals.
void CloneTab() {
    LONG kind = LBLocation;
    if (CONST_STRPTR key = NavigationKeyOfKind(kind)) {
        OpenNewTab(TRUE);
        ShowNavigationListHere(key);
        return;
    }
    if (kind == LBL_OS4DEPOT || kind == LBL_AMINET) {
        // The key is worked out from the title held in CurrentPath, which the next line replaces.
        CONST_STRPTR key = RepositoryKeyOfTitle(kind, CurrentPath);
        OpenNewTab(TRUE);
        ShowNavigationListHere(key);
        return;
    }
    // Refused before a new tab is opened, so no blank tab is left behind.
    if (kind == LBL_SEARCH || kind == LBL_DUPLICATES) {
        ShowMessage(MSG_CANNOT_CLONE, 1);
        return;
    }
    if (kind == LBL_ARCHIVE) {
        // The clone shows the same archive from its top level.
        char archive[1024];
        BoundedCopy(archive, ArchiveCompletePath, sizeof archive);
        OpenNewTab(TRUE);
        if (ArchiveListFiles(archive)) ArchiveBrowser(ArchiveBrowsePath);
        return;
    }
    // Runs before the two copies so that label and path come from the same adjusted CurrentPath.
    CheckLastCharPath();
    char name[128], path[1024];
    BoundedCopy(name, TabLabelOfPath(CurrentPath), sizeof name);
    BoundedCopy(path, CurrentPath, sizeof path);
    OpenNewTab(TRUE);
    PopulateContent2(name, path);
    SetPreviewPaneNone();
    SetMenuState();
    SetToolbarState();
}

void OpenMultipleNewTabs() {
    // Constructed before the next line clears Changes, while it still has the caller's value.
    const ChangesKept kept;
    Changes = FALSE;
    // Saves the leaving tab once for the whole run; TabClosed then keeps the first switch from
    // saving it again.
    BeforeSwitchTabs(FALSE);
    TabClosed = TRUE;
    Opener open = OpenerOf(LBLocation);
    if (open && ContentList) ForEachRecordOf(ContentList, open);
    // If no record was opened, TabClosed is still TRUE here, and the next ordinary switch would
    // skip its save.
    TabClosed = FALSE;
    if (Changes) {
        SetMenuState();
        SetToolbarState();
    }
}

// A null argument stands for the current tab. Another tab's node is passed to CloseOtherTab, which
// leaves the pane alone; closing the current tab has to bring a neighbour on show.
void CloseStripTab(exec::Node* closing) {
    ReadStrip();
    if (closing && closing != currTab) {
        CloseOtherTab(closing);
        return;
    }
    // The switch further down must not save the globals into a record that has been deleted.
    TabClosed = TRUE;
    // With one ordinary tab beside "+", closing it means closing the window or setting done, and
    // the tab itself is not deleted here.
    if (TabsOpen <= 2) {
        if (Prefs->UseCommodity)
            CloseMainWindow();
        else
            done = TRUE;
        return;
    }
    closing = currTab;
    DetachStrip();
    BeforeSwitchTabs(TRUE);
    DeleteTabsNode(StripUserData(closing));
    // Chosen while the node is still linked. The left neighbour is preferred: with tabs A, B and
    // "+", closing B shows A, and closing A shows B.
    nextTab = exec::GetPred(closing) ? exec::GetPred(closing) : exec::GetSucc(closing);
    RemoveStripNode(closing);
    AttachStrip();
    MakeCurrent(nextTab);
    SwitchTabs(nextTab, FALSE);
    TabClosed = FALSE;
}

void CloseTab() { CloseStripTab(nullptr); }

void CloseAllButThisTab() {
    ReadStrip();
    // One tab and "+" leave nothing to close.
    if (TabsOpen == 2) return;
    BeforeSwitchTabs(FALSE);
    // The number is kept rather than the record pointer, because deleting records works through
    // the globals and TabsNode is looked up afresh after the loop.
    LONG keep = StripUserData(currTab);
    DetachStrip();
    for (exec::Node* node = exec::GetHead(tabslist); node;) {
        // Taken first, since the node may be freed in this pass.
        exec::Node* next = exec::GetSucc(node);
        LONG userData = StripUserData(node);
        if (userData != keep && userData != PLUS_TAB_USERDATA) {
            DeleteTabsNode(userData);
            RemoveStripNode(node);
        }
        node = next;
    }
    TabsNode = FindTabsNode(keep);
    // With the others gone, the kept tab heads the strip, ahead of "+".
    exec::Node* head = exec::GetHead(tabslist);
    AttachStrip();
    MakeCurrent(head);
    // The kept tab was saved before the deletions. Saving again now would write whatever the
    // deletions left in the globals over its record.
    TabClosed = TRUE;
    SwitchTabs(head, FALSE);
    TabClosed = FALSE;
}

// Closes the parked tabs whose saved path lies on the volume. The current tab is not closed but,
// if it is on that volume, sent to the Computer list at the end.
void CloseAllByVolumeName(CONST_STRPTR volumeName) {
    ReadStrip();
    if (!currTab) return;
    BeforeSwitchTabs(TRUE);
    LONG keep = StripUserData(currTab);
    DetachStrip();
    for (exec::Node* node = exec::GetHead(tabslist); node;) {
        exec::Node* next = exec::GetSucc(node);
        LONG userData = StripUserData(node);
        struct TabsNode* record = FindTabsNode(userData);
        // A strip node without a record has no path to test and is left in place.
        if (userData != keep && userData != PLUS_TAB_USERDATA && record &&
            PathIsOnVolume(record->CurrentPath, volumeName)) {
            DeleteTabsNode(userData);
            RemoveStripNode(node);
        }
        node = next;
    }
    TabsNode = FindTabsNode(keep);
    AttachStrip();
    MakeCurrent(currTab);
    TabClosed = TRUE;
    // TRUE ends the switch before the pane is refreshed. CurrentPath is restored by then, which
    // the volume test below depends on.
    SwitchTabs(currTab, TRUE);
    TabClosed = FALSE;
    if (PathIsOnVolume(CurrentPath, volumeName)) HandleNavigationListBrowser("Computer");
}

void NextTab() {
    ReadStrip();
    if (TabsOpen <= 2 || !currTab) return;
    exec::Node* next = exec::GetSucc(currTab);
    // Wraps at the right end: with A, B and "+", stepping on from B reaches A and passes over "+".
    if (!next || StripUserData(next) == PLUS_TAB_USERDATA) next = exec::GetHead(tabslist);
    MakeCurrent(next);
    SwitchTabs(next, FALSE);
}

void PreviousTab() {
    ReadStrip();
    if (TabsOpen <= 2 || !currTab) return;
    exec::Node* previous = exec::GetPred(currTab);
    // Wraps at the left end: the tail is "+", so its predecessor is the last ordinary tab. With A,
    // B, C and "+", stepping back from A reaches C.
    if (!previous) previous = exec::GetPred(exec::GetTail(tabslist));
    MakeCurrent(previous);
    SwitchTabs(previous, FALSE);
}

void SwitchToTabNumber(LONG number) {
    // The record of the "+" tab is not counted.
    LONG realTabs = Vek_GenericListCount(TabsList) - 1;
    // Numbers start at 1 and anything out of range means the first tab: with three tabs, 0 and 5
    // both become 1.
    if (number < 1 || number > realTabs) number = 1;
    auto* record = static_cast<struct TabsNode*>(Vek_GetGenericListNode(TabsList, number - 1));
    if (!record) return;
    exec::Node* node = nullptr;
    // The record comes from TabsList and the node from tabslist, so they are matched by user data
    // and not by position.
    for (exec::Node* n = exec::GetHead(tabslist); n && !node; n = exec::GetSucc(n))
        if (StripUserData(n) == record->TabUserData) node = n;
    if (!node) return;
    SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_Current, record->TabID);
    MakeCurrent(node);
    SwitchTabs(node, FALSE);
}

// Rebuilds CommandLineTabsList from the records, carrying over the kind and path of each copied
// tab. Rows, selection and history are not copied.
void GetOpenTabs() {
    ReopenTabs = TRUE;
    if (!CommandLineTabsList) CommandLineTabsList = Vek_CreateGenericList();
    if (!CommandLineTabsList) return;
    Vek_ClearGenericList(CommandLineTabsList);
    // Brings the current tab's record up to date first; its path and kind would otherwise be those
    // of the last save.
    BeforeSwitchTabs(FALSE);
    bool leftOut = false;
    // The position of the current tab among the copies, counted from 1. With A, B and C copied and
    // B current, it becomes 2.
    Offset = 1;
    LONG appended = 0;
    for (LONG i = 0; i < Vek_GenericListCount(TabsList); ++i) {
        auto* record = static_cast<struct TabsNode*>(Vek_GetGenericListNode(TabsList, i));
        // The "+" tab is made again with the strip; its record may hold any
        // start location, a drawer too.
        if (record->TabUserData == PLUS_TAB_USERDATA) continue;
        // Search, duplicates and archive tabs are left out by a range test, which depends on the
        // order of the LBL values.
        if (record->LBLocation >= LBL_SEARCH && record->LBLocation <= LBL_ARCHIVE) {
            leftOut = true;
            continue;
        }
        auto* copy = static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
        // The copies made so far stay in the list.
        if (!copy) {
            ShowMessage(MSG_NO_NODE, 3);
            break;
        }
        copy->LBLocation = record->LBLocation;
        BoundedCopy(copy->CurrentPath, record->CurrentPath, sizeof copy->CurrentPath);
        Vek_AddGenericListNode(CommandLineTabsList, copy, GL_ADD_TAIL);
        ++appended;
        if (record == TabsNode) Offset = appended;
    }
    // If no tab was copied, one Computer entry keeps the list from being empty.
    if (Vek_GenericListCount(CommandLineTabsList) == 0) {
        if (auto* computer = static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""))) {
            BoundedCopy(computer->CurrentPath, "Computer", sizeof computer->CurrentPath);
            Vek_AddGenericListNode(CommandLineTabsList, computer, GL_ADD_TAIL);
        }
    }
    // Once a tab has been left out, the first entry is chosen, whichever tab was current.
    if (leftOut) Offset = 1;
}
