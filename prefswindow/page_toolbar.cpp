// The Toolbar page: the actions not on the toolbar beside those on it, with a
// cross of arrow buttons between them. The toolbar list changes at once.
#include <array>
#include <string>

#include "app/app_services.h"
#include "listing/global_lists.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/toolbar_editor.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "window/window_services.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

// Edits ToolbarList directly and treats the two list browsers as views of it. Add, Remove and Move
// change the list, then ShowRows takes the rows from both browsers, rebuilds them and attaches
// them again, and last the arrow buttons are set for the new selection. Row numbers have meaning
// only against the action order of the latest rebuild. The row lists in PrefsLists must exist
// before ToolbarPage runs, as Fill fails without them.
constexpr UWORD GID_AVAILABLE = 164, GID_UP = 165, GID_REMOVE = 166, GID_ADD = 167, GID_DOWN = 168,
                GID_CURRENT = 169;
constexpr LONG MSG_NO_NODE = 43, MSG_CONTINUE = 32;
constexpr ULONG kErrorImage = 3;
constexpr LONG kCell = 24, kListHeight = 300;

// The text of each action, by action id.
constexpr std::array<LONG, kLastToolbarAction + 1> kActionTexts = {
    902, 304, 305, 306, 307, 308, 309, 310, 311, 313, 314, 315, 317,
    318, 319, 320, 321, 323, 324, 328, 329, 325, 330, 326, 327};

// The slots run parallel to the action ids with one gap: 11 gives 17, but 12 gives 19, so slot 18
// is never returned for an action. The separator has a slot outside this pattern.
LONG GlyphSlot(UWORD action) {
    if (action == kToolbarSeparator) return 32;
    return action <= 11 ? action + 6 : action + 7;
}

// The values index both toolbarRows and toolbarColumns, so their order must match those arrays.
enum RowList : size_t { AVAILABLE = 0, CURRENT = 1 };

// Frees the rows of the previous fill first, so no browser may be showing the list at that time.
// On failure the rows made so far stay in the list, to be freed by the next fill.
bool Fill(RowList which, const std::vector<UWORD>& actions) {
    exec::List* rows = PrefsLists.toolbarRows[which];
    if (!rows) return false;
    FreeListBrowserList(rows);
    for (UWORD action : actions) {
        exec::Node* row = AllocListBrowserNode(2, LBNA_UserData, action, LBNA_Column, 0, LBNCA_Image,
                                               ImgObjects[GlyphSlot(action)], LBNA_Column, 1, LBNCA_Text,
                                               Vek_LocaleString(kActionTexts[action]), TAG_END);
        if (!row) return false;
        exec::AddTail(rows, row);
    }
    return true;
}

intuition::Gadget* GadgetOf(UWORD id) { return reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]); }

// A selection of -1 means no row. It cannot be scrolled to, so row 0 is made visible instead.
void Attach(UWORD list, exec::List* rows, LONG selected) {
    Vek_RefreshSetPageGadgetAttrs(GadgetOf(list), PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels, rows,
                                  LISTBROWSER_Selected, selected, LISTBROWSER_MakeVisible, selected < 0 ? 0 : selected,
                                  TAG_END);
}

// Both lists rebuilt from the toolbar; false when a row could not be made
// (that list then stays detached).
bool ShowRows(LONG currentSelected) {
    // Both browsers let go of their rows before either list is freed; a redraw in between would
    // otherwise read freed nodes.
    for (UWORD list : {GID_AVAILABLE, GID_CURRENT})
        Vek_RefreshSetPageGadgetAttrs(GadgetOf(list), PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels,
                                      nullptr, TAG_END);
    // A failure here leaves both browsers without rows, since Current is attached again only
    // further down.
    if (!Fill(AVAILABLE, AvailableToolbarActions(ToolbarList))) return false;
    Attach(GID_AVAILABLE, PrefsLists.toolbarRows[AVAILABLE], -1);
    if (!Fill(CURRENT, CurrentToolbarActions(ToolbarList))) return false;
    Attach(GID_CURRENT, PrefsLists.toolbarRows[CURRENT], currentSelected);
    return true;
}

