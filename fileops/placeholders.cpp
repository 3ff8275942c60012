// The file operations not built yet, as the program links them: what the
// user asks for says it is not available; the private clipboard's set-up
// succeeds without a clipboard. Each goes when it is built.
#include "app/not_available.h"
#include "fileops/fileops_services.h"

char ClipPath[1024] = "";
char ClipPathEP[1024] = "";
BOOL ClipExists = FALSE;

void RelabelDisk() { ShowNotAvailable(); }
BOOL CCP_CreateClipboard() { return TRUE; }
void CCP_FreeClipboard() {}
void CheckFormatVersion() {}
