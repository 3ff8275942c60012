/*
 * Builds, fills and frees the window's tabs. A tab exists twice, as a record in TabsList and as a
 * strip node in tabslist, and both carry the same number and user data. SetUpTabs makes the two
 * lists, adds a tab for each startup entry or a single blank one, and puts the "+" tab last.
 * SetFirstTab then makes the record of FirstTabID current, and FreeAllTabs takes everything down.
 * AddTab leaves the new record in TabsNode and its history lists in the globals, which SetUpTabs
 * relies on when it fills in a startup tab's location.
 */
#include "browse/tabs.h"

#include <strings.h>

#include <cstdlib>
#include <ctime>

#include "app/app_services.h"
#include "browse/history.h"
#include "browse/window_gadgets.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/list_release.h"
#include "platform/dos/paths.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/clicktab.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

struct TabsNode* TabsNode = nullptr;
exec::List* tabslist = nullptr;
exec::Node* currTab = nullptr;
LONG FirstTabID = 0;
LONG TabID = 0;
LONG TNAUserData = 0;
UWORD TabClosed = FALSE;
UWORD IsNewTab = FALSE;
ULONG TabsOpen = 0;
exec::Node* nextTab = nullptr;
UWORD ReopenTabs = FALSE;
LONG Offset = 0;
char UserData[1024] = "";

namespace {

constexpr LONG MSG_TERMINATE = 31, MSG_CONTINUE = 32, MSG_NO_LIST = 42, MSG_NO_NODE = 43, MSG_NEW_TAB = 298,
               MSG_CANNOT_ADD_TAB = 610, MSG_CANNOT_FIND_TAB = 611;

void ShowError(LONG messageId, LONG buttonId) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(buttonId),
                    Vek_LocaleString(messageId));
}

// An empty tag list gives a ready, empty exec list, or null. FreeSysObject releases the list
// header but not its nodes, so those have to be freed first.
exec::List* NewExecList() {
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    return static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
}

// The tab starts on the default location with the sort and view settings in force.
void FillNewRecord(struct TabsNode* record) {
    record->WorkbenchSortDirection = Prefs->WorkbenchSortDirection;
    record->ComputerSortDirection = Prefs->ComputerSortDirection;
    record->AssignsSortDirection = Prefs->AssignsSortDirection;
    record->FTPSitesSortDirection = Prefs->FTPSitesSortDirection;
    record->SearchSortDirection = Prefs->SearchSortDirection;
    record->ArchiveSortDirection = Prefs->ArchiveSortDirection;
    record->ContentSortDirection = Prefs->ContentSortDirection;
    record->ComputerDetailsCISortColumn = Prefs->ComputerDetailsCISortColumn;
    record->FTPSitesDetailsCISortColumn = Prefs->FTPSitesDetailsCISortColumn;
    record->ArchiveDetailsCISortColumn = Prefs->ArchiveDetailsCISortColumn;
    record->ContentDetailsCISortColumn = Prefs->ContentDetailsCISortColumn;
    record->BookmarksViewStyle = Prefs->BookmarksViewStyle;
    record->FavoritesViewStyle = Prefs->FavoritesViewStyle;
    record->WorkbenchViewStyle = Prefs->WorkbenchViewStyle;
    record->ComputerViewStyle = Prefs->ComputerViewStyle;
    record->AssignsViewStyle = Prefs->AssignsViewStyle;
    record->FTPSitesViewStyle = Prefs->FTPSitesViewStyle;
    record->ArchiveViewStyle = Prefs->ArchiveViewStyle;
    record->ContentViewStyle = Prefs->ContentViewStyle;
    record->LBTop = 0;
    // A default for every new record; for startup tabs SetUpTabs writes the entry's own location
    // and path over these two once AddTab has returned.
    record->LBLocation = Prefs->DefaultOpenAt;
    BoundedCopy(record->CurrentPath, Prefs->DefaultOpenAtPath, sizeof(record->CurrentPath));
}

// The "+" tab opens a tab; a close gadget on it would only confuse.
exec::Node* NewStripNode(LONG number, CONST_STRPTR label, LONG userData, CONST_STRPTR hint) {
    return gadgets::AllocClickTabNode(gadgets::TNA_Number, number, gadgets::TNA_Text, label, gadgets::TNA_UserData,
                                      userData, gadgets::TNA_CloseGadget, userData != PLUS_TAB_USERDATA,
                                      gadgets::TNA_HintInfo, hint, utility::TAG_END);
}

// The value ~0 takes the list away from the gadget. Nodes may be added or freed only while it is
// detached; setting CLICKTAB_Labels to tabslist attaches it again.
void DetachStrip() { SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_Labels, ~IPTR(0)); }

