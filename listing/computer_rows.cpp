/*
 * Turns the records in ContentList into listbrowser rows for the Computer view. BuildComputerList
 * opens the list, then for each record stores an icon in dn_Image and calls the row builder of the
 * current view style, and at the end hands the matching column set to FinishSpecialList. The
 * builders keep the labels and gauges they make in the record itself and read the shared FGColor,
 * which must be set before the first row. ImageBuffer and Misc4Buffer are scratch space
 * overwritten from record to record. A row that cannot be made ends the loop, and the list is
 * finished with the rows it has.
 */
#include "listing/computer_rows.h"

#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "listing/bounded_format.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "listing/navigation_tree.h"
#include "listing/row_labels.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "listing/special_list_build.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/progress_bar_class.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::Object;

namespace {

constexpr LONG MSG_FREE = 273;
constexpr LONG MSG_TOTAL = 275;
constexpr LONG GAUGE_WIDTH = 204;
constexpr LONG GAUGE_HEIGHT = 14;

struct Style {
    LONG viewStyle;
    ULONG softStyle;
};

// The record's own "Disk.info" when it exists and ShowActualIcons is on.
bool OwnIconPath(const struct DevicesNode* d) {
    // Leaves the path in ImageBuffer for the caller to load. The file name goes straight after
    // dn_Volume, so that text has to end in its own separator: "Work:" gives "Work:Disk.info".
    if (!Prefs->ShowActualIcons) return false;
    BoundedFormat(ImageBuffer, sizeof ImageBuffer, "%sDisk.info", d->dn_Volume);
    return Vek_FileExists(ImageBuffer);
}

// The List and Details styles try the record's own icon at 20 by 18 and fall back to the table
// image of the device kind. The other styles load whatever path ImageBuffer holds, without that
// fallback.
Object* RowIcon(struct DevicesNode* d, LONG viewStyle) {
    if (viewStyle == VIEWSTYLE_LIST || viewStyle == VIEWSTYLE_DETAILS) {
        if (OwnIconPath(d))
            if (Object* own = Vek_LoadImage(ImageBuffer, 20, 18, FALSE, TRUE, FALSE)) return own;
        return CopyTableImage(DeviceKindImageSlot(d->dn_DeviceKind));
    }
    // Both loads below read ImageBuffer, so GetDeviceType has to run first when there is no own
    // icon to name there.
    if (!OwnIconPath(d)) GetDeviceType(d);
    if (viewStyle == VIEWSTYLE_TILES) {
        const ULONG size = static_cast<ULONG>(Prefs->TilesIconSize);
        return Vek_LoadImage(ImageBuffer, size, size, TRUE, TRUE, FALSE);
    }
    return Vek_LoadImage(ImageBuffer, 32, 32, FALSE, TRUE, FALSE);
}

Object* Gauge(const struct DevicesNode* d, LONG width) {
    Object* gauge = Vek_ProgressBarClass
                        ? intuition::NewObject(Vek_ProgressBarClass, nullptr, PROGRESSBAR_Screen, ActiveScreen,
                                               PROGRESSBAR_Percent, d->dn_PercentUsed, intuition::IA_Width, width,
                                               intuition::IA_Height, GAUGE_HEIGHT, utility::TAG_END)
                        : nullptr;
    // A missing class or a failed object gives the blank image instead, so the cell or label can
    // still be built.
    return gauge ? gauge : CopyTableImage(IMG_BLANK);
}

// Parts stacked on lines two pixels apart, drawn in FGColor.
Object* Stack(Object* first, Object* second, Object* third = nullptr) {
    if (!::LabelClass) return nullptr;
    // Without a third part its two tags become TAG_IGNORE, so one call serves both two and three
    // lines.
    return intuition::NewObject(::LabelClass, nullptr, LABEL_VerticalSpacing, 2, intuition::IA_FGPen, FGColor,
                                LABEL_Underscore, ~IPTR(0), LABEL_Image, first, LABEL_Text, "\n", LABEL_Image, second,
                                third ? LABEL_Text : utility::TAG_IGNORE, "\n",
                                third ? LABEL_Image : utility::TAG_IGNORE, third, utility::TAG_END);
}

// "Free: <free>" and "Total: <total>" by format.
void SpaceText(char* text, size_t size, const struct DevicesNode* d, CONST_STRPTR format) {
    // The format must take exactly four strings, in the order word, free text, word, total text.
    BoundedFormat(text, size, format, Vek_LocaleString(MSG_FREE), d->dn_FreeText, Vek_LocaleString(MSG_TOTAL),
                  d->dn_TotalText);
}

exec::Node* ListRow(struct DevicesNode* d, LONG stripe, ULONG softStyle) {
    exec::Node* row = AddSpecialRow(2, 0, d, stripe);
    if (!row) return nullptr;
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, d->dn_Image, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column,
                            1, LBNCA_Text, d->dn_Label, LBNCA_FGPen, FGColor, LBNCA_SoftStyle, softStyle);
    return row;
}

