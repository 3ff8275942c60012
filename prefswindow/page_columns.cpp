// The Columns page: which columns the Computer, Archive and Details views
// show and in which order. The column sets change at once, at each click;
// only "Auto fit columns" waits for OK.
#include <array>
#include <span>

#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/column_set_editor.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "window/pens.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

constexpr LONG MSG_UP = 808, MSG_DOWN = 809;
constexpr LONG kListHeight = 260;

// These tables are indexed by column id, not by row: RowOf reads names[ci_ID], so id 2 is message
// 250 in the Computer view but 263 in the Archive view. An entry put into the middle would rename
// every id after it.
constexpr LONG kComputerNames[] = {248, 249, 250, 251, 252, 253};
constexpr LONG kArchiveNames[] = {248, 249, 263, 264, 265, 255, 256, 257};
constexpr LONG kDetailsNames[] = {248, 249, 254, 255, 252, 256, 257, 258, 657, 658, 659, 660, 661,
                                  662, 663, 664, 665, 666, 667, 668, 669, 670, 671, 672, 260};

// One editor a column set: its list, its buttons, its group title and the
// message of each column id.
struct ColumnEditor {
    // The address of the global list pointer, so the pointer is read afresh at each use and may be
    // set long after this constant table is built.
    GenericList** set;
    // Gadget ids, which also index PrefsParts.gadgets. kColumnsHandlers repeats them as plain
    // numbers, so both tables have to change together.
    UWORD list, up, down;
    LONG title;
    std::span<const LONG> names;
};
const std::array<ColumnEditor, 3> kEditors = {{
    {&ShowComputerColumnsList, 231, 232, 233, 948, kComputerNames},
    {&ShowArchiveColumnsList, 235, 236, 237, 949, kArchiveNames},
    {&ShowDetailsColumnsList, 239, 240, 241, 950, kDetailsNames},
}};

intuition::Gadget* GadgetOf(UWORD id) { return reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]); }

exec::Node* RowOf(const ColumnEditor& editor, const ColumnInfoNode& record) {
    const ULONG id = record.ci_ID;
    // An id past the end of the table gives an unnamed row instead of a read beyond it: the
    // Computer table holds six names, so id 6 shows as empty text.
    CONST_STRPTR text = id < editor.names.size() ? Vek_LocaleString(editor.names[id]) : "";
    // The icon column can be neither selected nor unticked.
    const bool fixed = id == 0;
    // The text is passed without LBNCA_CopyText, so the node keeps the pointer and the string has
    // to outlive the row. LBNCA_FGPen counts only on a node that has LBFLG_CUSTOMPENS, hence the
    // two are set together for the fixed row.
    return AllocListBrowserNode(1, LBNA_CheckBox, TRUE, LBNA_Checked, record.ci_Shown != 0, LBNA_UserData, id,
                                LBNA_Flags, fixed ? LBFLG_READONLY | LBFLG_CUSTOMPENS : 0, LBNA_Column, 0,
                                LBNCA_Text, text, LBNCA_FGPen, fixed ? DisabledTextPen : 0, TAG_END);
}

// Makes one row a record into the editor's row list; false at the first row
// that cannot be made.
bool FillRows(size_t editor) {
    exec::List* rows = PrefsLists.columnRows[editor];
    GenericList* set = *kEditors[editor].set;
    if (!rows) return false;
    // This frees the old nodes, so an open gadget must not be attached to the list at this point;
    // ShowRows detaches it first. Rows left by a fill that stopped halfway are freed here by the
    // next one.
    FreeListBrowserList(rows);
    // A set that does not exist counts as empty: the fill succeeds with no rows.
    const LONG count = set ? Vek_GenericListCount(set) : 0;
    for (LONG i = 0; i < count; ++i) {
        const auto* record = static_cast<ColumnInfoNode*>(Vek_GetGenericListNode(set, i));
        exec::Node* row = record ? RowOf(kEditors[editor], *record) : nullptr;
        if (!row) return false;
        exec::AddTail(rows, row);
    }
    return true;
}

// The rows rebuilt from the records with row selected; false when a row could
// not be made (the list then stays detached).
bool ShowRows(size_t editor, LONG selected) {
    intuition::Gadget* list = GadgetOf(kEditors[editor].list);
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels, nullptr,
                                  TAG_END);
    if (!FillRows(editor)) return false;
    // The rows are new nodes, so the selection has to be given again along with the list.
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels,
                                  PrefsLists.columnRows[editor], LISTBROWSER_Selected, selected,
                                  LISTBROWSER_MakeVisible, selected, TAG_END);
    return true;
}

void ShowButtons(size_t editor, LONG selected) {
    const ColumnEditor& e = kEditors[editor];
    const UpDownState state = ColumnButtons(selected, Vek_GenericListCount(*e.set));
    ApplyChanges({{e.up, state.upDisabled, std::nullopt}, {e.down, state.downDisabled, std::nullopt}});
}

