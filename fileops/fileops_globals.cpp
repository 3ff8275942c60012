// The globals of the file operations (fileops_globals.h, fileops_services.h).
#include "fileops/fileops_globals.h"

#include "fileops/progress_window.h"

ULONG GlobalClipAction = 0;
UWORD ForPaste = 0;
UQUAD TotalBytes = 0;
char Misc3Buffer[1024] = "";
char Misc4Buffer[1024] = "";
char MakeLinkName[1024] = "";
char MakeLinkDestination[1024] = "";

UQUAD PastedBytes = 0;
LONG PasteCount = 0;
char OrigCurrentPath[1024] = "";
UWORD CCP_Append = 0;

void ResetFileopsGlobals() {
    GlobalClipAction = 0;
    ForPaste = 0;
    TotalBytes = PastedBytes = 0;
    // Clearing the first byte makes each an empty string; the bytes after it stay.
    Misc3Buffer[0] = Misc4Buffer[0] = OrigCurrentPath[0] = '\0';
    PasteCount = 0;
    CCP_Append = 0;
    // A ProgDone left set would end the next DeleteArchiveMembers walk before its first member.
    ProgDone = 0;
    ProgTotal = ProgComplete = 0;
}
