// The tab switch: the leaving tab's state goes into its record, the arriving
// tab's comes back into the location globals, then the content pane is
// brought up to date by the arriving tab's list kind.
#include <cstring>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "browse/history.h"
#include "browse/list_keys.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/tabs_reshow.h"
#include "online/online_services.h"
#include "platform/dos/examine.h"
#include "platform/gadgets/clicktab.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/notify.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "tools/tools_services.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

// Gives the tabs turns at one set of globals: lists, cursors, texts, and the sort and view
// settings in Prefs. SwitchTabs has BeforeSwitchTabs store them in the record TabsNode points to,
// finds the arriving record by the strip node's user data, and has AfterSwitchTabs load it. The
// save must come before TabsNode moves, or one tab's state would land in another's record;
// TabClosed skips it when the caller has dealt with it. Lists change hands as pointers, texts as
// copies. The pane is then reattached from kept rows, re-read or navigated anew.
constexpr LONG MSG_CONTINUE = 32, MSG_CANNOT_FIND_TAB = 611;

// The size comes from the destination array itself, so it cannot disagree with the buffer. A plain
// pointer does not compile here, which is why the details texts are copied with BoundedCopy.
template <size_t N>
void CopyText(char (&dest)[N], const char* source) {
    BoundedCopy(dest, source, N);
}

// The per-tab sort and view settings travel between Prefs and the record.
template <typename From, typename To>
void CopySortAndView(const From& from, To& to) {
    // One template serves both directions, so a setting added here must have the same name in
    // Prefs and in the record.
    to.WorkbenchSortDirection = from.WorkbenchSortDirection;
    to.ComputerSortDirection = from.ComputerSortDirection;
    to.AssignsSortDirection = from.AssignsSortDirection;
    to.FTPSitesSortDirection = from.FTPSitesSortDirection;
    to.SearchSortDirection = from.SearchSortDirection;
    to.ArchiveSortDirection = from.ArchiveSortDirection;
    to.ContentSortDirection = from.ContentSortDirection;
    to.ComputerDetailsCISortColumn = from.ComputerDetailsCISortColumn;
    to.FTPSitesDetailsCISortColumn = from.FTPSitesDetailsCISortColumn;
    to.ArchiveDetailsCISortColumn = from.ArchiveDetailsCISortColumn;
    to.ContentDetailsCISortColumn = from.ContentDetailsCISortColumn;
    to.BookmarksViewStyle = from.BookmarksViewStyle;
    to.FavoritesViewStyle = from.FavoritesViewStyle;
    to.WorkbenchViewStyle = from.WorkbenchViewStyle;
    to.ComputerViewStyle = from.ComputerViewStyle;
    to.AssignsViewStyle = from.AssignsViewStyle;
    to.FTPSitesViewStyle = from.FTPSitesViewStyle;
    to.ArchiveViewStyle = from.ArchiveViewStyle;
    to.ContentViewStyle = from.ContentViewStyle;
}

// Stores the pointers, not the records they point to. The list must match RestoreCursors: a cursor
// missing from either would leave the arriving tab pointing into another tab's list.
void SaveCursors(struct TabsNode& t) {
    t.BookmarksNode = BookmarksNode;
    t.FavoritesNode = FavoritesNode;
    t.WorkbenchNode = WorkbenchNode;
    t.DevicesNode = DevicesNode;
    t.AssignsNode = AssignsNode;
    t.FTPSitesNode = FTPSitesNode;
    t.OS4DepotNode = OS4DepotNode;
    t.AminetNode = AminetNode;
    t.SearchNode = SearchNode;
    t.DuplicateFileNode = DuplicateFileNode;
    t.ArchiveNode = ArchiveNode;
    t.LinksNode = LinksNode;
    t.ContentNode = ContentNode;
}

void RestoreCursors(const struct TabsNode& t) {
    BookmarksNode = t.BookmarksNode;
    FavoritesNode = t.FavoritesNode;
    WorkbenchNode = t.WorkbenchNode;
    DevicesNode = t.DevicesNode;
    AssignsNode = t.AssignsNode;
    FTPSitesNode = t.FTPSitesNode;
    OS4DepotNode = t.OS4DepotNode;
    AminetNode = t.AminetNode;
    SearchNode = t.SearchNode;
    DuplicateFileNode = t.DuplicateFileNode;
    ArchiveNode = t.ArchiveNode;
    LinksNode = t.LinksNode;
    ContentNode = t.ContentNode;
}

