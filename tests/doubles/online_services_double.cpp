// Stand-in for the online services: the globals they own.
#include "online/online_services.h"

// Records the version, update and FTP checks without going online. Only the xadUnFile check can be
// made to fail, through the failing names; FoundFTPMount changes only when other code sets it.
UWORD FoundFTPMount = 0;

#include "doubles/doubles.h"

BOOL CheckxadUnFileVersion() { return doubles::Succeeds("CheckxadUnFileVersion"); }
void CheckForUpdates() { doubles::Record("CheckForUpdates"); }
void CheckForFTPMount() { doubles::Record("CheckForFTPMount"); }

void CheckLatestVersion(LONG flag) {
    doubles::Record("CheckLatestVersion");
    doubles::LastArguments()["CheckLatestVersion"] = std::to_string(flag);
}
void HandleFTPSites(LONG index) {
    doubles::Record("HandleFTPSites");
    doubles::LastArguments()["HandleFTPSites"] = std::to_string(index);
}