// Frees what the record owns but not the record itself, which the callers delete afterwards. The
// first two calls take no argument, so TabsNode must point at the record before them.
void FreeRecordContents(struct TabsNode* record) {
    TabsNode = record;
    AfterSwitchTabsQuit();
    ClearHistory();
    Vek_FreeChooserLabels(record->HistoryChooserList);
    Vek_DeleteGenericList(record->HistoryList);
    // Works on the global lists, so it has to run before the record's lists are deleted and before
    // the globals are cleared below.
    if (ContentList && lblist2) FreeContentList(TRUE);
    Vek_DeleteGenericList(record->LinksList);
    Vek_DeleteGenericList(record->ContentList);
    PreviewAnimFree();
    gadgets::FreeListBrowserList(record->lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, record->lblist2);
    // These globals may still point into the lists just freed, so they are cleared before anything
    // else can follow them.
    HistoryList = nullptr;
    HistoryChooserList = nullptr;
    HistoryNode = nullptr;
    LinksList = nullptr;
    ContentList = nullptr;
    lblist2 = nullptr;
}

}  // namespace

LONG NewTabID() {
    for (;;) {
        // Gives 5 to 50004: a rand result of 49999 becomes 50004, and 50000 wraps round to 5. A
        // number therefore never equals PLUS_TAB_USERDATA, which is 1.
        LONG id = 5 + std::rand() % 50000;
        if (!FindTabsNode(id)) return id;
    }
}

CONST_STRPTR TabLabelOfPath(CONST_STRPTR path) {
    CONST_STRPTR part = dos::FilePart(path);
    // "Work:Docs" is labelled "Docs"; "RAM:" has an empty last part and so keeps the whole path.
    return (part && *part) ? part : path;
}

BOOL AddTab(LONG tabNumber, LONG userData) {
    auto* record = static_cast<struct TabsNode*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), ""));
    if (!record) {
        ShowError(MSG_NO_NODE, MSG_CONTINUE);
        return FALSE;
    }
    // The record is linked before its lists are made. If one of them fails, AddTab returns FALSE
    // with the record still in TabsList and TabsNode pointing at it.
    Vek_AddGenericListNode(TabsList, record, GL_ADD_TAIL);
    TabsNode = record;
    record->TabID = tabNumber;
    record->TabUserData = userData;
    record->HistoryList = Vek_CreateGenericList();
    const CONST_STRPTR noLabels[] = {nullptr};
    record->HistoryChooserList = Vek_ChooserLabelsA(noLabels);
    if (!record->HistoryList || !record->HistoryChooserList) {
        ShowError(MSG_NO_LIST, MSG_CONTINUE);
        return FALSE;
    }
    // StartHistory takes no argument, so the new tab's lists go into the globals first; its result
    // is kept in the global and in the record.
    HistoryList = record->HistoryList;
    HistoryChooserList = record->HistoryChooserList;
    HistoryNode = StartHistory();
    record->HistoryNode = HistoryNode;
    record->HistorySelected = 0;
    record->LinksList = Vek_CreateGenericList();
    record->ContentList = Vek_CreateGenericList();
    record->lblist2 = NewExecList();
    if (!record->LinksList || !record->ContentList || !record->lblist2) {
        ShowError(MSG_NO_LIST, MSG_CONTINUE);
        return FALSE;
    }
    FillNewRecord(record);
    return TRUE;
}

BOOL AddSmallTab(BOOL refresh) {
    DetachStrip();
    // Overwrites TabID. After SetUpTabs it names the "+" tab, and FirstTabID is what still tells
    // the tab to start on.
    TabID = NewTabID();
    if (!AddTab(TabID, PLUS_TAB_USERDATA)) {
        ShowError(MSG_CANNOT_ADD_TAB, MSG_CONTINUE);
        return FALSE;
    }
    exec::Node* node = NewStripNode(TabID, PLUS_TAB_LABEL, PLUS_TAB_USERDATA, Vek_LocaleString(MSG_NEW_TAB));
    if (node) exec::AddTail(tabslist, node);
    // With refresh FALSE the strip stays detached, and the caller has to attach tabslist when it
    // is ready.
    if (refresh) SetWindowGadgetAttrs(OID_TABS, gadgets::CLICKTAB_Labels, tabslist);
    return node != nullptr;
}

