// The two list editors of the Preferences window (list_editors.h). The lists
// are changed in place; Cancel reads the preferences file again.
#include "prefswindow/list_editors.h"

#include <algorithm>
#include <string>

#include "app/app_services.h"
#include "browse/tabs_node.h"
#include "listing/global_lists.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/requester.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/list_editor_records.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::GA_Disabled;
using intuition::GA_ID;
using intuition::GA_RelVerify;
using intuition::GA_Text;
using utility::TAG_END;

namespace {

// Builds and runs the editors for per-drawer view styles and start-up tabs. The group functions
// create the gadgets and initialise the row lists, FillListEditors then attaches rows, and the
// handlers change a record, rebuild the rows and bring selection and buttons back in line.
// ReleaseListEditors detaches the rows before freeing them. The static editors object carries the
// row lists, the field's buffer and the current location between calls, so it is reset when the
// groups are built.
constexpr LONG MSG_LOCATIONS = 1484, MSG_DRAWER = 1486, MSG_VIEW_STYLE = 792, MSG_STARTUP_TABS = 898;
constexpr LONG MSG_UP = 808, MSG_DOWN = 809, MSG_ADD = 810, MSG_DELETE = 812;
constexpr LONG MSG_SELECT_LOCATION_DRAWER = 933, MSG_SELECT_DRAWER = 410;
constexpr LONG MSG_CONTINUE = 32, MSG_NO_NODE = 43;
constexpr LONG kDrawerChars = 1020;  // the terminator included

// The state of the open window's two editors.
struct Editors {
    // The list browsers display these lists directly, so they have to be detached before a node is
    // freed.
    exec::List locationRows;
    exec::List tabRows;
    LocationsNode* current = nullptr;  // the location the editing controls act on
    char locationText[1024] = "";      // the Drawer field's buffer
    // The entry with width -1 ends the array, as the list browser expects.
    ColumnInfo locationColumns[3] = {{0, nullptr, 0}, {100, nullptr, CIF_WEIGHTED}, {-1}};
    ColumnInfo tabColumns[2] = {{100, nullptr, CIF_WEIGHTED}, {-1}};
};
Editors editors;

intuition::Gadget* GadgetOf(UWORD id) { return reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]); }

template <typename... Args>
void Set(UWORD id, Args... args) {
    // A gadget that was not created is skipped, so callers need not test for it.
    if (intuition::Gadget* g = GadgetOf(id))
        Vek_RefreshSetPageGadgetAttrs(g, PrefsParts.pageGroup, PrefsWindow, nullptr, args..., TAG_END);
}

LONG SelectedRow(UWORD id) {
    // Stays -1 when the gadget is missing, which reads as no selection. The cast through SIPTR
    // keeps the sign.
    IPTR row = IPTR(-1);
    if (PrefsParts.gadgets[id]) intuition::GetAttr(LISTBROWSER_Selected, PrefsParts.gadgets[id], &row);
    return static_cast<LONG>(static_cast<SIPTR>(row));
}

LONG ChosenRow(UWORD id) {
    // Falls back to row 0, the first entry, when the gadget is missing.
    IPTR row = 0;
    if (PrefsParts.gadgets[id]) intuition::GetAttr(CHOOSER_Selected, PrefsParts.gadgets[id], &row);
    return static_cast<LONG>(static_cast<SIPTR>(row));
}

Object* TextButton(UWORD id, LONG message) {
    return PagePart(id, intuition::NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                             Vek_LocaleString(message), TAG_END));
}

Object* RowList(UWORD id, ColumnInfo* columns) {
    return PagePart(id, intuition::NewObject(ListBrowserClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE,
                                             LISTBROWSER_ColumnInfo, columns, LISTBROWSER_ColumnTitles, FALSE,
                                             LISTBROWSER_ShowSelected, TRUE, LISTBROWSER_AutoFit, TRUE, TAG_END));
}

