// Rows of the Workbench list: the disks, drawers, tools and projects the
// desktop shows.
#include <string>
#include <vector>

#include "listing/column_sets.h"
#include "listing/content_row_parts.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/row_state.h"
#include "listing/special_list_build.h"
#include "listing/special_row_images.h"
#include "listing/special_rows.h"
#include "listing/workbench_items.h"
#include "prefs/prefs_record.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/paths.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// Makes a row for each desktop object in ContentList, laid out for the Workbench list's view
// style. BuildWorkbenchList prepares the list, calls BuildItemRow per record and passes the
// matching column set to FinishSpecialList. BuildItemRow takes pen and style by item type, adds
// the row, then fills its cells and picture. The picture comes from icon files through ActualIcon
// or from the window's image table through TableIcon, as the ShowActualIcons preference says. The
// records must have been completed beforehand, since names and icon paths are taken from them.
EntryStyle ItemStyle(ULONG type) {
    if (type == WBI_DISK) return DevicesEntryStyle();
    if (type == WBI_DRAWER) return DrawersEntryStyle();
    return FilesEntryStyle();
}

// Must agree with the column set chosen in BuildWorkbenchList. Tiles and List have picture and
// name; Content has an empty third column as well.
UWORD RowColumns(LONG style) {
    if (style == VIEWSTYLE_DETAILS) return UWORD(TotalColumnsDetails);
    return style == VIEWSTYLE_CONTENT ? 3 : 2;
}

// The item's own icon file.
std::string OwnIcon(const struct ContentNode* r) {
    // "Work:" gives "Work:Disk.info", which relies on the colon that CompleteDisk added.
    // "Work:Edit" gives "Work:Edit.info", while an entry that is an icon file itself is used as it
    // stands.
    if (r->cn_EntryType == WBI_DISK) return std::string(ContentPath(r)) + "Disk.info";
    if (Vek_IsInfoFile(r->cn_Name)) return ContentPath(r);
    return std::string(ContentPath(r)) + ".info";
}

intuition::Object* TableIcon(const struct ContentNode* r, LONG style) {
    switch (r->cn_EntryType) {
    case WBI_DISK: return CopyTableImage(StyleImageSlot(style, IMG_HARDDISK_32, IMG_LIST_HARDDISK));
    case WBI_DRAWER: return CopyTableImage(StyleImageSlot(style, IMG_DRAWER_32, IMG_LIST_DRAWER));
    case WBI_TOOL:
    case WBI_PROJECT: return CopyTableImage(StyleImageSlot(style, IMG_FILE_32, IMG_LIST_FILE));
    // Other types have no picture; BuildItemRow then leaves column 0 without an image.
    default: return nullptr;
    }
}

intuition::Object* ToolIcon(const struct ContentNode* r, LONG style, const std::string& own) {
    ULONG w, h;
    StylePictureBox(style, w, h);
    const bool listStyle = style == VIEWSTYLE_LIST || style == VIEWSTYLE_DETAILS;
    const std::string byIconName = std::string("ENVARC:Sys/") + r->cn_IconName.c_str();
    constexpr CONST_STRPTR DEF_FILE = "ENVARC:Sys/def_file.info";
    intuition::Object* image = nullptr;
    // The fallbacks depend on whether the object has an icon file, not just on whether it loads.
    // If the file exists but cannot be loaded, List and Details take the table image, Content
    // tries the icon named in the record and then def_file, and Tiles goes straight to def_file.
    // Without the file, every style tries the named icon first.
    if (Vek_FileExists(own.c_str())) {
        if ((image = Vek_LoadImage(own.c_str(), w, h, FALSE, TRUE, FALSE))) return image;
        if (listStyle) return CopyTableImage(IMG_LIST_FILE);
        if (style == VIEWSTYLE_CONTENT && (image = Vek_LoadImage(byIconName.c_str(), w, h, FALSE, TRUE, FALSE)))
            return image;
        return Vek_LoadImage(DEF_FILE, w, h, FALSE, TRUE, FALSE);
    }
    if ((image = Vek_LoadImage(byIconName.c_str(), w, h, FALSE, TRUE, TRUE))) return image;
    // The list picture has a fixed size of 16 x 16 here, not the 20 x 18 box the other loads use
    // in these styles.
    if (listStyle) return Vek_LoadImage("PROGDIR:Images/TBImages/list_file", 16, 16, FALSE, TRUE, TRUE);
    return Vek_LoadImage(DEF_FILE, w, h, FALSE, TRUE, TRUE);
}

