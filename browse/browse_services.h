// What browsing and navigation offer the rest of the program: tab and
// history functions, the current path and the event handlers of the two
// listbrowsers.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

// ---- tabs ------------------------------------------------------------------
// Makes the strip node's tab current: saves the leaving tab, restores the
// arriving one and, unless keepList, brings the content pane up to date.
void SwitchTabs(exec::Node* stripNode, BOOL keepList);
// Flags every tab showing the Computer list for a rescan.
void SetRescanAllTabsComputer();
// Closes the tabs whose path lies on that volume ("Name:"); the current tab,
// when it still shows such a path, switches to the Computer list.
void CloseAllByVolumeName(CONST_STRPTR volumeName);
// Opens a new tab (the "+" tab turned into one); with fill the caller shows
// its location at once.
void OpenNewTab(BOOL fill);

// ---- path and history ------------------------------------------------------
extern char CurrentPath[1024];  // the drawer shown in the current tab
extern GenericList* HistoryList;  // the current tab's history
// Flags every tab but tabID that shows path for a rescan when it is next shown.
void SetRescanAllTabsByPath(CONST_STRPTR path, LONG tabID);
// The same for every tab but tabID that shows one of the drawers, a device
// name counting as its volume's name ("DH0:x" as "System:x").
void SetRescanAllTabsByPaths(const std::vector<std::string>& drawers, LONG tabID);
void AddHistoryNode(CONST_STRPTR label, CONST_STRPTR path, LONG listKind);

// ---- favorites and the navigation pane -------------------------------------
// The default favorites of a first run.
void RestoreDefaultFavorites();

// Selects the navigation row of the list kind (nothing with the pane off).
void SetNavigationSelected(LONG listKind);
// "" handles the pane's event; a key shows that list, in a new tab or window
// when the last input event held Ctrl or Alt.
LONG HandleNavigationListBrowser(CONST_STRPTR key);
// Shows the list of the key in the tab shown, whatever the last input held.
LONG ShowNavigationListHere(CONST_STRPTR key);

// ---- opening entries -------------------------------------------------------
// Runs the file (path in double quotes) through the Workbench, or opens a
// known archive as a list (in a new tab when asked); FALSE when the
// archive's listing was not made.
BOOL HandleDoubleClick(STRPTR quotedPath, BOOL archiveInNewTab);

// ---- the content list --------------------------------------------------------
// "" handles the content listbrowser's event.
void HandleContentListBrowser(CONST_STRPTR mode);
extern LONG ForceRelEvent;  // 1 for a selection not made with the mouse, else -1
// The preview page of what the list shows, as a click would give it: the
// selected entry's, or with nothing selected in the Computer list the
// computer page. For a pane that has just been built empty.
void PreviewShownSelection();
// The current bookmark and favorite (the records of the shown list under the
// cursor), or nullptr.
extern struct BookmarksNode* BookmarksNode;
extern struct FavoritesNode* FavoritesNode;
extern LONG Selected;       // the selected row as the content handling last read it
extern LONG RelEvent;       // release event of the last list event (16 double-click)

// ---- selection ---------------------------------------------------------------
// Unselects every entry of the shown list (browse/selection.h).
void SelectNone();

// ---- shutdown ------------------------------------------------------------------
void FreeAllTabs(BOOL all);
// Parks the current tab's state in its record (before a switch or a clone).
void BeforeSwitchTabs(BOOL keepSelection);
// ---- the tab strip and the history -------------------------------------------
extern exec::List* tabslist;  // labels of the tab strip
extern LONG FirstTabID;       // the current tab
extern exec::Node* currTab;   // the tab-strip node of the current tab
extern exec::List* HistoryChooserList;  // labels of the history popup
struct HistoryNode;
extern struct HistoryNode* HistoryNode;  // the current history entry
// Move the history selection one entry older and answer that entry.
struct HistoryNode* HistoryBack();
// Removes the newest history entry and answers the entry now current.
struct HistoryNode* DeleteLastHistoryRefreshList();
// Shows the location of HistoryNode again.
void HandleHistory();
// Flags every other tab showing that list kind for a rescan.
void SetRescanAllTabsByLocation(LONG listKind);
