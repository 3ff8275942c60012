// The shared build sequence of the special content lists.
#include "listing/special_list_build.h"

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/column_sets.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/string.h"
#include "prefs/prefs_record.h"
#include "support/images.h"
#include "support/menus.h"
#include "support/notify.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// A button that has not been made is passed over, so callers need not know which gadgets exist.
void SetButtonDisabled(LONG slot, BOOL disabled) {
    if (!Objects[slot]) return;
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[slot]), MainWindowWindow(), nullptr,
                              intuition::GA_Disabled, disabled);
}

}  // namespace

void SetSpecialListControls(const SpecialListControls& c) {
    // Each MA_ID names the item that the MA_Disabled after it applies to, so the pairs have to
    // stay together and in this order.
    Vek_SetMenuAttrs(MenuStripObj, MA_ID, MID_GO_PARENT, MA_Disabled, c.parentDisabled, MA_ID, MID_GO_RELOAD,
                     MA_Disabled, c.reloadDisabled, MA_ID, MID_VIEW_VIEWSTYLE, MA_Disabled, c.viewStyleDisabled);
    SetButtonDisabled(OID_PARENT, c.parentDisabled);
    SetButtonDisabled(OID_RELOAD, c.reloadDisabled);
    if (Objects[OID_SEARCH])
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_SEARCH]), MainWindowWindow(),
                                  nullptr, STRINGA_TextVal, "", intuition::GA_Disabled, c.searchDisabled);
    SetButtonDisabled(OID_VIEWSTYLE, c.viewStyleDisabled);
}

// DOS requesters stay off from here until FinishSpecialList switches them on, so a builder has to
// reach that call on every path, also when it finds no records. LBLocation must already name the
// new list kind, because the navigation pane is set from it.
void BeginSpecialList(const SpecialListControls& controls, CONST_STRPTR pathText) {
    Vek_StopNotify();
    SetSpecialListControls(controls);
    if (pathText) SetCurrentPath(pathText);
    DisableRequesters();
    AtFTPMount = FALSE;
    SetNavigationSelected(LBLocation);
}

void StartSpecialRows(LONG viewStyle) {
    NumSelected = 0;
    AtWHDLoadGamesRootDrawer = FALSE;
    // NextStripe flips before it answers, so the first row of a list gets StripingRow 0, the
    // second 1, the third 0 again.
    StripingRow = 1;
    if ((viewStyle == VIEWSTYLE_THUMBNAIL || viewStyle == VIEWSTYLE_THUMBNAIL_DETAILS) && Prefs &&
        (Prefs->ThumbnailSize < 0 || Prefs->ThumbnailSize > 7))
        Prefs->ThumbnailSize = 1;
}

LONG NextStripe() {
    StripingRow = !StripingRow;
    return StripePen();
}

// The row keeps the bare record pointer as user data, so the record has to outlive the row.
// LBFLG_CUSTOMPENS is what makes the listbrowser use the background pen set for each column.
exec::Node* AddSpecialRow(UWORD columns, LONG priority, GenericNode* record, LONG backgroundPen) {
    exec::Node* row = AllocListBrowserNode(columns, LBNA_Flags, LBFLG_CUSTOMPENS, LBNA_Priority, priority,
                                           LBNA_UserData, record);
    if (!row) return nullptr;
    exec::AddTail(lblist2, row);
    for (UWORD c = 0; c < columns; ++c) SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_BGPen, backgroundPen);
    return row;
}

void AddEmptyListRow(UWORD columns) {
    // Set before the row is made, so that AttachSpecialRows reports 0 rows even when the
    // allocation fails.
    ActuallyZero = TRUE;
    StripingRow = 1;
    exec::Node* row = AllocListBrowserNode(columns, LBNA_Flags, LBFLG_READONLY);
    if (!row) return;
    for (UWORD c = 0; c < columns; ++c)
        SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_Text, "", LBNCA_BGPen, StripePen());
    exec::AddTail(lblist2, row);
}

// Rows get copies, so that disposing of a row's image leaves the shared one in ImgObjects intact.
// A slot outside the table answers nullptr like an empty one.
intuition::Object* CopyTableImage(LONG slot) {
    if (slot < 0 || slot >= IMGOBJECTS_COUNT || !ImgObjects[slot]) return nullptr;
    return Vek_CopyImage(ImgObjects[slot]);
}

void SelectSpecialColumns(LONG viewStyle, const SpecialListColumns& columns) {
    if (viewStyle >= VIEWSTYLE_LIST && viewStyle <= VIEWSTYLE_CONTENT) {
        WhichCI = columns.columnInfo;
        WhichCIList = columns.columnRecords;
        SortColumn = columns.sortColumn;
    } else {
        WhichCIList = nullptr;
        if (viewStyle == 7) {
            WhichCI = IconsCI;
            SortColumn = 0;
        }
    }
    SetSortColumnArrow(SortColumn);
}

void AttachSpecialRows() {
    // Reads WhichCI and ShowVertSeparators, so both must be set for the new style before the rows
    // are attached.
    SetContentListAttrs(LISTBROWSER_ColumnInfo, WhichCI, LISTBROWSER_VertSeparators, ShowVertSeparators,
                        LISTBROWSER_AutoFit, Prefs ? Prefs->AutoFitColumns : FALSE, LISTBROWSER_Labels, lblist2);
    // Set in a second call, once the new rows are attached, since the top position refers to them.
    SetContentListAttrs(LISTBROWSER_Top, LBTop);
    Selected = 0;
    // The gadget gives the count when it exists; otherwise the rows of lblist2 are counted one by
    // one.
    IPTR total = 0;
    if (Objects[OID_CONTENT])
        intuition::GetAttr(LISTBROWSER_TotalNodes, Objects[OID_CONTENT], &total);
    else
        for (exec::Node* n = lblist2->lh_Head; n->ln_Succ; n = n->ln_Succ) ++total;
    TotalNodes = LONG(total);
    // The placeholder would count as one row. The flag is used up here, so the next list is
    // counted normally unless AddEmptyListRow sets it again.
    if (ActuallyZero) {
        ActuallyZero = FALSE;
        TotalNodes = 0;
    }
}

void FinishSpecialList(LONG viewStyle, const SpecialListColumns& columns) {
    EnableRequesters();
    SelectSpecialColumns(viewStyle, columns);
    // ChangeViewStyle runs with the chooser already on the new style. The separators are set after
    // it and before AttachSpecialRows, which reads them.
    ChooserSelected = viewStyle;
    ChangeViewStyle();
    ShowVertSeparators = viewStyle == VIEWSTYLE_LIST || viewStyle == VIEWSTYLE_DETAILS;
    AttachSpecialRows();
}