void ApplyStates(const ToolbarButtonStates& s) {
    ApplyChanges({{GID_UP, s.upDisabled, std::nullopt},
                  {GID_REMOVE, s.removeDisabled, std::nullopt},
                  {GID_ADD, s.addDisabled, std::nullopt},
                  {GID_DOWN, s.downDisabled, std::nullopt}});
}

// A missing toolbar list counts as empty.
LONG Count() { return ToolbarList ? Vek_GenericListCount(ToolbarList) : 0; }

void CurrentClicked() {
    ApplyStates(ToolbarButtonsAfterClick(ControlNumber(GID_AVAILABLE), ControlNumber(GID_CURRENT), Count()));
}

// A click in the Available list leaves the moves as they are.
void AvailableClicked() {
    // A negative number means that no row is selected, so each comparison directly gives the
    // disabled state of its button.
    ApplyChanges({{GID_ADD, ControlNumber(GID_AVAILABLE) < 0, std::nullopt},
                  {GID_REMOVE, ControlNumber(GID_CURRENT) < 0, std::nullopt}});
}

// The selection follows the moved entry: with row 3 selected and a step of -1, the rebuilt list
// has row 2 selected, and pressing the arrow again carries the same entry further.
void Move(LONG step) {
    const LONG selected = ControlNumber(GID_CURRENT);
    if (!MoveToolbarEntry(ToolbarList, selected, step)) {
        // The entry did not move, so the rows are still right and only the two move arrows are
        // switched off.
        ApplyChanges({{GID_UP, true, std::nullopt}, {GID_DOWN, true, std::nullopt}});
        return;
    }
    if (ShowRows(selected + step))
        ApplyStates(ToolbarButtonsAfterClick(-1, selected + step, Count()));
}

void MoveUp() { Move(-1); }
void MoveDown() { Move(1); }

void Add() {
    const LONG available = ControlNumber(GID_AVAILABLE);
    // Computed again in the order Fill used, so that the selected row number can serve as an
    // index. This must happen before the toolbar changes.
    const std::vector<UWORD> actions = AvailableToolbarActions(ToolbarList);
    // Covers both no selection and a row beyond the present actions.
    if (available < 0 || available >= static_cast<LONG>(actions.size())) return;
    if (!AddToolbarAction(ToolbarList, actions[static_cast<size_t>(available)])) {
        Vek_EasyRequest(PrefsParts.windowObject, PrefsWindow, RequesterTitle, kErrorImage, 0, "%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_NO_NODE));
        return;
    }
    // The last row is selected, where the new entry is expected: with five entries after adding,
    // that is row 4.
    if (ShowRows(Count() - 1)) ApplyStates(ToolbarButtonsAfterClick(-1, Count() - 1, Count()));
}

void Remove() {
    if (!RemoveToolbarEntry(ToolbarList, ControlNumber(GID_CURRENT))) return;
    // Nothing is selected in either list afterwards, so no arrow has anything to act on and all
    // four are disabled.
    if (ShowRows(-1)) ApplyStates({true, true, true, true});
}

constexpr PageHandler kToolbarHandlers[] = {
    {GID_AVAILABLE, AvailableClicked}, {GID_CURRENT, CurrentClicked}, {GID_UP, MoveUp},
    {GID_DOWN, MoveDown},              {GID_ADD, Add},                {GID_REMOVE, Remove},
};

Object* ActionList(UWORD id, RowList which, const std::vector<UWORD>& actions) {
    // The rows come first because the browser is given them at creation. Its height is then held
    // at 300 while its width stays free.
    if (!Fill(which, actions)) return nullptr;
    Object* list = PageControl(
        id, intuition::NewObject(ListBrowserClass(), nullptr, intuition::GA_ID, id, intuition::GA_RelVerify, TRUE,
                                 LISTBROWSER_Labels, PrefsLists.toolbarRows[which], LISTBROWSER_ColumnInfo,
                                 PrefsLists.toolbarColumns[which], LISTBROWSER_ShowSelected, TRUE,
                                 LISTBROWSER_HorizontalProp, TRUE, LISTBROWSER_Selected, -1, TAG_END));
    return FixedSize(list, 0, kListHeight);
}

// One index picks both the picture name and the slot in PrefsParts. For 1 the three files are
// nav_west, nav_west_s and nav_west_g.
Object* Arrow(UWORD id, size_t arrow, LONG hint) {
    static constexpr const char* kPictures[] = {"nav_north", "nav_west", "nav_east", "nav_south"};
    const std::string base = std::string("PROGDIR:Images/TBImages/") + kPictures[arrow];
    // A reference, so the loaded image is stored in PrefsParts and can be reached apart from the
    // button.
    Object*& image = PrefsParts.toolbarArrows[arrow];
    image = Vek_LoadImageGadget(base.c_str(), (base + "_s").c_str(), (base + "_g").c_str());
    Object* button = intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, id, intuition::GA_RelVerify, TRUE,
                                          intuition::GA_HintInfo, Vek_LocaleString(hint), BUTTON_RenderImage, image,
                                          TAG_END);
    return FixedSize(PageControl(id, button), kCell, kCell);
}

