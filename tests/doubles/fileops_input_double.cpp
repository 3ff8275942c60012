// Stand-ins for the file operations the window's menus and keys run.
#include <string>

#include "doubles/doubles.h"
#include "fileops/cut_copy.h"
#include "fileops/delete_files.h"
#include "fileops/paste.h"

// Records the copy, cut, paste and delete commands without touching a file or a clipboard. Flags
// and tab numbers are stored as decimal text, joined by a bar where there are two: a copy with
// fromUser 1 and append 0 leaves "1|0". None of these functions consults the failing names.
void CCP_Copy(BOOL fromUser, BOOL append) {
    doubles::Record("CCP_Copy");
    doubles::LastArguments()["CCP_Copy"] = std::to_string(fromUser) + "|" + std::to_string(append);
}
void CCP_Cut(BOOL fromUser, BOOL append) {
    doubles::Record("CCP_Cut");
    doubles::LastArguments()["CCP_Cut"] = std::to_string(fromUser) + "|" + std::to_string(append);
}
void CCP_Paste() { doubles::Record("CCP_Paste"); }
void PasteTo() { doubles::Record("PasteTo"); }
void PasteToTabs(ULONG tab) {
    doubles::Record("PasteToTabs");
    doubles::LastArguments()["PasteToTabs"] = std::to_string(tab);
}
void DeleteFiles(BOOL ask) {
    doubles::Record("DeleteFiles");
    doubles::LastArguments()["DeleteFiles"] = std::to_string(ask);
}
