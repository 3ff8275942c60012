// The end of a paste: emptied source drawers, the created drawers'
// protection and dates, and the clipboard without the moved records
// (paste_internal.h).
#include <algorithm>

#include "app/app_services.h"
#include "fileops/clipboard.h"
#include "fileops/fileops_messages.h"
#include "fileops/paste_internal.h"
#include "listing/devices.h"
#include "platform/dos/dos.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

namespace paste {

namespace {

// Matches only when the stored paths are already in volume form, since path is converted first, in
// a local copy that leaves the record as it was. The comparison is exact, including case.
bool Listed(const std::vector<std::string>& paths, CONST_STRPTR path) {
    char volumeForm[1024];
    BoundedCopy(volumeForm, path, sizeof volumeForm);
    DeviceNameToVolumeName(volumeForm);
    return std::find(paths.begin(), paths.end(), volumeForm) != paths.end();
}

// Drops the records that were moved; the cursor walk starts again after each removal.
void DropMovedRecords(const State& state) {
    for (bool removed = true; removed;) {
        removed = false;
        for (auto* n = Vek_FirstGenericListNode(ClipboardList); n; n = Vek_NextGenericListNode(ClipboardList)) {
            auto* r = static_cast<struct ClipboardNode*>(n);
            // Copy records stay even when their path is listed, since only action 1 is dropped.
            if (r->cl_Action == 1 && (Listed(state.movedSources, r->cl_Path) || Listed(state.vanishedSources, r->cl_Path))) {
                exec::FreeVec(r->cl_Comment);
                Vek_DeleteGenericListNode(ClipboardList, r);
                removed = true;
                break;
            }
        }
    }
    ClipCount = Vek_GenericListCount(ClipboardList);
}

void WriteBack() {
    // An emptied list clears the stored clipboard outright. If opening fails, nothing is written;
    // after a failed write the clipboard is still closed.
    if (ClipCount == 0) return CCP_ClearClipboard();
    if (!CCP_OpenClipboard()) {
        ProgramRequest(Vek_LocaleString(MSG_FO_CLIP_OPEN), Vek_LocaleString(MSG_FO_CONTINUE));
        return;
    }
    if (!CCP_WriteClipboard()) ProgramRequest(Vek_LocaleString(MSG_FO_CLIP_WRITE), Vek_LocaleString(MSG_FO_CONTINUE));
    CCP_CloseClipboard();
}

}  // namespace

void RemoveEmptiedSourceDrawers(State& state) {
    // Runs from the tail, so inner drawers listed after their parent go first and the parent can
    // then be empty. On an empty list the first n is the list header, whose mln_Pred is null, and
    // the loop ends at once.
    for (auto* n = DOSList->gl_List.mlh_TailPred; n->mln_Pred; n = n->mln_Pred) {
        auto* e = reinterpret_cast<struct DOSNode*>(n);
        if (e->dn_EntryType != ET_DRAWER || !e->dn_Action) continue;
        const bool merged =
            std::find(state.mergedDrawers.begin(), state.mergedDrawers.end(), e->dn_Path) != state.mergedDrawers.end();
        // A cut drawer qualifies only if it was created by the paste or merged into an existing
        // one; otherwise its source is left alone.
        if (!e->dn_Created && !merged) continue;
        const std::string source = SourcePath(e);
        // A drawer that still holds anything is never deleted: what was not moved stays.
        if (dos::DeleteFile(source.c_str()) ||
            (dos::IoErr() == dos::ERROR_DELETE_PROTECTED && dos::SetProtection(source.c_str(), 0) &&
             dos::DeleteFile(source.c_str()))) {
            // RemoveCutClipActions drops the drawer's record by this entry, so it has to run after
            // this step.
            state.movedSources.push_back(e->dn_Path);
            Changes = 1;
            continue;
        }
        const LONG error = dos::IoErr();
        // Contents left behind or a source already gone are expected here and pass without a
        // question.
        if (error == dos::ERROR_DIRECTORY_NOT_EMPTY || error == dos::ERROR_OBJECT_NOT_FOUND) continue;
        if (DosErrorRequest(error, MSG_FO_CONTINUE_ABORT) == 0) return;
    }
}

void FinishCreatedDrawers(State& state) {
    const bool preserveDate = Prefs ? Prefs->PreserveFileDate : true;
    // Last made first, so a drawer made inside another is finished before the outer one's
    // protection applies.
    for (auto it = state.createdDrawers.rbegin(); it != state.createdDrawers.rend(); ++it) {
        struct dos::DateStamp stamp;
        // The date comes before the protection, which could forbid a later change. The first
        // failing call skips the rest, so IoErr tells of that call.
        if ((preserveDate && !dos::SetDate(it->path.c_str(), dos::SecondsToDateStamp(it->date, &stamp))) ||
            !dos::SetProtection(it->path.c_str(), it->protection) ||
            (it->modeBits && !dos::AddDrawerModeBits(it->path.c_str(), it->modeBits))) {
            if (dos::IoErr() == dos::ERROR_OBJECT_NOT_FOUND) continue;  // moved on by this very paste
            DosErrorRequest(dos::IoErr(), MSG_FO_CANCEL);
            break;
        }
    }
    state.createdDrawers.clear();
}

void RemoveCutClipActions(const State& state) {
    if (state.movedSources.empty() && state.vanishedSources.empty()) return;
    // Read anew under the lock: another copy may have cut or copied meanwhile.
    CCP_LockClipboard();
    // After a failed read nothing is written back, and both branches reach the unlock below.
    if (LONG message = CCP_ReadWholeClipboard()) {
        ProgramRequest(Vek_LocaleString(message), Vek_LocaleString(MSG_FO_CONTINUE));
    } else {
        DropMovedRecords(state);
        WriteBack();
    }
    CCP_UnlockClipboard();
}

}  // namespace paste
