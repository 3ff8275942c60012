// Cut and copy (declared in fileops/cut_copy.h).
#include "fileops/cut_copy.h"
#include "listing/content_fill.h"

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "fileops/clipboard.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_close.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/selection.h"
#include "platform/dos/paths.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "window/window_services.h"

namespace {

constexpr UWORD QUALIFIER_SHIFT = 0x03;

enum class Outcome { NothingToDo, StoppedEarly, Written, Failed };

constexpr char kMembersNotCopied[] =
    "Members of an archive cannot be cut or copied: extract them first.\nThe clipboard is now empty.";

void ShowError(LONG message) { ProgramRequest(Vek_LocaleString(message), Vek_LocaleString(MSG_FO_CONTINUE)); }

// Members of an archive are no files a paste could take. The clipboard is
// emptied, so that the paste the user meant for them never brings back
// what was copied before.
Outcome RefuseArchiveMembers() {
    SelectContentListItems(lblist2);
    if (NumConSel == 0) return Outcome::NothingToDo;
    PostWaitingNote();
    CCP_LockClipboard();
    CCP_ClearClipboard();
    CCP_UnlockClipboard();
    ProgramRequest(kMembersNotCopied, Vek_LocaleString(MSG_FO_CONTINUE));
    return Outcome::Failed;
}

// The clipboard form of a path: drawer, "/" unless it ends in ':', "[:]",
// name. FALSE when it does not fit: a path cut short would name another object.
bool ClipPathOf(char (&out)[sizeof ClipboardNode::cl_Path], CONST_STRPTR drawer, CONST_STRPTR name) {
    const size_t n = std::strlen(drawer);
    const bool root = n && drawer[n - 1] == ':';
    const int length = std::snprintf(out, sizeof out, "%s%s%s%s", drawer, root || !n ? "" : "/", CLIP_MARKER, name);
    return length >= 0 && static_cast<size_t>(length) < sizeof out;
}

// The entry's clipboard path; FALSE when it does not fit.
bool ClipPathOfEntry(char (&out)[sizeof ClipboardNode::cl_Path], const struct ContentNode* entry) {
    if (LBLocation == LBL_CONTENT) return ClipPathOf(out, CurrentPath, EntryName(entry));
    char drawer[1024], fileName[128];
    Vek_SplitFilename(ContentPath(entry), drawer, fileName);
    // The split name holds 127 bytes; the path's last part is whole.
    return ClipPathOf(out, drawer, drawer[0] ? dos::FilePart(ContentPath(entry)) : fileName);
}

void FillRecord(struct ClipboardNode* r, const struct ContentNode* entry, UWORD action, CONST_STRPTR path) {
    r->cl_Action = action;
    BoundedCopy(r->cl_Name, entry->cn_Name, sizeof r->cl_Name);
    BoundedCopy(r->cl_Path, path, sizeof r->cl_Path);
    r->cl_Type = entry->cn_EntryType;
    FillEntryNow(entry);
    r->cl_Group = entry->cn_DTGroup;
    BoundedCopy(r->cl_TypeText, entry->cn_TypeText, sizeof r->cl_TypeText);
    BoundedCopy(r->cl_IconName, entry->cn_IconName, sizeof r->cl_IconName);
    if (IsFileLike(entry->cn_EntryType)) {
        r->cl_Size = entry->cn_Size;
        BoundedCopy(r->cl_SizeText, entry->cn_SizeText, sizeof r->cl_SizeText);
    }
    r->cl_Protection = entry->cn_Protection;
    BoundedCopy(r->cl_ProtectionText, entry->cn_ProtectionText, sizeof r->cl_ProtectionText);
    r->cl_Date = entry->cn_Date;
    BoundedCopy(r->cl_DateText, entry->cn_DateText, sizeof r->cl_DateText);
    if (entry->cn_Comment && entry->cn_CommentSize) {
        const ULONG size = entry->cn_CommentSize + 1;
        auto* comment = static_cast<STRPTR>(exec::AllocVec(size, exec::MEMF_SHARED | exec::MEMF_CLEAR));
        if (comment) {
            BoundedCopy(comment, entry->cn_Comment, size);
            r->cl_Comment = comment;
            r->cl_CommentSize = size;
        }
    }
}

// Reads what the clipboard holds, for appending; FALSE after telling why.
bool ReadStored() {
    if (LONG message = CCP_ReadWholeClipboard()) return ShowError(message), false;
    ClipCount = Vek_GenericListCount(ClipboardList);
    return true;
}

// Appends a record per selected entry whose path fits; FALSE when one
// cannot be made.
bool RecordSelected(UWORD action, LONG* added) {
    for (auto* n = Vek_FirstGenericListNode(ContentList); n; n = Vek_NextGenericListNode(ContentList)) {
        auto* entry = static_cast<struct ContentNode*>(n);
        char path[sizeof ClipboardNode::cl_Path];
        if (!entry->cn_Selected || !ClipPathOfEntry(path, entry)) continue;
        GenericNode* cursor = ContentList->gl_Cursor;
        struct ClipboardNode* r = CCP_NewClipboardNode();
        ContentList->gl_Cursor = cursor;
        if (!r) return ShowError(MSG_FO_CLIP_WRITE), false;
        ++ClipCount;
        ++*added;
        FillRecord(r, entry, action, path);
    }
    return true;
}

bool WriteAll() {
    if (!CCP_OpenClipboard()) return ShowError(MSG_FO_CLIP_OPEN), false;
    const BOOL written = CCP_WriteClipboard();
    CCP_CloseClipboard();
    if (!written) return ShowError(MSG_FO_CLIP_WRITE), false;
    return true;
}

void Announce(UWORD action, bool appending, LONG added) {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, appending ? added : ClipCount);
    const LONG message = appending ? MSG_FO_NOTE_APPENDED : action ? MSG_FO_NOTE_CUT : MSG_FO_NOTE_COPIED;
    RinghioMessage(RequesterTitle, Vek_LocaleString(message), DefaultPubScreenID, nullptr, nullptr, number);
}