// The order has to match the array in RecordDetails, because one index is used for both.
char* DetailsTexts[] = {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer,
                        Details5Buffer, Details6Buffer, Details7Buffer, Details8Buffer};

// The array is built on each call since it points into the given record; the pointer returned
// stays good as long as that record does.
char* RecordDetails(struct TabsNode& t, int i) {
    char* texts[] = {t.Details1Buffer, t.Details2Buffer, t.Details3Buffer, t.Details4Buffer,
                     t.Details5Buffer, t.Details6Buffer, t.Details7Buffer, t.Details8Buffer};
    return texts[i];
}

// LBTop and LBLocation are stored by BeforeSwitchTabs itself, although RestoreTexts brings them
// back.
void SaveTexts(struct TabsNode& t) {
    CopyText(t.CurrentPath, CurrentPath);
    t.NumConSel = NumConSel;
    CopyText(t.UserData, UserData);
    CopyText(t.SelectedBytesBuffer, SelectedBytesBuffer);
    CopyText(t.TotalBytesBuffer, TotalBytesBuffer);
    CopyText(t.ThumbnailImageBuffer, ThumbnailImageBuffer);
    // The entries are pointers and carry no size, so 128 is given by hand and must fit the buffers
    // on both sides.
    for (int i = 0; i < 8; ++i) BoundedCopy(RecordDetails(t, i), DetailsTexts[i], 128);
    CopyText(t.StatusBarBuffer1, StatusBarBuffer1);
    CopyText(t.StatusBarBuffer2, StatusBarBuffer2);
    t.AtWHDLoadGamesRootDrawer = AtWHDLoadGamesRootDrawer;
    CopyText(t.OV_ArchiveName, OV_ArchiveName);
    CopyText(t.ArchiveName, ArchiveName);
    CopyText(t.ArchiveCompletePath, ArchiveCompletePath);
    CopyText(t.ArchiveBrowsePath, ArchiveBrowsePath);
    t.ArchiveLevel = ArchiveLevel;
    t.IsLhAArchive = IsLhAArchive;
}

// Overwrites the globals completely, so the leaving tab must have been saved by now. LBLocation,
// set here, later decides how the pane is refreshed.
void RestoreTexts(struct TabsNode& t) {
    LBTop = t.LBTop;
    LBLocation = t.LBLocation;
    CopyText(CurrentPath, t.CurrentPath);
    NumConSel = t.NumConSel;
    CopyText(UserData, t.UserData);
    CopyText(SelectedBytesBuffer, t.SelectedBytesBuffer);
    CopyText(TotalBytesBuffer, t.TotalBytesBuffer);
    CopyText(ThumbnailImageBuffer, t.ThumbnailImageBuffer);
    for (int i = 0; i < 8; ++i) BoundedCopy(DetailsTexts[i], RecordDetails(t, i), 128);
    CopyText(StatusBarBuffer1, t.StatusBarBuffer1);
    CopyText(StatusBarBuffer2, t.StatusBarBuffer2);
    AtWHDLoadGamesRootDrawer = t.AtWHDLoadGamesRootDrawer;
    CopyText(OV_ArchiveName, t.OV_ArchiveName);
    CopyText(ArchiveName, t.ArchiveName);
    CopyText(ArchiveCompletePath, t.ArchiveCompletePath);
    CopyText(ArchiveBrowsePath, t.ArchiveBrowsePath);
    ArchiveLevel = t.ArchiveLevel;
    IsLhAArchive = t.IsLhAArchive;
}

// How a kind's kept rows come back on a switch.
struct KindReshow {
    LONG kind;
    void (*rebuildRows)();
    // Passed to HandleContentListBrowser when the tab comes back with rows selected.
    CONST_STRPTR replayMode;
    // Used instead when no rows are selected.
    void (*detailsWithoutSelection)();
    CONST_STRPTR navigationKey;  // re-navigated when the rows are empty or stale; nullptr: always kept
};

