// Streaming the walk's records to a tool.
#include "tools/tree_walk.h"

#include <cstring>
#include <utility>

#include "fileops/fileops_services.h"
#include "platform/dos/examine.h"

BOOL WalkTree(CONST_STRPTR path, ULONG fields, const std::function<bool(struct DOSNode& record)>& take,
               const dos::EntryNameTest& wantsAllFacts) {
    GenericList* list = Vek_CreateGenericList();
    // The walk needs a list in DDFList even though the tool gets its records through take. If none
    // can be made, the walk counts as failed and take is not called.
    if (!list) return FALSE;
    // The list belongs to the file operations: theirs is put back.
    GenericList* const callersList = std::exchange(DDFList, list);
    const BOOL whole = DiscoverDrawersFiles(
        path, GL_ADD_TAIL,
        {.take = take, .factsOnly = true, .fields = fields, .wantsAllFacts = wantsAllFacts, .intoMounts = true});
    DDFList = callersList;
    Vek_DeleteGenericList(list);
    return whole;
}

bool TopLevelEntries::IsTopLevel(const struct DOSNode& r) {
    // The slash kept in lastDrawer_ ends the prefix at a whole name: after drawer "Work:a",
    // "Work:a/x" is rejected but "Work:ab" passes. Nested drawers return here too, so they cannot
    // replace the prefix.
    if (!lastDrawer_.empty() && std::strncmp(r.dn_Path, lastDrawer_.c_str(), lastDrawer_.size()) == 0) return false;
    if (r.dn_EntryType == ET_DRAWER) lastDrawer_ = std::string(r.dn_Path) + "/";
    return true;
}
