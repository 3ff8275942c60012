// The three bars under the tab strip as the user sees them: shown or hidden
// by the user, and scrolled by their arrows when their buttons do not fit.
#include <initializer_list>

#include "app/app_services.h"
#include "browse/history.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/requester.h"
#include "platform/gadgets/speedbar.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "window/bar_groups.h"
#include "window/enable_state.h"
#include "window/gadget_ids.h"
#include "window/layout_change.h"
#include "window/menu_dynamic.h"
#include "window/open_main_window.h"
#include "window/record_walk.h"
#include "window/window_services.h"

using utility::TAG_END;

// Each bar's scroll position, visible count and total as last read from its gadget. UpdateArrows
// refreshes them; between its calls they can lag behind the gadget.
LONG SB_BM_Top = 0, SB_BM_Visible = 0, SB_BM_Total = 0;
LONG SB_TB_Top = 0, SB_TB_Visible = 0, SB_TB_Total = 0;
LONG SB_UB_Top = 0, SB_UB_Visible = 0, SB_UB_Total = 0;

namespace {

constexpr LONG MSG_COULD_NOT_CREATE_GADGETS = 48;
constexpr LONG MSG_TERMINATE = 31;

// One description per bar, so that scrolling, taking down and rebuilding are each written once.
// The pointers lead to the globals and into the preferences record, so writing through them
// changes the real values, not a copy.
struct Bar {
    LONG group, left, buttons, right;
    LONG lastSlot;  // the bar's gadgets take the slots from group to here
    LONG *top, *visible, *total;
    exec::List** buttonList;
    BOOL (*create)();
    BOOL* shown;  // the bar's preference
};

// Built afresh for each use because the last field points into the record Prefs refers to at that
// moment; a Bar kept across a replacement of Prefs would point into the old record.
Bar BookmarksBar() {
    return {OID_BKM_BAR, OID_BKM_LEFT, OID_BKM_BUTTONS, OID_BKM_RIGHT, OID_BKM_LINE, &SB_BM_Top, &SB_BM_Visible, &SB_BM_Total,
            &BookmarksSpeedBarList, CreateBookmarksBarGroup, &Prefs->BookmarksBar};
}
Bar Toolbar() {
    return {OID_TB_BAR, OID_TB_LEFT, OID_TB_BUTTONS, OID_TB_RIGHT, OID_TB_LINE, &SB_TB_Top, &SB_TB_Visible, &SB_TB_Total,
            &ToolbarSpeedBarList, CreateToolbarGroup, &Prefs->Toolbar};
}
Bar UserButtonsBar() {
    return {OID_UB_BAR, OID_UB_LEFT, OID_UB_BUTTONS, OID_UB_RIGHT, OID_UB_LINE, &SB_UB_Top, &SB_UB_Visible, &SB_UB_Total,
            &UserButtonsSpeedBarList, CreateUserButtonsToolbarGroup, &Prefs->UserButtonsBar};
}

intuition::Gadget* AsGadget(LONG slot) { return reinterpret_cast<intuition::Gadget*>(Objects[slot]); }

// The bookmarks bar and the toolbar exist while their preference is on;
// the user-buttons bar while there are user buttons and its bar was made.
bool BarExists(const Bar& bar) {
    // A slot is null before the bar is created and again after TakeDown, so this check keeps
    // callers from asking a missing gadget.
    if (!Prefs || !Objects[bar.buttons]) return false;
    if (bar.group == OID_UB_BAR) return UserButtonsList && Vek_GenericListCount(UserButtonsList) > 0;
    return *bar.shown != 0;
}

LONG ReadCount(const Bar& bar, utility::Tag tag) {
    // Starts at 0 so that a gadget which does not supply the attribute reads as 0 and not as a
    // random value.
    IPTR value = 0;
    intuition::GetAttr(tag, Objects[bar.buttons], &value);
    return LONG(value);
}

void SetArrow(LONG slot, BOOL disabled) {
    intuition::SetGadgetAttrs(AsGadget(slot), OpenMainWindow(), nullptr, intuition::GA_Disabled, disabled, TAG_END);
}

// Reads the gadget's scroll state and enables each arrow only if there are buttons to reach on its
// side. With 10 buttons and 4 visible, top 0 enables the right arrow alone, top 3 enables both (3
// + 4 < 10), and top 6 enables the left alone (6 + 4 = 10).
void UpdateArrows(const Bar& bar) {
    if (!BarExists(bar)) return;
    *bar.top = ReadCount(bar, gadgets::SPEEDBAR_Top);
    *bar.visible = ReadCount(bar, gadgets::SPEEDBAR_Visible);
    *bar.total = ReadCount(bar, gadgets::SPEEDBAR_Total);
    const ULONG top = ULONG(*bar.top), visible = ULONG(*bar.visible), total = ULONG(*bar.total);
    // All buttons fit, so neither arrow has anywhere to go. A combination that matches none of the
    // four cases leaves both arrows as they were.
    if (visible == total) {
        SetArrow(bar.left, TRUE);
        SetArrow(bar.right, TRUE);
    } else if (top == 0 && total > visible) {
        SetArrow(bar.left, TRUE);
        SetArrow(bar.right, FALSE);
    } else if (top != 0 && top + visible == total) {
        SetArrow(bar.left, FALSE);
        SetArrow(bar.right, TRUE);
    } else if (top != 0 && top + visible < total) {
        SetArrow(bar.left, FALSE);
        SetArrow(bar.right, FALSE);
    }
}

void Scroll(const Bar& bar, LONG direction) {
    if (!Prefs) return;
    // Direction 0 scrolls left and any other value right, one button at a time. The arrows are
    // worked out again afterwards because the step may have reached an end.
    const utility::Tag tag = direction == 0 ? gadgets::SPEEDBAR_ScrollLeft : gadgets::SPEEDBAR_ScrollRight;
    intuition::SetGadgetAttrs(AsGadget(bar.buttons), OpenMainWindow(), nullptr, tag, 1, TAG_END);
    UpdateArrows(bar);
}

// Copies the pane sizes of the live layout into the preferences. The content pane has a single
// size, which counts as a height when PreviewStyle is 0 and as a width otherwise, so the other
// field keeps its earlier value.
void StorePaneSizes() {
    Prefs->NavigationWidth = GetNavigationWidth();
    if (Prefs->PreviewStyle == 0) Prefs->ContentHeight = GetContentSize();
    else Prefs->ContentWidth = GetContentSize();
    Prefs->DetailsHeight = GetDetailsHeight();
}

// The bar's buttons are freed and its group leaves the bars row; the
// toolbar records forget their buttons with them.
void TakeDown(const Bar& bar) {
    exec::List* buttons = *bar.buttonList;
    if (buttons && !exec::IsListEmpty(buttons)) {
        // The list is detached before its nodes are freed; otherwise the gadget would still hold
        // pointers to freed buttons.
        intuition::SetAttrs(Objects[bar.buttons], gadgets::SPEEDBAR_Buttons, ~IPTR(0), TAG_END);
        if (bar.group == OID_UB_BAR) FreeUserButtonsImages();
        Vek_FreeSpeedBarList(buttons);
    }
    // SetSpeedBarAttrs skips a record whose tn_Button is null. A pointer left here would make it
    // set attributes on a freed button.
    if (bar.group == OID_TB_BAR) ForEachRecord<ToolbarNode>(ToolbarList, [](ToolbarNode* t) { t->tn_Button = nullptr; });
    intuition::DoMethod(Objects[OID_BARS], gadgets::LM_REMOVECHILD, IPTR(OpenMainWindow()), IPTR(Objects[bar.group]));
    // Relies on the slot ids from group to lastSlot being consecutive and belonging to this bar
    // alone. Once they are null, BarExists and ChangeToolbars treat the bar as absent.
    for (LONG slot = bar.group; slot <= bar.lastSlot; ++slot) Objects[slot] = nullptr;
}

void Toggle(BOOL& preference) { preference = preference ? FALSE : TRUE; }

}  // namespace

