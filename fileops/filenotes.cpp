// Filenotes (Filenote is declared in fileops_services.h). A note the file
// system refuses (longer than it holds) fails with the DOS error; it is
// never cut to fit.
#include "fileops/filenotes.h"

#include <cstdio>
#include <cstring>

#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "app/app_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/dos/dos.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Holds the old note while the requester is being set up, and the entered one after OK or All.
// NoteRecord writes it to the file and KeepNote copies it to the record.
std::string FilenoteText;

namespace {

constexpr LONG MSG_NO_FILES = 70, MSG_IS_LINK = 526, MSG_ENTER_NOTE = 527, MSG_MODIFYING = 528, MSG_NOTES_SET = 776;
constexpr ULONG kInfoImage = 1;
enum : LONG { ID_HEADER = 2, ID_NAME = 4, ID_FIELD = 5, ID_OK = 6, ID_ALL = 7, ID_SKIP = 8, ID_CANCEL = 9 };

struct Walk {
    bool all = false;
    LONG counted = 0;
};

// Brings the record in line with the note its file has just taken. The record owns cn_Comment,
// which must come from AllocVec because it is released here with FreeVec.
void KeepNote(struct ContentNode* r) {
    if (r->cn_Comment) exec::FreeVec(r->cn_Comment);
    // Cleared before anything else, so an empty note or a failed allocation leaves the record
    // without a note instead of pointing at freed memory.
    r->cn_Comment = nullptr;
    r->cn_CommentSize = 0;
    if (FilenoteText.empty()) return;
    // For the note abc the size is 5: memcpy fills four bytes with the text and its terminator,
    // and MEMF_CLEAR leaves the fifth zero.
    const ULONG size = ULONG(FilenoteText.size() + 2);
    if (auto* copy = static_cast<STRPTR>(exec::AllocVec(size, exec::MEMF_CLEAR))) {
        std::memcpy(copy, FilenoteText.c_str(), FilenoteText.size() + 1);
        r->cn_Comment = copy;
        r->cn_CommentSize = size;
    }
}

// One selected record; answers whether the walk goes on.
bool NoteRecord(Walk& walk, struct ContentNode* r) {
    // Relies on the order of the entry types: this one and those above it count as links. A link
    // is reported and passed over, and the walk goes on.
    if (r->cn_EntryType >= ET_SOFTLINK_DRAWER) {
        char text[512];
        // The catalog text is the format and must take exactly one string. A long name is cut to
        // fit the buffer.
        std::snprintf(text, sizeof text, Vek_LocaleString(MSG_IS_LINK), r->cn_Name);
        TellUser(kInfoImage, text);
        return true;
    }
    if (!walk.all) {
        const LONG answer = FilenoteReq(Vek_LocaleString(MSG_ENTER_NOTE), r->cn_Name, r->cn_Comment);
        if (answer <= 0) return false;
        if (answer == FRAME_SKIP) return CountProgress(), !ProgDone;
        // Once all is set, FilenoteReq is not called again, so FilenoteText keeps this note for
        // the remaining records.
        walk.all = answer == FRAME_ALL;
    }
    if (dos::SetComment(ContentPath(r), FilenoteText.c_str())) {
        Changes = 1;
        ++walk.counted;
        // Runs only after SetComment succeeded, so a refused note leaves the record's old one in
        // place.
        KeepNote(r);
    } else if (!ContinueAfterDosError(dos::IoErr())) {
        return false;
    }
    CountProgress();
    return !ProgDone;
}

}  // namespace

// A null note is shown as an empty field, which is how a record without a comment arrives here.
LONG FilenoteReq(CONST_STRPTR header, CONST_STRPTR name, CONST_STRPTR note) {
    FilenoteText = note ? note : "";
    if (FilenoteText.size() > 1023) FilenoteText.resize(1023);
    RequesterFrame frame;
    frame.picture = IMG_REQ_FILENOTE;
    frame.fields = {{FrameField::INFO, ID_HEADER, 0, header}, {FrameField::INFO, ID_NAME, 0, name},
                    {FrameField::TEXT, ID_FIELD, 0, FilenoteText}};
    frame.fields.back().maxChars = 1020;
    const bool one = NumConSel == 1;
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_ALL, MSG_FO_ALL, FRAME_ALL, one},
                     {ID_SKIP, MSG_FO_SKIP, FRAME_SKIP, one}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [](RequesterFrame& f, LONG id) -> LONG {
        // Only OK and All read the field. After Skip or Cancel FilenoteText still holds the old
        // note, and NoteRecord returns before using it.
        if (id == ID_OK || id == ID_ALL) FilenoteText = f.Text(ID_FIELD);
        return f.ButtonResult(id);
    };
    return frame.Run();
}

void Filenote() {
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) return;
    SetPreviewPanePause();
    if (!TakeSelection(MSG_NO_FILES)) return;
    const LONG rows = SelectedRows();
    if (!OpenWalk("", Vek_LocaleString(MSG_MODIFYING), Prefs && Prefs->ProcessInfoFiles ? rows : NumConSel)) return;
    Walk walk;
    // NoteRecord changes records but unlinks none, so stepping on from n afterwards is valid.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (r->cn_Selected && !NoteRecord(walk, r)) break;
    }
    CloseWalk();
    if (Changes) {
        AnnounceCount(MSG_NOTES_SET, walk.counted);
        RefreshShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
