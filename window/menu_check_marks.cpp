// The check marks of the view-style, layout and view items, from the
// preferences and the list kind shown, in the main strip and the context
// menus that repeat them; and the history items disabled after a build.
#include <array>

#include "listing/current_records.h"
#include "platform/gadgets/menuclass.h"
#include "prefs/prefs_record.h"
#include "support/menus.h"
#include "window/context_menus.h"
#include "window/menu_dynamic.h"
#include "window/menu_items.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace {

void Check(intuition::Object* tree, ULONG id, bool checked) {
    Vek_SetMenuAttrs(tree, gadgets::MA_ID, id, gadgets::MA_Selected, checked ? TRUE : FALSE, utility::TAG_END);
}

// Items first .. first + count - 1 of a radio group; the k-th is checked
// exactly when k is the current choice.
struct RadioGroup {
    intuition::Object** tree;
    ULONG first;
    ULONG count;
};

void CheckRadio(const RadioGroup& group, LONG current) {
    if (!*group.tree) return;
    for (ULONG k = 0; k < group.count; ++k) Check(*group.tree, group.first + k, LONG(k) == current);
}

// The view style of the list kind shown; search results and duplicates
// always show Details.
LONG CurrentViewStyle() {
    if (!Prefs) return VIEWSTYLE_DETAILS;
    switch (LBLocation) {
    case LBL_BOOKMARKS: return Prefs->BookmarksViewStyle;
    case LBL_FAVORITES: return Prefs->FavoritesViewStyle;
    case LBL_WORKBENCH: return Prefs->WorkbenchViewStyle;
    case LBL_COMPUTER: return Prefs->ComputerViewStyle;
    case LBL_ASSIGNS: return Prefs->AssignsViewStyle;
    case LBL_FTPSITES:
    case LBL_OS4DEPOT:
    case LBL_AMINET: return Prefs->FTPSitesViewStyle;
    case LBL_ARCHIVE: return Prefs->ArchiveViewStyle;
    case LBL_CONTENT: return Prefs->ContentViewStyle;
    default: return VIEWSTYLE_DETAILS;
    }
}

}  // namespace

void UpdateMenus_History() {
    for (ULONG id : {10u, 11u, 12u, 13u}) SetMenuItemDisabled(MenuStripObj, id, TRUE);
}

void UpdateMenus_ViewStyle() {
    const std::array<RadioGroup, 11> groups = {{
        {&MenuStripObj, 91, 7},
        {&BookmarksContextMenuObj, 3, 4},
        {&FavoritesContextMenuObj, 3, 4},
        {&AssignsContextMenuObj, 3, 4},
        {&FTPSitesContextMenuObj, 3, 4},
        {&OS4DepotContextMenuObj, 3, 4},
        {&AminetContextMenuObj, 3, 4},
        {&WorkbenchContextMenuObj, 4, 4},
        {&ComputerContextMenuObj, 4, 4},
        {&ArchiveContextMenuObj, 4, 4},
        {&ContentContextMenuObj, 19, 7},
    }};
    const LONG style = CurrentViewStyle();
    for (const RadioGroup& group : groups) CheckRadio(group, style);
}

void UpdateMenus_Layout() {
    if (!MenuStripObj || !Prefs) return;
    const bool preview = Prefs->PreviewPane;
    const struct {
        ULONG id;
        bool on;
    } toggles[] = {
        {99, bool(Prefs->BookmarksBar)},
        {100, bool(Prefs->Toolbar)},
        {101, bool(Prefs->UserButtonsBar)},
        {102, bool(Prefs->NavigationPane)},
        {103, preview && Prefs->PreviewStyle == 0},
        {104, preview && Prefs->PreviewStyle == 1},
        {105, bool(Prefs->DetailsPane)},
        {106, bool(Prefs->ThumbnailPane)},
        {107, bool(Prefs->StatusBar)},
    };
    for (const auto& t : toggles) Check(MenuStripObj, t.id, t.on);
}

void UpdateMenus_ViewMisc() {
    if (!Prefs) return;
    for (const RadioGroup& group : {RadioGroup{&MenuStripObj, 111, 3}, RadioGroup{&ArchiveContextMenuObj, 9, 3},
                                    RadioGroup{&ContentContextMenuObj, 27, 3}})
        CheckRadio(group, Prefs->DrawersOrder);
    if (!MenuStripObj) return;
    Check(MenuStripObj, 114, Prefs->ProcessInfoFiles);
    Check(MenuStripObj, 115, Prefs->ShowActualIcons);
    Check(MenuStripObj, 116, Prefs->ShowThumbnail);
}
