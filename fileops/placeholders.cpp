// The file operations as the program links them until they are built.
#include "app/not_available.h"
#include "fileops/fileops_services.h"

ULONG GlobalClipAction = 0;
UWORD ForPaste = 0;
UQUAD TotalBytes = 0;
char Misc3Buffer[1024] = "";
char Misc4Buffer[1024] = "";
char MakeLinkName[1024] = "";
char MakeLinkDestination[1024] = "";
char ClipPath[1024] = "";
char ClipPathEP[1024] = "";
BOOL ClipExists = FALSE;

void ProgressWindowLevel(LONG, LONG) {}
void ProgressWindowText(LONG, CONST_STRPTR) {}
void RelabelDisk() { ShowNotAvailable(); }
BOOL CCP_CreateClipboard() { return TRUE; }
void CCP_FreeClipboard() {}
void CheckFormatVersion() {}