// The list beside its column of buttons, the list taking the room.
Object* ListBesideButtons(Object* list, std::initializer_list<Object*> buttons) {
    Object* column = Column(buttons);
    Object* row = intuition::NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                       LAYOUT_InnerSpacing, 8, TAG_END);
    // Nothing has a parent yet at this point, so each piece that was made must be disposed by
    // itself. After LAYOUT_AddChild the layout owns its children.
    if (!row || !list || !column) {
        for (Object* o : {row, list, column}) intuition::DisposeObject(o);
        return PagePart(0, nullptr);
    }
    // Weight 0 keeps the button column at its own size, and spare room goes to the list.
    intuition::SetAttrs(row, LAYOUT_AddChild, list, CHILD_MinWidth, 320, CHILD_MinHeight, 120, LAYOUT_AddChild,
                        column, CHILD_WeightedWidth, 0, CHILD_WeightedHeight, 0, TAG_END);
    return row;
}

// ---- Locations ------------------------------------------------------------------

// The rows taken off the list gadget, made anew and given back; false (the
// gadget left without rows) when a row could not be made.
bool ShowRows(UWORD id, BOOL (*make)(GenericList*, exec::List*), GenericList* records, exec::List* rows) {
    // The browser must let go of the list first, because make frees the nodes it is showing.
    Set(id, LISTBROWSER_Labels, IPTR(0));
    if (!make(records, rows)) return false;
    Set(id, LISTBROWSER_Labels, rows, LISTBROWSER_AutoFit, TRUE);
    return true;
}

bool ShowLocationRows() { return ShowRows(PGID_LOCATIONS_LIST, LocationRows, LocationsList, &editors.locationRows); }

void LocationControls(bool on) {
    ApplyChanges({{PGID_LOCATION_DELETE, !on, {}},
                  {PGID_LOCATION_DRAWER, !on, {}},
                  {PGID_LOCATION_REQUESTER, !on, {}},
                  {PGID_LOCATION_VIEW_STYLE, !on, {}}});
}

// With no row selected nothing is edited: the emptied field, released as it
// is disabled, must not write its empty text into the last location shown.
void ResetLocationControls() {
    // Cleared before the field changes, so SetCurrentDrawer finds no record to write to.
    editors.current = nullptr;
    editors.locationText[0] = '\0';
    SetControlText(PGID_LOCATION_DRAWER, "");
    Set(PGID_LOCATION_VIEW_STYLE, CHOOSER_Selected, VIEWSTYLE_DETAILS);
    LocationControls(false);
}

void EditLocation(LocationsNode* location) {
    // Set before the controls are enabled, since their handlers act on this record.
    editors.current = location;
    BoundedCopy(editors.locationText, location->ln_Path, sizeof editors.locationText);
    SetControlText(PGID_LOCATION_DRAWER, editors.locationText);
    Set(PGID_LOCATION_VIEW_STYLE, CHOOSER_Selected, location->ln_ViewStyle);
    LocationControls(true);
    // The cursor goes into the drawer field, so that a path can be typed straight after a click or
    // Add.
    if (PrefsWindow) intuition::ActivateGadget(GadgetOf(PGID_LOCATION_DRAWER), PrefsWindow, nullptr);
}

void LocationClicked() {
    const LONG row = SelectedRow(PGID_LOCATIONS_LIST);
    // A click that leaves no row selected reads as -1 and empties the controls.
    auto* location = row >= 0 ? static_cast<LocationsNode*>(Vek_GetGenericListNode(LocationsList, row)) : nullptr;
    if (location) EditLocation(location);
    else ResetLocationControls();
}

void AddLocation() {
    ReleaseButton(PGID_LOCATION_ADD);
    LocationsNode* location = AddLocationRecord(LocationsList);
    if (!location) return RecordAllocationFailure();
    editors.current = location;
    if (!ShowLocationRows()) return;
    // New records are appended, so the last row is the new one.
    const LONG last = Vek_GenericListCount(LocationsList) - 1;
    Set(PGID_LOCATIONS_LIST, LISTBROWSER_Selected, last, LISTBROWSER_MakeVisible, last);
    EditLocation(location);
}