void ListClicked(size_t editor) {
    const ColumnEditor& e = kEditors[editor];
    const LONG selected = ControlNumber(e.list);
    IPTR node = 0;
    // The node variable is preset to 0, so with nothing selected the tick is not read through a
    // null node and counts as unticked.
    intuition::GetAttr(LISTBROWSER_SelectedNode, PrefsParts.gadgets[e.list], &node);
    IPTR checked = 0;
    if (selected >= 0 && node)
        GetListBrowserNodeAttrs(reinterpret_cast<exec::Node*>(node), LBNA_Checked, &checked, TAG_END);
    // "Name" ticks itself again: the rows always show the records.
    if (TickColumnRow(*e.set, selected, checked != 0)) ShowRows(editor, selected);
    ShowButtons(editor, selected);
}

// The record moves first and the rows are then rebuilt from it. Up on row 3 asks for step -1 and
// selects row 2 afterwards, so the same column stays selected and a further click carries it on.
void Move(size_t editor, LONG step) {
    const ColumnEditor& e = kEditors[editor];
    const LONG selected = ControlNumber(e.list);
    // A refused move changes no record, so the rows stay as they are and the buttons are set as
    // for no selection.
    if (!MoveColumn(*e.set, selected, step)) return ShowButtons(editor, -1);
    if (ShowRows(editor, selected + step)) ShowButtons(editor, selected + step);
}

// A page handler takes no arguments, so the editor number is fixed at compile time, one function
// for each editor.
template <size_t E>
void Clicked() {
    ListClicked(E);
}
template <size_t E>
void Up() {
    Move(E, -1);
}
template <size_t E>
void Down() {
    Move(E, 1);
}

// The template argument must be the position in kEditors of the entry that owns the id: 235 to 237
// belong to entry 1.
constexpr PageHandler kColumnsHandlers[] = {
    {231, Clicked<0>}, {232, Up<0>}, {233, Down<0>}, {235, Clicked<1>}, {236, Up<1>},
    {237, Down<1>},    {239, Clicked<2>}, {240, Up<2>}, {241, Down<2>},
};

Object* PlainButton(UWORD id, LONG message) {
    return PageControl(id, intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, id, intuition::GA_RelVerify,
                                                TRUE, intuition::GA_Text, Vek_LocaleString(message), TAG_END));
}

Object* EditorGroup(size_t editor) {
    const ColumnEditor& e = kEditors[editor];
    // The rows must exist before the gadget that is created with them; if one cannot be made,
    // there is no group.
    if (!FillRows(editor)) return nullptr;
    Object* list = PageControl(
        e.list, intuition::NewObject(ListBrowserClass(), nullptr, intuition::GA_ID, e.list, intuition::GA_RelVerify,
                                     TRUE, LISTBROWSER_Labels, PrefsLists.columnRows[editor], LISTBROWSER_CheckBoxes,
                                     TRUE, LISTBROWSER_ShowSelected, TRUE, LISTBROWSER_HorizontalProp, TRUE,
                                     LISTBROWSER_Selected, -1, TAG_END));
    return Group(e.title, {FixedSize(list, 0, kListHeight), Row({PlainButton(e.up, MSG_UP), PlainButton(e.down, MSG_DOWN)})});
}

}  // namespace

Object* ColumnsPage() {
    BeginPage(PAGE_COLUMNS);
    Object* sets = Row({EditorGroup(0), EditorGroup(1), EditorGroup(2)});
    return PageColumn({sets, CheckBox(PGID_AUTO_FIT_COLUMNS, 951, Prefs->AutoFitColumns)});
}

// The lists are created with no row selected, so Up and Down start disabled; ListClicked sets them
// at the first click.
GadgetChanges ColumnsStates() {
    GadgetChanges c;
    for (const ColumnEditor& e : kEditors) {
        c.push_back({e.up, true, std::nullopt});
        c.push_back({e.down, true, std::nullopt});
    }
    return c;
}

std::span<const PageHandler> ColumnsHandlers() { return kColumnsHandlers; }

// The column sets are edited live, so a sort column may have been unticked by now. Each view's
// sort column is checked against its own set and written to the record passed in, not to the
// global Prefs. The ContentDetails field goes with the Details set.
void KeepSortColumnsShown(PrefsRecord& prefs) {
    prefs.ComputerDetailsCISortColumn = SortColumnAfterEdit(ShowComputerColumnsList, prefs.ComputerDetailsCISortColumn);
    prefs.ArchiveDetailsCISortColumn = SortColumnAfterEdit(ShowArchiveColumnsList, prefs.ArchiveDetailsCISortColumn);
    prefs.ContentDetailsCISortColumn = SortColumnAfterEdit(ShowDetailsColumnsList, prefs.ContentDetailsCISortColumn);
}
