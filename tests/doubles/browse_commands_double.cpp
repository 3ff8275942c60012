// Stand-ins for the browsing commands the toolbar and the context menus run.
#include "browse/bookmarks.h"
#include "browse/history.h"
#include "browse/opening.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "doubles/doubles.h"
#include "doubles/history_controls.h"

// Logs the browsing commands instead of running them, so a test can check which command a toolbar
// button, menu or ARexx command led to. Names go to Record, and arguments go as text to
// LastArguments under the same name, where a later call replaces the earlier one. No selection,
// tab or bookmark changes, and the functions that return a BOOL report TRUE.
void SelectAll() { doubles::Record("SelectAll"); }
void SelectNone() { doubles::Record("SelectNone"); }
void ToggleSelection() { doubles::Record("ToggleSelection"); }
void Pattern(CONST_STRPTR pattern, UWORD caseSensitive) {
    doubles::Record("Pattern");
    // A call with "#?.txt" and 1 is kept as "#?.txt|1". The pattern must not be null.
    doubles::LastArguments()["Pattern"] = std::string(pattern) + "|" + std::to_string(caseSensitive);
}
void SetHistoryGadgetsState() { doubles::Record("SetHistoryGadgetsState"); }
void OpenMultipleNewTabs() { doubles::Record("OpenMultipleNewTabs"); }
BOOL SetAsBackground(struct ContentNode* record) {
    doubles::Record("SetAsBackground");
    // The record's address is kept as a decimal number and the record is never read, so a test may
    // pass any pointer value and compare it with its own address converted the same way.
    doubles::LastArguments()["SetAsBackground"] = std::to_string(reinterpret_cast<IPTR>(record));
    return TRUE;
}

// ---- what ARexx commands run besides -------------------------------------------
UWORD TabClosed = 0;
// What HistoryForward below returns. A test sets it to lead the caller down the path with a next
// entry; it remains set until changed, and null stands for no entry.
struct HistoryNode* HistoryForwardResult = nullptr;

namespace {
// Keeps both halves of a call under one name, so the log entry and its arguments cannot drift
// apart.
void RecordWith(const char* name, const std::string& arguments) {
    doubles::Record(name);
    doubles::LastArguments()[name] = arguments;
}
}  // namespace

void SelectByType(LONG group) { RecordWith("SelectByType", std::to_string(group)); }
void SelectEntry(CONST_STRPTR pattern, BOOL files) {
    // The flag is written as a number: "a" with TRUE gives "a|1", with FALSE "a|0".
    RecordWith("SelectEntry", std::string(pattern) + "|" + std::to_string(files));
}
struct HistoryNode* HistoryForward() {
    doubles::Record("HistoryForward");
    return HistoryForwardResult;
}
void CloneTab() { doubles::Record("CloneTab"); }
void CloseTab() { doubles::Record("CloseTab"); }
void CloseAllButThisTab() { doubles::Record("CloseAllButThisTab"); }
void SwitchToTabNumber(LONG number) { RecordWith("SwitchToTabNumber", std::to_string(number)); }
BOOL AddCurrentLocationToBookmarks(BOOL askName) {
    RecordWith("AddCurrentLocationToBookmarks", std::to_string(askName));
    return TRUE;
}
BOOL AddCurrentLocationToFavorites(BOOL askName) {
    RecordWith("AddCurrentLocationToFavorites", std::to_string(askName));
    return TRUE;
}
void HandleBookmarks(LONG index) { RecordWith("HandleBookmarks", std::to_string(index)); }
void HandleFavorites(LONG index) { RecordWith("HandleFavorites", std::to_string(index)); }
void OpenAllBookmarksInTabs() { doubles::Record("OpenAllBookmarksInTabs"); }
void OpenAllFavoritesInTabs() { doubles::Record("OpenAllFavoritesInTabs"); }
void OpenAllBookmarksInWindows() { doubles::Record("OpenAllBookmarksInWindows"); }
void OpenAllFavoritesInWindows() { doubles::Record("OpenAllFavoritesInWindows"); }