void DeleteLocation() {
    ReleaseButton(PGID_LOCATION_DELETE);
    const LONG row = SelectedRow(PGID_LOCATIONS_LIST);
    if (row >= 0 && DeleteRecordAt(LocationsList, row)) {
        // No editing control may act on the freed record.
        editors.current = nullptr;
        ShowLocationRows();
        // The rows after the deleted one have moved up, so the old number would mark a different
        // location.
        Set(PGID_LOCATIONS_LIST, LISTBROWSER_Selected, IPTR(-1));
    }
    // Also reached when nothing was deleted, which leaves the controls disabled in either case.
    ResetLocationControls();
}

void SetCurrentDrawer(CONST_STRPTR text) {
    // The drawer field and the requester both end here. The stored path is read back into the
    // buffer, so typing "Work:Games/" leaves "Work:Games" in both places.
    if (!editors.current) return;
    SetLocationDrawer(editors.current, text);
    BoundedCopy(editors.locationText, editors.current->ln_Path, sizeof editors.locationText);
    ShowLocationRows();
}

void LocationDrawerTyped() {
    // A copy, because SetCurrentDrawer rewrites the buffer this text comes from.
    const std::string typed = editors.locationText;
    SetCurrentDrawer(typed.c_str());
    // Shows the path as stored, without the trailing slash or anything that did not fit.
    SetControlText(PGID_LOCATION_DRAWER, std::string(editors.locationText).c_str());
}

void PickLocationDrawer() {
    if (!editors.current) return;
    char chosen[1024];
    // Cancelling leaves the record and the field as they were.
    if (!PickPrefsDrawer(MSG_SELECT_LOCATION_DRAWER, false, editors.locationText, chosen, sizeof chosen)) return;
    char joined[1024];
    BoundedCopy(joined, chosen, sizeof joined);
    // A name in the requester's file field is joined to the chosen drawer; with none, the drawer
    // alone is used.
    CONST_STRPTR file = FileReq ? static_cast<asl::FileRequester*>(FileReq)->fr_File : nullptr;
    if (file && *file) Vek_JoinFilename(joined, chosen, file);
    SetCurrentDrawer(joined);
    SetControlText(PGID_LOCATION_DRAWER, std::string(editors.locationText).c_str());
}

void LocationStyleChosen() {
    if (!editors.current) return;
    // The chooser's row number is stored as the view style, so its entries must stand in the order
    // of the style numbers.
    editors.current->ln_ViewStyle = ChosenRow(PGID_LOCATION_VIEW_STYLE);
    // The style name is a column of the list, so the rows are rebuilt for this change too.
    ShowLocationRows();
}

// ---- Start-up tabs ----------------------------------------------------------------

bool ShowTabRows() { return ShowRows(PGID_STARTUP_TABS_LIST, StartupTabRows, StartupTabsList, &editors.tabRows); }

// Up, Down and Delete follow the selected row.
void TabButtonsFor(LONG row) {
    const LONG count = Vek_GenericListCount(StartupTabsList);
    // With three tabs, row 0 leaves Down and Delete usable, row 1 all three buttons, and row 2 Up
    // and Delete. Row -1 disables them all.
    const bool selected = row >= 0 && row < count;
    ApplyChanges({{PGID_STARTUP_TAB_UP, !(selected && row > 0), {}},
                  {PGID_STARTUP_TAB_DOWN, !(selected && row < count - 1), {}},
                  {PGID_STARTUP_TAB_DELETE, !selected, {}}});
}

void SelectTab(LONG row) {
    Set(PGID_STARTUP_TABS_LIST, LISTBROWSER_Selected, row, LISTBROWSER_MakeVisible, row);
    // The buttons are updated here as well, rather than waiting for a click on the list.
    TabButtonsFor(row);
}

void TabClicked() { TabButtonsFor(SelectedRow(PGID_STARTUP_TABS_LIST)); }

