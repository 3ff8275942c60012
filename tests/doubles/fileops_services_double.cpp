// Stand-in for the file operations.
#include "doubles/doubles.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"

// Replaces file operations, the clipboard's set-up and the progress gauge with recorded calls, and
// defines the globals that go with them. No file is changed and no path buffer is filled here.
// Some functions take their result from the failing names, while others give a fixed answer or
// none.
ULONG GlobalClipAction = 0;
UWORD ForPaste = 0;
UQUAD TotalBytes = 0;
char Misc3Buffer[1024] = "";
char Misc4Buffer[1024] = "";
char MakeLinkName[1024] = "";
char MakeLinkDestination[1024] = "";

void ProgressWindowLevel(LONG gauge, LONG percent) {
    doubles::Record("ProgressWindowLevel");
    doubles::LastArguments()["ProgressWindowLevel"] = std::to_string(gauge) + "|" + std::to_string(percent);
    // A test that makes the gauge fail has the user press Cancel as it moves.
    if (doubles::Failing().count("ProgressWindowLevel")) ProgDone = 1;
}

void ProgressWindowText(LONG line, CONST_STRPTR text) {
    doubles::Record("ProgressWindowText");
    doubles::LastArguments()["ProgressWindowText"] = std::to_string(line) + "|" + text;
}

void RelabelDisk() { doubles::Record("RelabelDisk"); }

char ClipPath[1024] = "";
char ClipPathEP[1024] = "";
BOOL ClipExists = FALSE;
BOOL CCP_CreateClipboard() { return doubles::Succeeds("CCP_CreateClipboard"); }
void CCP_FreeClipboard() { doubles::Record("CCP_FreeClipboard"); }
void CheckFormatVersion() { doubles::Record("CheckFormatVersion"); }

UWORD InlineRename = 0;
BOOL RenameFiles(CONST_STRPTR oldName, CONST_STRPTR newName) {
    doubles::Record("RenameFiles");
    doubles::LastArguments()["RenameFiles"] = std::string(oldName) + "|" + newName;
    // Cleared before the result is decided, so inline renaming ends even when the rename is set to
    // fail.
    InlineRename = 0;
    return doubles::Succeeds("RenameFiles");
}
void NewDrawer(CONST_STRPTR name, ULONG addIcon) {
    doubles::Record("NewDrawer");
    doubles::LastArguments()["NewDrawer"] = std::string(name) + "|" + std::to_string(addIcon);
}
void ProtectFiles() { doubles::Record("ProtectFiles"); }
void Filenote() { doubles::Record("Filenote"); }
LONG MakeLinkType = 0;
LONG MakeLink(CONST_STRPTR name, CONST_STRPTR destination, LONG type) {
    doubles::Record("MakeLink");
    doubles::LastArguments()["MakeLink"] = std::string(name) + "|" + destination + "|" + std::to_string(type);
    // The answer is fixed at 1; naming MakeLink as failing has no effect on it.
    return 1;
}
void SmartRenameFiles() { doubles::Record("SmartRenameFiles"); }
void SetFileDate() { doubles::Record("SetFileDate"); }
void AddIcon() { doubles::Record("AddIcon"); }
void RemoveIcon() { doubles::Record("RemoveIcon"); }
char OrigCurrentPath[1024] = "";
