// HandleContentListBrowser: one entry point for the content list's events
// and for the click and double-click modes of the list kinds.
#include "browse/content_events.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "fileops/fileops_services.h"
#include "listing/column_sets.h"
#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/shown_rows.h"
#include "listing/sort_requests.h"
#include "listing/sorting.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Set by ReadEventRow for each event that concerns a row. It points into the shown rows, so it is
// good only until they are rebuilt.
exec::Node* lbnode2 = nullptr;
LONG DrawerOrFile = 0;
LONG WhichColumnClicked = 0;
LONG MouseX = 0, MouseY = 0;
LONG ActualColumnNumber = 0;

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_DRAWER_EXISTS = 451, MSG_FILE_EXISTS = 453;

struct Mode {
    CONST_STRPTR name;
    LONG kind;
    bool doubleClick;
};

// Names ending in 1 stand for a click, those ending in 2 for a double-click. A kind without a
// second name, such as bookmarks, gets its double-click through DispatchEvent alone; "Bookmarks2"
// would match nothing and do nothing.
constexpr Mode kModes[] = {
    {"Bookmarks1", LBL_BOOKMARKS, false}, {"Favorites1", LBL_FAVORITES, false},
    {"Workbench1", LBL_WORKBENCH, false}, {"Computer1", LBL_COMPUTER, false},
    {"Assigns1", LBL_ASSIGNS, false},     {"FTPSites1", LBL_FTPSITES, false},
    {"OS4Depot1", LBL_OS4DEPOT, false},   {"Aminet1", LBL_AMINET, false},
    {"Search1", LBL_SEARCH, false},       {"DuplicateFile1", LBL_DUPLICATES, false},
    {"Archive1", LBL_ARCHIVE, false},     {"Content1", LBL_CONTENT, false},
    {"Assigns2", LBL_ASSIGNS, true},      {"OS4Depot2", LBL_OS4DEPOT, true},
    {"Aminet2", LBL_AMINET, true},        {"Archive2", LBL_ARCHIVE, true},
    {"Content2", LBL_CONTENT, true},
};

// Compares addresses and never reads through record, so a cursor whose record has already been
// freed can still be tested.
bool InContentList(GenericNode* record) {
    if (!record || !ContentList) return false;
    for (exec::MinNode* node = exec::GetHead(&ContentList->gl_List); node; node = exec::GetSucc(node))
        if (reinterpret_cast<GenericNode*>(node) == record) return true;
    return false;
}

// The key without the kind's prefix, which a replay and the tab keep.
void KeepKey(GenericNode* record, LONG kind) {
    if (!record) return;
    CONST_STRPTR key = RecordRowKey(record, kind);
    // A key "[x]Work" is kept as "Work". Drawer entries are exempt because a file may really be
    // named "[old]notes"; a key without "]" is kept whole.
    if (key[0] == '[' && kind != LBL_CONTENT)
        if (CONST_STRPTR end = strchr(key, ']')) key = end + 1;
    BoundedCopy(UserData, key, sizeof UserData);
}

// Stores the key before the click code runs, then picks the code by kind. The range test relies on
// the numeric order of the LBL_ constants: a new kind placed between LBL_BOOKMARKS and
// LBL_DUPLICATES goes to ClickSpecialList unless it is named here, and one outside that range is
// treated as a drawer entry.
void RunClickCode(LONG kind, const Click& click) {
    KeepKey(click.record, kind);
    if (kind >= LBL_BOOKMARKS && kind <= LBL_DUPLICATES) {
        if (kind == LBL_WORKBENCH || kind == LBL_SEARCH || kind == LBL_DUPLICATES)
            ClickFileEntry(kind, click);
        else
            ClickSpecialList(kind, click);
    } else if (kind == LBL_ARCHIVE) {
        ClickArchiveEntry(click);
    } else {
        ClickFileEntry(LBL_CONTENT, click);
    }
}

// The row an event was about, and the record behind it.
GenericNode* ReadEventRow(bool& rowSelected) {
    IPTR node = 0;
    if (Objects[OID_CONTENT]) intuition::GetAttr(gadgets::LISTBROWSER_SelectedNode, Objects[OID_CONTENT], &node);
    lbnode2 = reinterpret_cast<exec::Node*>(node);
    // Without a selected row rowSelected is left untouched, so the caller's starting value stands.
    if (!lbnode2) return nullptr;
    IPTR selected = 0, priority = 0;
    gadgets::GetListBrowserNodeAttrs(lbnode2, gadgets::LBNA_Selected, &selected, gadgets::LBNA_Priority, &priority,
                                     utility::TAG_END);
    rowSelected = selected != 0;
    // The attribute arrives as an unsigned word; narrowing it to BYTE first brings the sign back,
    // so 255 becomes -1.
    DrawerOrFile = static_cast<LONG>(static_cast<BYTE>(priority));
    return RowRecord(lbnode2);
}

