// The online services and archives as the program links them until they
// are built.
#include <cstdio>

#include "app/app_services.h"
#include "app/not_available.h"
#include "online/online_services.h"
#include "support/file_facts.h"
#include "support/version_strings.h"

UWORD FoundFTPMount = 0;
ULONG AminetLevel = 0;
UWORD WhichAminet = 0;

void CheckForFTPMount() {}

char AminetBrowsePath[1024] = "";
ULONG AminetFiles = 0;
char FTPMountSiteName[128] = "";
char FTPMountAddress[128] = "";
char FTPMountUsername[128] = "";
char FTPMountRemoteDrawer[1024] = "";

void CopyFromFTPSitesList() {}
// No FTP sites are listed on this host (FTPMount is never found), so there is
// nothing to copy back or edit.
void CopyToFTPSitesList() {}
BOOL RenameFTPSites(struct FTPSitesNode*) {
    ShowNotAvailable();
    return FALSE;
}
BOOL GetFTPMountTooltypes(CONST_STRPTR) {
    FTPMountAddress[0] = FTPMountUsername[0] = FTPMountRemoteDrawer[0] = '\0';
    return FALSE;
}

char AminetCompletePath[1024] = "";
void HandleFTPSites(LONG) { ShowNotAvailable(); }