void UpdateSpeedBar_Bookmarks() { UpdateArrows(BookmarksBar()); }
void UpdateSpeedBar_Toolbar() { UpdateArrows(Toolbar()); }
void UpdateSpeedBar_UserButtons() { UpdateArrows(UserButtonsBar()); }

void UpdateAllSpeedBars() {
    UpdateSpeedBar_Bookmarks();
    UpdateSpeedBar_Toolbar();
    UpdateSpeedBar_UserButtons();
}

void ScrollSpeedBar_Bookmarks(LONG direction) { Scroll(BookmarksBar(), direction); }
void ScrollSpeedBar_Toolbar(LONG direction) { Scroll(Toolbar(), direction); }
void ScrollSpeedBar_UserButtons(LONG direction) { Scroll(UserButtonsBar(), direction); }

// Rebuilds the whole bars row rather than inserting one bar: every existing bar is taken down, one
// preference may be flipped, and the bars switched on are created and added in a fixed order.
// Returns FALSE without preferences or when a group cannot be created.
BOOL ChangeToolbars() {
    if (!Prefs) return FALSE;
    // Done first, while the panes still have the sizes the user gave them; SavePrefs below then
    // stores these sizes together with the changed preference.
    StorePaneSizes();
    // The order serves twice: it matches the chooser's entries (0 bookmarks, 1 toolbar, 2 user
    // buttons), and it is the order in which the groups are added to the row.
    const Bar bars[] = {BookmarksBar(), Toolbar(), UserButtonsBar()};
    for (const Bar& bar : bars)
        if (Objects[bar.group]) TakeDown(bar);
    // The toolbar's buttons went: states computed for them are stale.
    NoteWindowRebuilt();
    // With ChooserSelected at 1 the toolbar's preference flips. A value outside 0 to 2 flips
    // nothing, and the bars are rebuilt as the preferences stand.
    if (ChooserSelected >= 0 && ChooserSelected <= 2) Toggle(*bars[ChooserSelected].shown);
    SavePrefs(FALSE);
    for (const Bar& bar : bars) {
        if (!*bar.shown) continue;
        // The create function has to leave the new group in Objects[bar.group], since the child
        // added below is read from that slot.
        if (!bar.create()) {
            Vek_EasyRequest(Objects[OID_WINDOW], OpenMainWindow(), RequesterTitle, gadgets::REQIMAGE_ERROR, 0, "%s",
                            Vek_LocaleString(MSG_TERMINATE), Vek_LocaleString(MSG_COULD_NOT_CREATE_GADGETS));
            return FALSE;
        }
        intuition::DoMethod(Objects[OID_BARS], gadgets::LM_ADDCHILD, IPTR(OpenMainWindow()), IPTR(Objects[bar.group]),
                            IPTR(0));
    }
    // The window is laid out again before the arrows are updated, because how many buttons are
    // visible depends on the width each bar gets.
    if (MainWindow) intuition::DoMethod(MainWindow, intuition::WM_RETHINK);
    SetHistoryGadgetsState();
    UpdateAllSpeedBars();
    SetToolbarState();
    UpdateMenus_Layout();
    UpdateGadgets_Layout();
    return TRUE;
}
