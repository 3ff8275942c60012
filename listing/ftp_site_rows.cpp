// Rows of the user's FTP sites, offered only when the FTPMount handler is there.
#include <cstdio>

#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/row_labels.h"
#include "listing/row_state.h"
#include "listing/special_list_build.h"
#include "listing/special_row_images.h"
#include "listing/special_rows.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "support/images.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

constexpr CONST_STRPTR FTP_SITES_PICTURE = "PROGDIR:Images/Img_FTPSites.png";

// Must agree with the columns BuildSiteRow fills: details has the image and three texts, content
// the image, a label and an empty column, the others the image and one text or label.
UWORD RowColumns(LONG style) {
    if (style == VIEWSTYLE_DETAILS) return 4;
    return style == VIEWSTYLE_CONTENT ? 3 : 2;
}

intuition::Object* SiteImage(LONG style) {
    if (style == VIEWSTYLE_CONTENT) return Vek_LoadImage(FTP_SITES_PICTURE, 32, 32, FALSE, TRUE, FALSE);
    if (style == VIEWSTYLE_TILES) {
        // A size of 0 means none is given, and 16 pixels are used.
        const ULONG size = TilesIconPixels() ? TilesIconPixels() : 16;
        return Vek_LoadImage(FTP_SITES_PICTURE, size, size, FALSE, TRUE, FALSE);
    }
    return CopyTableImage(IMG_LIST_FTP);
}

// Fails only when the row cannot be made, which ends the caller's walk. A missing image still
// leaves a row with its texts.
BOOL BuildSiteRow(struct FTPSitesNode* r, LONG style, const EntryStyle& es) {
    const LONG bg = NextStripe();
    exec::Node* row = AddSpecialRow(RowColumns(style), 0, r, bg);
    if (!row) return FALSE;
    r->fs_Image = SiteImage(style);
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE);
    if (style == VIEWSTYLE_LIST || style == VIEWSTYLE_DETAILS) {
        CONST_STRPTR texts[] = {r->fs_Name, r->fs_Host, r->fs_RemoteDrawer};
        // List style stops after the name, as its rows have only columns 0 and 1; details puts the
        // texts in columns 1 to 3.
        const LONG count = style == VIEWSTYLE_DETAILS ? 3 : 1;
        for (LONG i = 0; i < count; ++i)
            SetListBrowserNodeAttrs(row, LBNA_Column, i + 1, LBNCA_Text, texts[i], LBNCA_HorizJustify, LCJ_LEFT,
                                    LBNCA_FGPen, FGColor, LBNCA_SoftStyle, es.softStyle);
    } else {
        char text[1400];
        std::snprintf(text, sizeof text, "%s\n%s\n%s", r->fs_Name, r->fs_Host, r->fs_RemoteDrawer);
        // The record keeps the label, as it does the image, because the row only refers to them.
        r->fs_Label = MakeStyledLabel(text, es.softStyle, FGColor);
        SetListBrowserNodeAttrs(row, LBNA_Column, 1, LBNCA_Image, r->fs_Label);
        if (style == VIEWSTYLE_CONTENT) SetListBrowserNodeAttrs(row, LBNA_Column, 2, LBNCA_Text, "");
    }
    if (r->fs_Image) SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, r->fs_Image);
    return TRUE;
}

}  // namespace

void BuildFTPSitesList() {
    BeginSpecialList({TRUE, TRUE, TRUE, FALSE});
    const LONG style = Prefs->FTPSitesViewStyle;
    StartSpecialRows(style);
    // Without the handler no row is added, but the list is still finished below with its columns.
    if (FoundFTPMount) {
        const EntryStyle es = DrawersEntryStyle();
        // Shared with BuildSiteRow, which draws its texts and labels in it, so it is set before
        // the first row.
        FGColor = es.pen;
        // The range test relies on the numeric order of the view styles.
        if (style >= VIEWSTYLE_LIST && style <= VIEWSTYLE_CONTENT) {
            for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
                if (!BuildSiteRow(reinterpret_cast<struct FTPSitesNode*>(n), style, es)) break;
            if (ContentList->gl_Count == 0) AddEmptyListRow(RowColumns(style));
        } else if (ContentList->gl_Count == 0) {
            ActuallyZero = TRUE;
        }
    }
    // List style's columns stand unless one of the three tests below replaces them.
    SpecialListColumns columns{ListCI, nullptr, 1};
    if (style == VIEWSTYLE_DETAILS) columns = {FTPSitesCI, nullptr, 1};
    if (style == VIEWSTYLE_TILES) columns = {TilesCI, nullptr, 1};
    if (style == VIEWSTYLE_CONTENT) columns = {ContentCI, nullptr, 1};
    FinishSpecialList(style, columns);
}
