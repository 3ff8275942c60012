// Rows of the entries of one level of a browsed archive.
#include <cstdio>

#include "browse/browse_services.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/row_labels.h"
#include "listing/row_state.h"
#include "listing/special_list_build.h"
#include "listing/special_row_images.h"
#include "listing/special_rows.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

constexpr LONG MSG_DRAWER = 377, MSG_DATE = 269, MSG_ORIGINAL = 271, MSG_PACKED = 272;

// The cell of an Archive column id in a Details row.
// Details rows show their texts without a soft style.
void SetArchiveDetailsCell(exec::Node* row, LONG column, ULONG id, struct ArchiveNode* r) {
    CONST_STRPTR text = nullptr;
    IPTR justify = LCJ_LEFT;
    // Id 0 is the icon column: it is only centred here, and BuildArchiveRow puts the image in
    // later. Sizes and the ratio are set to the right so their digits line up. An unknown id
    // leaves its cell untouched.
    switch (id) {
    case 0: SetListBrowserNodeAttrs(row, LBNA_Column, column, LBNCA_HorizJustify, LCJ_CENTRE); return;
    case 1: text = r->ar_Name; break;
    case 2: text = r->ar_UnpackedSizeText; justify = LCJ_RIGHT; break;
    case 3: text = r->ar_PackedSizeText; justify = LCJ_RIGHT; break;
    case 4: text = r->ar_RatioText; justify = LCJ_RIGHT; break;
    case 5: text = r->ar_DateText; break;
    case 6: text = r->ar_ProtectionText; break;
    case 7: text = r->ar_Filenote; break;
    default: return;
    }
    SetListBrowserNodeAttrs(row, LBNA_Column, column, LBNCA_Text, text, LBNCA_HorizJustify, justify, LBNCA_FGPen,
                            FGColor);
}

// The column of the icon in a Details row: the position of the shown id-0 record.
LONG DetailsIconColumn() {
    // Hidden records are passed over without counting. With shown ids 1, 0, 2 the record of id 1
    // raises column to 1, and id 0 then returns 1. Without a list or a shown id-0 record the
    // result is 0.
    LONG column = 0;
    if (!ShowArchiveColumnsList) return 0;
    // The loop ends at the tail node of the exec list, whose successor is null; that node is not a
    // record and must not be cast to one.
    for (auto* n = ShowArchiveColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<ColumnInfoNode*>(n);
        if (!c->ci_Shown) continue;
        if (c->ci_ID == 0) return column;
        ++column;
    }
    return 0;
}

