// The online services and archives as the program links them until they
// are built. The archive tool the set-up requires is looked for as the
// archive code does.
#include <cstdio>

#include "app/app_services.h"
#include "online/online_services.h"
#include "support/file_facts.h"
#include "support/version_strings.h"

UWORD FoundFTPMount = 0;
LONG ArchiveLevel = 0;
ULONG AminetLevel = 0;
ULONG OS4DepotLevel = 0;
UWORD WhichAminet = 0;
UWORD WhichOS4Depot = 0;
UWORD IsLhAArchive = 0;

void CheckForFTPMount() {}

BOOL CheckxadUnFileVersion() {
    char path[1100];
    std::snprintf(path, sizeof path, "%s/Tools/xadunfile", ProgramDir);
    if (!Vek_FileExists(path)) return FALSE;
    Vek_GetVersion(path);
    return Vek_GetVersionFull[0] != '\0';
}