// Copies the gadget's attributes into the globals the click codes read. Without a content gadget
// they all become 0.
void ReadEvent() {
    IPTR event = 0, column = 0, selected = 0, count = 0, x = 0, y = 0;
    if (intuition::Object* list = Objects[OID_CONTENT]) {
        intuition::GetAttr(gadgets::LISTBROWSER_RelEvent, list, &event);
        intuition::GetAttr(gadgets::LISTBROWSER_RelColumn, list, &column);
        intuition::GetAttr(gadgets::LISTBROWSER_Selected, list, &selected);
        intuition::GetAttr(gadgets::LISTBROWSER_NumSelected, list, &count);
        intuition::GetAttr(gadgets::LISTBROWSER_MouseX, list, &x);
        intuition::GetAttr(gadgets::LISTBROWSER_MouseY, list, &y);
    }
    RelEvent = static_cast<LONG>(event);
    WhichColumnClicked = static_cast<LONG>(column);
    Selected = static_cast<LONG>(selected);
    NumSelected = static_cast<LONG>(count);
    MouseX = static_cast<LONG>(x);
    MouseY = static_cast<LONG>(y);
}

void SetNameCell(struct ContentNode* record) {
    // A listbrowser's nodes may be changed only while the list is detached, so the labels are
    // taken off and put back around the edit. LBNCA_CopyText stands before LBNCA_Text so that the
    // gadget keeps its own copy of the name.
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    gadgets::SetListBrowserNodeAttrs(lbnode2, gadgets::LBNA_Column, DetailsNameColumnNum, gadgets::LBNCA_CopyText,
                                     TRUE, gadgets::LBNCA_Text, record->cn_Name, utility::TAG_END);
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
}

// The end of an inline name edit: the entry is renamed unless the name is
// taken, and its record and row follow only a rename that succeeded.
void EndOfInlineEdit() {
    bool rowSelected = false;
    auto* record = static_cast<struct ContentNode*>(ReadEventRow(rowSelected));
    if (!record || !lbnode2) return;
    IPTR text = 0;
    gadgets::GetListBrowserNodeAttrs(lbnode2, gadgets::LBNA_Column, DetailsNameColumnNum, gadgets::LBNCA_Text, &text,
                                     utility::TAG_END);
    // A missing cell text counts as empty, and the new name is limited to 127 characters.
    BoundedCopy(Misc3Buffer, text ? reinterpret_cast<CONST_STRPTR>(text) : "", 128);
    // The cell shows a long name cut: left as it is, it still means the whole name.
    if (std::strcmp(Misc3Buffer, record->cn_Name) == 0) return;
    Vek_JoinFilename(Misc4Buffer, CurrentPath, Misc3Buffer);
    // Compared with the full path as well, since cn_Name may differ from what the path says while
    // both mean the same entry.
    if (std::strcmp(Misc4Buffer, ContentPath(record)) == 0) return;
    // A change of case alone names the entry itself, which exists.
    const bool caseOnly = strcasecmp(Misc4Buffer, ContentPath(record)) == 0;
    bool drawer = IsDrawerLike(record->cn_EntryType);
    // A drawer is checked against drawers and a file against files, which also decides the
    // message. On a clash the cell gets the record's name back, since the gadget already shows the
    // typed one.
    if (!caseOnly && (drawer ? Vek_DrawerExists(Misc4Buffer) : Vek_FileExists(Misc4Buffer))) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 2, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(drawer ? MSG_DRAWER_EXISTS : MSG_FILE_EXISTS));
        SetNameCell(record);
        return;
    }
    InlineRename = 1;
    // Taken as a copy, so the old name does not depend on the record while the rename runs.
    const std::string oldName = EntryName(record);
    if (!RenameFiles(oldName.c_str(), Misc3Buffer)) {
        SetNameCell(record);
        return;
    }
    // The record is changed first, as the path, the key, the kept UserData and the cell are then
    // all derived from its cn_Name. Changing the cell earlier would show the old name again.
    SetContentName(record, Misc3Buffer);
    char path[VEK_PATH_SIZE];
    Vek_JoinFilename(path, CurrentPath, record->cn_Name);
    SetContentPath(record, path);
    SetContentKeyToName(record);
    BoundedCopy(UserData, record->cn_Name, sizeof UserData);
    SetNameCell(record);
    BoundedCopy(Details1Buffer, record->cn_Name, sizeof Details1Buffer);
    SetDetailsGadBuffer(1, 0, Details1Buffer);
    // The new name takes its place in the order; the edited row goes with the old rows.
    RebuildShownRows([] { SortContentList(static_cast<WORD>(Prefs->ContentSortDirection)); });
    // The rebuild replaced the row this pointed to, so keeping the pointer would leave it
    // dangling.
    lbnode2 = nullptr;
}

