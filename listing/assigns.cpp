/*
 * Reads the assigns of the system into lists of records. GetAssigns fills the master list, and
 * CopyFromMasterAssignsList copies it into the shown list, so the master list has to be filled
 * first. GetMultiAssign walks the directories behind one assign, and GetFullPathForAssign resolves
 * an assign to one path. The DOS list is locked only for short stretches: the names are copied out
 * first, and each entry is then looked up again by name.
 */
#include "listing/assigns.h"

#include <string>
#include <vector>

#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/lock_names.h"

// The variable has the same name as its type, so the type must be written with struct wherever
// both are visible.
struct MultiAssignNode* MultiAssignNode;

namespace {

constexpr LONG MSG_NO_LIST_NODE = 43;
constexpr LONG MSG_CONTINUE = 32;

void NoListNode() { ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE)); }

// Returns copies of the names, without colon, so that callers can make records and call file
// systems after the DOS list is unlocked.
std::vector<std::string> AssignNames() {
    std::vector<std::string> names;
    const ULONG flags = dos::LDF_ASSIGNS | dos::LDF_READ;
    dos::DosList* head = dos::LockDosList(flags);
    for (dos::DosList* e = dos::NextDosEntry(head, flags); e; e = dos::NextDosEntry(e, flags))
        names.push_back(e->dol_Name);
    dos::UnLockDosList(flags);
    return names;
}

// The directory of the current DevProc step as a full path, volume first.
bool DirectoryPath(const dos::DevProc* dp, STRPTR path, LONG size) {
    // An empty name locks the current directory of the current file system, so both are switched
    // to those of this step for the one Lock call. They are put back before the result is tested,
    // so a failure also leaves the process as it was.
    BPTR oldPort = dos::SetFileSysPort(dp->dvp_Port);
    BPTR oldDir = dos::SetCurrentDir(dp->dvp_Lock);
    BPTR lock = dos::Lock("", dos::SHARED_LOCK);
    dos::SetCurrentDir(oldDir);
    dos::SetFileSysPort(oldPort);
    if (!lock) return false;
    bool ok = Vek_SaferNameFromLockVolumeFromDevice(lock, path, size);
    dos::UnLock(lock);
    return ok;
}

}  // namespace

BOOL GetAssigns() {
    const ULONG flags = dos::LDF_ASSIGNS | dos::LDF_READ;
    for (const std::string& name : AssignNames()) {
        dos::DosList* head = dos::LockDosList(flags);
        dos::DosList* e = dos::FindDosEntry(head, name.c_str(), flags);
        // The assign may have been removed since its name was collected. Late-binding and path
        // assigns have another type and are left out as well.
        if (!e || e->dol_Type != dos::DLT_DIRECTORY) {
            dos::UnLockDosList(flags);
            continue;
        }
        // The extra directories hang on the entry, so this must be read before the list is
        // unlocked.
        const bool multi = !e->dol_AssignList.empty();
        dos::UnLockDosList(flags);
        auto* a = static_cast<struct AssignsNode*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), nullptr));
        if (!a) {
            NoListNode();
            return FALSE;
        }
        Vek_AddGenericListNode(MasterAssignsList, a, GL_ADD_TAIL);
        DefaultAssignsNode(a);
        AssignsNode = a;
        // The DOS list gives names without a colon: "Libs" becomes "Libs:", and the key is
        // KEY_ASSIGNS followed by "Libs:".
        BoundedFormat(a->an_Name, sizeof a->an_Name, "%s:", name.c_str());
        BoundedFormat(a->an_Key, sizeof a->an_Key, "%s%s", KEY_ASSIGNS, a->an_Name);
        a->an_Multi = multi ? 1 : 0;
    }
    return TRUE;
}

void CopyFromMasterAssignsList() {
    for (auto* n = Vek_FirstGenericListNode(MasterAssignsList); n; n = Vek_NextGenericListNode(MasterAssignsList)) {
        auto* from = static_cast<struct AssignsNode*>(n);
        auto* a = static_cast<struct AssignsNode*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), nullptr));
        // Running out of records ends the copy without a message; the copies already made stay in
        // ContentList.
        if (!a) return;
        a->an_Selected = from->an_Selected;
        BoundedCopy(a->an_Name, from->an_Name, sizeof a->an_Name);
        BoundedCopy(a->an_Key, from->an_Key, sizeof a->an_Key);
        a->an_Multi = from->an_Multi;
        Vek_AddGenericListNode(ContentList, a, GL_ADD_TAIL);
    }
}

BOOL GetMultiAssign(CONST_STRPTR assignName) {
    // The old result is dropped first, so a null or unknown name gives TRUE with an empty list.
    Vek_ClearGenericList(MultiAssignList);
    MultiAssignNode = nullptr;
    if (!assignName) return TRUE;
    bool found = false;
    // The argument carries the colon and the collected names do not, so it is added before the
    // comparison, which ignores case.
    for (const std::string& name : AssignNames())
        if (utility::Stricmp((name + ":").c_str(), assignName) == 0) found = true;
    if (!found) return TRUE;
    // Passing dp back in asks for the next directory. At the end the call returns null and has
    // released dp itself; a loop left early must free it, as both exits below do.
    for (dos::DevProc* dp = dos::GetDeviceProcFlags(assignName, nullptr, dos::LDF_ALL); dp;
         dp = dos::GetDeviceProcFlags(assignName, dp, dos::LDF_ALL)) {
        char path[1024];
        // A directory that cannot be resolved ends the walk. The ones found before it stay in the
        // list and the result is still TRUE.
        if (!DirectoryPath(dp, path, sizeof path)) {
            dos::FreeDeviceProc(dp);
            break;
        }
        auto* m = static_cast<struct MultiAssignNode*>(Vek_CreateGenericListNode(sizeof(struct MultiAssignNode), nullptr));
        if (!m) {
            dos::FreeDeviceProc(dp);
            NoListNode();
            return FALSE;
        }
        BoundedCopy(m->ma_Path, path, sizeof m->ma_Path);
        Vek_AddGenericListNode(MultiAssignList, m, GL_ADD_TAIL);
        MultiAssignNode = m;
    }
    return TRUE;
}

BOOL GetFullPathForAssign(CONST_STRPTR assignName, STRPTR path) {
    if (!assignName || !path) return FALSE;
    BPTR lock = dos::Lock(assignName, dos::SHARED_LOCK);
    if (!lock) return FALSE;
    char name[1024];
    BOOL ok = Vek_SaferNameFromLockVolumeFromDevice(lock, name, sizeof name);
    dos::UnLock(lock);
    // path is written only on success, so the caller's buffer keeps its content when the assign
    // cannot be locked or named.
    if (ok) BoundedCopy(path, name, 1024);
    return ok;
}
