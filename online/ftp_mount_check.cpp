// Whether the FTPMount handler is there: the rest of the program offers FTP
// sites only when it is.
#include "app/app_services.h"
#include "online/online_services.h"
#include "support/file_facts.h"

UWORD FoundFTPMount = 0;
UWORD FoundFTPMountAssign = 0;

void CheckForFTPMount() {
    // A missing device would otherwise ask the user to insert it.
    DisableRequesters();
    FoundFTPMount = Vek_DrawerExists("FTPMount:") ? 1 : 0;
    FoundFTPMountAssign = FoundFTPMount;
    EnableRequesters();
}
