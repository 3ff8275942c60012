// Streaming the walk's records to a tool.
#include "tools/tree_walk.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fileops/fileops_services.h"
#include "platform/dos/examine.h"

BOOL WalkTree(CONST_STRPTR path, ULONG fields, const std::function<bool(struct DOSNode& record)>& take,
               const dos::EntryNameTest& wantsAllFacts) {
    GenericList* list = Vek_CreateGenericList();
    if (!list) return FALSE;
    // The list and the mount points left belong to the file operations: theirs are put back.
    GenericList* const callersList = std::exchange(DDFList, list);
    std::vector<std::string> callersMountPoints;
    callersMountPoints.swap(MountPointsLeft);

    const BOOL whole = DiscoverDrawersFiles(path, GL_ADD_TAIL, {take, true, fields, wantsAllFacts});

    MountPointsLeft.swap(callersMountPoints);
    DDFList = callersList;
    Vek_DeleteGenericList(list);
    return whole;
}

bool TopLevelEntries::IsTopLevel(const struct DOSNode& r) {
    if (!lastDrawer_.empty() && std::strncmp(r.dn_Path, lastDrawer_.c_str(), lastDrawer_.size()) == 0) return false;
    if (r.dn_EntryType == ET_DRAWER) lastDrawer_ = std::string(r.dn_Path) + "/";
    return true;
}
