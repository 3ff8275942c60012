// Rows of one level of the Aminet and OS4Depot repository indexes: one
// design over two record types.
#include <cstdio>

#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/row_labels.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "listing/special_list_build.h"
#include "listing/special_row_images.h"
#include "listing/special_rows.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

constexpr LONG MSG_VERSION = 267, MSG_DATE = 269, MSG_SIZE = 270, MSG_DRAWER = 377, MSG_CATEGORY = 1362;

// The flags change only the cells and the column set; the record type comes from the template
// argument, so the caller has to choose the two together.
struct Index {
    bool aminet;  // Content rows name the category (Aminet) or the version (OS4Depot)
    bool recent;  // the recent index shows a category column in Details
};

// Column 0 is kept for the image, so cell i goes to column i + 1: the 6 recent cells end in column
// 6, the 5 full ones in column 5. RowColumns has to change with these tables, because the row is
// made with its column count before the cells are set.
template <typename Record>
void SetDetailsCells(exec::Node* row, Record* r, const Index& index, ULONG softStyle) {
    struct Cell {
        CONST_STRPTR text;
        IPTR justify;
    };
    const Cell recent[] = {{r->rn_Name, LCJ_LEFT},        {r->rn_Directory, LCJ_LEFT}, {r->rn_VersionText, LCJ_LEFT},
                           {r->rn_SizeText, LCJ_RIGHT},   {r->rn_DateText, LCJ_LEFT},  {r->rn_Description, LCJ_LEFT}};
    const Cell full[] = {{r->rn_Name, LCJ_LEFT}, {r->rn_VersionText, LCJ_LEFT}, {r->rn_SizeText, LCJ_RIGHT},
                         {r->rn_DateText, LCJ_LEFT}, {r->rn_Description, LCJ_LEFT}};
    const Cell* cells = index.recent ? recent : full;
    const LONG count = index.recent ? 6 : 5;
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE);
    // LBNCA_Text comes without LBNCA_CopyText, so the row points at the record's own text and must
    // be freed before the record.
    for (LONG i = 0; i < count; ++i) {
        SetListBrowserNodeAttrs(row, LBNA_Column, i + 1, LBNCA_Text, cells[i].text, LBNCA_HorizJustify,
                                cells[i].justify, LBNCA_FGPen, FGColor);
        // The name in column 1 takes the entry's soft style; the other cells share only its pen.
        if (i == 0) SetListBrowserNodeAttrs(row, LBNA_Column, 1, LBNCA_SoftStyle, softStyle);
    }
}

// One more than the columns of text or labels, for the image in column 0: Content needs 3 for its
// image and two labels, List and Tiles 2.
UWORD RowColumns(LONG style, const Index& index) {
    if (style == VIEWSTYLE_DETAILS) return index.recent ? 7 : 6;
    return style == VIEWSTYLE_CONTENT ? 3 : 2;
}

