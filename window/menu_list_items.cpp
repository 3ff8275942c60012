// The items of the five lists that have a menu of their own: bookmarks,
// favorites, FTP sites, user buttons and ARexx scripts.
#include <string>

#include "app/arexx_node.h"
#include "browse/bookmark_records.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/menuclass.h"
#include "support/menus.h"
#include "window/menu_dynamic.h"
#include "window/menu_items.h"
#include "window/menu_strip.h"
#include "window/menu_strip_table.h"
#include "window/window_services.h"

BOOL EntireMenuStripDone = FALSE;

namespace {

struct ListMenu {
    GenericList** list;
    ULONG menu;          // the menu the items go into
    ULONG bar;           // the separator before them; 0 none
    MenuIdRange ids;
    ULONG enable[2];     // items enabled while the list has items; 0 none
    CONST_STRPTR (*label)(GenericNode*);
    intuition::Object* (*picture)(GenericNode*);
};

intuition::Object* Blank(GenericNode*) { return MenuPicture(MENU_BLANK); }
intuition::Object* ButtonPicture(GenericNode* n) {
    const auto* b = static_cast<UserButtonsNode*>(n);
    return MenuPicture(b->ub_ImagePath[0] ? b->ub_ImagePath : MENU_BLANK);
}

const ListMenu kBookmarks = {&MasterBookmarksList, MID_MENU_BOOKMARKS, MID_BOOKMARKS_BAR, BOOKMARK_IDS,
                             {MID_BOOKMARKS_OPEN_ALL_TABS, MID_BOOKMARKS_OPEN_ALL_WINDOWS},
                             [](GenericNode* n) -> CONST_STRPTR { return static_cast<struct BookmarksNode*>(n)->bn_Name; },
                             Blank};
const ListMenu kFavorites = {&MasterFavoritesList, MID_MENU_FAVORITES, MID_FAVORITES_BAR, FAVORITE_IDS,
                             {MID_FAVORITES_OPEN_ALL_TABS, MID_FAVORITES_OPEN_ALL_WINDOWS},
                             [](GenericNode* n) -> CONST_STRPTR { return static_cast<struct FavoritesNode*>(n)->fn_Name; },
                             Blank};
const ListMenu kFTPSites = {&FTPSitesList, MID_MENU_FTP_SITES, 0, FTP_SITE_IDS, {0, 0},
                            [](GenericNode* n) -> CONST_STRPTR { return static_cast<struct FTPSitesNode*>(n)->fs_Name; },
                            Blank};
const ListMenu kUserButtons = {&UserButtonsList, MID_MENU_USER, 0, USER_BUTTON_IDS, {0, 0},
                               [](GenericNode* n) -> CONST_STRPTR { return static_cast<UserButtonsNode*>(n)->ub_Label; },
                               ButtonPicture};
const ListMenu kARexx = {&ARexxList, MID_MENU_AREXX, MID_AREXX_BAR, AREXX_IDS, {0, 0},
                         [](GenericNode* n) -> CONST_STRPTR { return static_cast<ARexxNode*>(n)->an_Name; }, Blank};

// How many ids each list's last fill handed out: its removal takes them back.
ULONG gBookmarksFilled, gFavoritesFilled, gFTPSitesFilled, gUserButtonsFilled, gARexxFilled;

bool HasRecords(const ListMenu& m) { return *m.list && Vek_GenericListCount(*m.list) > 0; }

void EnableFollowers(const ListMenu& m, BOOL disabled) {
    for (ULONG id : m.enable)
        if (id) SetMenuItemDisabled(MenuStripObj, id, disabled);
}

// One item per record, at most the range's count: a further record would
// take an id of the next range, so that a pick opened the wrong record.
void FillIn(const ListMenu& m, ULONG& filled) {
    filled = 0;
    if (!MenuStripObj || !HasRecords(m)) return;
    EnableFollowers(m, FALSE);
    if (m.bar) AddMenuItemUnder(MenuStripObj, m.menu, m.bar, reinterpret_cast<CONST_STRPTR>(gadgets::MA_BARLABEL), nullptr);
    ForEachRecordRef<GenericNode>(*m.list, [&](GenericNode& record) {
        if (filled >= m.ids.count) return;
        // An item that cannot be made leaves its id unused, so that the ids
        // after it still name their records.
        AddMenuItemUnder(MenuStripObj, m.menu, m.ids.base + filled, m.label(&record), m.picture(&record));
        ++filled;
    });
}

void Remove(const ListMenu& m, ULONG& filled) {
    if (!EntireMenuStripDone) return;
    RemoveMenuIds(MenuStripObj, m.ids.base, filled);
    filled = 0;
    if (m.bar) Vek_RemoveMenuItem(MenuStripObj, m.bar);
    EnableFollowers(m, TRUE);
}

void ShowUserMenu() {
    Vek_SetMenuAttrs(MenuStripObj, gadgets::MA_ID, MID_MENU_USER, gadgets::MA_Hidden, HasRecords(kUserButtons) ? FALSE : TRUE,
                     utility::TAG_END);
}

}  // namespace

void FillInBookmarksItems() { FillIn(kBookmarks, gBookmarksFilled); }
void RemoveBookmarksItems() { Remove(kBookmarks, gBookmarksFilled); }
void FillInFavoritesItems() { FillIn(kFavorites, gFavoritesFilled); }
void RemoveFavoritesItems() { Remove(kFavorites, gFavoritesFilled); }
void FillInARexxItems() { FillIn(kARexx, gARexxFilled); }
void RemoveARexxItems() { Remove(kARexx, gARexxFilled); }

void FillInFTPSitesItems() {
    if (!FoundFTPMount) return;
    FillIn(kFTPSites, gFTPSitesFilled);
}
void RemoveFTPSitesItems() { Remove(kFTPSites, gFTPSitesFilled); }

void FillInUserButtonsItems() {
    ShowUserMenu();
    FillIn(kUserButtons, gUserButtonsFilled);
}

void RemoveUserButtonsItems() {
    if (!EntireMenuStripDone) return;
    Remove(kUserButtons, gUserButtonsFilled);
    ShowUserMenu();
}