exec::Node* DetailsRow(struct DevicesNode* d, LONG stripe, ULONG softStyle) {
    exec::Node* row = AddSpecialRow(static_cast<UWORD>(TotalColumnsComputer), 0, d, stripe);
    if (!row) return nullptr;
    // Cells are numbered by shown records, the way MakeFromRecords lays out ComputerCI, so set and
    // rows must be built from the same state of the record list. The filler has no record and its
    // cell stays empty.
    LONG position = 0;
    for (auto* n = ShowComputerColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* column = reinterpret_cast<struct ColumnInfoNode*>(n);
        if (!column->ci_Shown) continue;
        const LONG c = position++;
        switch (column->ci_ID) {
        case COLUMN_ICON:
            SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_Image, d->dn_Image, LBNCA_HorizJustify, LCJ_CENTRE);
            break;
        case COLUMN_NAME:
            SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_Text, d->dn_Label, LBNCA_FGPen, FGColor,
                                    LBNCA_SoftStyle, softStyle);
            break;
        case 2:
        case 3:
            SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_Text, column->ci_ID == 2 ? d->dn_FreeText : d->dn_TotalText,
                                    LBNCA_FGPen, FGColor, LBNCA_HorizJustify, LCJ_RIGHT);
            break;
        case 4:
            SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_Text, d->dn_KindText, LBNCA_FGPen, FGColor);
            break;
        case 5:
            // The gauge is made 10 pixels narrower than the kept column width: 150 gives 140.
            d->dn_Gauge = Gauge(d, static_cast<LONG>(column->ci_Width) - 10);
            SetListBrowserNodeAttrs(row, LBNA_Column, c, LBNCA_Image, d->dn_Gauge, LBNCA_HorizJustify, LCJ_CENTRE);
            break;
        // An unknown id leaves its cell empty but has already used up a position, so the cells
        // after it stay under their titles.
        default: break;
        }
    }
    return row;
}

exec::Node* TilesRow(struct DevicesNode* d, LONG stripe, ULONG softStyle) {
    // Without a medium the device name stands in for the label, and the second text says so
    // instead of giving sizes.
    BoundedCopy(d->dn_TileText1, d->dn_HasMedia ? d->dn_Label : d->dn_Device, sizeof d->dn_TileText1);
    if (!d->dn_HasMedia)
        BoundedCopy(d->dn_TileText2, Vek_LocaleString(MSG_NO_MEDIA), sizeof d->dn_TileText2);
    else if (d->dn_DeviceKind == DK_FTPMOUNT)
        BoundedCopy(d->dn_TileText2, "   ", sizeof d->dn_TileText2);
    else
        SpaceText(d->dn_TileText2, sizeof d->dn_TileText2, d, "%s %s, %s %s");
    d->dn_Labels[0] = MakeStyledLabel(d->dn_TileText1, softStyle, FGColor);
    // The gauge stands in the second place; only dn_Gauge owns it, so the
    // release disposes of it once.
    d->dn_Gauge = Gauge(d, GAUGE_WIDTH);
    d->dn_Labels[2] = MakeStyledLabel(d->dn_TileText2, 0, FGColor);
    d->dn_Labels[3] = Stack(d->dn_Labels[0], d->dn_Gauge, d->dn_Labels[2]);
    exec::Node* row = AddSpecialRow(2, 0, d, stripe);
    if (!row) return nullptr;
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, d->dn_Image, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column,
                            1, LBNCA_Image, d->dn_Labels[3]);
    return row;
}