template <typename Record>
BOOL BuildRepositoryRow(Record* r, LONG style, const Index& index) {
    const LONG bg = NextStripe();
    const bool drawer = r->rn_EntryType == 0;
    const EntryStyle es = drawer ? DrawersEntryStyle() : FilesEntryStyle();
    // Set ahead of the cells and labels below, which take their pen from this global.
    FGColor = es.pen;
    exec::Node* row = AddSpecialRow(RowColumns(style, index), IsDrawerLike(r->rn_EntryType) ? 0 : 1, r, bg);
    // FALSE ends the walk in BuildRepositoryList.
    if (!row) return FALSE;

    r->rn_Image = CopyTableImage(drawer ? StyleImageSlot(style, IMG_DRAWER_32, IMG_LIST_DRAWER)
                                        : StyleImageSlot(style, IMG_ARCHIVE_32, IMG_LIST_ARCHIVE));
    char text[1024];
    switch (style) {
    case VIEWSTYLE_LIST:
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Text,
                                r->rn_Name, LBNCA_FGPen, FGColor, LBNCA_SoftStyle, es.softStyle);
        break;
    case VIEWSTYLE_DETAILS: SetDetailsCells(row, r, index, es.softStyle); break;
    // A file's three detail lines fit text easily: with Aminet's field widths they take at most
    // 14+5+49+1+14+5+34+1+79+1 = 203 characters.
    case VIEWSTYLE_TILES:
        if (drawer)
            std::snprintf(text, sizeof text, "%s", Vek_LocaleString(MSG_DRAWER));
        else
            std::snprintf(text, sizeof text, "%s     %s\n%s     %s\n%s ", r->rn_VersionText, r->rn_Directory,
                          r->rn_SizeText, r->rn_DateText, r->rn_Description);
        r->rn_Label1 = MakeTwoPartLabel(r->rn_Name, es.softStyle, FGColor, text);
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Image,
                                r->rn_Label1);
        break;
    case VIEWSTYLE_CONTENT:
        // A drawer gets two spaces here, so its label still has a second line under the name.
        if (drawer)
            std::snprintf(text, sizeof text, "%s  ", "");
        else if (index.aminet)
            std::snprintf(text, sizeof text, "%s %s", Vek_LocaleString(MSG_CATEGORY), r->rn_Directory);
        else
            std::snprintf(text, sizeof text, "%s %s", Vek_LocaleString(MSG_VERSION), r->rn_VersionText);
        r->rn_Label1 = MakeTwoPartLabel(r->rn_Name, es.softStyle, FGColor, text);
        // The blank second line gives a drawer's label as many lines as a file's date and size.
        if (drawer)
            std::snprintf(text, sizeof text, "%s %s\n  ", Vek_LocaleString(MSG_DATE), r->rn_DateText);
        else
            std::snprintf(text, sizeof text, "%s %s\n%s %s", Vek_LocaleString(MSG_DATE), r->rn_DateText,
                          Vek_LocaleString(MSG_SIZE), r->rn_SizeText);
        r->rn_Label2 = MakePlainLabel(text);
        SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Image,
                                r->rn_Label1, LBNA_Column, 2, LBNCA_Image, r->rn_Label2);
        break;
    }
    // A missing image just leaves column 0 without one; the row still counts as built.
    if (r->rn_Image) SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, r->rn_Image);
    return TRUE;
}

// The order matters: begin the list, start the rows for the style, add them, then finish with the
// matching column set. Both repositories take their view style from the FTPSitesViewStyle
// preference.
template <typename Record>
void BuildRepositoryList(const Index& index, ULONG level) {
    BeginSpecialList({level == 0, TRUE, TRUE, FALSE});
    const LONG style = Prefs->FTPSitesViewStyle;
    StartSpecialRows(style);
    if (style >= VIEWSTYLE_LIST && style <= VIEWSTYLE_CONTENT) {
        // The tail node of an exec list has a null mln_Succ, which stops the walk before it is
        // taken for a record. The cast holds only while ContentList carries records of type
        // Record. The first row that cannot be made ends the walk, leaving later records without
        // rows.
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (!BuildRepositoryRow(reinterpret_cast<Record*>(n), style, index)) break;
        if (ContentList->gl_Count == 0) AddEmptyListRow(RowColumns(style, index));
    } else if (ContentList->gl_Count == 0) {
        // A style outside the known range builds no rows, not even the placeholder, so the flag is
        // set here directly.
        ActuallyZero = TRUE;
    }
    // The List set is the starting value and also serves a style out of range; only Details asks
    // RepositoryOrderColumn for its column.
    SpecialListColumns columns{ListCI, nullptr, 1};
    if (style == VIEWSTYLE_DETAILS)
        columns = {index.recent ? FTPSitesRecentCI : FTPSitesFullCI, nullptr, RepositoryOrderColumn(index.recent)};
    if (style == VIEWSTYLE_TILES) columns = {TilesCI, nullptr, 1};
    if (style == VIEWSTYLE_CONTENT) columns = {ContentCI, nullptr, 1};
    FinishSpecialList(style, columns);
}

}  // namespace

// WhichAminet 0 picks the recent index, which in Details means 7 columns and FTPSitesRecentCI.
void BuildAminetList() {
    BuildRepositoryList<struct AminetNode>({true, WhichAminet == 0}, AminetLevel);
}

void BuildOS4DepotList() {
    BuildRepositoryList<struct OS4DepotNode>({false, WhichOS4Depot == 0}, OS4DepotLevel);
}
