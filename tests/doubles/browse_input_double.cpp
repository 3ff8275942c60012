// Stand-ins for the browsing operations the window's input runs: tabs,
// history, bookmarks, favorites, selection and opening entries; and the
// window-gadget helpers, which act on the gadget table as the real ones do.
#include <string>

#include "browse/bookmarks.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "browse/history.h"
#include "browse/list_keys.h"
#include "browse/opening.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "doubles/doubles.h"
#include "platform/intuition/gadgetclass.h"
#include "window/window_services.h"

namespace {
// Lets the window's input code run without the real browsing operations: each operation is logged
// by name, and those with a number go through this helper, which also keeps the number as text in
// LastArguments. The two window-gadget helpers are different, as they read and change the real
// objects in the Objects table, so a test must fill the slots it needs. Several functions here are
// also defined in browse_commands_double.cpp, so one test binary can link only one of the two.
void RecordNumber(const char* name, LONG value) {
    doubles::Record(name);
    doubles::LastArguments()[name] = std::to_string(value);
}
}  // namespace

LONG HistorySelected = -1;
UWORD TabClosed = FALSE;
char UserData[1024] = "";
UWORD OpenArchiveInNewTab = FALSE;
struct ContentNode* WorkbenchNode = nullptr;
struct ContentNode* SearchNode = nullptr;
struct ContentNode* DuplicateFileNode = nullptr;
struct FTPSitesNode* FTPSitesNode = nullptr;

void SetWindowGadgetAttrsA(LONG slot, utility::TagItem* attrs) {
    // A slot outside the table or without an object is passed over silently, so input code may
    // address gadgets that a test has not made.
    if (slot < 0 || slot >= OBJECTS_COUNT || !Objects[slot]) return;
    // No window or requester is named, so the attributes are set on the object alone and no open
    // window is needed.
    intuition::SetGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[slot]), nullptr, nullptr, attrs);
}
IPTR GetWindowGadgetAttr(LONG slot, utility::Tag attr, IPTR fallback) {
    if (slot < 0 || slot >= OBJECTS_COUNT || !Objects[slot]) return fallback;
    // Starting from the fallback means the caller still gets it when the object does not know the
    // attribute and leaves the value untouched.
    IPTR value = fallback;
    intuition::GetAttr(attr, Objects[slot], &value);
    return value;
}
// Only the message number is kept; the second argument is dropped.
void ShowMessage(LONG messageId, ULONG) { RecordNumber("ShowMessage", messageId); }

CONST_STRPTR ListKeyOfPath(CONST_STRPTR path) {
    doubles::Record("ListKeyOfPath");
    // Only an empty path has a key here, "Computer". Null and any other path, such as "RAM:", give
    // null. The key is a string literal, so the caller must neither change nor free it.
    return path && !path[0] ? "Computer" : nullptr;
}

BOOL AddCurrentLocationToBookmarks(BOOL askName) {
    RecordNumber("AddCurrentLocationToBookmarks", askName);
    return TRUE;
}
BOOL AddCurrentLocationToFavorites(BOOL askName) {
    RecordNumber("AddCurrentLocationToFavorites", askName);
    return TRUE;
}
void HandleBookmarks(LONG index) { RecordNumber("HandleBookmarks", index); }
void HandleFavorites(LONG index) { RecordNumber("HandleFavorites", index); }
void OpenAllBookmarksInTabs() { doubles::Record("OpenAllBookmarksInTabs"); }
void OpenAllFavoritesInTabs() { doubles::Record("OpenAllFavoritesInTabs"); }
void OpenAllBookmarksInWindows() { doubles::Record("OpenAllBookmarksInWindows"); }
void OpenAllFavoritesInWindows() { doubles::Record("OpenAllFavoritesInWindows"); }

void HandleTabStrip() { doubles::Record("HandleTabStrip"); }
void CloneTab() { doubles::Record("CloneTab"); }
void OpenMultipleNewTabs() { doubles::Record("OpenMultipleNewTabs"); }
void CloseTab() { doubles::Record("CloseTab"); }
void CloseAllButThisTab() { doubles::Record("CloseAllButThisTab"); }
void NextTab() { doubles::Record("NextTab"); }
void PreviousTab() { doubles::Record("PreviousTab"); }
void SwitchToTabNumber(LONG number) { RecordNumber("SwitchToTabNumber", number); }

struct HistoryNode* HistoryForward() {
    doubles::Record("HistoryForward");
    // This is the global variable of that name, not the type. The current entry is returned as it
    // is, so the history does not move, and a test chooses the result by setting the variable.
    return HistoryNode;
}
void HistoryPicked(LONG index) { RecordNumber("HistoryPicked", index); }

void SelectAll() { doubles::Record("SelectAll"); }
void SelectNone() { doubles::Record("SelectNone"); }
void SelectByType(LONG group) { RecordNumber("SelectByType", group); }

void GoMenu() { doubles::Record("GoMenu"); }
BOOL HandleDoubleClickArchive(CONST_STRPTR innerPath, CONST_STRPTR) {
    doubles::Record("HandleDoubleClickArchive");
    // Only the inner path is kept, and it must not be null because it is stored as a string; the
    // second argument is ignored. The result is TRUE for every path, so a caller's failure branch
    // is not reached through this function.
    doubles::LastArguments()["HandleDoubleClickArchive"] = innerPath;
    return TRUE;
}
void DoubleClickEntry(LONG kind) { RecordNumber("DoubleClickEntry", kind); }
