// The quick search: the search field's text as a whole-name pattern over the
// tree of what the current tab shows, the hits as the search result list.
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/records.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/requesters.h"
#include "tools/search_criteria.h"
#include "tools/search_run.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Appends the path that the path function picks from each record; null or empty ones are left out.
// The cast from list node to Node holds only while the node is the record's first member. An empty
// list adds nothing, as its head is already the end marker without a successor.
template <typename Node, typename Path>
void AddPaths(GenericList* list, std::vector<std::string>& roots, Path path) {
    if (!list) return;
    for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        CONST_STRPTR p = path(reinterpret_cast<const Node*>(n));
        if (p && p[0]) roots.emplace_back(p);  // an entry for a special list has no drawer
    }
}

// The drawers the search starts from, by the list the user looks at.
std::vector<std::string> Roots() {
    std::vector<std::string> roots;
    switch (LBLocation) {
        case LBL_BOOKMARKS:
            AddPaths<struct BookmarksNode>(MasterBookmarksList, roots, [](const struct BookmarksNode* b) { return b->bn_Kind == LBL_CONTENT ? b->bn_Path : nullptr; });
            break;
        case LBL_FAVORITES:
            AddPaths<struct FavoritesNode>(MasterFavoritesList, roots, [](const struct FavoritesNode* f) { return f->fn_Kind == LBL_CONTENT ? f->fn_Path : nullptr; });
            break;
        case LBL_COMPUTER:
            // A drive without a medium has no volume to search: null makes AddPaths skip it.
            AddPaths<struct DevicesNode>(ContentList, roots, [](const struct DevicesNode* d) {
                return d->dn_HasMedia ? d->dn_Volume : nullptr;
            });
            break;
        case LBL_ASSIGNS:
            AddPaths<struct AssignsNode>(ContentList, roots, [](const struct AssignsNode* a) { return a->an_Name; });
            break;
        default: roots.emplace_back(CurrentPath); break;
    }
    return roots;
}

}  // namespace

// Clears what an advanced search may have left, since both kinds share these globals. The pattern
// is copied, and the engine upper-cases AS_FilenamePattern in place, which leaves SearchBuffer as
// typed.
void SetQuickSearchCriteria(CONST_STRPTR pattern) {
    AS_AdvancedSearch = 0;
    AS_SearchInSelected = 0;
    BoundedCopy(AS_FilenamePattern, pattern, sizeof AS_FilenamePattern);
    AS_HasFilenamePattern = 1;
    AS_SearchFor[0] = '\0';
    AS_HasSearchForText = 0;
    AS_SearchFilenote = AS_CaseSensitive = 0;
    AS_MinSizeSelected = AS_MinSize = AS_MaxSizeSelected = AS_MaxSize = 0;
    AS_ModAfterSelected = AS_ModAfter = AS_ModBeforeSelected = AS_ModBefore = 0;
    AS_DatatypeSelected = AS_Datatype = AS_DatatypeUserData = 0;
    AS_ExcludeInfoFiles = 0;
    AS_Recursive = 1;
    NumberSearchCriteria = 1;
}

void Search() {
    if (LBLocation == LBL_WORKBENCH || LBLocation == LBL_SEARCH || !SearchBuffer[0]) return;
    SetQuickSearchCriteria(SearchBuffer);
    SetPreviewPaneNone();
    // Paired with the call after RunSearch; a return in between would leave the window blocked.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // Taken before the result list is prepared: for volumes and assigns the paths come from
    // ContentList, which is also where the hits are appended. The strings are copies, so they do
    // not depend on the old records.
    const std::vector<std::string> roots = Roots();
    PrepareSearchResultList();
    RunSearch(roots);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