// LBL_CONTENT has no entry, which sends drawer tabs to ShowDrawerTab. For the two repository kinds
// the key is null because it depends on the title and is worked out when needed.
constexpr KindReshow kReshow[] = {
    {LBL_BOOKMARKS, BuildBookmarksList_Tabs, "Bookmarks1", DetailsPaneSwitchedTabs, "Bookmarks"},
    {LBL_FAVORITES, BuildFavoritesList_Tabs, "Favorites1", DetailsPaneSwitchedTabs, "Favorites"},
    {LBL_WORKBENCH, BuildWorkbenchList_Tabs, "Workbench1", DetailsPaneSwitchedTabs, "Workbench"},
    {LBL_COMPUTER, BuildComputerList_Tabs, "Computer1", DetailsPaneSwitchedTabs, "Computer"},
    {LBL_ASSIGNS, BuildAssignsList_Tabs, "Assigns1", DetailsPaneSwitchedTabs, "Assigns"},
    {LBL_FTPSITES, BuildFTPSitesList_Tabs, "FTPSites1", DetailsPaneSwitchedTabs, "FTPSites"},
    {LBL_OS4DEPOT, BuildOS4DepotList_Tabs, "OS4Depot1", DetailsPaneSwitchedTabs, nullptr},
    {LBL_AMINET, BuildAminetList_Tabs, "Aminet1", DetailsPaneSwitchedTabs, nullptr},
    {LBL_SEARCH, BuildSearchList_Tabs, "Search1", DetailsPaneSearch, nullptr},
    {LBL_DUPLICATES, BuildDuplicateFileList_Tabs, "DuplicateFile1", DetailsPaneDuplicateFile, nullptr},
    {LBL_ARCHIVE, BuildArchiveList_Tabs, "Archive1", DetailsPaneArchive, nullptr},
};