void MoveTab(UWORD button, LONG by) {
    ReleaseButton(button);
    const LONG row = SelectedRow(PGID_STARTUP_TABS_LIST);
    // When nothing moved, the rows are still right and just the button states are set again.
    if (row < 0 || !MoveStartupTab(StartupTabsList, row, by)) return TabButtonsFor(row);
    // The selection follows the moved tab: row 2 moved by -1 is selected as row 1, so repeated
    // clicks carry the same tab on.
    if (ShowTabRows()) SelectTab(row + by);
}

void TabUp() { MoveTab(PGID_STARTUP_TAB_UP, -1); }
void TabDown() { MoveTab(PGID_STARTUP_TAB_DOWN, 1); }

void AddTab() {
    const LONG row = ChosenRow(PGID_STARTUP_TAB_ADD);
    char drawer[1024] = "";
    // Row 0 alone needs a drawer from the user, and cancelling the requester adds nothing.
    if (row == 0 && !PickPrefsDrawer(MSG_SELECT_DRAWER, false, "SYS:", drawer, sizeof drawer)) return;
    StartupTabPick pick{};
    // The separator ends here. For row 0 pick.path points into the local drawer buffer, which
    // lasts until the record has its copy.
    if (!StartupTabFor(row, drawer, &pick)) return;
    if (!AddStartupTabRecord(StartupTabsList, pick)) return RecordAllocationFailure();
    if (ShowTabRows()) SelectTab(Vek_GenericListCount(StartupTabsList) - 1);
}

void DeleteTab() {
    ReleaseButton(PGID_STARTUP_TAB_DELETE);
    const LONG row = SelectedRow(PGID_STARTUP_TABS_LIST);
    // Each step runs only if the one before succeeded: no selection is set on a gadget left
    // without rows.
    if (row >= 0 && DeleteRecordAt(StartupTabsList, row) && ShowTabRows())
        Set(PGID_STARTUP_TABS_LIST, LISTBROWSER_Selected, IPTR(-1));
    // Whatever happened above, no tab counts as selected now.
    TabButtonsFor(-1);
}

// Pairs each gadget with its handler. The table is static because ListEditorHandlers returns a
// span that refers to it.
const PageHandler kHandlers[] = {
    {PGID_LOCATIONS_LIST, LocationClicked},   {PGID_LOCATION_ADD, AddLocation},
    {PGID_LOCATION_DELETE, DeleteLocation},   {PGID_LOCATION_DRAWER, LocationDrawerTyped},
    {PGID_LOCATION_REQUESTER, PickLocationDrawer}, {PGID_LOCATION_VIEW_STYLE, LocationStyleChosen},
    {PGID_STARTUP_TABS_LIST, TabClicked},     {PGID_STARTUP_TAB_UP, TabUp},
    {PGID_STARTUP_TAB_DOWN, TabDown},         {PGID_STARTUP_TAB_ADD, AddTab},
    {PGID_STARTUP_TAB_DELETE, DeleteTab},
};

}  // namespace

Object* LocationsEditorGroup() {
    // The editors object outlives the window, so a pointer or text from an earlier opening must be
    // dropped before the field is given the buffer.
    editors.current = nullptr;
    editors.locationText[0] = '\0';
    exec::NewList(&editors.locationRows);
    editors.locationColumns[0].ci_Width = static_cast<WORD>(PrefsLists.viewStyleString - 50);
    // Both rows take the wider label's width, which lines up the field and the chooser.
    const LONG labels = std::max(LabelWidth(MSG_DRAWER), LabelWidth(MSG_VIEW_STYLE));
    Object* list = ListBesideButtons(RowList(PGID_LOCATIONS_LIST, editors.locationColumns),
                                     {TextButton(PGID_LOCATION_ADD, MSG_ADD), TextButton(PGID_LOCATION_DELETE, MSG_DELETE)});
    Object* drawer = LabelledRow(MSG_DRAWER, labels,
                                 Row({TextField(PGID_LOCATION_DRAWER, editors.locationText, kDrawerChars),
                                      ImageButton(PGID_LOCATION_REQUESTER, IMG_POP_DRAWER)}));
    Object* style = LabelledRow(MSG_VIEW_STYLE, labels,
                                Chooser(PGID_LOCATION_VIEW_STYLE, PrefsLists.viewStyleContent, VIEWSTYLE_DETAILS,
                                        PrefsLists.viewStyleString));
    return Group(MSG_LOCATIONS, {list, drawer, style});
}