struct TabsNode* FindTabsNode(LONG userData) {
    if (!TabsList) return nullptr;
    // Walks the exec nodes directly, because Vek_FirstGenericListNode and Vek_NextGenericListNode
    // share one position per list; a lookup must not disturb a walk already under way.
    for (auto* record = static_cast<struct TabsNode*>(exec::GetHead(reinterpret_cast<exec::List*>(&TabsList->gl_List)));
         record; record = static_cast<struct TabsNode*>(exec::GetSucc(record))) {
        if (record->TabUserData == userData) return record;
    }
    return nullptr;
}

// Removes the record only; the strip node stays in tabslist for the caller. An unknown userData
// does nothing.
void DeleteTabsNode(LONG userData) {
    struct TabsNode* record = FindTabsNode(userData);
    if (!record) return;
    FreeRecordContents(record);
    Vek_DeleteGenericListNode(TabsList, record);
}

BOOL SetUpTabs() {
    // Seeds rand before the first NewTabID; without it each run would draw the same tab numbers.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // A window closed by its last tab (resident mode) left the flag set.
    TabClosed = FALSE;
    if (!TabsList) TabsList = Vek_CreateGenericList();
    tabslist = NewExecList();
    if (!TabsList || !tabslist) {
        ShowError(MSG_NO_LIST, MSG_TERMINATE);
        return FALSE;
    }
    // AtPreferences forces the single blank tab even when there are startup entries.
    if (Vek_GenericListCount(StartupTabsList) == 0 || AtPreferences) {
        TabID = FirstTabID = NewTabID();
        if (!AddTab(TabID, TabID)) {
            ShowError(MSG_CANNOT_ADD_TAB, MSG_TERMINATE);
            return FALSE;
        }
        if (exec::Node* node = NewStripNode(TabID, " ", TabID, "")) exec::AddTail(tabslist, node);
    } else {
        TabID = NewTabID();
        FirstTabID = TabID;
        for (LONG i = 0; i < Vek_GenericListCount(StartupTabsList); ++i) {
            auto* startup = static_cast<struct TabsNode*>(Vek_GetGenericListNode(StartupTabsList, i));
            if (!AddTab(TabID, TabID)) {
                ShowError(MSG_CANNOT_ADD_TAB, MSG_TERMINATE);
                return FALSE;
            }
            // AddTab has just pointed TabsNode at the new record.
            TabsNode->LBLocation = startup->LBLocation;
            BoundedCopy(TabsNode->CurrentPath, startup->CurrentPath, sizeof(TabsNode->CurrentPath));
            CONST_STRPTR label = TabLabelOfPath(startup->CurrentPath);
            if (exec::Node* node = NewStripNode(TabID, label, TabID, startup->CurrentPath))
                exec::AddTail(tabslist, node);
            // Drawn after the tab is registered, so that NewTabID sees it as taken. The number
            // drawn after the last entry goes unused, as AddSmallTab draws its own.
            TabID = NewTabID();
        }
    }
    AddSmallTab(FALSE);
    return TRUE;
}

void FreeAllTabs(BOOL keepSelection) {
    if (!TabsList) return;
    if (TabsNode) BeforeSwitchTabs(keepSelection);
    // Both gadgets let go of their lists before the loop frees the rows and nodes they show.
    SetWindowGadgetAttrs(OID_CONTENT, gadgets::LISTBROWSER_Labels, ~IPTR(0));
    DetachStrip();
    // Takes the first record each time, since the pass deletes it. TabsList itself stays, empty,
    // and SetUpTabs uses it again.
    while (auto* record = static_cast<struct TabsNode*>(Vek_FirstGenericListNode(TabsList))) {
        FreeRecordContents(record);
        Vek_DeleteGenericListNode(TabsList, record);
    }
    // FreeRecordContents left TabsNode on the last record, which is gone now.
    TabsNode = nullptr;
    currTab = nullptr;
    if (tabslist) {
        while (exec::Node* node = exec::RemHead(tabslist)) gadgets::FreeClickTabNode(node);
        exec::FreeSysObject(exec::ASOT_LIST, tabslist);
        tabslist = nullptr;
    }
}

void SetFirstTab() {
    TabsNode = FindTabsNode(FirstTabID);
    // Without a strip gadget the fallbacks apply: FirstTabID here and the first strip node below.
    TabID = static_cast<LONG>(GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_Current, FirstTabID));
    currTab = reinterpret_cast<exec::Node*>(
        GetWindowGadgetAttr(OID_TABS, gadgets::CLICKTAB_CurrentNode, reinterpret_cast<IPTR>(exec::GetHead(tabslist))));
    if (!TabsNode) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 1, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_CANNOT_FIND_TAB));
        return;
    }
    AfterSwitchTabs(TRUE);
}