// A null result means the kind is handled as a drawer.
const KindReshow* ReshowOf(LONG kind) {
    for (const KindReshow& entry : kReshow)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

void ReattachKeptRows(const KindReshow& reshow) {
    SetCurrentPath(CurrentPath);
    HighlightContentListItems(lblist2);
    reshow.rebuildRows();
    // NumConSel is the count kept with the tab. It is put back into NumSelected before the replay,
    // which then shows details for the selection instead of the plain pane.
    if (NumConSel > 0) {
        NumSelected = NumConSel;
        HandleContentListBrowser(reshow.replayMode);
    } else {
        reshow.detailsWithoutSelection();
    }
}

// The date of a drawer on a local volume (FTP drawers are not asked: each
// question would go over the network).
bool DrawerDateNow(CONST_STRPTR path, struct dos::DateStamp& date) {
    // An empty path and a path on the FTP mount give false, with date left untouched.
    if (!path[0] || Vek_Find(path, LONG(std::strlen(path)), "FTPMount:", 0) >= 0) return false;
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (!d) return false;
    // Copied out before the examine data is freed.
    date = d->Date;
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return true;
}

void NoteLeftDrawerDate(struct TabsNode& t) {
    // Reads the record and not the globals, so path and kind must be stored in it first. If no
    // date could be had, LeftDrawerDated is false and no comparison is made later.
    t.LeftDrawerDated = t.LBLocation == LBL_CONTENT && DrawerDateNow(t.CurrentPath, t.LeftDrawerDate);
}

bool DrawerChangedWhileParked(const struct TabsNode& t) {
    struct dos::DateStamp now;
    // False here means "not known to have changed", so the kept rows are used unless DoRescan asks
    // otherwise.
    if (!Prefs->MonitorDrawer || !t.LeftDrawerDated || !DrawerDateNow(t.CurrentPath, now)) return false;
    const struct dos::DateStamp& left = t.LeftDrawerDate;
    // Any difference counts, not just a later date. The same day and minute with tick 100 before
    // and 150 now is a change.
    return now.ds_Days != left.ds_Days || now.ds_Minute != left.ds_Minute || now.ds_Tick != left.ds_Tick;
}

void ShowDrawerTab() {
    // Without rows there is nothing to reattach, so the drawer is scanned, which also settles a
    // pending mark.
    if (!ListHasItems(lblist2)) {
        TabsNode->DoRescan = FALSE;
        SetCurrentPath(CurrentPath);
        ScanDrawer();
        DetailsPaneSwitchedTabs();
        return;
    }
    SetCurrentPath(CurrentPath);
    // A mark or a changed date costs a reload; otherwise the rows are rebuilt from the entries
    // already in memory. The mark is tested first, which saves examining the drawer.
    if (TabsNode->DoRescan || DrawerChangedWhileParked(*TabsNode)) {
        ReloadDrawer();
    } else {
        HighlightContentListItems(lblist2);
        BuildContentList_Tabs();
    }
    // Cleared after the test above has used it.
    TabsNode->DoRescan = FALSE;
    if (NumConSel > 0) NumSelected = NumConSel;
    DetailsPaneSwitchedTabs();
    // CurrentPath is the arriving tab's drawer by now, so that is the one watched.
    if (Prefs->MonitorDrawer) Vek_ChangeNotify(CurrentPath);
}

void BringContentPaneUpToDate() {
    const KindReshow* reshow = ReshowOf(LBLocation);
    if (!reshow) {
        ShowDrawerTab();
        return;
    }
    bool keptRowsValid = ListHasItems(lblist2) && !TabsNode->DoRescan;
    // Depends on the order of the LBL values: kinds from LBL_SEARCH upwards get their old rows
    // back even when empty or marked, as they have no navigation key to rebuild from.
    bool alwaysKept = LBLocation >= LBL_SEARCH;
    if (alwaysKept || keptRowsValid) {
        ReattachKeptRows(*reshow);
        return;
    }
    // The navigation below makes the list afresh, so the mark has done its work.
    TabsNode->DoRescan = FALSE;
    ShowNavigationListHere(reshow->navigationKey ? reshow->navigationKey : RepositoryKeyOfTitle(LBLocation, CurrentPath));
}

// The "+" tab becomes an ordinary tab and a fresh "+" tab is appended.
void ConvertPlusTab(exec::Node* stripNode) {
    // The node's text and close gadget must not change while the gadget holds the list.
    SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_Labels, ~IPTR(0));
    // SwitchTabs has just set TabID from this node's number, which now replaces the "+" user data.
    gadgets::SetClickTabNodeAttrs(stripNode, gadgets::TNA_UserData, TabID, gadgets::TNA_HintInfo, "",
                                  gadgets::TNA_Text, " ", gadgets::TNA_CloseGadget, TRUE, utility::TAG_END);
    LONG convertedID = TabID;
    // The record must carry the same number as the node, or FindTabsNode would not find it. This
    // comes before AddSmallTab, so the "+" number is free for the fresh tab.
    TabsNode->TabUserData = convertedID;
    AddSmallTab(TRUE);
    SetPreviewPaneNone();
    // Adding the fresh tab can move TabsNode and TabID, so both are set back to the converted tab.
    TabsNode = FindTabsNode(convertedID);
    TabID = convertedID;
    // Set here as well because a click on "+" does not pass through OpenNewTab.
    IsNewTab = TRUE;
}

}  // namespace

// Without a TabsNode just the drawer build is cancelled. The history fields are stored before
// BeforeSwitchHistory runs, and the rows before lblist2 is handed over.
void BeforeSwitchTabs(BOOL keepSelection) {
    CancelDrawerBuild();  // a drawer still being built in this tab is not shown
    struct TabsNode* t = TabsNode;
    if (!t) return;
    t->HistorySelected = HistorySelected;
    t->HistoryList = HistoryList;
    t->HistoryChooserList = HistoryChooserList;
    t->HistoryNode = HistoryNode;
    BeforeSwitchHistory();
    t->LinksList = LinksList;
    t->ContentList = ContentList;
    SaveCursors(*t);
    // Runs on the rows while lblist2 is still this tab's list; callers that pass TRUE skip it.
    if (!keepSelection) SelectContentListItems(lblist2);
    t->lblist2 = lblist2;
    CopySortAndView(*Prefs, *t);
    // The user may have scrolled, so the top row is asked of the gadget, with the old LBTop as the
    // fallback.
    LBTop = static_cast<ULONG>(GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_Top, LBTop));
    t->LBTop = LBTop;
    t->LBLocation = LBLocation;
    // Has to precede SaveTexts, so that the adjusted path is the one stored and later compared by
    // the rescan marks.
    CheckLastCharPath();
    SaveTexts(*t);
    // Comes after LBLocation and the path are stored, since it reads them from the record.
    NoteLeftDrawerDate(*t);
    CollectPrefs();
}

