// The drawer-size tool: the whole-tree size of each selected drawer, stored
// in its record so the size column shows it.
#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/bounded_format.h"
#include "listing/byte_units.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "preview/preview_services.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/count_words.h"
#include "support/requesters.h"
#include "tools/drawer_size.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_NO_DRAWERS = 69, MSG_CONTINUE = 32, MSG_CALCULATING = 584, MSG_NAME_SIZE = 777,
               MSG_SELECTED = 285, MSG_ITEMS_SELECTED = 284;

// The list can hold selected files too; they are passed over and keep their sizes.
bool Measured(const struct ContentNode* r) { return r->cn_Selected && IsDrawerLike(r->cn_EntryType); }

// TRUE when the tree was read whole and the record took its size.
bool Measure(struct ContentNode* r) {
    DrawerQuantities counted;
    // A tree that was not read to its end, by an error or a Cancel, leaves the record's old size
    // in place, so a partial sum never shows as the drawer's size.
    if (!GDS_Quantities(ContentPath(r), counted)) return false;
    r->cn_Size = counted.bytes;
    // BytesToUnit answers in the shared BTUBuffer; the text is copied into the record before
    // another conversion can overwrite it.
    BytesToUnit(counted.bytes);
    BoundedCopy(r->cn_SizeText, BTUBuffer, sizeof r->cn_SizeText);
    RinghioMessage("Orvane", Vek_LocaleString(MSG_NAME_SIZE), "FRONT", RinghioImageBuffer, nullptr, r->cn_Name,
                   r->cn_SizeText);
    return true;
}

void MeasureSelected() {
    // The end of the list is the node without a successor, which is no record. ProgDone is tested
    // before each record, so a Cancel during one drawer keeps the next from starting.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (!Measured(r)) continue;
        if (Measure(r)) Changes = 1;
        // Counts a drawer whether or not it could be measured, because the walk was opened with
        // the number of all selected drawers.
        CountProgress();
    }
}

// The order matters: the rows are rebuilt from the records with their new sizes, highlighted and
// attached, and only then does RefreshBytes work out the totals. The details and the status bar
// below use the texts it leaves behind.
void ShowNewSizes() {
    FreeContentList(FALSE);
    BuildContentList();
    // The drawers just measured stay selected, with the bytes they now have.
    HighlightContentListItems(lblist2);
    AttachContentRows();
    RefreshBytes();
    NumSelected = NumConSel;
    // Cleared first, so that the field is empty when nothing is selected.
    Details1Buffer[0] = '\0';
    if (NumSelected > 0) FormatCount(Details1Buffer, sizeof Details1Buffer, NumSelected, MSG_ITEMS_SELECTED);
    SetDetailsGadBuffer(1, 0, Details1Buffer);
    BoundedFormat(Details2Buffer, sizeof Details2Buffer, "%s", SelectedBytesBuffer);
    SetDetailsGadBuffer(2, 0, Details2Buffer);
    BoundedFormat(Details8Buffer, sizeof Details8Buffer, "%s", TotalBytesBuffer);
    SetDetailsGadBuffer(2, 2, Details8Buffer);
    char selected[VEK_NUMBER_BUFFER_SIZE], rows[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(selected, NumSelected);
    Vek_LocalizeNumber(rows, TotalNodes);
    // With 3 of 40 rows selected the text starts with "3/40", followed by the selected and the
    // total bytes.
    BoundedFormat(StatusBarBuffer1, sizeof StatusBarBuffer1, "%s/%s %s | %s / %s", selected, rows,
                  Vek_LocaleString(MSG_SELECTED), SelectedBytesBuffer, TotalBytesBuffer);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
}

}  // namespace

void GetDrawerSize() {
    // MeasureSelected treats every record as a ContentNode, so other kinds of list must not get
    // past this line.
    if (LBLocation != LBL_CONTENT || !ContentList) return;
    SetPreviewPaneNone();
    // Sets NumConSel, which is tested next and then gives the length of the progress display.
    SelectContentListItemsDrawers(lblist2);
    if (NumConSel == 0) {
        ProgramRequest(Vek_LocaleString(MSG_NO_DRAWERS), Vek_LocaleString(MSG_CONTINUE));
        return;
    }
    if (!OpenWalk("", Vek_LocaleString(MSG_CALCULATING), NumConSel)) return;
    MeasureSelected();
    CloseWalk();
    // One drawer measured whole is enough to set Changes, so after a Cancel partway the sizes
    // already stored are still shown.
    if (Changes) ShowNewSizes();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
