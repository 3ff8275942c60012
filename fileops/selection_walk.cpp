/*
 * Gives the operations that go through the selected entries their common steps: taking the
 * selection, asking after an error, moving the gauge and rebuilding the shown list. It works on
 * global state: OpenWalk sets Changes, ProgDone, ProgComplete and ProgTotal, and CountProgress
 * advances the gauge from the last two. OpenWalk therefore comes before the first CountProgress
 * and CloseWalk after the last, and the caller unblocks the main window itself.
 */
#include "fileops/selection_walk.h"

#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/discovery.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "platform/dos/errors.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

bool TakeSelection(LONG nothingMessage) {
    SelectContentListItems(lblist2);
    if (NumConSel) return true;
    TellUser(1, Vek_LocaleString(nothingMessage));
    return false;
}

LONG SelectedRows() {
    LONG rows = 0;
    if (lblist2)
        for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
            IPTR selected = 0;
            gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
            if (selected) ++rows;
        }
    return rows;
}

// A question asked during a walk stands over the item it is about: the
// progress window shows the texts and gauges still waiting their turn.
bool ContinueAfterDosError(LONG error) {
    ProgressWindowShowNow();
    // The code came in as a parameter, so whatever showing the window does to IoErr() cannot
    // change it.
    Vek_IOErr = error;
    return ProgramIOError(error, Vek_LocaleString(MSG_FO_DOS_ERROR), Vek_LocaleString(MSG_FO_CONTINUE_ABORT)) != 0;
}

bool ContinueAfterDosErrorOn(CONST_STRPTR name, LONG error) {
    ProgressWindowShowNow();
    Vek_IOErr = error;
    const std::string text = std::string(Vek_LocaleString(MSG_FO_DOS_ERROR)) + "\n" + name;
    return ProgramIOError(error, text.c_str(), Vek_LocaleString(MSG_FO_CONTINUE_ABORT)) != 0;
}

bool ReportMountPointsLeft() {
    std::vector<std::string> points;
    // Emptied before the first question, so Abort drops the points not yet shown instead of
    // leaving them for the next walk.
    points.swap(MountPointsLeft);
    for (const std::string& point : points)
        if (!ContinueAfterDosErrorOn(point.c_str(), dos::ERROR_OBJECT_IN_USE)) return false;
    return true;
}

void TellUser(ULONG image, CONST_STRPTR text) {
    // CloseWalk returns while its window may still be up, so that close is finished before the
    // message appears.
    FinishProgressClose();
    ProgressWindowShowNow();
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_FO_CONTINUE),
                    text);
}

void AnnounceCount(LONG message, LONG count) {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, count);
    RinghioMessage(RequesterTitle, Vek_LocaleString(message), DefaultPubScreenID, nullptr, nullptr, number);
}

void RefreshShownList() {
    switch (LBLocation) {
    case LBL_SEARCH:
        FreeContentList(FALSE);
        BuildSearchList();
        DetailsPaneSearch();
        break;
    case LBL_DUPLICATES:
        FreeContentList(FALSE);
        BuildDuplicateFileList();
        DetailsPaneDuplicateFile();
        break;
    case LBL_CONTENT:
        // No drawer is scanned in this case: the list is sorted and built from the records, which
        // must already match the disk.
        SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
        FreeContentList(FALSE);
        SortContentList(Prefs ? Prefs->ContentSortDirection : 0);
        BuildContentList();
        RefreshBytes();
        DetailsPane2();
        return;
    default: return;
    }
    SetMenuState();
    SetToolbarState();
}

void CountProgress() {
    ++ProgComplete;
    // Unsigned, so the product holds up to 42949672 entries, twice what a signed one would. 3 of 8
    // gives 37; a total of 0 shows a full gauge instead of dividing by zero.
    ProgressWindowLevel(1, ProgTotal ? LONG(ULONG(ProgComplete) * 100 / ULONG(ProgTotal)) : 100);
}

bool OpenWalk(CONST_STRPTR label1, CONST_STRPTR line2, LONG total) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    Changes = 0;
    CheckLastCharPath();
    // A stop left over from an earlier walk would end this one at its first entry.
    ProgDone = 0;
    if (ProgressWindowReq(label1, "", "", "", FALSE, FALSE) != 1) {
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return false;
    }
    ProgressWindowLabel(2, line2);
    ProgComplete = 0;
    ProgTotal = total;
    return true;
}

void CloseWalk() { ProgressWindowCloseWhenSeen(); }
