// Writing one file or link entry of the paste: a move renames where it can,
// anything else copies and, for a cut, deletes the source only once the
// copy is complete and on the disk (paste_internal.h).
#include "app/app_services.h"
#include "fileops/copy_item.h"
#include "fileops/fileops_messages.h"
#include "fileops/paste_internal.h"
#include "fileops/same_object.h"
#include "platform/dos/dos.h"
#include "platform/dos/safe_replace.h"

namespace paste {

namespace {

constexpr LONG kForce = 1, kForceAll = 2, kSkip = 3;

bool Protected(LONG error) { return error == dos::ERROR_DELETE_PROTECTED || error == dos::ERROR_WRITE_PROTECTED; }

// Deletes a moved entry's source; Stopped on Abort.
LoopEnd DeleteSource(State& state, const struct DOSNode* entry, const std::string& source) {
    if (!dos::DeleteFile(source.c_str()) && !(dos::SetProtection(source.c_str(), 0) && dos::DeleteFile(source.c_str()))) {
        const LONG error = dos::IoErr();
        return DosErrorRequest(error, MSG_FO_CONTINUE_ABORT) == 0 ? LoopEnd::Stopped : LoopEnd::Finished;
    }
    state.movedSources.push_back(entry->dn_Path);
    return LoopEnd::Finished;
}

// A move within one file system: one rename, never over an object unless
// the user chose to replace it.
bool RenameInPlace(const std::string& source, const std::string& target, bool asNew) {
    return !asNew && TargetTaken(target) ? dos::ReplaceFile(source.c_str(), target.c_str())
                                         : dos::Rename(source.c_str(), target.c_str());
}

// The question after a protected destination; the answer of the Force row.
LONG AskForce(State& state, const struct DOSNode* entry, LONG error) {
    if (state.forceAll) return kForce;
    const LONG answer = CopyFailureRequest(entry->dn_Name, error, MSG_FO_NO_DESTINATION, MSG_FO_FORCE_BUTTONS);
    if (answer == kForceAll) state.forceAll = true;
    return answer == kForceAll ? kForce : answer;
}

// A soft link at target with the text of the one at source; FALSE with IoErr.
bool MakeLinkLike(const std::string& source, const std::string& target) {
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, source.c_str()}, {dos::EX_DataFields, dos::EXF_ALL}});
    if (!d) return false;
    const bool soft = (d->Type & dos::FSO_TYPE_MASK) == dos::FSO_TYPE_SOFTLINK;
    const std::string text = d->Link ? d->Link : "";
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    if (!soft) return dos::SetIoErr(dos::ERROR_OBJECT_WRONG_TYPE), false;
    return dos::MakeLink(target.c_str(), reinterpret_cast<IPTR>(text.c_str()), dos::LINK_SOFT);
}

LONG ReasonOf(LONG result) {
    switch (result) {
    case COPY_NO_SOURCE: return MSG_FO_NO_SOURCE;
    case COPY_NO_DESTINATION: return MSG_FO_NO_DESTINATION;
    case COPY_READ_WRITE: return MSG_FO_READ_WRITE;
    default: return 0;
    }
}

}  // namespace

LoopEnd WriteFileEntry(State& state, struct DOSNode* entry, const std::string& source, const std::string& target,
                       bool asNew, bool* written, bool* exists) {
    const bool cut = entry->dn_Action != 0;
    // A new target cannot be the source: written as new, an existing one is refused.
    if (!asNew && SameObject(source.c_str(), target.c_str())) {
        // Already where it is to go: a copy onto itself is skipped, a move is done.
        if (cut) state.movedSources.push_back(entry->dn_Path);
        return LoopEnd::Finished;
    }
    for (;;) {
        LONG result = 0, error = 0;
        // A move tries one rename first, whatever names the roots have: it
        // never replaces, and between file systems it fails (215) and the
        // file is copied instead.
        if (cut) {
            if (RenameInPlace(source, target, asNew)) {
                Changes = 1;
                *written = true;
                state.movedSources.push_back(entry->dn_Path);
                return LoopEnd::Finished;
            }
            error = dos::IoErr();
            if (Protected(error)) result = COPY_NO_DESTINATION;
            if (asNew && error == dos::ERROR_OBJECT_EXISTS) result = COPY_NO_DESTINATION;
        }
        if (!result) {
            result = CopyItem(source.c_str(), target.c_str(), entry, TRUE, FALSE, cut, asNew);
            error = dos::IoErr();
        }
        if (asNew && result == COPY_NO_DESTINATION && error == dos::ERROR_OBJECT_EXISTS) {
            *exists = true;  // nothing written: the conflict is the caller's
            return LoopEnd::Finished;
        }
        if (result == COPY_DONE) {
            Changes = 1;
            *written = true;
            return cut ? DeleteSource(state, entry, source) : LoopEnd::Finished;
        }
        if (result == COPY_CANCELLED) return LoopEnd::Stopped;
        if (result == COPY_NO_DESTINATION && Protected(error)) {
            const LONG answer = AskForce(state, entry, error);
            if (answer == 0) return LoopEnd::Stopped;
            if (answer == kSkip) return LoopEnd::Finished;
            if (!dos::SetProtection(target.c_str(), 0))
                return DosErrorRequest(dos::IoErr(), MSG_FO_CONTINUE_ABORT) == 0 ? LoopEnd::Stopped : LoopEnd::Finished;
            continue;
        }
        const LONG reason = ReasonOf(result);
        const LONG answer = reason ? CopyFailureRequest(entry->dn_Name, error, reason, MSG_FO_CONTINUE_ABORT)
                                   : DosErrorRequest(error, MSG_FO_CONTINUE_ABORT);
        return answer == 0 ? LoopEnd::Stopped : LoopEnd::Finished;
    }
}

LoopEnd WriteLinkEntry(State& state, struct DOSNode* entry, const std::string& source, const std::string& target,
                       bool* written) {
    // A link never takes the place of an existing object.
    if (TargetTaken(target)) return LoopEnd::Finished;
    const bool cut = entry->dn_Action != 0;
    // Moved by its own name, whatever its target says: one rename where it can.
    if (cut && dos::Rename(source.c_str(), target.c_str())) {
        Changes = 1;
        *written = true;
        state.movedSources.push_back(entry->dn_Path);
        return LoopEnd::Finished;
    }
    if (!MakeLinkLike(source, target)) {
        CopyFailureRequest(entry->dn_Name, dos::IoErr(), MSG_FO_NO_DESTINATION, MSG_FO_CONTINUE);
        return LoopEnd::Finished;
    }
    Changes = 1;
    *written = true;
    // The cut link goes by its own path, never found through its target.
    return cut ? DeleteSource(state, entry, source) : LoopEnd::Finished;
}

}  // namespace paste