void AfterSwitchTabs(BOOL applyView) {
    struct TabsNode* t = TabsNode;
    if (!t) return;
    HistoryList = t->HistoryList;
    HistoryChooserList = t->HistoryChooserList;
    HistoryNode = t->HistoryNode;
    HistorySelected = t->HistorySelected;
    SwitchHistory();
    LinksList = t->LinksList;
    ContentList = t->ContentList;
    RestoreCursors(*t);
    lblist2 = t->lblist2;
    // Prefs takes on the arriving tab's settings, so code that reads Prefs gets those of the tab
    // on show.
    CopySortAndView(*t, *Prefs);
    RestoreTexts(*t);
    // Left until Prefs and LBLocation belong to the arriving tab.
    if (applyView) SetViewStyle(TRUE);
}

// A reduced restore for deleting another tab's record. It brings back history, lists and kind, and
// leaves cursors, texts, Prefs and the view alone. The caller must have set TabsNode.
void AfterSwitchTabsQuit() {
    struct TabsNode* t = TabsNode;
    HistoryList = t->HistoryList;
    HistoryChooserList = t->HistoryChooserList;
    HistoryNode = t->HistoryNode;
    HistorySelected = t->HistorySelected;
    LinksList = t->LinksList;
    ContentList = t->ContentList;
    lblist2 = t->lblist2;
    LBLocation = t->LBLocation;
}

void SwitchTabs(exec::Node* stripNode, BOOL keepList) {
    if (!stripNode) return;
    // When TabClosed is set, the caller has saved the leaving tab or deleted its record, and a
    // save here would write to the wrong place.
    if (!TabClosed) BeforeSwitchTabs(TRUE);
    IPTR number = 0, userData = 0;
    gadgets::GetClickTabNodeAttrs(stripNode, gadgets::TNA_Number, &number, gadgets::TNA_UserData, &userData,
                                  utility::TAG_END);
    TabID = static_cast<LONG>(number);
    TNAUserData = static_cast<LONG>(userData);
    struct TabsNode* arriving = FindTabsNode(TNAUserData);
    // The user is told and the location globals are not loaded; TabsNode still names the previous
    // record.
    if (!arriving) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 1, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_CANNOT_FIND_TAB));
        return;
    }
    TabsNode = arriving;
    // Has to follow the assignment above, because the conversion changes the record TabsNode
    // names, and to precede the restore, which then loads the converted record.
    if (TNAUserData == PLUS_TAB_USERDATA) ConvertPlusTab(stripNode);
    AfterSwitchTabs(TRUE);
    if (IsNewTab) {
        // 99 stands for no kind asked for. Another value picks the kind of the blank list for one
        // new tab and is then reset.
        if (SBLLocation != 99) {
            SetBlankListContentListBrowser(SBLLocation);
            SBLLocation = 99;
        } else {
            SetBlankListContentListBrowser(LBLocation);
        }
        IsNewTab = FALSE;
    }
    // The globals are loaded by now; the caller fills or keeps the pane itself.
    if (keepList) return;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    BringContentPaneUpToDate();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

void HandleTabStrip() {
    // A flag left set would make the switch below skip saving the tab being left.
    TabClosed = FALSE;
    auto* closed = reinterpret_cast<exec::Node*>(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_NodeClosed, 0));
    // A click on a close gadget is handled first and does not go on to the selection below.
    if (closed) {
        CloseStripTab(closed);
        return;
    }
    TabID = static_cast<LONG>(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_Current, TabID));
    // If the gadget names no node, currTab becomes null and SwitchTabs returns at once.
    currTab = reinterpret_cast<exec::Node*>(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, 0));
    SwitchTabs(currTab, FALSE);
}
