// The paste's work loop: each entry's conflict settled, drawers created,
// files and links written (paste_internal.h).
#include <cstring>

#include "app/app_services.h"
#include "fileops/conflict_requesters.h"
#include "fileops/copy_item.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_messages.h"
#include "fileops/keep_both_names.h"
#include "fileops/paste_internal.h"
#include "fileops/progress_window.h"
#include "fileops/same_object.h"
#include "fileops/selection_walk.h"
#include "platform/dos/dos.h"
#include "platform/dos/safe_replace.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"

namespace paste {

namespace {

enum class Step { Done, Skipped, Stop };

struct Existing {
    explicit Existing(const std::string& path) : data(ExamineTarget(path)) {}
    ~Existing() {
        if (data) dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
    }
    Existing(const Existing&) = delete;
    Existing& operator=(const Existing&) = delete;
    bool IsDrawer() const { return data && (data->Type & dos::FSO_TYPE_MASK) == dos::FSO_TYPE_DIRECTORY && !(data->Type & dos::FSOF_LINK_MASK); }
    dos::ExamineData* data;
};

std::string DrawerOf(const std::string& path) {
    char drawer[1024], file[128];
    Vek_SplitFilename(path.c_str(), drawer, file);
    return drawer;
}

std::string Sibling(const std::string& path, CONST_STRPTR name) {
    char joined[1024];
    if (!Vek_JoinFilename(joined, DrawerOf(path).c_str(), name)) return {};
    return joined;
}

void ShowBytes() {
    const UQUAD percent = TotalBytes ? PastedBytes * 100 / TotalBytes : 100;
    ProgressWindowLevel(1, LONG(percent > 100 ? 100 : percent));
}

void SkipBytes(const struct DOSNode* entry) {
    PastedBytes += entry->dn_Size;
    ShowBytes();
}

// The DOS error requester naming an entry that cannot be written as asked:
// Continue skips it, Abort ends the paste.
Step Refused(const struct DOSNode* entry, LONG error) {
    return ContinueAfterDosErrorOn(entry->dn_Name, error) ? Step::Skipped : Step::Stop;
}

bool UsableName(CONST_STRPTR name) { return name[0] && !std::strchr(name, '/') && !std::strchr(name, ':'); }

// ---- drawers -------------------------------------------------------------------

Step CreateDrawer(State& state, struct DOSNode* entry, const std::string& target) {
    // As for the files copied into it: a network share keeps what it gives a
    // new drawer. Elsewhere a drawer whose sharing its source tells stays
    // its owner's alone until that protection is given at the end.
    const bool networkShare = OnNetworkShare(target.c_str());
    const bool privateUntilGiven = !networkShare && (entry->dn_Protection & dos::FIBF_SHARING_GIVEN);
    BPTR lock = privateUntilGiven ? dos::CreatePrivateDir(target.c_str()) : dos::CreateDir(target.c_str());
    if (!lock) {
        DosErrorRequest(dos::IoErr(), MSG_FO_CANCEL);
        return Step::Stop;
    }
    dos::UnLock(lock);
    Changes = 1;
    entry->dn_Created = 1;
    if (networkShare) return Step::Done;
    if (entry->dn_Comment && entry->dn_Comment[0] && !dos::SetComment(target.c_str(), entry->dn_Comment)) {
        DosErrorRequest(dos::IoErr(), MSG_FO_CANCEL);
        return Step::Stop;
    }
    // Protection and date come once the contents are in: a write-protected
    // drawer would refuse them, and writing them would change the date.
    state.createdDrawers.push_back(
        {target, entry->dn_Protection, entry->dn_Date, dos::DrawerModeBits(SourcePath(entry).c_str())});
    return Step::Done;
}

// A drawer left where it is: everything in it stays with it, unasked.
void LeaveDrawer(State& state, const struct DOSNode* entry) {
    std::string relative;
    if (RelativePath(entry, relative)) state.refusedDrawers.push_back(relative);
}

// A drawer meeting a file (or a link) of its name: there is nothing to merge
// with, so the drawer and everything in it stay where they are.
Step RefuseDrawer(State& state, const struct DOSNode* entry) {
    LeaveDrawer(state, entry);
    return Refused(entry, dos::ERROR_OBJECT_EXISTS);
}

Step SettleDrawer(State& state, struct DOSNode* entry, std::string target) {
    for (;;) {
        const Existing existing(target);
        if (!existing.data) return CreateDrawer(state, entry, target);
        if (!existing.IsDrawer()) return RefuseDrawer(state, entry);
        LONG answer = state.drawerAnswer;
        if (!state.drawersSettled) answer = state.drawerAnswer = CCP_DrawerExistsReq(entry, target.c_str());
        if (answer <= CONFLICT_CANCEL) return Step::Stop;
        if (answer == CONFLICT_REPLACE) {
            if (CCP_DoForAllDrawers) state.drawersSettled = true;
            if (entry->dn_Action) state.mergedDrawers.push_back(entry->dn_Path);
            return Step::Done;
        }
        if (answer == CONFLICT_SKIP) {
            if (CCP_DoForAllDrawers) return Step::Stop;
            return Step::Skipped;
        }
        char newName[128];
        if (answer == CONFLICT_KEEP_BOTH) {
            if (CCP_DoForAllDrawers) state.drawersSettled = true;
            if (!FreeKeepBothName(DrawerOf(target).c_str(), entry->dn_Name, TRUE, newName)) return Step::Skipped;
        } else {
            BoundedCopy(newName, CCP_RenameAs, sizeof newName);
            if (!UsableName(newName)) return Refused(entry, dos::ERROR_INVALID_COMPONENT_NAME);
            const std::string renamed = Sibling(target, newName);
            if (Existing(renamed).data) {
                target = renamed;  // the conflict is taken up again for the new name
                continue;
            }
        }
        BoundedCopy(CCP_RenameAs, newName, sizeof CCP_RenameAs);
        DrawerRenamed(state, entry, newName);
        return CreateDrawer(state, entry, Sibling(target, newName));
    }
}

// An entry whose destination is too long for the paths is named with it;
// a drawer's contents then stay behind with it, unasked.
Step RefusedTooLong(State& state, const struct DOSNode* entry, const std::string& target) {
    std::string relative;
    if (!RelativePath(entry, relative)) {
        DosErrorRequest(dos::ERROR_PATH_TOO_LONG, MSG_FO_CONTINUE_ABORT);
        return Step::Skipped;
    }
    SkipBytes(entry);
    if (entry->dn_EntryType == ET_DRAWER) state.refusedDrawers.push_back(relative);
    return PathTooLongRequest(target) == 0 ? Step::Stop : Step::Skipped;
}

bool InsideRefusedDrawer(const State& state, const struct DOSNode* entry) {
    std::string relative;
    if (state.refusedDrawers.empty() || !RelativePath(entry, relative)) return false;
    for (const std::string& drawer : state.refusedDrawers)
        if (StartsWithDir(relative, drawer)) return true;
    return false;
}

// ---- files ---------------------------------------------------------------------

bool SkippedByOptions(const struct DOSNode* entry, const std::string& target) {
    if (!CCP_AlwaysSkipDestNewer && !CCP_AlwaysSkipIdentical) return false;
    Existing existing(target);
    if (!existing.data) return false;
    const ULONG date = dos::DateStampToSeconds(&existing.data->Date);
    if (CCP_AlwaysSkipDestNewer && date > entry->dn_Date) return true;
    return CCP_AlwaysSkipIdentical && existing.data->FileSize >= 0 && UQUAD(existing.data->FileSize) == entry->dn_Size &&
           date == entry->dn_Date;
}

// Settles a file conflict; the target may change to a new name.
Step SettleFile(State& state, struct DOSNode* entry, std::string& target) {
    for (;;) {
        if (!Existing(target).data) return Step::Done;
        LONG answer = state.fileAnswer;
        if (!state.filesSettled) {
            if (SkippedByOptions(entry, target)) return Step::Skipped;
            answer = state.fileAnswer = CCP_FileExistsReq(entry, target.c_str());
        }
        if (answer <= CONFLICT_CANCEL) return Step::Stop;
        if (answer == CONFLICT_REPLACE) {
            if (CCP_DoForAll) state.filesSettled = true;
            if (SkippedByOptions(entry, target)) return Step::Skipped;
            // A file never replaces a drawer.
            if (Existing(target).IsDrawer()) return Refused(entry, dos::ERROR_OBJECT_WRONG_TYPE);
            return Step::Done;
        }
        if (answer == CONFLICT_SKIP) return CCP_DoForAll ? Step::Stop : Step::Skipped;
        char newName[128];
        if (answer == CONFLICT_KEEP_BOTH) {
            if (CCP_DoForAll) state.filesSettled = true;
            if (!FreeKeepBothName(DrawerOf(target).c_str(), entry->dn_Name, FALSE, newName)) return Step::Skipped;
        } else {
            BoundedCopy(newName, CCP_RenameAs, sizeof newName);
            if (!UsableName(newName)) return Refused(entry, dos::ERROR_INVALID_COMPONENT_NAME);
            if (Existing(Sibling(target, newName)).data) {
                state.filesSettled = false;  // asked again for the entry's own name
                continue;
            }
        }
        BoundedCopy(CCP_RenameAs, newName, sizeof CCP_RenameAs);
        RenameIconOf(entry, newName);
        target = Sibling(target, newName);
        return Step::Done;
    }
}

bool IsLinkEntry(const struct DOSNode* entry) {
    return entry->dn_EntryType >= ET_SOFTLINK_DRAWER && entry->dn_EntryType != ET_HARDLINK_FILE;
}

// A copy does not make the links inside a drawer again: where they point is
// the source tree's business, not the copy's.
bool PassedOver(const struct DOSNode* entry) {
    std::string relative;
    return !entry->dn_Action && IsLinkEntry(entry) && RelativePath(entry, relative) &&
           relative.find('/') != std::string::npos;
}

// One entry; *written when it arrived at the destination.
Step TakeEntry(State& state, struct DOSNode* entry, bool* written) {
    *written = false;
    if (PassedOver(entry)) {
        ++state.linksPassedOver;
        return Step::Skipped;
    }
    if (InsideRefusedDrawer(state, entry)) {
        SkipBytes(entry);
        return Step::Skipped;
    }
    std::string target;
    if (!DestinationPath(state, entry, target)) return RefusedTooLong(state, entry, target);
    if (InsideMovedDrawer(state, entry)) {
        *written = true;
        SkipBytes(entry);
        return Step::Done;
    }
    const std::string source = SourcePath(entry);
    if (entry->dn_EntryType == ET_DRAWER) {
        // Never into itself: the tree would nest into itself without end.
        // The rest of the selection goes on.
        if (IsSameOrBelow(source.c_str(), DrawerOf(target).c_str())) {
            CopyFailureRequest(entry->dn_Name, dos::ERROR_TOO_MANY_LEVELS, MSG_FO_NO_DESTINATION, MSG_FO_CONTINUE);
            LeaveDrawer(state, entry);
            return Step::Skipped;
        }
        if (!Existing(target).data && MoveDrawerWhole(state, entry, source, target)) {
            *written = true;
            // What it held arrived with it, unlisted: counted for the note at the end.
            if (IsUndiscovered(state, entry)) NoteMovedWhole(state, entry, target);
            return Step::Done;
        }
        if (IsUndiscovered(state, entry)) {
            if (!DiscoverLater(state, entry)) {
                ProgramRequest(Vek_LocaleString(MSG_FO_NO_LIST_NODE), Vek_LocaleString(MSG_FO_CONTINUE));
                return Step::Stop;
            }
            if (!ReportMountPointsLeft() || !ReportPathsTooLong(state)) return Step::Stop;
        }
        if (entry->dn_UseNewName) return CreateDrawer(state, entry, target);
        Step step = SettleDrawer(state, entry, target);
        *written = step == Step::Done && entry->dn_Created;
        return step;
    }
    const bool link = IsLinkEntry(entry);
    const bool renamed = entry->dn_NewName[0] || entry->dn_UseNewName;
    if (!renamed && !link) {
        // Most targets do not exist yet: such a file is written at once, and
        // only one that finds its name taken goes through the conflict.
        bool exists = false;
        const LoopEnd end = WriteFileEntry(state, entry, source, target, true, written, &exists);
        if (!exists) return end == LoopEnd::Stopped ? Step::Stop : Step::Done;
    }
    if (!renamed) {
        Step step = SettleFile(state, entry, target);
        if (step != Step::Done) {
            if (step == Step::Skipped) SkipBytes(entry);
            return step;
        }
    }
    LoopEnd end = link ? WriteLinkEntry(state, entry, source, target, written)
                       : WriteFileEntry(state, entry, source, target, false, written);
    return end == LoopEnd::Stopped ? Step::Stop : Step::Done;
}

}  // namespace

LoopEnd RunWorkLoop(State& state) {
    if (ProgDone) return LoopEnd::Stopped;  // Cancel while discovering
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* entry = reinterpret_cast<struct DOSNode*>(n);
        bool written = false;
        const Step step = TakeEntry(state, entry, &written);
        if (step == Step::Stop) return LoopEnd::Stopped;
        if (written) ++PasteCount;
        ++ProgComplete;
        // Renames and new drawers set no gauge: Cancel is looked for here too.
        ProgressWindowCheckCancel();
        if (ProgDone) return LoopEnd::Stopped;
    }
    ProgressWindowLevel(1, 100);
    return LoopEnd::Finished;
}

}  // namespace paste
