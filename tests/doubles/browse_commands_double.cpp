// Stand-ins for the browsing commands the toolbar and the context menus run,
// and for the current records browsing keeps.
#include "browse/cursors.h"
#include "browse/history.h"
#include "browse/opening.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "doubles/doubles.h"

struct ContentNode* WorkbenchNode = nullptr;
struct ContentNode* SearchNode = nullptr;
struct ContentNode* DuplicateFileNode = nullptr;

void SelectAll() { doubles::Record("SelectAll"); }
void SelectNone() { doubles::Record("SelectNone"); }
void ToggleSelection() { doubles::Record("ToggleSelection"); }
void Pattern(CONST_STRPTR pattern, UWORD) {
    doubles::Record("Pattern");
    doubles::LastArguments()["Pattern"] = pattern;
}
void SetHistoryGadgetsState() { doubles::Record("SetHistoryGadgetsState"); }
void OpenMultipleNewTabs() { doubles::Record("OpenMultipleNewTabs"); }
BOOL SetAsBackground(struct ContentNode* record) {
    doubles::Record("SetAsBackground");
    doubles::LastArguments()["SetAsBackground"] = std::to_string(reinterpret_cast<IPTR>(record));
    return TRUE;
}
