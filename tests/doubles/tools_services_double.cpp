// Stand-in for the tools' globals.
#include "doubles/doubles.h"
#include "doubles/edit_controls.h"
#include "support/bounded_copy.h"
#include "tools/tools_services.h"

// Replaces the tools' windows, searches and edit requesters with recorded calls, and defines the
// globals they share with callers. The edit requesters return at once with the answer a test has
// set, which starts as 1. That answer and the typed text survive doubles::Reset.
ULONG DuplicateFileComparisonMode = 0;
char SelectedBytesBuffer[15] = "";

#include "doubles/doubles.h"

void GetShellTooltypes() { doubles::Record("GetShellTooltypes"); }
IPTR PreserveAspectRatioHookFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("PreserveAspectRatioHookFunc");
    return 0;
}
void GetVersionCCP(CONST_STRPTR, CONST_STRPTR) { doubles::Record("GetVersionCCP"); }
void GetHashCCP(CONST_STRPTR, CONST_STRPTR) { doubles::Record("GetHashCCP"); }
void RefreshBytes() { doubles::Record("RefreshBytes"); }
LONG SBLLocation = 99;
char AslReqFile[128] = "";
char AslReqDrawer[1024] = "";
LONG ToolsDoubleEditAnswer = 1;
const char* ToolsDoubleEditText = nullptr;
LONG EditNode(CONST_STRPTR title, CONST_STRPTR, CONST_STRPTR, CONST_STRPTR, LONG, LONG, LONG, LONG) {
    doubles::Record("EditNode");
    // Only the title is kept, which is enough to tell which requester was asked for. The typed
    // text is not applied here, only in EditNodeNoDrawer.
    doubles::LastArguments()["EditNode"] = title;
    return ToolsDoubleEditAnswer;
}
LONG EditNodeNoDrawer(CONST_STRPTR title, CONST_STRPTR, CONST_STRPTR, LONG, LONG, LONG) {
    doubles::Record("EditNodeNoDrawer");
    doubles::LastArguments()["EditNodeNoDrawer"] = title;
    // The text is written before the answer is returned and whatever that answer is, so a test can
    // also pair typed text with a 0 answer. The copy is limited to the size of AslReqDrawer.
    if (ToolsDoubleEditText) BoundedCopy(AslReqDrawer, ToolsDoubleEditText, sizeof AslReqDrawer);
    return ToolsDoubleEditAnswer;
}

void Search() { doubles::Record("Search"); }
void AdvancedSearch() { doubles::Record("AdvancedSearch"); }
void DuplicateFileFinder() { doubles::Record("DuplicateFileFinder"); }
void GetHash() { doubles::Record("GetHash"); }
void HexView(CONST_STRPTR path) {
    doubles::Record("HexView");
    // Null gets its own text, so a test can tell a call without a path from one with an empty
    // path.
    doubles::LastArguments()["HexView"] = path ? path : "(null)";
}
void ConvertImage() { doubles::Record("ConvertImage"); }
void ToolTypeEditor() { doubles::Record("ToolTypeEditor"); }
void OpenNewShellWindow() { doubles::Record("OpenNewShellWindow"); }
