// Stand-in for the repository index and archive browsers: each records its
// call; the answers a test needs are set in OnlineDoubleAnswers.
#include "doubles/doubles.h"
#include "doubles/online_answers.h"
#include "online/online_services.h"

// Records calls to the repository, archive and FTP site functions and hands back prepared answers.
// Most calls that take a path go through one helper, which stores the argument and returns the
// given answer. The list functions share a single listFiles answer, so a test cannot make one
// repository fail through it while another succeeds. doubles::Reset leaves these answers as they
// are.
OnlineAnswers OnlineDoubleAnswers;

namespace {
BOOL Recorded(const char* name, CONST_STRPTR argument, BOOL answer) {
    doubles::Record(name);
    // A null argument is stored as empty text, so a test cannot tell null from an empty path here.
    doubles::LastArguments()[name] = argument ? argument : "";
    return answer;
}
}  // namespace

BOOL OS4DepotListFiles(CONST_STRPTR path) { return Recorded("OS4DepotListFiles", path, OnlineDoubleAnswers.listFiles); }
BOOL AminetListFiles(CONST_STRPTR path) { return Recorded("AminetListFiles", path, OnlineDoubleAnswers.listFiles); }
// The helper's answer is dropped because the browser functions return nothing.
void OS4DepotBrowser(STRPTR path) { Recorded("OS4DepotBrowser", path, TRUE); }
void AminetBrowser(STRPTR path) { Recorded("AminetBrowser", path, TRUE); }
BOOL ArchiveListFiles(CONST_STRPTR path) { return Recorded("ArchiveListFiles", path, OnlineDoubleAnswers.listFiles); }
void ArchiveBrowser(STRPTR path) { Recorded("ArchiveBrowser", path, TRUE); }
BOOL CheckIfKnownArchive(CONST_STRPTR path) {
    return Recorded("CheckIfKnownArchive", path, OnlineDoubleAnswers.knownArchive);
}
void CopyFromFTPSitesList() { doubles::Record("CopyFromFTPSitesList"); }
void CopyToFTPSitesList() { doubles::Record("CopyToFTPSitesList"); }
BOOL RenameFTPSites(struct FTPSitesNode*) { return doubles::Succeeds("RenameFTPSites") ? TRUE : FALSE; }
BOOL ArchiveRefreshFiles(CONST_STRPTR path) {
    // This one does not go through the helper: its result comes from the failing names rather than
    // OnlineDoubleAnswers, and the path must not be null.
    doubles::LastArguments()["ArchiveRefreshFiles"] = path;
    return doubles::Succeeds("ArchiveRefreshFiles") ? TRUE : FALSE;
}
void OS4DepotListFilesPreview(CONST_STRPTR path) { Recorded("OS4DepotListFilesPreview", path, TRUE); }
void AminetListFilesPreview(CONST_STRPTR path) { Recorded("AminetListFilesPreview", path, TRUE); }
void ArchiveListFilesPreview(CONST_STRPTR path) { Recorded("ArchiveListFilesPreview", path, TRUE); }
char FTPMountAddress[128] = "";
char FTPMountUsername[128] = "";
char FTPMountRemoteDrawer[1024] = "";
// Reports success but fills none of the FTPMount buffers; a test that needs values in them writes
// them first.
BOOL GetFTPMountTooltypes(CONST_STRPTR hostName) { return Recorded("GetFTPMountTooltypes", hostName, TRUE); }