// Makes the row of one entry and fills its cells for the view style. The image and labels it makes
// are kept in the record. FALSE means that no row could be added, and the record's image and
// labels are then untouched.
BOOL BuildArchiveRow(struct ArchiveNode* r, LONG style) {
    const LONG bg = NextStripe();
    // Only type 0 counts as a drawer for the icon, the style and the texts. The row priority below
    // uses the wider IsDrawerLike test instead, so the two can differ for other types.
    const bool drawer = r->ar_EntryType == 0;
    const EntryStyle es = drawer ? DrawersEntryStyle() : FilesEntryStyle();
    // FGColor is shared state: SetArchiveDetailsCell reads the pen from it, so it has to be set
    // before any cell is filled.
    FGColor = es.pen;
    const LONG priority = IsDrawerLike(r->ar_EntryType) ? 0 : 1;
    // Details has as many columns as the column settings give. Content has three, for the icon and
    // two labels; the other styles have the icon and one text or label.
    const UWORD columns = style == VIEWSTYLE_DETAILS ? UWORD(TotalColumnsArchive)
                          : style == VIEWSTYLE_CONTENT ? 3 : 2;
    exec::Node* row = AddSpecialRow(columns, priority, r, bg);
    if (!row) return FALSE;

    r->ar_Image = CopyTableImage(drawer ? StyleImageSlot(style, IMG_DRAWER_32, IMG_LIST_DRAWER)
                                        : StyleImageSlot(style, IMG_FILE_32, IMG_LIST_FILE));
    // The icon sits in column 0 in every style but Details, where the user's column order decides.
    LONG iconColumn = 0;
    char text[1024];
    switch (style) {
    case VIEWSTYLE_LIST:
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Text,
                                r->ar_Name, LBNCA_FGPen, FGColor, LBNCA_SoftStyle, es.softStyle);
        break;
    case VIEWSTYLE_DETAILS: {
        LONG column = 0;
        // column moves on only for shown records, the same count that DetailsIconColumn makes, so
        // the icon and the texts agree about the positions.
        for (auto* n = ShowArchiveColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* c = reinterpret_cast<ColumnInfoNode*>(n);
            if (!c->ci_Shown) continue;
            SetArchiveDetailsCell(row, column++, c->ci_ID, r);
        }
        iconColumn = DetailsIconColumn();
        break;
    }
    case VIEWSTYLE_TILES:
        // A drawer tile has just the word for drawer under its name. A file tile has three lines:
        // both sizes, the date and the filenote. Longer text is cut to the buffer.
        if (drawer)
            std::snprintf(text, sizeof text, "%s", Vek_LocaleString(MSG_DRAWER));
        else
            std::snprintf(text, sizeof text, "%s %s     %s %s\n%s\n%s ", Vek_LocaleString(MSG_ORIGINAL),
                          r->ar_UnpackedSizeText, Vek_LocaleString(MSG_PACKED), r->ar_PackedSizeText, r->ar_DateText,
                          r->ar_Filenote);
        r->ar_Label1 = MakeTwoPartLabel(r->ar_Name, es.softStyle, FGColor, text);
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Image,
                                r->ar_Label1);
        break;
    case VIEWSTYLE_CONTENT:
        // Content spreads the details over two labels. Column 1 has the name, with the original
        // size for a file; column 2 has the date, with the packed size for a file. A drawer gets
        // blanks in place of the sizes.
        if (drawer)
            std::snprintf(text, sizeof text, "%s  ", "");
        else
            std::snprintf(text, sizeof text, "%s %s", Vek_LocaleString(MSG_ORIGINAL), r->ar_UnpackedSizeText);
        r->ar_Label1 = MakeTwoPartLabel(r->ar_Name, es.softStyle, FGColor, text);
        if (drawer)
            std::snprintf(text, sizeof text, "%s %s\n  ", Vek_LocaleString(MSG_DATE), r->ar_DateText);
        else
            std::snprintf(text, sizeof text, "%s %s\n%s %s", Vek_LocaleString(MSG_DATE), r->ar_DateText,
                          Vek_LocaleString(MSG_PACKED), r->ar_PackedSizeText);
        r->ar_Label2 = MakePlainLabel(text);
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Image,
                                r->ar_Label1, LBNA_Column, 2, LBNCA_Image, r->ar_Label2);
        break;
    }
    // Set after the switch because iconColumn is known only then. A missing image leaves the row
    // without an icon but does not fail it.
    if (r->ar_Image) SetListBrowserNodeAttrs(row, LBNA_Column, iconColumn, LBNCA_Image, r->ar_Image);
    return TRUE;
}

}  // namespace

void BuildArchiveList() {
    // True only at the root level of the archive when the history holds a single entry.
    const BOOL top = ArchiveLevel == 0 && HistoryList && Vek_GenericListCount(HistoryList) == 1;
    BeginSpecialList({top, TRUE, TRUE, FALSE});
    const LONG style = Prefs->ArchiveViewStyle;
    StartSpecialRows(style);
    // Only styles from List to Content have rows. For any other style nothing is added, and an
    // empty list is merely noted in ActuallyZero.
    if (style >= VIEWSTYLE_LIST && style <= VIEWSTYLE_CONTENT) {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (!BuildArchiveRow(reinterpret_cast<struct ArchiveNode*>(n), style)) break;
        // An empty archive level gets a placeholder row, with the same number of columns as a real
        // row of that style.
        if (ContentList->gl_Count == 0)
            AddEmptyListRow(style == VIEWSTYLE_DETAILS ? UWORD(TotalColumnsArchive)
                            : style == VIEWSTYLE_CONTENT ? 3 : 2);
    } else if (ContentList->gl_Count == 0) {
        ActuallyZero = TRUE;
    }
    // The List columns are the default and the style tests below replace them. Only Details brings
    // a column list of its own and a sort column from the settings; the others pass 1.
    SpecialListColumns columns{ListCI, nullptr, 1};
    if (style == VIEWSTYLE_DETAILS) columns = {ArchiveCI, ShowArchiveColumnsList, Prefs->ArchiveDetailsCISortColumn};
    if (style == VIEWSTYLE_TILES) columns = {TilesCI, nullptr, 1};
    if (style == VIEWSTYLE_CONTENT) columns = {ContentCI, nullptr, 1};
    FinishSpecialList(style, columns);
}