void TitleClick() {
    IPTR columnId = 0;
    // The clicked position is translated into the column's own id, kept in its user data, so
    // sorting follows the column rather than its place. Id 0 does not sort by a column but changes
    // how drawers are ordered.
    if (WhichCI) gadgets::GetLBColumnInfoAttrs(WhichCI, gadgets::LBCIA_Column, WhichColumnClicked, gadgets::LBCIA_UserData,
                                               &columnId, utility::TAG_END);
    ActualColumnNumber = static_cast<LONG>(columnId);
    if (ActualColumnNumber == 0) {
        // Steps through the three orders and wraps: 0, 1, 2, then 0 again.
        Prefs->DrawersOrder = (Prefs->DrawersOrder + 1) % 3;
        DrawersOrder();
        UpdateMenus_ViewMisc();
        return;
    }
    SortBy(ActualColumnNumber);
}

void ColumnResize() {
    GetColumnInfoWidths();
    SetColumnInfoWidths();
    // Other lists are done once the widths are set; the Computer list has its rows built anew.
    if (LBLocation != LBL_COMPUTER) return;
    // Has to run while the old rows still exist, because it carries their selection over to what
    // the new rows are built from.
    SelectContentListItems(lblist2);
    FreeContentList(FALSE);
    BuildComputerList();
    // The rows are new: the drives the records keep selected are shown so
    // again, and the rows the highlight took off go back into the list.
    HighlightContentListItems(lblist2);
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
}

void DispatchEvent() {
    ReadEvent();
    PreviewAnimStop();
    // A forced event replaces the one just read, for a selection made without the mouse. It is
    // reset to -1 at once so that it applies to a single event.
    if (ForceRelEvent != -1) {
        RelEvent = ForceRelEvent;
        ForceRelEvent = -1;
    }
    switch (static_cast<ULONG>(RelEvent)) {
        case gadgets::LBRE_NORMAL: {
            // Starts as true, so an event without a row is not taken for a deselecting click.
            bool rowSelected = true;
            GenericNode* record = ReadEventRow(rowSelected);
            RunClickCode(LBLocation, {record, rowSelected});
            break;
        }
        case gadgets::LBRE_EDIT: EndOfInlineEdit(); break;
        case gadgets::LBRE_DOUBLECLICK: {
            bool rowSelected = true;
            GenericNode* record = ReadEventRow(rowSelected);
            if (!record) break;
            // The row under the pointer, whatever a drawer read or an
            // earlier click left as the current record.
            KeepKey(record, LBLocation);
            // DoubleClickEntry receives the kind and no record; it works on the kind's cursor,
            // which therefore has to be set first.
            MakeRecordCurrent(LBLocation, record);
            DoubleClickEntry(LBLocation);
            break;
        }
        case gadgets::LBRE_TITLECLICK: TitleClick(); break;
        case gadgets::LBRE_COLUMNADJUST: ColumnResize(); break;
        default: break;
    }
}

}  // namespace

void PreviewShownSelection() {
    if (!Prefs || !Prefs->PreviewPane || !lblist2) return;
    // Counted from the rows, since after a pane has been rebuilt no list event has refreshed
    // NumSelected.
    NumSelected = CountSelectedRows(lblist2);
    if (NumSelected == 0) {
        if (LBLocation == LBL_COMPUTER) PreviewComputer();
        return;
    }
    // The selected row's record, whatever was clicked last.
    if (NumSelected == 1)
        if (GenericNode* record = RowRecord(FirstSelectedRow(lblist2))) MakeRecordCurrent(LBLocation, record);
    for (const Mode& entry : kModes) {
        // Looks up the kind's click mode and replays it by name. Double-click modes are passed
        // over, as a preview must not open anything.
        if (entry.kind != LBLocation || entry.doubleClick) continue;
        HandleContentListBrowser(entry.name);
        return;
    }
}

// An empty or null mode means a real gadget event, while a name runs that kind's code on its
// current record. Names are matched without regard to case, and an unknown one does nothing.
void HandleContentListBrowser(CONST_STRPTR mode) {
    if (!mode || !mode[0]) {
        DispatchEvent();
        return;
    }
    PreviewAnimStop();
    for (const Mode& entry : kModes) {
        if (strcasecmp(mode, entry.name) != 0) continue;
        if (entry.doubleClick) {
            DoubleClickEntry(entry.kind);
            return;
        }
        // A replay finds the tab's last clicked record itself, or skips it
        // when that record has gone from the list.
        GenericNode* record = CurrentRecordOf(entry.kind);
        if (!InContentList(record)) return;
        // A replay stands for a selected row, so the click code does not treat it as a
        // deselection.
        RunClickCode(entry.kind, {record, true});
        return;
    }
}
