// Stand-in for the browse state the archive browser and the repository
// browsers keep.
#include "online/online_services.h"

LONG ArchiveLevel = 0;
ULONG AminetLevel = 0;
ULONG OS4DepotLevel = 0;
UWORD WhichAminet = 0;
UWORD WhichOS4Depot = 0;
UWORD IsLhAArchive = 0;
char OS4DepotBrowsePath[1024] = "";
char AminetBrowsePath[1024] = "";
ULONG OS4DepotFiles = 0;
ULONG AminetFiles = 0;
char ArchiveCompletePath[1024] = "";
char ArchiveName[128] = "";
char ArchiveBrowsePath[1024] = "";
char OV_ArchiveName[128] = "";
char FTPMountSiteName[128] = "";
char OS4DepotCompletePath[1024] = "";
char AminetCompletePath[1024] = "";