intuition::Object* ActualIcon(const struct ContentNode* r, LONG style) {
    const std::string own = OwnIcon(r);
    switch (r->cn_EntryType) {
    case WBI_DISK: return OwnOrDefaultIcon(style, own.c_str(), IMG_LIST_HARDDISK, "ENVARC:Sys/def_disk.info");
    case WBI_DRAWER: return OwnOrDefaultIcon(style, own.c_str(), IMG_LIST_DRAWER, "ENVARC:Sys/def_drawer.info");
    case WBI_TOOL:
    case WBI_PROJECT: return ToolIcon(r, style, own);
    default: return nullptr;
    }
}

BOOL BuildItemRow(struct ContentNode* r, LONG style) {
    const LONG bg = NextStripe();
    const EntryStyle es = ItemStyle(r->cn_EntryType);
    // Set before the row is added, and read again below for the name's text.
    FGColor = es.pen;
    exec::Node* row = AddSpecialRow(RowColumns(style), 0, r, bg);
    // A failed row ends the whole build, as the caller stops at FALSE.
    if (!row) return FALSE;
    // The picture is kept in the record as well as shown in the row.
    r->cn_Image = Prefs->ShowActualIcons ? ActualIcon(r, style) : TableIcon(r, style);
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE);
    if (style == VIEWSTYLE_DETAILS) {
        std::vector<utility::TagItem> tags;
        AppendDetailsCells(tags, r, es, bg);
        // Appended after the cells, so that it applies last: naming the column again directs the
        // next tag to it, and the name cannot be edited in the row.
        tags.push_back({LBNA_Column, IPTR(DetailsNameColumnNum)});
        tags.push_back({LBNCA_Editable, FALSE});
        tags.push_back({utility::TAG_END, 0});
        SetListBrowserNodeAttrsA(row, tags.data());
    } else {
        SetListBrowserNodeAttrs(row, LBNA_Column, 1, LBNCA_Text, r->cn_Name, LBNCA_FGPen, FGColor);
        if (style == VIEWSTYLE_CONTENT) SetListBrowserNodeAttrs(row, LBNA_Column, 2, LBNCA_Text, "");
    }
    if (r->cn_Image) SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, r->cn_Image);
    return TRUE;
}

}  // namespace

void BuildWorkbenchList() {
    BeginSpecialList({TRUE, FALSE, TRUE, FALSE});
    const LONG style = Prefs->WorkbenchViewStyle;
    StartSpecialRows(style);
    if (style == VIEWSTYLE_DETAILS) SetDetailsIconColumnWidth(VIEWSTYLE_DETAILS);
    if (style >= VIEWSTYLE_LIST && style <= VIEWSTYLE_CONTENT) {
        // Stops at the first row that cannot be made; the rows before it stay and are shown.
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (!BuildItemRow(reinterpret_cast<struct ContentNode*>(n), style)) break;
        if (ContentList->gl_Count == 0) AddEmptyListRow(RowColumns(style));
    } else if (ContentList->gl_Count == 0) {
        ActuallyZero = TRUE;
    }
    // List is the starting choice and also serves styles outside the four; the tests below replace
    // it for Details, Tiles and Content.
    SpecialListColumns columns{ListCI, nullptr, 1};
    if (style == VIEWSTYLE_DETAILS) columns = {DetailsCI, nullptr, Prefs->ContentDetailsCISortColumn};
    if (style == VIEWSTYLE_TILES) columns = {TilesCI, nullptr, 1};
    if (style == VIEWSTYLE_CONTENT) columns = {ContentCI, nullptr, 1};
    FinishSpecialList(style, columns);
}
