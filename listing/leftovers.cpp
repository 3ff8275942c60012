// Finding and taking away the program's own leftover work in a drawer.
#include "listing/leftovers.h"

#include <iterator>
#include <utility>

#include "fileops/fileops_services.h"
#include "listing/discovery.h"
#include "platform/dos/delete_run.h"
#include "platform/dos/dos.h"
#include "platform/dos/leftover_replacements.h"
#include "platform/dos/mount_points.h"
#include "support/generic_list.h"
#include "support/paths.h"

namespace {

// The paths below a work drawer, each drawer before its contents, by the
// walk that changes what it finds: links are taken as entries, never
// entered, and what is mounted below is left out, every entry looked at.
// FALSE when the tree could not be read whole.
bool WalkWorkDrawer(CONST_STRPTR path, std::vector<std::string>& found) {
    GenericList* const list = Vek_CreateGenericList();
    if (!list) return false;
    DiscoverSettings removing;
    removing.take = [&found](struct DOSNode& r) {
        found.emplace_back(r.dn_Path);
        return true;
    };
    removing.fields = 0;
    removing.textsLater = true;
    // The walk runs inside what the caller does: what it keeps of the
    // file operations' walks is theirs.
    GenericList* const callersList = std::exchange(DDFList, list);
    std::vector<std::string> callersMounts = std::exchange(MountPointsLeft, {});
    const UWORD callersForPaste = std::exchange(ForPaste, 0);
    const BOOL whole = DiscoverDrawersFiles(path, GL_ADD_TAIL, removing);
    ForPaste = callersForPaste;
    MountPointsLeft = std::move(callersMounts);
    DDFList = callersList;
    Vek_DeleteGenericList(list);
    return whole;
}

// The work drawer and all in it, when it is still a leftover by the time it
// is taken away and none of it is a mount.
bool RemoveWorkDrawer(CONST_STRPTR drawer, const std::string& name) {
    char path[VEK_PATH_SIZE];
    if (!Vek_JoinFilename(path, drawer, name.c_str())) return false;
    dos::ExamineData* entry = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (!entry) return false;
    const bool leftover = dos::IsLeftoverWorkDrawer(drawer, entry);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, entry);
    std::vector<std::string> found;
    if (!leftover || dos::IsMountPoint(path) || !WalkWorkDrawer(path, found)) return false;
    dos::DeleteRun* run = dos::ObtainDeleteRun();
    for (auto below = found.rbegin(); below != found.rend(); ++below) dos::DeleteInRun(run, below->c_str());
    const BOOL gone = dos::DeleteInRun(run, path);
    dos::ReleaseDeleteRun(run);
    return gone;
}

}  // namespace

bool IsProgramsOwnWork(CONST_STRPTR drawer, const dos::ExamineData* entry, DrawerLeftovers& leftovers) {
    if (dos::IsOwnReplacement(drawer, entry)) {
        if (dos::IsLeftoverReplacement(drawer, entry)) leftovers.replacements.emplace_back(entry->Name);
        return true;
    }
    if (!dos::IsOwnWorkDrawer(drawer, entry)) return false;
    if (dos::IsLeftoverWorkDrawer(drawer, entry)) leftovers.workDrawers.emplace_back(entry->Name);
    return true;
}

LONG RemoveLeftovers(CONST_STRPTR drawer, DrawerLeftovers& leftovers) {
    LONG removed = 0;
    if (!leftovers.replacements.empty()) removed = dos::RemoveLeftoverReplacements(drawer, leftovers.replacements);
    for (const std::string& name : leftovers.workDrawers) removed += RemoveWorkDrawer(drawer, name) ? 1 : 0;
    leftovers = {};
    return removed;
}

LONG RemoveLeftovers(CONST_STRPTR drawer) {
    dos::DirContext* context =
        dos::ObtainDirContextTags({{dos::EX_StringNameInput, drawer}, {dos::EX_DataFields, dos::EXF_ALL}});
    if (!context) return 0;
    DrawerLeftovers leftovers;
    while (dos::ExamineData* entry = dos::ExamineDir(context)) IsProgramsOwnWork(drawer, entry, leftovers);
    dos::ReleaseDirContext(context);
    return RemoveLeftovers(drawer, leftovers);
}
