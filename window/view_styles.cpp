/*
 * Chooses, stores and shows the view style of the current list. ChangeViewStyle takes the style
 * from ChooserSelected, writes it to the field that StoredViewStyle finds for the list kind, saves
 * the preferences and lets SetViewStyle rebuild the rows and update menus and popup. A style tied
 * to a path takes another way: CheckLocations leaves it in LocationsViewStyle, and
 * UpdateGadgets_LocationsViewStyle marks it in the popup, so the check has to come first.
 */
#include "window/view_styles.h"

#include <strings.h>

#include <cstring>

#include "browse/browse_services.h"
#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/selection.h"
#include "listing/shown_rows.h"
#include "listing/special_rows.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/gadget_ids.h"
#include "window/menu_dynamic.h"
#include "window/pane_group.h"
#include "window/record_walk.h"

using namespace gadgets;
using namespace intuition;
using utility::TAG_END;

LONG ChooserSelected = 0;
// The style of the location that covers the current drawer, or VIEWSTYLE_NONE when none does.
LONG LocationsViewStyle = VIEWSTYLE_NONE;
LONG OriginalViewStyle = 0;
LONG ContentPage = 0;

namespace {

// The popup's entries: the entry number is the style. The last three are
// offered for drawer contents only.
constexpr LONG kStyleMessages[] = {157, 158, 159, 160, 161, 1126, 162};
// Lists other than drawer contents get the first four of the seven entries, styles 0 to 3.
constexpr LONG SPECIAL_LIST_STYLES = 4;

intuition::Gadget* AsGadget(LONG slot) { return reinterpret_cast<intuition::Gadget*>(Objects[slot]); }

void FillViewStylePopup(LONG marked) {
    if (!ViewStyleChooserList) return;
    // The popup must let go of the list before its nodes are freed; it gets the list back once the
    // new nodes are in.
    intuition::SetAttrs(Objects[OID_VIEWSTYLE_POPUP], CHOOSER_Labels, IPTR(0), TAG_END);
    Vek_ClearChooserImages(ViewStyleChooserList);
    // The nodes are the list's own: freed before the list is refilled.
    while (exec::Node* node = exec::RemHead(ViewStyleChooserList)) FreeChooserNode(node);
    const LONG count = LBLocation == LBL_CONTENT ? LONG(std::size(kStyleMessages)) : SPECIAL_LIST_STYLES;
    for (LONG style = 0; style < count; ++style) {
        exec::Node* node = AllocChooserNode(CNA_Text, Vek_LocaleString(kStyleMessages[style]), CNA_Image,
                                            style == marked ? ImgObjects[IMG_CHECKMARK] : nullptr, TAG_END);
        if (node) exec::AddTail(ViewStyleChooserList, node);
    }
    intuition::SetGadgetAttrs(AsGadget(OID_VIEWSTYLE_POPUP), MainWindowWindow(), nullptr, CHOOSER_Labels,
                              ViewStyleChooserList, TAG_END);
}

// A per-path style does not change the page: only the stored drawer style does.
void ShowWantedContentPage() {
    if (!Objects[OID_CONTENTPAGE]) return;
    IPTR page = 0;
    intuition::GetAttr(PAGE_Current, Objects[OID_CONTENTPAGE], &page);
    ContentPage = LONG(page);
    const LONG wanted = WantedContentPage();
    // Nothing to switch, so the new layout of the whole window is spared.
    if (ContentPage == wanted) return;
    intuition::SetGadgetAttrs(AsGadget(OID_CONTENTPAGE), MainWindowWindow(), nullptr, PAGE_Current, wanted, TAG_END);
    // The new page may need other sizes, so the layout is worked out again from the root.
    RethinkLayout(AsGadget(OID_ROOT), MainWindowWindow(), nullptr, TRUE);
}

}  // namespace

