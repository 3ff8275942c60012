// Stand-in for the tabs and history the window open block builds.
#include "browse/history.h"
#include "browse/tabs.h"
#include "doubles/doubles.h"

UWORD ReopenTabs = FALSE;
LONG HistorySelected = -1;

BOOL SetUpTabs() { return doubles::Succeeds("SetUpTabs"); }
void SetFirstTab() { doubles::Record("SetFirstTab"); }
void OpenFirstTabs() { doubles::Record("OpenFirstTabs"); }
void GetOpenTabs() { doubles::Record("GetOpenTabs"); }
CONST_STRPTR TabLabelOfPath(CONST_STRPTR path) { return path; }
void SwitchHistory() { doubles::Record("SwitchHistory"); }
