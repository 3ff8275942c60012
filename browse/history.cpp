/*
 * Keeps the visited locations of the current tab and steps through them. HistoryList and
 * HistoryChooserList run in parallel with the newest at index 0, so additions go to the head of
 * both. HistorySelected is the index with the check mark, HistoryNode the entry shown. Back,
 * Forward, First and Last move the mark and answer an entry but leave HistoryNode alone; the
 * caller has to store the answer before HandleHistory can show it. The scroll position is saved
 * into the entry being left, so BeforeSwitchHistory must run while HistoryNode still names that
 * entry.
 */
#include "browse/history.h"

#include <strings.h>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/window_gadgets.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/menus.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

GenericList* HistoryList = nullptr;
exec::List* HistoryChooserList = nullptr;
struct HistoryNode* HistoryNode = nullptr;
LONG HistorySelected = -1;

namespace {

constexpr LONG MSG_NO_NODE = 43, MSG_OS4DEPOT_RECENT = 680, MSG_OS4DEPOT_FULL = 681, MSG_AMINET_RECENT = 691,
               MSG_AMINET_FULL = 692;
constexpr LONG IMG_CHECKMARK = 1;

intuition::Object* CheckMark() { return ImgObjects[IMG_CHECKMARK]; }

// A labels value of ~0 takes the list away from the chooser gadget, which must not have its list
// edited while attached. Code that edits HistoryChooserList therefore detaches first.
void DetachLabels() { SetWindowGadgetAttrs(OID_HISTORY_POPUP, gadgets::CHOOSER_Labels, ~IPTR(0)); }
void AttachLabels() { SetWindowGadgetAttrs(OID_HISTORY_POPUP, gadgets::CHOOSER_Labels, HistoryChooserList); }

void AddLabelAtHead(CONST_STRPTR text, bool checked) {
    exec::Node* label = gadgets::AllocChooserNode(gadgets::CNA_Text, text, gadgets::CNA_Image,
                                                  checked ? CheckMark() : nullptr);
    if (label) Vek_AddChooserNode(HistoryChooserList, label, VEK_ADD_HEAD);
}

void FreeLabels() {
    while (exec::Node* label = exec::RemHead(HistoryChooserList)) gadgets::FreeChooserNode(label);
}

// Pops one label along with each entry, so that the two lists keep the same indexes. The caller
// must have detached the labels. The loop ends early when the list runs out of entries.
void DeleteNewestEntries(LONG count) {
    for (LONG i = 0; i < count; ++i) {
        GenericNode* newest = Vek_FirstGenericListNode(HistoryList);
        if (!newest) break;
        Vek_DeleteGenericListNode(HistoryList, newest);
        if (exec::Node* label = exec::RemHead(HistoryChooserList)) gadgets::FreeChooserNode(label);
    }
}

// The cast holds because StartHistory and AddHistoryNode create the entries with the size of
// struct HistoryNode.
struct HistoryNode* EntryAt(LONG index) {
    return static_cast<struct HistoryNode*>(Vek_GetGenericListNode(HistoryList, index));
}

// Puts the check mark on the label at index alone, with the labels detached.
struct HistoryNode* MarkEntry(LONG index) {
    // Set before the rest because SetHistoryGadgetsState below works out the button states from
    // it.
    HistorySelected = index;
    DetachLabels();
    Vek_ClearChooserImages(HistoryChooserList);
    Vek_SetChooserNodeImageByOffset(HistoryChooserList, index, CheckMark());
    AttachLabels();
    SetHistoryGadgetsState();
    return EntryAt(index);
}

void SetBackForward(BOOL backDisabled, BOOL forwardDisabled) {
    SetWindowGadgetAttrs(OID_BACK, intuition::GA_Disabled, backDisabled);
    SetWindowGadgetAttrs(OID_FORWARD, intuition::GA_Disabled, forwardDisabled);
    if (MenuStripObj)
        Vek_SetMenuAttrs(MenuStripObj, gadgets::MA_ID, MID_GO_BACK, gadgets::MA_Disabled, backDisabled,
                         gadgets::MA_ID, MID_GO_FORWARD, gadgets::MA_Disabled, forwardDisabled);
}

// The repository indexes are replayed by their title: the recent index when
// the entry's label is the recent title, else the full one.
void ReplayRepository(bool os4Depot, struct HistoryNode* entry) {
    LONG recentTitle = os4Depot ? MSG_OS4DEPOT_RECENT : MSG_AMINET_RECENT;
    bool recent = strcasecmp(entry->hn_Label, Vek_LocaleString(recentTitle)) == 0;
    LONG title = os4Depot ? (recent ? MSG_OS4DEPOT_RECENT : MSG_OS4DEPOT_FULL)
                          : (recent ? MSG_AMINET_RECENT : MSG_AMINET_FULL);
    BoundedCopy(CurrentPath, Vek_LocaleString(title), sizeof(CurrentPath));
    SetCurrentPath(CurrentPath);
    FreeContentList(TRUE);
    if (os4Depot) {
        WhichOS4Depot = recent ? 0 : 1;
        OS4DepotBrowsePath[0] = '\0';
        if (OS4DepotListFiles(entry->hn_Path)) OS4DepotBrowser(OS4DepotBrowsePath);
    } else {
        WhichAminet = recent ? 0 : 1;
        AminetBrowsePath[0] = '\0';
        if (AminetListFiles(entry->hn_Path)) AminetBrowser(AminetBrowsePath);
    }
}

// A drawer that can no longer be read leaves the shown drawer current: the
// list still shows it, and every command takes CurrentPath as its place.
void ReplayDrawer(CONST_STRPTR path) {
    // ScanDrawer takes no path argument, so CurrentPath has to be overwritten before it is known
    // whether the drawer can be read; this copy is the way back.
    char shown[sizeof CurrentPath];
    BoundedCopy(shown, CurrentPath, sizeof shown);
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
    if (ScanDrawer()) {
        DetailsPane2();
        return;
    }
    BoundedCopy(CurrentPath, shown, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
}

}  // namespace

struct HistoryNode* StartHistory() {
    auto* entry = static_cast<struct HistoryNode*>(Vek_CreateGenericListNode(sizeof(struct HistoryNode), ""));
    if (!entry) return nullptr;
    entry->hn_LBTop = 0;
    entry->hn_Kind = Prefs->DefaultOpenAt;
    BoundedCopy(entry->hn_Label, Prefs->DefaultOpenAtName, sizeof(entry->hn_Label));
    BoundedCopy(entry->hn_Path, Prefs->DefaultOpenAtPath, sizeof(entry->hn_Path));
    Vek_AddGenericListNode(HistoryList, entry, GL_ADD_HEAD);
    DetachLabels();
    AddLabelAtHead(entry->hn_Label, true);
    AttachLabels();
    if (MainWindow) SetHistoryGadgetsState();
    HistorySelected = -1;
    return entry;
}

void AddHistoryNode(CONST_STRPTR label, CONST_STRPTR path, LONG listKind) {
    BeforeSwitchHistory();
    // Replays depend on this test. HandleHistory opens Favorites through the navigation code,
    // which calls here again with the path "Favorites"; without the early return the replay would
    // drop the newer entries and add a second one.
    if (HistoryNode && strcasecmp(HistoryNode->hn_Path, path) == 0) return;
    auto* entry = static_cast<struct HistoryNode*>(Vek_CreateGenericListNode(sizeof(struct HistoryNode), ""));
    // The node is allocated before the list or the pop-up is touched, so a failure leaves the
    // history as it was.
    if (!entry) {
        ShowMessage(MSG_NO_NODE, 3);
        return;
    }
    DetachLabels();
    Vek_ClearChooserImages(HistoryChooserList);
    // A new location opened after going back replaces the entries newer than the shown one. With
    // D, C, B, A at 0 to 3 and B shown, HistorySelected is 2: D and C go, and adding E gives E, B,
    // A with E at 0.
    if (HistorySelected > 0) DeleteNewestEntries(HistorySelected);
    HistorySelected = 0;
    entry->hn_LBTop = 0;
    entry->hn_Kind = listKind;
    BoundedCopy(entry->hn_Label, label, sizeof(entry->hn_Label));
    BoundedCopy(entry->hn_Path, path, sizeof(entry->hn_Path));
    Vek_AddGenericListNode(HistoryList, entry, GL_ADD_HEAD);
    HistoryNode = entry;
    AddLabelAtHead(entry->hn_Label, true);
    AttachLabels();
    SetHistoryGadgetsState();
}

struct HistoryNode* HistoryBack() {
    BeforeSwitchHistory();
    // Older entries have higher indexes, so Back counts up. With 3 entries, index 2 is the oldest
    // and the shown entry is answered unchanged.
    if (HistorySelected >= Vek_GenericListCount(HistoryList) - 1) return HistoryNode;
    return MarkEntry(HistorySelected + 1);
}

struct HistoryNode* HistoryForward() {
    BeforeSwitchHistory();
    if (HistorySelected <= 0) return HistoryNode;
    return MarkEntry(HistorySelected - 1);
}

struct HistoryNode* HistoryFirst() { return MarkEntry(Vek_GenericListCount(HistoryList) - 1); }
struct HistoryNode* HistoryLast() { return MarkEntry(0); }

// Counterpart of BeforeSwitchHistory, to be called once HistoryNode names the entry being entered.
void AfterSwitchHistory() {
    if (HistoryNode) LBTop = HistoryNode->hn_LBTop;
    DoReload = TRUE;
}

void HandleHistory() {
    struct HistoryNode* entry = HistoryNode;
    if (!entry) return;
    // HandleNavigationListBrowser acts on Qualifier; a leftover Alt or Ctrl would send the
    // replayed list to a new window or tab.
    Qualifier = 0;
    LBTop = entry->hn_LBTop;
    DoReload = TRUE;
    // Indexed by kind minus LBL_BOOKMARKS, so the order must follow the kinds: with kinds 2 to 7,
    // FTPSites is 7 - 2 = 5, the last.
    static constexpr CONST_STRPTR kListKeys[] = {"Bookmarks", "Favorites", "Workbench",
                                                 "Computer",  "Assigns",   "FTPSites"};
    switch (entry->hn_Kind) {
        case LBL_BOOKMARKS:
        case LBL_FAVORITES:
        case LBL_WORKBENCH:
        case LBL_COMPUTER:
        case LBL_ASSIGNS:
        case LBL_FTPSITES:
            HandleNavigationListBrowser(kListKeys[entry->hn_Kind - LBL_BOOKMARKS]);
            break;
        case LBL_OS4DEPOT: ReplayRepository(true, entry); break;
        case LBL_AMINET: ReplayRepository(false, entry); break;
        case LBL_SEARCH:
        case LBL_DUPLICATES: break;
        case LBL_ARCHIVE:
            FreeContentList(TRUE);
            if (ArchiveListFiles(entry->hn_Path)) ArchiveBrowser(ArchiveBrowsePath);
            break;
        default: ReplayDrawer(entry->hn_Path); break;
    }
}

// HistoryNode is not updated here although it may have named the deleted entry, so the caller must
// take the answer as the entry shown.
struct HistoryNode* DeleteLastHistoryRefreshList() {
    if (GenericNode* newest = Vek_FirstGenericListNode(HistoryList)) Vek_DeleteGenericListNode(HistoryList, newest);
    HistorySelected = 0;
    SwitchHistory();
    return EntryAt(0);
}

void BeforeSwitchHistory() {
    if (!HistoryNode) return;
    // The top row is read from the gadget because the user may have scrolled since LBTop was last
    // set.
    LBTop = static_cast<ULONG>(GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_Top, LBTop));
    HistoryNode->hn_LBTop = LBTop;
}

