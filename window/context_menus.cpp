/*
 * Builds the context menus once, keeps each root in its own global slot and picks one when the
 * hook asks. CreateContextMenus fills the slots from the table, and FreeContextMenus empties them.
 * In between, SetSortByDirection copies the sort preferences into check marks, while the hook
 * tests the pointer and lets ChooseContextMenu refresh the disabled states just before opening. A
 * null slot means "not built" to all of them.
 */
#include "window/context_menus.h"

#include "listing/current_records.h"
#include "listing/row_state.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/menus.h"
#include "window/context_menus_table.h"
#include "window/gadget_support.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

#define ORV_DEFINE_CONTEXT_MENU(name) intuition::Object* name = nullptr;
ORV_CONTEXT_MENUS(ORV_DEFINE_CONTEXT_MENU)
#undef ORV_DEFINE_CONTEXT_MENU

using intuition::Object;

namespace {

// Slots in the order they are released: the two never filled, then the 24.
Object** const kReleaseOrder[] = {
#define ORV_CONTEXT_MENU_SLOT(name) &name,
    ORV_CONTEXT_MENUS(ORV_CONTEXT_MENU_SLOT)
#undef ORV_CONTEXT_MENU_SLOT
};

// Holds the slot's address, not the root, because this table exists before any menu is built.
struct SortMarks {
    Object** menu;
    ULONG ascending;  // the descending item follows it
    BOOL PrefsRecord::*direction;
};
// Each id must equal the first id given to SortBy in the menu table plus one: SortBy(30, true) in
// the content background puts Ascending at 31 and Descending at 32.
const SortMarks kSortMarks[] = {
    {&WorkbenchContextMenuObj, 9, &PrefsRecord::WorkbenchSortDirection},
    {&ComputerContextMenuObj, 9, &PrefsRecord::ComputerSortDirection},
    {&AssignsContextMenuObj, 8, &PrefsRecord::AssignsSortDirection},
    {&SearchContextMenuObj, 16, &PrefsRecord::SearchSortDirection},
    {&ArchiveContextMenuObj, 13, &PrefsRecord::ArchiveSortDirection},
    {&ContentContextMenuObj, 31, &PrefsRecord::ContentSortDirection},
};

void SetChecked(Object* menu, ULONG id, bool checked) {
    Vek_SetMenuAttrs(menu, gadgets::MA_ID, id, gadgets::MA_Selected, checked ? TRUE : FALSE, utility::TAG_END);
}

// Sends all states in one call, each as an id pair followed by its disabled pair. Two states make
// ten words: eight for the states and two for the end pair.
void ApplyStates(Object* menu, const std::vector<std::pair<ULONG, BOOL>>& states) {
    if (!menu || states.empty()) return;
    std::vector<IPTR> tags;
    for (const auto& [id, disabled] : states) tags.insert(tags.end(), {gadgets::MA_ID, id, gadgets::MA_Disabled, IPTR(disabled)});
    tags.insert(tags.end(), {utility::TAG_END, 0});
    Vek_SetMenuAttrsA(menu, reinterpret_cast<const utility::TagItem*>(tags.data()));
}

// Both edges count as inside: Left 10 with Width 5 accepts x from 10 to 14, and a width of 0
// accepts nothing.
bool Inside(LONG x, LONG y, const HitBox& box) {
    return x >= box.Left && x <= box.Left + box.Width - 1 && y >= box.Top && y <= box.Top + box.Height - 1;
}

}  // namespace

// Expects empty slots, since it overwrites them. On failure the menus already built stay in their
// slots for FreeContextMenus to release.
BOOL CreateContextMenus() {
    for (const ContextMenu& menu : ContextMenus()) {
        Object* root = intuition::NewObject(gadgets::MenuClass(), nullptr, gadgets::MA_Type, gadgets::T_ROOT,
                                            utility::TAG_END);
        if (!root) return FALSE;
        if (!BuildMenuTree(root, *menu.rows)) {
            // The root has not reached its slot yet, so FreeContextMenus could not find it.
            intuition::DisposeObject(root);
            return FALSE;
        }
        *menu.slot = root;
    }
    return TRUE;
}

void FreeContextMenus() {
    for (Object** slot : kReleaseOrder) {
        // Skipping null and clearing afterwards lets this run after a partial build, or twice.
        if (!*slot) continue;
        intuition::DoMethod(*slot, gadgets::MM_DELETEMENU, 0);
        intuition::DisposeObject(*slot);
        *slot = nullptr;
    }
}

void SetSortByDirection() {
    if (!Prefs) return;
    for (const SortMarks& marks : kSortMarks) {
        if (!*marks.menu) continue;
        const LONG direction = Prefs->*marks.direction;
        // Both rows are written each time: 0 marks Ascending, 1 marks Descending, and another
        // value marks neither.
        SetChecked(*marks.menu, marks.ascending, direction == 0);
        SetChecked(*marks.menu, marks.ascending + 1, direction == 1);
    }
}

ContextMenuPair ContextMenusOfKind(LONG listKind) {
    switch (listKind) {
    case LBL_BOOKMARKS: return {&BookmarksContextMenuObj, &BkmContextMenuObj};
    case LBL_FAVORITES: return {&FavoritesContextMenuObj, &FavContextMenuObj};
    case LBL_WORKBENCH: return {&WorkbenchContextMenuObj, &WBContextMenuObj};
    case LBL_COMPUTER: return {&ComputerContextMenuObj, &DevContextMenuObj};
    case LBL_ASSIGNS: return {&AssignsContextMenuObj, &AssContextMenuObj};
    case LBL_FTPSITES: return {&FTPSitesContextMenuObj, &FTPContextMenuObj};
    case LBL_OS4DEPOT: return {&OS4DepotContextMenuObj, &OS4ContextMenuObj};
    case LBL_AMINET: return {&AminetContextMenuObj, &AmiContextMenuObj};
    case LBL_SEARCH: return {&SearchContextMenuObj, &SeaContextMenuObj};
    case LBL_DUPLICATES: return {&DuplicateContextMenuObj, &DupContextMenuObj};
    case LBL_ARCHIVE: return {&ArchiveContextMenuObj, &ArcContextMenuObj};
    default: return {&ContentContextMenuObj, &ConContextMenuObj};
    }
}

Object* ChooseContextMenu(APTR* context) {
    const ContextMenuPair pair = ContextMenusOfKind(LBLocation);
    // Only a count of exactly 0 takes the background menu.
    Object** slot = NumSelected == 0 ? pair.background : pair.item;
    // The slot's address tells which menu's states to work out; an unbuilt menu passes through and
    // null is returned.
    ApplyStates(*slot, ContextMenuEnableState(slot, TakeContextMenuInputs()));
    const bool ownContext = LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_ARCHIVE;
    *context = ownContext ? Objects[OID_CONTENT] : nullptr;
    return *slot;
}

IPTR ContextMenuHandlerFunc(utility::Hook*, APTR window, APTR message) {
    auto* msg = static_cast<intuition::ContextMenuMsg*>(message);
    if (!msg || msg->State != 0) return 0;
    // Cleared first, so a pointer outside the list reports no menu. The choice travels back in the
    // message; the return value is 0 on every path.
    msg->Menu = nullptr;
    msg->Context = nullptr;
    GetListbrowserGadgetCoords();
    const auto* win = static_cast<intuition::Window*>(window);
    if (!win || !Inside(win->MouseX, win->MouseY, ConGad)) return 0;
    msg->Menu = ChooseContextMenu(&msg->Context);
    return 0;
}
