// Stand-in for browsing and navigation.
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "doubles/doubles.h"
#include "doubles/history_controls.h"
#include "doubles/master_list_controls.h"

// Replaces browsing, tabs, history and bookmarks with functions that write their name, and often
// their arguments as text, into the doubles registry instead of doing the work. The globals hold
// the state that callers read directly. A test steers a few functions beforehand: result pointers
// for the history calls, function pointers for actions to run during a call, and the failing names
// for the two rename functions. doubles::Reset does not touch these globals, so a test that
// changes one has to put it back itself.
struct TabsNode* TabsNode = nullptr;
char CurrentPath[1024] = "";
GenericList* HistoryList = nullptr;
LONG ForceRelEvent = -1;
LONG Selected = -1;
LONG RelEvent = 0;
exec::List* tabslist = nullptr;
LONG FirstTabID = 0;
exec::Node* currTab = nullptr;
exec::List* HistoryChooserList = nullptr;
struct HistoryNode* HistoryNode = nullptr;
struct HistoryNode* HistoryBackResult = nullptr;
struct HistoryNode* DeleteLastHistoryResult = nullptr;
void (*HandleHistoryAction)() = nullptr;

void SwitchTabs(exec::Node*, BOOL) { doubles::Record("SwitchTabs"); }
void OpenNewTab(BOOL fill) {
    doubles::Record("OpenNewTab");
    doubles::LastArguments()["OpenNewTab"] = std::to_string(fill);
}
void BeforeSwitchTabs(BOOL) { doubles::Record("BeforeSwitchTabs"); }
BOOL HandleDoubleClick(STRPTR quotedPath, BOOL) {
    doubles::Record("HandleDoubleClick");
    // The path is kept exactly as passed, including any quotes. It must not be null, because a
    // std::string cannot be assigned from a null pointer.
    doubles::LastArguments()["HandleDoubleClick"] = quotedPath;
    return TRUE;
}
void SetRescanAllTabsComputer() { doubles::Record("SetRescanAllTabsComputer"); }
void PreviewShownSelection() { doubles::Record("PreviewShownSelection"); }
void CloseAllByVolumeName(CONST_STRPTR volumeName) {
    doubles::Record("CloseAllByVolumeName");
    doubles::LastArguments()["CloseAllByVolumeName"] = volumeName;
}
void AddHistoryNode(CONST_STRPTR label, CONST_STRPTR path, LONG listKind) {
    doubles::Record("AddHistoryNode");
    // Starting from std::string(label) makes the + operators join text; two plain character
    // pointers could not be added. Label "Work", path "Work:" and kind 2 give "Work|Work:|2".
    doubles::LastArguments()["AddHistoryNode"] = std::string(label) + "|" + path + "|" + std::to_string(listKind);
}
void RestoreDefaultFavorites() { doubles::Record("RestoreDefaultFavorites"); }
void SetNavigationSelected(LONG listKind) {
    doubles::Record("SetNavigationSelected");
    doubles::LastArguments()["SetNavigationSelected"] = std::to_string(listKind);
}
LONG HandleNavigationListBrowser(CONST_STRPTR key) {
    doubles::Record("HandleNavigationListBrowser");
    doubles::LastArguments()["HandleNavigationListBrowser"] = key;
    return 0;
}
LONG ShowNavigationListHere(CONST_STRPTR key) {
    doubles::Record("ShowNavigationListHere");
    doubles::LastArguments()["ShowNavigationListHere"] = key;
    return 0;
}
void HandleContentListBrowser(CONST_STRPTR mode) {
    doubles::Record("HandleContentListBrowser");
    doubles::LastArguments()["HandleContentListBrowser"] = mode;
}

void FreeAllTabs(BOOL) { doubles::Record("FreeAllTabs"); }
void SetRescanAllTabsByPath(CONST_STRPTR path, LONG tabID) {
    doubles::Record("SetRescanAllTabsByPath");
    doubles::LastArguments()["SetRescanAllTabsByPath"] = std::string(path) + "|" + std::to_string(tabID);
}
void SetRescanAllTabsByPaths(const std::vector<std::string>& drawers, LONG tabID) {
    doubles::Record("SetRescanAllTabsByPaths");
    std::string joined;
    // Each drawer is followed by its own bar, so the tab number can be appended directly: drawers
    // "A" and "B" with tab 3 give "A|B|3", and an empty list gives just "3".
    for (const std::string& d : drawers) joined += d + "|";
    doubles::LastArguments()["SetRescanAllTabsByPaths"] = joined + std::to_string(tabID);
}
struct HistoryNode* HistoryBack() {
    doubles::Record("HistoryBack");
    // The same pointer is answered on each call until the test changes it; null, the initial
    // value, means there is no entry to go back to.
    return HistoryBackResult;
}
struct HistoryNode* DeleteLastHistoryRefreshList() {
    doubles::Record("DeleteLastHistoryRefreshList");
    return DeleteLastHistoryResult;
}
void HandleHistory() {
    doubles::Record("HandleHistory");
    // The action runs after the call is recorded, so whatever it records itself comes later in the
    // sequence. Without an action the call is only counted.
    if (HandleHistoryAction) HandleHistoryAction();
}
void SetRescanAllTabsByLocation(LONG listKind) {
    doubles::Record("SetRescanAllTabsByLocation");
    doubles::LastArguments()["SetRescanAllTabsByLocation"] = std::to_string(listKind);
}
BOOL RenameBookmarks(struct BookmarksNode*) { return doubles::Succeeds("RenameBookmarks") ? TRUE : FALSE; }
BOOL RenameFavorites(struct FavoritesNode*) { return doubles::Succeeds("RenameFavorites") ? TRUE : FALSE; }
// Shared by the bookmarks and the favorites copy. Both record their name before running it, so an
// action can tell them apart by the last entry of doubles::Sequence.
void (*CopyToMasterAction)() = nullptr;
void CopyToMasterBookmarksList() {
    doubles::Record("CopyToMasterBookmarksList");
    if (CopyToMasterAction) CopyToMasterAction();
}
void CopyToMasterFavoritesList() {
    doubles::Record("CopyToMasterFavoritesList");
    if (CopyToMasterAction) CopyToMasterAction();
}
void CopyFromMasterBookmarksList() { doubles::Record("CopyFromMasterBookmarksList"); }
void CopyFromMasterFavoritesList() { doubles::Record("CopyFromMasterFavoritesList"); }
