// Stand-ins for the window operations the browsing code calls: each records
// its call and, where a test reads them, its arguments.
#include <string>

#include "doubles/doubles.h"
#include "window/window_services.h"


// Replaces window operations with recorders that touch no window. Each void function leaves its
// name through doubles::Record, and those that take arguments also store them as text in
// LastArguments under the function's own name, with '|' between several. A later call to the same
// function overwrites that text, so a test reads the arguments of the latest call alone.
// ChangeToolbars instead hands back what doubles::Succeeds answers.
void DetailsPaneSwitchedTabs() { doubles::Record("DetailsPaneSwitchedTabs"); }
void SetViewStyle(BOOL onlyMenusAndGadgets) {
    doubles::Record("SetViewStyle");
    doubles::LastArguments()["SetViewStyle"] = std::to_string(onlyMenusAndGadgets);
}
void PopulateWorkbench2(CONST_STRPTR label, CONST_STRPTR path) {
    doubles::Record("PopulateWorkbench2");
    doubles::LastArguments()["PopulateWorkbench2"] = std::string(label) + "|" + path;
}
void PopulateAssigns2(CONST_STRPTR label, CONST_STRPTR path) {
    doubles::Record("PopulateAssigns2");
    doubles::LastArguments()["PopulateAssigns2"] = std::string(label) + "|" + path;
}
// The kind goes last as decimal text: label "Work", path "Work:" and kind 2 give "Work|Work:|2".
// Both strings must be non-null, since they are read up to their terminator.
void PopulateComputer2(CONST_STRPTR label, CONST_STRPTR path, LONG deviceKind) {
    doubles::Record("PopulateComputer2");
    doubles::LastArguments()["PopulateComputer2"] = std::string(label) + "|" + path + "|" + std::to_string(deviceKind);
}
void SetBookmarksImage(CONST_STRPTR path) {
    doubles::Record("SetBookmarksImage");
    doubles::LastArguments()["SetBookmarksImage"] = path;
}
void SetFavoritesImage(CONST_STRPTR path) {
    doubles::Record("SetFavoritesImage");
    doubles::LastArguments()["SetFavoritesImage"] = path;
}
void RemoveBookmarksItems() { doubles::Record("RemoveBookmarksItems"); }
void FillInBookmarksItems() { doubles::Record("FillInBookmarksItems"); }
void RemoveFavoritesItems() { doubles::Record("RemoveFavoritesItems"); }
void FillInFavoritesItems() { doubles::Record("FillInFavoritesItems"); }
void RemoveFTPSitesItems() { doubles::Record("RemoveFTPSitesItems"); }
void FillInFTPSitesItems() { doubles::Record("FillInFTPSitesItems"); }
BOOL ChangeToolbars() { return doubles::Succeeds("ChangeToolbars"); }
void UpdateSpeedBar_Bookmarks() { doubles::Record("UpdateSpeedBar_Bookmarks"); }
// Column and line come first, so (1, 2, "Size") is stored as "1|2|Size". No details buffer is
// written.
void SetDetailsGadBuffer(LONG column, LONG line, CONST_STRPTR text) {
    doubles::Record("SetDetailsGadBuffer");
    doubles::LastArguments()["SetDetailsGadBuffer"] = std::to_string(column) + "|" + std::to_string(line) + "|" + text;
}
void UpdateMenus_ViewMisc() { doubles::Record("UpdateMenus_ViewMisc"); }
