// Browsing and navigation as the program links it until it is built.
#include "app/not_available.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"

// These globals start out null or empty, so code that uses them has to allow for a missing tab,
// history or bookmark.
struct TabsNode* TabsNode = nullptr;
char CurrentPath[1024] = "";
GenericList* HistoryList = nullptr;
LONG ForceRelEvent = -1;
LONG Selected = -1;
struct BookmarksNode* BookmarksNode = nullptr;
struct FavoritesNode* FavoritesNode = nullptr;
LONG RelEvent = 0;

void SwitchTabs() { ShowNotAvailable(); }
// The calls with empty bodies return silently, while the ones standing for a user's command show a
// message.
void SetRescanAllTabsComputer() {}
void CloseAllByVolumeName(CONST_STRPTR) {}
void AddHistoryNode(CONST_STRPTR, CONST_STRPTR, LONG) {}
void RestoreDefaultFavorites() { ShowNotAvailable(); }
void SetNavigationSelected(LONG) {}
// Returns 0 whatever key it is given, after the message.
LONG HandleNavigationListBrowser(CONST_STRPTR) {
    ShowNotAvailable();
    return 0;
}
void HandleContentListBrowser(CONST_STRPTR) { ShowNotAvailable(); }
void FreeAllTabs(BOOL) {}
void SetRescanAllTabsByPath(CONST_STRPTR, LONG) {}

exec::List* tabslist = nullptr;
LONG FirstTabID = 0;
exec::Node* currTab = nullptr;
exec::List* HistoryChooserList = nullptr;
struct HistoryNode* HistoryNode = nullptr;
// This and the next function hand back the current HistoryNode unchanged, which is null until
// something assigns it.
struct HistoryNode* HistoryBack() { return HistoryNode; }
struct HistoryNode* DeleteLastHistoryRefreshList() { return HistoryNode; }
void HandleHistory() {}
void SetRescanAllTabsByLocation(LONG) {}
