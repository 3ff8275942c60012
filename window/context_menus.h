// The roots of the window's context menus, one per list kind and place
// (background or item); nullptr while a menu is not built. The main menu's
// Paste-to targets and check marks are kept in step in some of them.
#pragma once

#include <utility>
#include <vector>

#include "platform/exec/types.h"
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

// What the enable states of the context menus depend on, copied out of the
// program's globals when a menu is about to open.
struct ContextMenuInputs {
    bool clipExists = false;
    bool atFTPMount = false;
    bool useCommodity = false;    // resident mode
    bool deviceHasMedia = false;  // of DevicesNode; false without one
    bool isLhAArchive = false;
    LONG determineDatatype = 0;   // the preference: 2 never determines a group
    LONG workbenchGroup = -1;     // DatatypeGroup of WorkbenchNode, SearchNode and
    LONG searchGroup = -1;        // ContentNode; -1 without the record
    LONG contentGroup = -1;
    LONG contentEntryType = -1;   // EntryType of ContentNode; -1 without it
    bool os4DepotFile = false;    // OS4DepotNode and AminetNode are files
    bool aminetFile = false;
};
ContextMenuInputs TakeContextMenuInputs();

// (id, disabled) for the menu in the slot; empty for the menus whose
// states never change.
std::vector<std::pair<ULONG, BOOL>> ContextMenuEnableState(intuition::Object* const* slot,
                                                           const ContextMenuInputs& in);

// The pair of menus of a list kind (13 and every kind outside 2 to 12 take
// the drawer contents' pair).
struct ContextMenuPair {
    intuition::Object** background;
    intuition::Object** item;
};
ContextMenuPair ContextMenusOfKind(LONG listKind);

// The menu the hook opens for the shown list and selection, with its
// states refreshed, and the context object it reports with it; the
// pointer's place is not looked at.
intuition::Object* ChooseContextMenu(APTR* context);
