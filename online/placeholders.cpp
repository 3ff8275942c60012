// The online services and archives as the program links them until they
// are built. The archive tool the set-up requires is looked for as the
// archive code does.
#include <cstdio>

#include "app/app_services.h"
#include "app/not_available.h"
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

char OS4DepotBrowsePath[1024] = "";
char AminetBrowsePath[1024] = "";
ULONG OS4DepotFiles = 0;
ULONG AminetFiles = 0;
char ArchiveCompletePath[1024] = "";
char ArchiveName[128] = "";
char ArchiveBrowsePath[1024] = "";
char OV_ArchiveName[128] = "";
char FTPMountSiteName[128] = "";
char FTPMountAddress[128] = "";
char FTPMountUsername[128] = "";
char FTPMountRemoteDrawer[1024] = "";

BOOL OS4DepotListFiles(CONST_STRPTR) {
    ShowNotAvailable();
    return FALSE;
}
void OS4DepotBrowser(STRPTR) {}
BOOL ArchiveListFiles(CONST_STRPTR) {
    ShowNotAvailable();
    return FALSE;
}
void ArchiveBrowser(STRPTR) {}
// Until archives can be browsed no file counts as one, so files are run.
BOOL CheckIfKnownArchive(CONST_STRPTR) { return FALSE; }
void CopyFromFTPSitesList() {}
// No FTP sites are listed on this host (FTPMount is never found), so there is
// nothing to copy back or edit.
void CopyToFTPSitesList() {}
BOOL RenameFTPSites(struct FTPSitesNode*) {
    ShowNotAvailable();
    return FALSE;
}
BOOL ArchiveRefreshFiles(CONST_STRPTR) {
    ShowNotAvailable();
    return FALSE;
}
void OS4DepotListFilesPreview(CONST_STRPTR) {}
void ArchiveListFilesPreview(CONST_STRPTR) {}
BOOL GetFTPMountTooltypes(CONST_STRPTR) {
    FTPMountAddress[0] = FTPMountUsername[0] = FTPMountRemoteDrawer[0] = '\0';
    return FALSE;
}

void OpenArchive() { ShowNotAvailable(); }
void ExtractToDefaultPath() { ShowNotAvailable(); }
void ExtractHere() { ShowNotAvailable(); }
void ExtractArchive() { ShowNotAvailable(); }
void AddToArchive() { ShowNotAvailable(); }
void ArchiveThisItem() { ShowNotAvailable(); }
void ArchiveEachItemSeparately() { ShowNotAvailable(); }
void ConvertArchiveToLhA() { ShowNotAvailable(); }
void TestArchive() { ShowNotAvailable(); }
void OS4DepotDownload() { ShowNotAvailable(); }
char OS4DepotCompletePath[1024] = "";
char AminetCompletePath[1024] = "";
void HandleFTPSites(LONG) { ShowNotAvailable(); }
