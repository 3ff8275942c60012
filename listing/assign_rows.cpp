// Rows of the Assigns list: one per assign, a multi-directory assign in bold.
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/row_state.h"
#include "listing/special_list_build.h"
#include "listing/special_row_images.h"
#include "listing/special_rows.h"
#include "platform/graphics/text.h"
#include "prefs/prefs_record.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// Content has a third column besides icon and name. The placeholder for an empty list uses this
// count too, so it matches the real rows.
UWORD RowColumns(LONG style) { return style == VIEWSTYLE_CONTENT ? 3 : 2; }

BOOL BuildAssignRow(struct AssignsNode* r, LONG style) {
    const LONG bg = NextStripe();
    EntryStyle es = AssignsEntryStyle();
    // Bold replaces the soft style from the settings for a multi-directory assign; es is a local
    // copy, so the next row starts from the settings again.
    if (r->an_Multi == 1) es.softStyle = graphics::FSF_BOLD;
    FGColor = es.pen;
    exec::Node* row = AddSpecialRow(RowColumns(style), 0, r, bg);
    if (!row) return FALSE;
    r->an_Image = CopyTableImage(StyleImageSlot(style, IMG_ASSIGNS_32, IMG_LIST_ASSIGN));
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Text,
                            r->an_Name, LBNCA_FGPen, FGColor, LBNCA_SoftStyle, es.softStyle);
    // The third Content column has nothing to show for an assign and gets an empty text.
    if (style == VIEWSTYLE_CONTENT) SetListBrowserNodeAttrs(row, LBNA_Column, 2, LBNCA_Text, "");
    if (r->an_Image) SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, r->an_Image);
    return TRUE;
}

}  // namespace

void BuildAssignsList() {
    BeginSpecialList({TRUE, FALSE, FALSE, FALSE});
    const LONG style = Prefs->AssignsViewStyle;
    StartSpecialRows(style);
    if (style >= VIEWSTYLE_LIST && style <= VIEWSTYLE_CONTENT) {
        // A row that cannot be added ends the loop, but FinishSpecialList still runs and the rows
        // made so far stay in the list.
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (!BuildAssignRow(reinterpret_cast<struct AssignsNode*>(n), style)) break;
        if (ContentList->gl_Count == 0) AddEmptyListRow(RowColumns(style));
    } else if (ContentList->gl_Count == 0) {
        ActuallyZero = TRUE;
    }
    // Details has no columns of its own for assigns: it shows the List columns.
    SpecialListColumns columns{ListCI, nullptr, 1};
    // Any style other than Tiles and Content keeps the List columns. All of them pass 1 as the
    // sort column, as there is no setting for it here.
    if (style == VIEWSTYLE_TILES) columns = {TilesCI, nullptr, 1};
    if (style == VIEWSTYLE_CONTENT) columns = {ContentCI, nullptr, 1};
    FinishSpecialList(style, columns);
}