void SwitchHistory() {
    DetachLabels();
    FreeLabels();
    LONG count = Vek_GenericListCount(HistoryList);
    // Runs from oldest to newest because labels are added at the head: with 3 entries, 2, 1 and 0
    // go in and 0 ends up on top, as in HistoryList.
    for (LONG index = count - 1; index >= 0; --index) {
        if (struct HistoryNode* entry = EntryAt(index)) AddLabelAtHead(entry->hn_Label, index == HistorySelected);
    }
    AttachLabels();
    SetHistoryGadgetsState();
}

// The tests run in sequence and a later one overrides an earlier one. With 3 entries, index 1
// enables both buttons, index 0 disables Forward, and index 2 first enables both and then disables
// Back. An empty list matches none of them, so Back and Forward keep their state while the pop-up
// is disabled.
void SetHistoryGadgetsState() {
    LONG count = Vek_GenericListCount(HistoryList);
    if (count == 1) SetBackForward(TRUE, TRUE);
    if (HistorySelected > 0 && HistorySelected < count) SetBackForward(FALSE, FALSE);
    if (HistorySelected == 0 && count > 1) SetBackForward(FALSE, TRUE);
    if (HistorySelected == count - 1 && count > 1) SetBackForward(TRUE, FALSE);
    SetWindowGadgetAttrs(OID_HISTORY, intuition::GA_Disabled, count > 1 ? FALSE : TRUE);
}

// The labels stay detached on return; StartHistory, AddHistoryNode or SwitchHistory attaches them
// again.
void ClearHistory() {
    if (Vek_GenericListCount(HistoryList) > 0) {
        DetachLabels();
        Vek_ClearChooserImages(HistoryChooserList);
        FreeLabels();
        Vek_ClearGenericList(HistoryList);
    }
    HistorySelected = -1;
    HistoryNode = nullptr;
}

void HistoryPicked(LONG index) {
    // Picking the checked label is no move, so nothing is loaded again.
    if (index == HistorySelected) return;
    BeforeSwitchHistory();
    HistoryNode = MarkEntry(index);
    HandleHistory();
}