exec::Node* ContentRow(struct DevicesNode* d, LONG stripe, ULONG softStyle) {
    d->dn_Labels[0] = MakeStyledLabel(d->dn_HasMedia ? d->dn_Label : d->dn_Device, softStyle, FGColor);
    if (d->dn_HasMedia) d->dn_Gauge = Gauge(d, GAUGE_WIDTH);
    else d->dn_Labels[1] = MakeStyledLabel(Vek_LocaleString(MSG_NO_MEDIA), 0, FGColor);
    d->dn_Labels[3] = Stack(d->dn_Labels[0], d->dn_HasMedia ? d->dn_Gauge : d->dn_Labels[1]);
    // Tiles put both sizes on one line; here they are two lines of one label, shown in a column of
    // their own.
    SpaceText(Misc4Buffer, sizeof Misc4Buffer, d, "%s %s\n%s %s");
    d->dn_Labels[2] = MakeStyledLabel(Misc4Buffer, 0, FGColor);
    exec::Node* row = AddSpecialRow(3, 0, d, stripe);
    if (!row) return nullptr;
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, d->dn_Image, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column,
                            1, LBNCA_Image, d->dn_Labels[3], LBNA_Column, 2, LBNCA_Image, d->dn_Labels[2]);
    return row;
}

// Has to agree with the counts the row builders pass to AddSpecialRow, so that the empty row fits
// the same column set.
UWORD EmptyRowColumns(LONG viewStyle) {
    if (viewStyle == VIEWSTYLE_DETAILS) return static_cast<UWORD>(TotalColumnsComputer);
    return viewStyle == VIEWSTYLE_CONTENT ? 3 : 2;
}

// The last value is the sort column: 1, the name, for the fixed sets, and the kept choice for
// Details. An unlisted style keeps the set and sort column now in use.
SpecialListColumns ColumnsOf(LONG viewStyle) {
    switch (viewStyle) {
    case VIEWSTYLE_LIST: return {ListCI, nullptr, 1};
    case VIEWSTYLE_DETAILS: return {ComputerCI, ShowComputerColumnsList, Prefs->ComputerDetailsCISortColumn};
    case VIEWSTYLE_TILES: return {TilesCI, nullptr, 1};
    case VIEWSTYLE_CONTENT: return {ContentCI, nullptr, 1};
    default: return {WhichCI, nullptr, SortColumn};
    }
}

}  // namespace

void BuildComputerList() {
    BeginSpecialList({TRUE, FALSE, FALSE, FALSE});
    const LONG viewStyle = Prefs->ComputerViewStyle;
    StartSpecialRows(viewStyle);
    FGColor = Prefs->DevicesPen;
    const ULONG softStyle = SoftStyleOf(Prefs->DevicesBold, Prefs->DevicesItalic, Prefs->DevicesUnderline);
    // A view style outside this range builds no rows and gets no empty-list row either; for an
    // empty list ActuallyZero is set instead.
    const bool rows = viewStyle >= VIEWSTYLE_LIST && viewStyle <= VIEWSTYLE_CONTENT;
    for (auto* n = ContentList->gl_List.mlh_Head; rows && n->mln_Succ; n = n->mln_Succ) {
        auto* d = reinterpret_cast<struct DevicesNode*>(n);
        DevicesNode = d;
        const LONG stripe = NextStripe();
        d->dn_Image = RowIcon(d, viewStyle);
        exec::Node* row = nullptr;
        switch (viewStyle) {
        case VIEWSTYLE_LIST: row = ListRow(d, stripe, softStyle); break;
        case VIEWSTYLE_DETAILS: row = DetailsRow(d, stripe, softStyle); break;
        case VIEWSTYLE_TILES: row = TilesRow(d, stripe, softStyle); break;
        default: row = ContentRow(d, stripe, softStyle); break;
        }
        if (!row) break;
    }
    // Tests the records, not the rows, so a list whose first row failed does not get the
    // empty-list row.
    if (rows && Vek_GenericListCount(ContentList) == 0) AddEmptyListRow(EmptyRowColumns(viewStyle));
    else if (Vek_GenericListCount(ContentList) == 0) ActuallyZero = TRUE;
    FinishSpecialList(viewStyle, ColumnsOf(viewStyle));
}
