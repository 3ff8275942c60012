// The OS4Depot list: the index made ready, one level of it shown, a file's
// readme fetched (declared in online/online_services.h).
#include <string>

#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "online/os4depot_browser.h"
#include "online/os4depot_index.h"
#include "online/online_services.h"
#include "online/repository_browser.h"
#include "prefs/prefs_record.h"

// Binds the shared repository steps to OS4Depot by describing it in one profile and passing that
// to each of them. The profile holds the addresses of the globals below, so the shared code reads
// the chosen index from WhichOS4Depot and writes level, file count and path back through it.
// Listing makes the index ready, browsing turns one level into rows, and the preview works on the
// current record.
ULONG OS4DepotLevel = 0;
UWORD WhichOS4Depot = 0;
char OS4DepotBrowsePath[1024] = "";
ULONG OS4DepotFiles = 0;
char OS4DepotCompletePath[1024] = "";

namespace {

// Built on the first call and kept for the program's life, so the references handed out stay
// valid.
const online::RepositoryProfile& OS4Depot() {
    static const online::RepositoryProfile profile{
        online::Service::OS4Depot,
        "T:OVx_OS4RECENT",
        "T:OVx_OS4FULL",
        "T:OVx_OS4FULL_RAW",
        "/share/RECENT.readme",
        "/share/FULLINDEX.readme",
        680,
        681,
        "OS4DepotRecent",
        "OS4DepotFull",
        LBL_OS4DEPOT,
        "[OS4]",
        1,  // the information image
        4,
        &WhichOS4Depot,
        &OS4DepotLevel,
        &OS4DepotFiles,
        OS4DepotCompletePath,
        sizeof OS4DepotCompletePath,
        online::ConversionBy<online::OS4DepotIndexConverter>,
        [](std::string_view line) { return online::ReadOS4DepotRecentLine(line); },
        [](const std::string& text, std::time_t& when) { return online::ParseOS4DepotDate(text, when); },
        [](std::string_view path) { return "share/" + online::OS4DepotReadmePath(path); },
        [] {
            // The records must be sorted before the rows are built from them. Only the full index
            // follows the sort direction of the preferences, 0 when none are loaded.
            if (WhichOS4Depot)
                SortOS4DepotList(WORD(Prefs ? Prefs->FTPSitesSortDirection : 0));
            else
                SortOS4DepotRecentList();
            BuildOS4DepotList();
        },
    };
    return profile;
}

}  // namespace

BOOL OS4DepotProcessFullIndex() { return online::ProcessFullIndex(OS4Depot()); }

BOOL OS4DepotListFiles(CONST_STRPTR path) {
    // A newly opened index starts at its top, whatever level was shown before.
    OS4DepotBrowsePath[0] = '\0';
    return online::RepositoryListFiles(OS4Depot(), path);
}

// OS4DepotNode is passed by reference: it selects the record type to create and is left at the
// last record added.
void OS4DepotBrowser(STRPTR browsePath) { online::RepositoryBrowser(OS4Depot(), browsePath, OS4DepotNode); }

// The readme file was named at start-up.
void OS4DepotListFilesPreview(CONST_STRPTR) {
    // The argument is ignored in favour of the current record. Without one, a null path still
    // removes the old readme but fetches nothing.
    online::RepositoryPreview(OS4Depot(), OS4DepotNode ? OS4DepotNode->rn_Path : nullptr, OV_OS4ReadMe);
}
