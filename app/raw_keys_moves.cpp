// Moving the selection of the content list with the cursor keys, Page Up,
// Page Down, Home and End; in the filmstrip view the filmstrip follows.
#include "app/app_services.h"
#include "app/raw_keys.h"
#include "app/window_dispatch.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/window_gadgets.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

constexpr LONG LIST_PLAIN_CLICK = 1;

bool FilmstripView() { return LBLocation == LBL_CONTENT && Prefs->ContentViewStyle == VIEWSTYLE_FILMSTRIP; }

LONG ContentAttr(utility::Tag attr, LONG fallback) {
    return static_cast<LONG>(static_cast<SIPTR>(GetWindowGadgetAttr(OID_CONTENT, attr, IPTR(fallback))));
}

// The row the content list has selected, kept in Selected.
void ReadSelected() { Selected = ContentAttr(gadgets::LISTBROWSER_Selected, -1); }

LONG LastRow() { return TotalNodes - 1; }

void FilmstripTo(LONG picture) {
    if (FilmstripView()) SetFilmstripPicture(picture);
}

// The row becomes the selection, shown, and is handled as a click would be.
// The filmstrip shows its picture: the strip is built with one picture for
// each row, in the same order.
void SelectRow(LONG row) {
    Selected = row;
    FilmstripTo(row);
    SetContentListAttrs(gadgets::LISTBROWSER_Selected, row, gadgets::LISTBROWSER_MakeVisible, row, utility::TAG_END);
    ForceRelEvent = LIST_PLAIN_CLICK;
    HandleContentListBrowser("");
}

void Scroll(IPTR position) { SetContentListAttrs(gadgets::LISTBROWSER_Position, position, utility::TAG_END); }

LONG TopRow() { return ContentAttr(gadgets::LISTBROWSER_Top, 0); }
LONG BottomVisibleRow() {
    const LONG bottom = TopRow() + ContentAttr(gadgets::LISTBROWSER_PageRows, 1) - 1;
    return bottom < LastRow() ? bottom : LastRow();
}

void PageUpAndSelectTop() {
    Scroll(gadgets::LBP_PAGEUP);
    SelectRow(TopRow());
}
void PageDownAndSelectBottom() {
    Scroll(gadgets::LBP_PAGEDOWN);
    SelectRow(BottomVisibleRow());
}

void FirstRow() {
    Scroll(gadgets::LBP_TOP);
    SelectRow(0);
}
void LastRowOfList() {
    Scroll(gadgets::LBP_BOTTOM);
    SelectRow(LastRow());
}

// Whether a move towards the start, or the end, can change anything.
bool CanMoveUp() {
    ReadSelected();
    return TotalNodes > 0 && Selected != 0;
}
bool CanMoveDown() {
    ReadSelected();
    return TotalNodes > 0 && Selected != LastRow();
}

// Left and Right: the history with Alt, else the list scrolled sideways by
// a page (Shift), to its edge (Ctrl) or by a step; the selection stays.
void Sideways(IPTR page, IPTR edge, IPTR step, struct HistoryNode* (*history)()) {
    if (FilmstripView()) return;
    if (AltHeld()) {
        HistoryNode = history();
        HandleHistory();
    } else if (ShiftHeld()) {
        Scroll(page);
    } else if (CtrlHeld()) {
        Scroll(edge);
    } else {
        Scroll(step);
    }
}

}  // namespace

void KeyUp() {
    if (!CanMoveUp()) return;
    if (ShiftHeld()) {
        if (!FilmstripView()) PageUpAndSelectTop();
    } else if (CtrlHeld()) {
        FirstRow();
    } else if (Selected > 0) {
        SelectRow(Selected - 1);
    } else {
        SelectRow(0);
    }
}

void KeyDown() {
    if (!CanMoveDown()) return;
    if (ShiftHeld()) {
        if (!FilmstripView()) PageDownAndSelectBottom();
    } else if (CtrlHeld()) {
        LastRowOfList();
    } else if (Selected >= 0) {
        SelectRow(Selected + 1);
    } else {
        SelectRow(0);
    }
}

void KeyPageUp() {
    if (FilmstripView() || !CanMoveUp()) return;
    PageUpAndSelectTop();
}

void KeyPageDown() {
    if (FilmstripView() || !CanMoveDown()) return;
    PageDownAndSelectBottom();
}

void KeyHome() {
    if (CanMoveUp()) FirstRow();
}

void KeyEnd() {
    if (CanMoveDown()) LastRowOfList();
}

void KeyLeft() { Sideways(gadgets::LBP_PAGELEFT, gadgets::LBP_LEFTEDGE, gadgets::LBP_SHIFTLEFT, HistoryBack); }
void KeyRight() { Sideways(gadgets::LBP_PAGERIGHT, gadgets::LBP_RIGHTEDGE, gadgets::LBP_SHIFTRIGHT, HistoryForward); }
