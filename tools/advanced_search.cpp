// The advanced search: the requester's criteria over every chosen location.
#include "tools/advanced_search.h"

#include "app/app_services.h"
#include "preview/preview_services.h"
#include "support/requesters.h"
#include "tools/search_criteria.h"
#include "tools/search_locations.h"
#include "tools/search_run.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Options such as case or recursion are no criteria: each given criterion
// must be met by a hit.
ULONG CountCriteria() {
    AS_HasFilenamePattern = AS_FilenamePattern[0] ? 1 : 0;
    AS_HasSearchForText = AS_SearchFor[0] ? 1 : 0;
    const ULONG given[] = {AS_HasFilenamePattern, AS_HasSearchForText, AS_MinSizeSelected, AS_MaxSizeSelected,
                           AS_ModAfterSelected, AS_ModBeforeSelected, AS_DatatypeSelected};
    ULONG count = 0;
    for (ULONG g : given) count += g ? 1 : 0;
    return count;
}

}  // namespace

void AdvancedSearch() {
    SetAdvancedSearchDefaults();
    SetPreviewPanePause();
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    if (AdvancedSearchReq() == 1) {
        PrepareSearchResultList();
        NumberSearchCriteria = CountCriteria();
        RunSearch(SearchLocationPaths());
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
