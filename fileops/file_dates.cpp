// File dates (SetFileDate is declared in fileops_services.h). A record takes
// its new date only when the file took it.
#include "fileops/file_dates.h"

#include <cstdio>

#include "app/app_services.h"
#include "fileops/date_browser.h"
#include "fileops/date_text.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/entry_names.h"
#include "listing/icon_index.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// The stamp goes to the file and the text to its record, so code that changes one must change the
// other with it.
struct dos::DateStamp FileDateStamp;
std::string FileDateText;

namespace {

constexpr LONG MSG_SETTING = 639, MSG_SELECT_DATE = 640, MSG_DATES_SET = 781;
enum : LONG { ID_NAME = 4, ID_DATE = 5, ID_PICK = 6, ID_OK = 7, ID_ALL = 8, ID_SKIP = 9, ID_CANCEL = 10 };

// The state of one SetFileDate call: all ends the questions, and counted holds only the files that
// took their date.
struct Walk {
    bool all = false;
    LONG counted = 0;
    // The list's icon files, looked up once: a walk of the list for each
    // entry's icon made All over a large selection quadratic.
    IconIndex icons{LBLocation};
};

// The icon goes with its entry and gets no requester of its own.
void PassOverIcon(const Walk& walk, const struct ContentNode* r) {
    // In the content list Readme is matched by the name Readme.info; in the other lists the icon
    // is matched by its full path.
    const std::string icon = std::string(LBLocation == LBL_CONTENT ? EntryName(r) : ContentPath(r)) + ".info";
    GenericNode* found =
        LBLocation == LBL_CONTENT ? walk.icons.ByName(icon.c_str(), false) : walk.icons.AtPath(icon.c_str());
    // SetFileDate tests cn_Selected when it reaches a record, so clearing it keeps an icon further
    // down from being asked about.
    if (found) static_cast<struct ContentNode*>(found)->cn_Selected = 0;
}

// Handles one selected record and answers whether the walk goes on. Cancel, a requester without a
// window, a DOS error that is not continued and a set ProgDone each end it.
bool DateRecord(Walk& walk, struct ContentNode* r) {
    if (!walk.all) {
        // The question starts from the record's own date, so OK without picking another writes
        // that same date back.
        dos::SecondsToDateStamp(r->cn_Date, &FileDateStamp);
        FileDateText = r->cn_DateText;
        // The progress window stays awake while the question is asked: its
        // Cancel or close gadget cancels the question and the walk.
        const LONG answer = SetFileDateReq(r);
        if (answer <= 0) return false;
        // Skip moves the progress on but leaves the file, the record and the count alone.
        if (answer == FRAME_SKIP) return CountProgress(), !ProgDone;
        // After All this block is passed over, so the stamp and text of this answer serve each
        // later record.
        walk.all = answer == FRAME_ALL;
    }
    if (dos::SetFileDate(ContentPath(r), &FileDateStamp)) {
        r->cn_Date = dos::DateStampToSeconds(&FileDateStamp);
        BoundedCopy(r->cn_DateText, FileDateText.c_str(), sizeof r->cn_DateText);
        Changes = 1;
        ++walk.counted;
        if (Prefs && Prefs->ProcessInfoFiles) PassOverIcon(walk, r);
    } else if (!ContinueAfterDosError(dos::IoErr())) {
        return false;
    }
    CountProgress();
    return !ProgDone;
}

}  // namespace

// Changes no file: the chosen date is left in FileDateStamp and FileDateText, which the caller
// must fill beforehand.
LONG SetFileDateReq(const struct ContentNode* record) {
    RequesterFrame frame;
    frame.heading = MSG_SELECT_DATE;
    frame.picture = IMG_REQ_SETFILEDATE;
    FrameField date{FrameField::INFO, ID_DATE, 0, FileDateText}, pick{FrameField::BUTTON, ID_PICK, 0, "..."};
    date.row = pick.row = 1;
    frame.fields = {{FrameField::INFO, ID_NAME, 0, record->cn_Name}, date, pick};
    const bool one = NumConSel == 1;
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_ALL, MSG_FO_ALL, FRAME_ALL, one},
                     {ID_SKIP, MSG_FO_SKIP, FRAME_SKIP, one}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::IGNORE;
    frame.onGadget = [](RequesterFrame& f, LONG id) -> LONG {
        // Only the pick button keeps the requester open; other ids go to ButtonResult.
        if (id != ID_PICK) return f.ButtonResult(id);
        // When the browser returns false, the stamp, the text and the field all keep their former
        // date. Otherwise the three change together.
        if (DateBrowser(f.WindowObject(), 1)) {
            dos::SecondsToDateStamp(DB_ClockData, &FileDateStamp);
            FileDateText = FormatDateText(FileDateStamp, DateFormatInUse());
            f.SetInfo(ID_DATE, FileDateText);
        }
        return RequesterFrame::STAY_OPEN;
    };
    return frame.Run();
}

void SetFileDate() {
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) return;
    SetPreviewPanePause();
    if (!TakeSelection()) return;
    const LONG rows = SelectedRows();
    if (!OpenWalk("", Vek_LocaleString(MSG_SETTING), Prefs && Prefs->ProcessInfoFiles ? rows : NumConSel)) return;
    Walk walk;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (r->cn_Selected && !DateRecord(walk, r)) break;
    }
    // A cancelled walk comes through here too, so dates set before the cancel are still counted
    // and shown.
    CloseWalk();
    if (Changes) {
        AnnounceCount(MSG_DATES_SET, walk.counted);
        RefreshShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
