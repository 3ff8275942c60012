// Rows of the Bookmarks and Favorites lists: twins over two record types.
// Icon, pen and style follow what the location is: a device, an assign or a
// drawer.
#include <string>

#include "browse/bookmark_records.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/special_list_build.h"
#include "listing/special_row_images.h"
#include "listing/special_rows.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/paths.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

enum class PathClass { Drawer, Assign, Device };

// ENV: is taken as an assign without looking it up. Any other path that is not a root is a drawer.
// A root is an assign if the master assigns list has it, and otherwise a device, so that list must
// be filled before the rows are built.
PathClass ClassOf(CONST_STRPTR path) {
    if (utility::Stricmp(path, "ENV:") == 0) return PathClass::Assign;
    if (!Vek_IsDeviceRoot(path)) return PathClass::Drawer;
    return FindMasterAssignsNode(path) ? PathClass::Assign : PathClass::Device;
}

EntryStyle StyleOf(PathClass c) {
    if (c == PathClass::Assign) return AssignsEntryStyle();
    if (c == PathClass::Device) return DevicesEntryStyle();
    return DrawersEntryStyle();
}

// Details shows the path in a third column and Content has an empty one; the other styles have
// icon and name only.
UWORD RowColumns(LONG style) { return style == VIEWSTYLE_DETAILS || style == VIEWSTYLE_CONTENT ? 3 : 2; }

// The program's own picture for the class, used when actual icons are switched off.
intuition::Object* TableImage(PathClass c, LONG style) {
    if (c == PathClass::Assign) return CopyTableImage(StyleImageSlot(style, IMG_ASSIGNS_32, IMG_LIST_ASSIGN));
    if (c == PathClass::Device) return CopyTableImage(StyleImageSlot(style, IMG_HARDDISK_32, IMG_LIST_HARDDISK));
    return CopyTableImage(StyleImageSlot(style, IMG_DRAWER_32, IMG_LIST_DRAWER));
}

intuition::Object* ActualImage(PathClass c, CONST_STRPTR path, LONG style) {
    switch (c) {
    case PathClass::Device:
        // The icon of a volume is the file Disk.info in its root, so "Work:" gives
        // "Work:Disk.info". The default device icon is named as the fallback.
        return OwnOrDefaultIcon(style, (std::string(path) + "Disk.info").c_str(), IMG_LIST_HARDDISK,
                                "ENVARC:Sys/def_disk.info");
    case PathClass::Drawer:
        // The icon of a drawer lies beside it under the same name: "Work:Docs" gives
        // "Work:Docs.info". The path must therefore have no slash at its end.
        return OwnOrDefaultIcon(style, (std::string(path) + ".info").c_str(), IMG_LIST_DRAWER,
                                "ENVARC:Sys/def_drawer.info");
    case PathClass::Assign:
        // An assign has no icon file of its own. Tiles loads a picture at the size from the
        // settings, or the default drawer icon if that picture is missing; every other style takes
        // the table image.
        if (style != VIEWSTYLE_TILES) return TableImage(c, style);
        {
            const ULONG size = ULONG(Prefs->TilesIconSize);
            constexpr CONST_STRPTR ASSIGNS_PICTURE = "PROGDIR:Images/Img_Assigns.png";
            if (Vek_FileExists(ASSIGNS_PICTURE)) return Vek_LoadImage(ASSIGNS_PICTURE, size, size, TRUE, TRUE, FALSE);
            return Vek_LoadImage("ENVARC:Sys/def_drawer.info", size, size, TRUE, TRUE, FALSE);
        }
    }
    return nullptr;
}

// One row; the record's image field is written.
BOOL BuildLocationRow(GenericNode* record, CONST_STRPTR name, CONST_STRPTR path, intuition::Object*& image,
                      LONG style) {
    // image refers to the field of the caller's record, so the object made here is kept there. If
    // no row can be added the function returns before the field is written.
    const LONG bg = NextStripe();
    const PathClass c = ClassOf(path);
    const EntryStyle es = StyleOf(c);
    // FGColor is set before the row is added, and the name and path cells below take their pen
    // from it.
    FGColor = es.pen;
    exec::Node* row = AddSpecialRow(RowColumns(style), 0, record, bg);
    if (!row) return FALSE;
    image = Prefs->ShowActualIcons ? ActualImage(c, path, style) : TableImage(c, style);
    SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_HorizJustify, LCJ_CENTRE, LBNA_Column, 1, LBNCA_Text, name,
                            LBNCA_FGPen, FGColor, LBNCA_SoftStyle, es.softStyle);
    if (style == VIEWSTYLE_DETAILS) SetListBrowserNodeAttrs(row, LBNA_Column, 2, LBNCA_Text, path, LBNCA_FGPen, FGColor);
    if (style == VIEWSTYLE_CONTENT) SetListBrowserNodeAttrs(row, LBNA_Column, 2, LBNCA_Text, "");
    // The icon comes last and only if one was made; without it the row still counts as built.
    if (image) SetListBrowserNodeAttrs(row, LBNA_Column, 0, LBNCA_Image, image);
    return TRUE;
}

// The frame shared by both lists. fields makes the row of one record and returns FALSE to stop the
// loop. Record must begin with its list node, since the node pointer is cast straight to it.
template <typename Record, typename Fields>
void BuildLocationList(LONG style, gadgets::ColumnInfo* detailsColumns, Fields fields) {
    BeginSpecialList({TRUE, TRUE, FALSE, FALSE});
    StartSpecialRows(style);
    if (style >= VIEWSTYLE_LIST && style <= VIEWSTYLE_CONTENT) {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (!fields(reinterpret_cast<Record*>(n))) break;
        // The placeholder for an empty list is added only in the known styles; for any other,
        // ActuallyZero notes that there is nothing to show.
        if (ContentList->gl_Count == 0) AddEmptyListRow(RowColumns(style));
    } else if (ContentList->gl_Count == 0) {
        ActuallyZero = TRUE;
    }
    SpecialListColumns columns{ListCI, nullptr, 1};
    // Only Details differs between the two lists, which is why its columns come in as a parameter.
    if (style == VIEWSTYLE_DETAILS) columns = {detailsColumns, nullptr, 1};
    if (style == VIEWSTYLE_TILES) columns = {TilesCI, nullptr, 1};
    if (style == VIEWSTYLE_CONTENT) columns = {ContentCI, nullptr, 1};
    FinishSpecialList(style, columns);
}

}  // namespace

void BuildBookmarksList() {
    const LONG style = Prefs->BookmarksViewStyle;
    // The lambda maps the record's own field names to the common row builder. bn_Image is passed
    // by reference, so the image ends up in the record.
    BuildLocationList<struct BookmarksNode>(style, BookmarksCI, [style](struct BookmarksNode* r) {
        return BuildLocationRow(r, r->bn_Name, r->bn_Path, r->bn_Image, style);
    });
}

void BuildFavoritesList() {
    // The style is read once and used for both the rows and the columns, so the two cannot
    // disagree.
    const LONG style = Prefs->FavoritesViewStyle;
    BuildLocationList<struct FavoritesNode>(style, FavoritesCI, [style](struct FavoritesNode* r) {
        return BuildLocationRow(r, r->fn_Name, r->fn_Path, r->fn_Image, style);
    });
}
