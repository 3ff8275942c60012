// The Aminet list: the index made ready, one level of it shown, a file's
// readme fetched (declared in online/online_services.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_services.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "online/aminet_browser.h"
#include "online/aminet_index.h"
#include "online/online_services.h"
#include "online/repository_browser.h"
#include "prefs/prefs_record.h"

namespace {

const online::RepositoryProfile& Aminet() {
    static const online::RepositoryProfile profile{
        online::Service::Aminet,
        "T:OVx_AMIRECENT",
        "T:OVx_AMIFULL",
        "T:OVx_AMIFULL_RAW",
        "/info/adt/ADT_RECENT_7",
        "/info/adt/ADT_LOCAL",
        691,
        692,
        "AminetRecent",
        "AminetFull",
        LBL_AMINET,
        "[Ami]",
        2,  // the warning image
        1,
        &WhichAminet,
        &AminetLevel,
        &AminetFiles,
        AminetCompletePath,
        sizeof AminetCompletePath,
        online::ConversionBy<online::AminetIndexConverter>,
        [](std::string_view line) {
            const online::AminetRawFields f = online::SplitAminetLine(line);
            online::AminetEntry entry;
            entry.name = f.name;
            entry.path = f.drawer + "/" + f.name;
            entry.directory = f.drawer;
            entry.size = f.size;
            entry.time = f.time;
            entry.description = f.description;
            return entry;
        },
        [](const std::string& unixSeconds, std::time_t& when) {
            when = std::time_t(std::atoll(unixSeconds.c_str()));
            return true;
        },
        [](std::string_view path) { return online::AminetReadmePath(path); },
        [] {
            if (WhichAminet)
                SortAminetList(WORD(Prefs ? Prefs->FTPSitesSortDirection : 0));
            else
                SortAminetRecentList();
            BuildAminetList();
        },
    };
    return profile;
}

}  // namespace

BOOL AminetProcessFullIndex() { return online::ProcessFullIndex(Aminet()); }

BOOL AminetListFiles(CONST_STRPTR path) {
    AminetBrowsePath[0] = '\0';
    return online::RepositoryListFiles(Aminet(), path);
}

void AminetBrowser(STRPTR browsePath) { online::RepositoryBrowser(Aminet(), browsePath, AminetNode); }

void AminetListFilesPreview(CONST_STRPTR) {
    std::snprintf(OV_AmiReadMe, sizeof OV_AmiReadMe, "T:OV%ld_AMIREADME", static_cast<long>(PortNumber));
    online::RepositoryPreview(Aminet(), AminetNode ? AminetNode->rn_Path : nullptr, OV_AmiReadMe);
}
