// The roots of the window's context menus, one per list kind and place
// (background or item); nullptr while a menu is not built. The main menu's
// Paste-to targets and check marks are kept in step in some of them.
#pragma once

#include "platform/intuition/boopsi.h"

#define ORV_CONTEXT_MENUS(MENU)                                         \
    MENU(NavigationContextMenuObj) MENU(NavContextMenuObj)              \
    MENU(BookmarksContextMenuObj) MENU(BkmContextMenuObj)               \
    MENU(FavoritesContextMenuObj) MENU(FavContextMenuObj)               \
    MENU(WorkbenchContextMenuObj) MENU(WBContextMenuObj)                \
    MENU(ComputerContextMenuObj) MENU(DevContextMenuObj)                \
    MENU(AssignsContextMenuObj) MENU(AssContextMenuObj)                 \
    MENU(FTPSitesContextMenuObj) MENU(FTPContextMenuObj)                \
    MENU(OS4DepotContextMenuObj) MENU(OS4ContextMenuObj)                \
    MENU(AminetContextMenuObj) MENU(AmiContextMenuObj)                  \
    MENU(SearchContextMenuObj) MENU(SeaContextMenuObj)                  \
    MENU(DuplicateContextMenuObj) MENU(DupContextMenuObj)               \
    MENU(ArchiveContextMenuObj) MENU(ArcContextMenuObj)                 \
    MENU(ContentContextMenuObj) MENU(ConContextMenuObj)

#define ORV_DECLARE_CONTEXT_MENU(name) extern intuition::Object* name;
ORV_CONTEXT_MENUS(ORV_DECLARE_CONTEXT_MENU)
#undef ORV_DECLARE_CONTEXT_MENU
