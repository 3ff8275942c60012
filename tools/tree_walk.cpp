// Streaming the walk's records to a tool.
#include "tools/tree_walk.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fileops/fileops_services.h"
#include "platform/dos/examine.h"

namespace {

const std::function<bool(struct DOSNode&)>* CurrentTaker = nullptr;

BOOL Take(struct DOSNode* record) { return (*CurrentTaker)(*record) ? TRUE : FALSE; }

}  // namespace

BOOL WalkTree(CONST_STRPTR path, ULONG fields, const std::function<bool(struct DOSNode& record)>& take) {
    GenericList* list = Vek_CreateGenericList();
    if (!list) return FALSE;
    // The walk's globals belong to the file operations: theirs are put back.
    GenericList* const callersList = std::exchange(DDFList, list);
    const DiscoverRecordTaker callersTaker = std::exchange(DiscoverTakeRecord, &Take);
    const auto* const callersTake = std::exchange(CurrentTaker, &take);
    const bool callersFactsOnly = std::exchange(DiscoverFactsOnly, true);
    const ULONG callersFields = std::exchange(DiscoverFields, fields);
    std::vector<std::string> callersMountPoints;
    callersMountPoints.swap(MountPointsLeft);

    const BOOL whole = DiscoverDrawersFiles(path, GL_ADD_TAIL);

    MountPointsLeft.swap(callersMountPoints);
    DiscoverFields = callersFields;
    DiscoverFactsOnly = callersFactsOnly;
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