Outcome Record(UWORD action, BOOL fromUser, BOOL append) {
    if (LBLocation == LBL_ARCHIVE) return RefuseArchiveMembers();
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT)
        return Outcome::NothingToDo;
    SelectContentListItems(lblist2);
    if (NumConSel == 0) return Outcome::NothingToDo;
    PostWaitingNote();  // a paste's, with its rewrite of the clipboard
    CCP_EmptyClipboardList();
    ClipCount = 0;
    LONG added = 0;
    CheckLastCharPath();
    const bool appending = append || CCP_Append || (fromUser && (Qualifier & QUALIFIER_SHIFT));
    // Another copy's cut or copy may not slip in between the read and the write.
    CCP_LockClipboard();
    if (appending) {
        CCP_Append = 0;
        if (!ReadStored()) return CCP_UnlockClipboard(), Outcome::StoppedEarly;
    }
    if (!RecordSelected(action, &added)) return CCP_UnlockClipboard(), Outcome::Failed;
    // No entry could be recorded: what the clipboard holds stays.
    if (added == 0) return CCP_EmptyClipboardList(), CCP_UnlockClipboard(), Outcome::StoppedEarly;
    const bool ok = WriteAll();
    CCP_UnlockClipboard();
    if (ok) {
        Announce(action, appending, added);
        CCP_EmptyClipboardList();
        if (action && TabsNode) TabsNode->DoRescan = TRUE;
    }
    return ok ? Outcome::Written : Outcome::Failed;
}

void Run(UWORD action, BOOL fromUser, BOOL append) {
    const Outcome outcome = Record(action, fromUser, append);
    if (outcome == Outcome::NothingToDo || outcome == Outcome::StoppedEarly) return;
    SetMenuState();
    SetToolbarState();
    PasteStatusAllWindows();
}

}  // namespace

void CCP_Copy(BOOL fromUser, BOOL append) { Run(0, fromUser, append); }
void CCP_Cut(BOOL fromUser, BOOL append) { Run(1, fromUser, append); }
