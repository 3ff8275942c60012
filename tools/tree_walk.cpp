// Streaming the walk's records to a tool.
#include "tools/tree_walk.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fileops/fileops_services.h"

namespace {

const std::function<bool(const struct DOSNode&)>* CurrentTaker = nullptr;

BOOL TakeAndFree(struct DOSNode* record) {
    const bool goOn = (*CurrentTaker)(*record);
    FreeDOSNodeComment(record);
    Vek_FreeNode(record);
    DOSNode = nullptr;  // "the record made last" is gone
    return goOn ? TRUE : FALSE;
}

}  // namespace

BOOL WalkTree(CONST_STRPTR path, const std::function<bool(const struct DOSNode& record)>& take) {
    GenericList* list = Vek_CreateGenericList();
    if (!list) return FALSE;
    // The walk's globals belong to the file operations: theirs are put back.
    GenericList* const callersList = std::exchange(DDFList, list);
    const DiscoverRecordTaker callersTaker = std::exchange(DiscoverTakeRecord, &TakeAndFree);
    const auto* const callersTake = std::exchange(CurrentTaker, &take);
    const UQUAD callersBytes = TotalBytes;
    const bool callersFactsOnly = std::exchange(DiscoverFactsOnly, true);
    std::vector<std::string> callersMountPoints;
    callersMountPoints.swap(MountPointsLeft);

    const BOOL whole = DiscoverDrawersFiles(path, GL_ADD_TAIL);

    MountPointsLeft.swap(callersMountPoints);
    DiscoverFactsOnly = callersFactsOnly;
    TotalBytes = callersBytes;
    CurrentTaker = callersTake;
    DiscoverTakeRecord = callersTaker;
    DDFList = callersList;
    Vek_DeleteGenericList(list);
    return whole;
}

bool TopLevelEntries::IsTopLevel(const struct DOSNode& r) {
    if (!lastDrawer_.empty() && std::strncmp(r.dn_Path, lastDrawer_.c_str(), lastDrawer_.size()) == 0) return false;
    if (r.dn_EntryType == ET_DRAWER) lastDrawer_ = std::string(r.dn_Path) + "/";
    return true;
}
