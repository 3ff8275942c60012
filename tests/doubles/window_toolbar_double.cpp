// Stand-ins for the toolbar, the speed bars, the context menus and the
// Information command.
#include <string>

#include "doubles/doubles.h"
#include "window/window_services.h"

// Records toolbar, speed bar and enable-state requests without carrying them out, and defines the
// context menu pointers. Functions taking a number store it as decimal text under their own name,
// while CreateContextMenus returns the answer of doubles::Succeeds and builds no menu.
BOOL ActualChooser = FALSE;

void HandleToolbars(UWORD id) {
    doubles::Record("HandleToolbars");
    doubles::LastArguments()["HandleToolbars"] = std::to_string(id);
}
void UpdateSpeedBar_Toolbar() { doubles::Record("UpdateSpeedBar_Toolbar"); }
void UpdateSpeedBar_UserButtons() { doubles::Record("UpdateSpeedBar_UserButtons"); }
void UpdateAllSpeedBars() { doubles::Record("UpdateAllSpeedBars"); }
// The sign is kept, so a direction of -1 is stored as "-1" and a test can tell the two ways apart.
void ScrollSpeedBar_Bookmarks(LONG direction) {
    doubles::Record("ScrollSpeedBar_Bookmarks");
    doubles::LastArguments()["ScrollSpeedBar_Bookmarks"] = std::to_string(direction);
}
void ScrollSpeedBar_Toolbar(LONG direction) {
    doubles::Record("ScrollSpeedBar_Toolbar");
    doubles::LastArguments()["ScrollSpeedBar_Toolbar"] = std::to_string(direction);
}
void ScrollSpeedBar_UserButtons(LONG direction) {
    doubles::Record("ScrollSpeedBar_UserButtons");
    doubles::LastArguments()["ScrollSpeedBar_UserButtons"] = std::to_string(direction);
}
BOOL CreateContextMenus() { return doubles::Succeeds("CreateContextMenus"); }
void ShowInformation() { doubles::Record("ShowInformation"); }

#include "window/context_menus.h"

#define ORV_DEFINE_CONTEXT_MENU(name) intuition::Object* name = nullptr;
// The list macro applies the definition above to each name it holds, giving every menu a null
// pointer. A menu added to that list is therefore defined here without an edit.
ORV_CONTEXT_MENUS(ORV_DEFINE_CONTEXT_MENU)
#undef ORV_DEFINE_CONTEXT_MENU

#include "window/enable_state.h"

// The work of the state children: each request is counted.
void DoSetMenuState(const EnableRequest&) { doubles::Record("DoSetMenuState"); }
// The request's contents are not kept, so a test can check that the call came but not what it
// asked for.
void DoSetToolbarState(const EnableRequest&) { doubles::Record("DoSetToolbarState"); }
void NoteWindowRebuilt() { doubles::Record("NoteWindowRebuilt"); }
