#include "listing/lazy_thumbnails.h"

#include "listing/content_row_parts.h"
#include "listing/content_rows.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "support/timer.h"
#include "listing/shared_row_pictures.h"
#include "platform/gadgets/listbrowser.h"
#include "window/window_services.h"

namespace {

void MakeThumbnailOf(exec::Node* row, struct ContentNode* r, const ThumbnailBox& box) {
    intuition::Object* made = MakeThumbnailNow(r, box.width, box.height);
    r->cn_ThumbnailWaiting = 0;
    gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Column, 0, gadgets::LBNCA_Image, made, utility::TAG_END);
    DropRowPicture(r->cn_Image);
    r->cn_Image = made;
}

// Rows of another style built since (the filmstrip's) keep what they show.
bool ThumbnailRowsShown() {
    const LONG style = TabsNode ? TabsNode->RowsViewStyle : Prefs->ContentViewStyle;
    return LBLocation == LBL_CONTENT && (style == VIEWSTYLE_THUMBNAIL || style == VIEWSTYLE_THUMBNAIL_DETAILS);
}

bool AnyWaiting() {
    if (!ContentList) return false;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (reinterpret_cast<struct ContentNode*>(n)->cn_ThumbnailWaiting) return true;
    return false;
}

// A scroll of the list reaches the program as no input of its own: while
// rows wait, the rows on show are looked at again shortly. A tick already
// coming (a playing animation's) serves as well.
void LookAgainSoon() {
    constexpr LONG kLookAgainMicros = 150000;
    if (!Vek_TimerMP || !Vek_TimerIO) return;
    if (Vek_TimerRunning && !exec::CheckIO(&Vek_TimerIO->tr_node)) return;
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Micros, kLookAgainMicros}});
}

}  // namespace

bool MakeThumbnailsOfRows(LONG first, LONG count) {
    if (!lblist2 || count <= 0 || !ThumbnailRowsShown()) return false;
    const ThumbnailBox box = ThumbnailSizeBox();
    bool made = false;
    LONG ordinal = 0;
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ && ordinal < first + count; row = row->ln_Succ, ++ordinal) {
        if (ordinal < first) continue;
        auto* r = static_cast<struct ContentNode*>(RowRecord(row));
        if (!r || !r->cn_ThumbnailWaiting) continue;
        MakeThumbnailOf(row, r, box);
        made = true;
    }
    return made;
}

void MakeShownThumbnails() {
    intuition::Object* list = Objects[OID_CONTENT];
    if (!list) return;
    IPTR top = 0, page = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_Top, list, &top);
    intuition::GetAttr(gadgets::LISTBROWSER_PageRows, list, &page);
    // A row cut at the bottom shows as well.
    if (!ThumbnailRowsShown()) return;
    if (MakeThumbnailsOfRows(LONG(top), LONG(page) + 1)) gadgets::ListBrowserTextsChanged(list, FALSE);
    if (AnyWaiting()) LookAgainSoon();
}