// Up at the top, Remove left and Add right in the middle, Down at the bottom.
Object* Cross() {
    // The spacer is as wide as a button and keeps the centre open. With Row's spacing of 8 the
    // middle is 24 + 8 + 24 + 8 + 24 = 88 pixels wide, and the single arrows are centred over
    // that.
    Object* middle = Row({Arrow(GID_REMOVE, 1, 904), Spacer(kCell), Arrow(GID_ADD, 2, 905)});
    Object* cross = Column({Arrow(GID_UP, 0, 903), middle, Arrow(GID_DOWN, 3, 906)});
    if (cross) intuition::SetAttrs(cross, LAYOUT_HorizAlignment, LALIGN_CENTER, TAG_END);
    // The outer column serves only to centre the cross vertically beside the taller lists.
    Object* holder = Column({cross});
    if (holder) intuition::SetAttrs(holder, LAYOUT_VertAlignment, LALIGN_CENTER, TAG_END);
    return holder;
}

}  // namespace

Object* ToolbarPage() {
    BeginPage(PAGE_TOOLBAR);
    // Must come before the lists are filled, because Fill uses each action id as an index into
    // kActionTexts.
    DropUnknownToolbarActions(ToolbarList);
    Object* available = Group(900, {ActionList(GID_AVAILABLE, AVAILABLE, AvailableToolbarActions(ToolbarList))});
    Object* current = Group(901, {ActionList(GID_CURRENT, CURRENT, CurrentToolbarActions(ToolbarList))});
    return PageColumn({Row({available, Cross(), current})});
}

// Both lists start with no row selected, so every arrow starts disabled.
GadgetChanges ToolbarStates() {
    GadgetChanges c;
    for (UWORD id : {GID_UP, GID_REMOVE, GID_ADD, GID_DOWN}) c.push_back({id, true, std::nullopt});
    return c;
}

std::span<const PageHandler> ToolbarHandlers() { return kToolbarHandlers; }

// On false, the columns already made stay in the array and the failed entry is null; freeing them
// is left to the caller.
bool MakeToolbarColumns(std::array<gadgets::ColumnInfo*, 2>& columns) {
    for (gadgets::ColumnInfo*& ci : columns) {
        ci = AllocLBColumnInfo(2, LBCIA_Column, 0, LBCIA_Width, 30, LBCIA_Column, 1, LBCIA_Weight, 100, TAG_END);
        if (!ci) return false;
    }
    return true;
}
