#include <string>

#include "app/arexx_navigation_commands_paths.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "support/paths.h"

namespace {

// The drawer a relative path starts from; nullptr when the copy shows a
// list that is no drawer (devices, bookmarks, search results ...).
const char* ShownDrawer() { return LBLocation == LBL_CONTENT && CurrentPath[0] ? CurrentPath : nullptr; }

}  // namespace

bool CommandPath(const char* given, std::string& path) {
    if (!IsUsablePathArgument(given)) return false;
    const char* colon = std::strchr(given, ':');
    if (colon && colon != given) {
        path = given;
        return true;
    }
    const char* drawer = ShownDrawer();
    if (!drawer) return false;
    char joined[1024];
    if (colon) {  // ":name" starts at the shown drawer's root
        char root[1024];
        if (!Vek_GetDeviceRoot(drawer, root, sizeof root) || !Vek_JoinFilename(joined, root, given + 1)) return false;
    } else if (!Vek_JoinFilename(joined, drawer, given)) {
        return false;
    }
    path = joined;
    return FitsPathBuffer(joined);
}
