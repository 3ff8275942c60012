// Stand-in for the browse state the archive browser and the repository
// browsers keep.
#include "online/online_services.h"

LONG ArchiveLevel = 0;
ULONG AminetLevel = 0;
ULONG OS4DepotLevel = 0;
UWORD WhichAminet = 0;
UWORD WhichOS4Depot = 0;
UWORD IsLhAArchive = 0;