// The result points into Prefs, so a write through it changes the record at once but lasts only if
// SavePrefs follows. The FTP, OS4Depot and Aminet lists share one field: a style set in one
// applies to all three. Other list kinds give nullptr, which callers must test for.
LONG* StoredViewStyle(LONG listKind) {
    switch (listKind) {
    case LBL_BOOKMARKS: return &Prefs->BookmarksViewStyle;
    case LBL_FAVORITES: return &Prefs->FavoritesViewStyle;
    case LBL_WORKBENCH: return &Prefs->WorkbenchViewStyle;
    case LBL_COMPUTER: return &Prefs->ComputerViewStyle;
    case LBL_ASSIGNS: return &Prefs->AssignsViewStyle;
    case LBL_FTPSITES:
    case LBL_OS4DEPOT:
    case LBL_AMINET: return &Prefs->FTPSitesViewStyle;
    case LBL_ARCHIVE: return &Prefs->ArchiveViewStyle;
    case LBL_CONTENT: return &Prefs->ContentViewStyle;
    default: return nullptr;
    }
}

void ChangeViewStyle() {
    LONG* stored = StoredViewStyle(LBLocation);
    // Picking the style already in use saves nothing and rebuilds no rows; only the menus and
    // gadgets are brought up to date.
    if (stored && *stored == ChooserSelected) {
        SetViewStyle(TRUE);
        return;
    }
    CollectPrefs();
    // Written after CollectPrefs, so that collecting cannot replace it, and before SavePrefs, so
    // that it is saved. The pointer was taken earlier, so CollectPrefs must leave the Prefs record
    // where it is.
    if (stored) *stored = ChooserSelected;
    SavePrefs(FALSE);
    SetViewStyle(FALSE);
    if (Prefs->ChangeAllTabs) SetRescanAllTabsByLocation(LBLocation);
}

void SetViewStyle(BOOL refreshOnly) {
    const auto showStyle = [] {
        UpdateMenus_ViewStyle();
        UpdateGadgets_ViewStyle();
    };
    if (refreshOnly) showStyle();
    else RebuildShownRows(showStyle);
}

void UpdateGadgets_ViewStyle() {
    const LONG* stored = StoredViewStyle(LBLocation);
    FillViewStylePopup(stored ? *stored : VIEWSTYLE_NONE);  // no stored style: no entry marked
    ShowWantedContentPage();
}

void UpdateGadgets_LocationsViewStyle() {
    FillViewStylePopup(LocationsViewStyle);
    ShowWantedContentPage();
}

namespace {

// Whether the path is the drawer or lies below it: "Work:Music" holds
// "work:music/Live" but not "Work:MusicVideos". Names are compared without
// regard to case, as the file system compares them.
bool WithinDrawer(const char* path, const char* drawer) {
    // Trailing slashes are not counted: "Work:Music/" is compared as the 10 characters of
    // "Work:Music".
    size_t length = std::strlen(drawer);
    while (length > 0 && drawer[length - 1] == '/') --length;
    // An empty drawer, or one made only of slashes, would match any path and is turned down here.
    if (length == 0 || strncasecmp(path, drawer, length) != 0) return false;
    const char next = path[length];
    // The match must end at a name's end. For "Work:MusicVideos" the next character is "V", so
    // "Work:Music" does not hold it. After a volume such as "Work:" a name follows directly, so
    // the colon is enough.
    return next == '\0' || next == '/' || drawer[length - 1] == ':';
}

}  // namespace

void CheckLocations() {
    LocationsViewStyle = VIEWSTYLE_NONE;
    bool found = false;
    ForEachRecord<LocationsNode>(LocationsList, [&](LocationsNode* location) {
        // The walk is not cut short, so this flag makes the first match in list order win: with
        // "Work:" listed ahead of "Work:Music", the drawer "Work:Music" gets the style of "Work:".
        if (found || !location->ln_Path[0]) return;
        if (!WithinDrawer(CurrentPath, location->ln_Path)) return;
        LocationsViewStyle = location->ln_ViewStyle;
        found = true;
    });
}
