// The tabs of the window: one record per strip node, the current tab's state
// in the location globals and every other tab's parked in its record, the
// switch that exchanges them, and the tab commands.
#pragma once

#include "browse/current_tab.h"
#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

extern GenericList* TabsList;      // one record per strip node; the "+" tab's is last
extern exec::List* tabslist;       // the strip's nodes
extern exec::Node* currTab;        // the current strip node
extern LONG FirstTabID;            // the tab the strip starts on
extern LONG TabID;                 // the strip node being switched to, or the tab just added
extern LONG TNAUserData;           // user data of the strip node being switched to
extern UWORD TabClosed;            // the current record must not be saved again
extern UWORD IsNewTab;             // the tab being switched to was the "+" tab
extern ULONG TabsOpen;             // strip nodes, "+" included
extern exec::Node* nextTab;
extern GenericList* CommandLineTabsList;  // tabs to open when the window (re)opens
extern UWORD ReopenTabs;           // the rebuilt window reopens the saved tabs
extern LONG Offset;                // 1-based tab to return to after a rebuild
extern char UserData[1024];        // key of the last clicked row

constexpr LONG PLUS_TAB_USERDATA = 1;
// Shown on the "+" tab; it becomes " " like any new tab when the tab is opened.
constexpr CONST_STRPTR PLUS_TAB_LABEL = "+";

// ---- records ------------------------------------------------------------------
BOOL AddTab(LONG tabNumber, LONG userData);
BOOL AddSmallTab(BOOL refresh);
struct TabsNode* FindTabsNode(LONG userData);
void DeleteTabsNode(LONG userData);
BOOL SetUpTabs();
void FreeAllTabs(BOOL keepSelection);
void SetFirstTab();
// After the window opened: shows the first tab, or opens the command-line
// (or saved) tabs.
void OpenFirstTabs();
// A new random tab number that no record carries.
LONG NewTabID();

// ---- the switch ---------------------------------------------------------------------
void BeforeSwitchTabs(BOOL keepSelection);
void AfterSwitchTabs(BOOL applyView);
void AfterSwitchTabsQuit();
void SwitchTabs(exec::Node* stripNode, BOOL keepList);
// A release of the strip gadget (a tab or its close gadget clicked).
void HandleTabStrip();

// ---- commands -------------------------------------------------------------------------
void OpenNewTab(BOOL fill);
void CloneTab();
void OpenMultipleNewTabs();
void CloseTab();
// Closes the tab of a strip node (its own close gadget was clicked): the
// shown tab as CloseTab does, another one without the shown tab changing.
void CloseStripTab(exec::Node* closing);
void CloseAllButThisTab();
void NextTab();
void PreviousTab();
void SwitchToTabNumber(LONG number);
void GetOpenTabs();

// ---- rescan marks ---------------------------------------------------------------------
void SetRescanAllTabsByPath(CONST_STRPTR path, LONG tabNumber);
void SetRescanAllTabsByLocation(LONG listKind);
void SetRescanAllTabs();
void RescanAllTabs();

// The strip's node label of a path: its last part, or the whole path.
CONST_STRPTR TabLabelOfPath(CONST_STRPTR path);
