// The browse state of the archive shown in the current tab (the tab
// record keeps a copy of it for every tab).
#include "online/online_services.h"

UWORD IsLhAArchive = 0;
LONG ArchiveLevel = 0;
char ArchiveCompletePath[1024] = "";
char ArchiveName[128] = "";
char ArchiveBrowsePath[1024] = "";
char OV_ArchiveName[128] = "";