Object* StartupTabsEditorGroup() {
    exec::NewList(&editors.tabRows);
    // Shows the labels of the default location chooser, so the row passed to StartupTabFor counts
    // that list's entries. The list stays the property of PrefsLists.
    Object* add = PagePart(PGID_STARTUP_TAB_ADD,
                           intuition::NewObject(ChooserClass(), nullptr, GA_ID, PGID_STARTUP_TAB_ADD, GA_RelVerify,
                                                TRUE, CHOOSER_DropDown, TRUE, CHOOSER_Title,
                                                Vek_LocaleString(MSG_ADD), CHOOSER_Labels, PrefsLists.defaultOpenAt,
                                                TAG_END));
    Object* list = ListBesideButtons(RowList(PGID_STARTUP_TABS_LIST, editors.tabColumns),
                                     {TextButton(PGID_STARTUP_TAB_UP, MSG_UP), TextButton(PGID_STARTUP_TAB_DOWN, MSG_DOWN),
                                      Spacer(4), add, TextButton(PGID_STARTUP_TAB_DELETE, MSG_DELETE)});
    return Group(MSG_STARTUP_TABS, {list});
}

BOOL FillListEditors() {
    bool filled = true;
    // The gadgets may be absent when their page was not built, and that counts as filled.
    if (PrefsParts.gadgets[PGID_LOCATIONS_LIST]) filled = ShowLocationRows();
    // ShowTabRows stands first in the expression so that the tabs are shown even if the locations
    // failed; the result still reports the failure.
    if (PrefsParts.gadgets[PGID_STARTUP_TABS_LIST]) filled = ShowTabRows() && filled;
    return filled ? TRUE : FALSE;
}

void ReleaseListEditors() {
    // Gadgets let go of their lists before the nodes are freed below. The chooser's labels are
    // detached too, but not freed here.
    for (UWORD id : {PGID_LOCATIONS_LIST, PGID_STARTUP_TABS_LIST})
        if (Object* o = PrefsParts.gadgets[id]) intuition::SetAttrs(o, LISTBROWSER_Labels, IPTR(0), TAG_END);
    if (Object* add = PrefsParts.gadgets[PGID_STARTUP_TAB_ADD]) intuition::SetAttrs(add, CHOOSER_Labels, IPTR(0), TAG_END);
    for (exec::List* rows : {&editors.locationRows, &editors.tabRows})
        gadgets::FreeListBrowserList(rows);
    editors.current = nullptr;
}

GadgetChanges ListEditorStates() {
    // The same states as LocationControls(false) and TabButtonsFor(-1) give, since nothing is
    // selected at first. The Add controls are left out, as they need no selection.
    return {{PGID_LOCATION_DELETE, true, {}},    {PGID_LOCATION_DRAWER, true, {}},
            {PGID_LOCATION_REQUESTER, true, {}}, {PGID_LOCATION_VIEW_STYLE, true, {}},
            {PGID_STARTUP_TAB_UP, true, {}},     {PGID_STARTUP_TAB_DOWN, true, {}},
            {PGID_STARTUP_TAB_DELETE, true, {}}};
}

std::span<const PageHandler> ListEditorHandlers() { return kHandlers; }

void RecordAllocationFailure() {
    Vek_EasyRequest(PrefsParts.windowObject, PrefsWindow, RequesterTitle, REQIMAGE_ERROR, 0, "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_NO_NODE));
    // A run that is already finished keeps its result; otherwise the window is told to end with
    // PREFS_RESULT_OK once the message is answered.
    if (PrefsParts.done) return;
    PrefsParts.done = true;
    PrefsParts.result = PREFS_RESULT_OK;
}
