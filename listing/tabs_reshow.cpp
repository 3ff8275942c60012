// The re-show of a tab's kept rows, one function per list kind over one
// shared sequence.
#include "listing/tabs_reshow.h"

#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "listing/special_list_build.h"
#include "online/online_services.h"
#include "platform/gadgets/page.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/notify.h"
#include "tandrel/tandrel.h"
#include "window/window_services.h"

namespace {

// Puts the kept rows of a tab back on screen, with the work split into three steps that share the
// window's global state. Begin sets the controls and path text and detaches the rows shown before;
// then a column set is chosen, which writes WhichCI, WhichCIList and SortColumn; Finish sets the
// sort arrow, view style and separators, attaches the rows and counts them. The order matters
// because Finish reads the SortColumn written in the middle step. The public functions mostly
// supply the data in which the list kinds differ.
constexpr LONG MSG_SEARCH_RESULTS = 400;
constexpr LONG MSG_DUPLICATE_RESULTS = 619;

using gadgets::ColumnInfo;

// The column set of the Details style of a kind; the other styles share theirs.
struct DetailsSet {
    ColumnInfo* columnInfo;
    LONG sortColumn;
    // Goes into WhichCIList; null when the kind has no record list for its columns.
    GenericList* records;
};

struct Reshow {
    bool stopNotify;
    SpecialListControls disabled;
    LONG messageForPath;  // 0: the path text stays
    bool viewStyles;      // search and duplicate results have none
};

// The rows of the tab shown before are let go without a redraw.
void DetachRows() {
    // Before the content gadget exists there is nothing to detach.
    if (!Objects[OID_CONTENT]) return;
    const utility::TagItem tags[] = {{gadgets::LISTBROWSER_Labels, 0}, {utility::TAG_END, 0}};
    gadgets::SetPageGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]),
                                 Objects[OID_CONTENTPAGE], MainWindowWindow(), nullptr, tags);
}

// Drawer contents keep AtFTPMount: their path may lie on FTPMount.
void Begin(const Reshow& r, bool drawerContents = false) {
    if (r.stopNotify) Vek_StopNotify();
    SetSpecialListControls(r.disabled);
    if (r.messageForPath) SetCurrentPath(Vek_LocaleString(r.messageForPath));
    if (!drawerContents) AtFTPMount = 0;
    SetNavigationSelected(LBLocation);
    // Detaching ends the preparation, so the old rows are gone before the callers switch the
    // column set and attach the new ones.
    DetachRows();
}

// Styles 0 to 3 take their set; a stored style of 4 or more keeps the set
// and sort column that are attached and has no record list.
void SelectKindColumnSet(LONG style, const DetailsSet& details) {
    // Cleared before the switch because just the Details case sets it again; otherwise the record
    // list of the tab shown before would remain.
    WhichCIList = nullptr;
    switch (style) {
    case VIEWSTYLE_LIST: WhichCI = ListCI, SortColumn = 1; break;
    case VIEWSTYLE_DETAILS:
        WhichCI = details.columnInfo;
        SortColumn = details.sortColumn;
        WhichCIList = details.records;
        break;
    case VIEWSTYLE_TILES: WhichCI = TilesCI, SortColumn = 1; break;
    case VIEWSTYLE_CONTENT: WhichCI = ContentCI, SortColumn = 1; break;
    default: break;
    }
}

void Finish(bool viewStyles, LONG style, bool separators) {
    SetSortColumnArrow(SortColumn);
    if (viewStyles) {
        // ChangeViewStyle takes no argument, so the style is stored in ChooserSelected before the
        // call.
        ChooserSelected = style;
        ChangeViewStyle();
    }
    ShowVertSeparators = separators ? TRUE : FALSE;
    AttachContentRows();
    // The count must follow the attaching. A list without records can still hold a row saying that
    // it is empty, which would count as 1, so the record count decides and sets both values to 0.
    TotalNodes = ContentRowCount();
    if (Vek_GenericListCount(ContentList) == 0) {
        Selected = 0;
        TotalNodes = 0;
    }
}

// The path of the kinds that have a view style of their own. Vertical separators go with List and
// Details; Tiles and Content have none.
void ReshowKind(const Reshow& r, LONG style, const DetailsSet& details) {
    Begin(r);
    SelectKindColumnSet(style, details);
    Finish(true, style, style == VIEWSTYLE_LIST || style == VIEWSTYLE_DETAILS);
}

// Results have one fixed column set. Passing false to Finish leaves ChooserSelected alone, so the
// 0 given as style is not used.
void ReshowResults(LONG message, ColumnInfo* set) {
    Begin({true, {TRUE, TRUE, TRUE, TRUE}, message, false});
    WhichCI = set;
    WhichCIList = nullptr;
    SortColumn = 1;
    Finish(false, 0, false);
}

// Index 0 takes the set of recent entries, any other index the full set. The same test picks the
// sort column, so the two cannot disagree.
DetailsSet RepositoryDetails(UWORD whichIndex) {
    return {whichIndex == 0 ? FTPSitesRecentCI : FTPSitesFullCI, RepositoryOrderColumn(whichIndex == 0), nullptr};
}

}  // namespace

void BuildBookmarksList_Tabs() {
    ReshowKind({false, {TRUE, TRUE, FALSE, FALSE}, 0, true}, Prefs->BookmarksViewStyle, {BookmarksCI, 1, nullptr});
}

void BuildFavoritesList_Tabs() {
    ReshowKind({false, {TRUE, TRUE, FALSE, FALSE}, 0, true}, Prefs->FavoritesViewStyle, {FavoritesCI, 1, nullptr});
}

// Details takes the column set and sort column that BuildWorkbenchList also uses, so the kept rows
// meet the columns they were made for. A change in one place needs the same change in the other.
void BuildWorkbenchList_Tabs() {
    ReshowKind({false, {TRUE, FALSE, TRUE, FALSE}, 0, true}, Prefs->WorkbenchViewStyle,
               {DetailsCI, Prefs->ContentDetailsCISortColumn, nullptr});
}

void BuildComputerList_Tabs() {
    ReshowKind({false, {TRUE, FALSE, FALSE, FALSE}, 0, true}, Prefs->ComputerViewStyle,
               {ComputerCI, Prefs->ComputerDetailsCISortColumn, ShowComputerColumnsList});
}

// Details takes the same set and sort column as List, so these two styles show the same columns
// here.
void BuildAssignsList_Tabs() {
    ReshowKind({true, {TRUE, FALSE, FALSE, FALSE}, 0, true}, Prefs->AssignsViewStyle, {ListCI, 1, nullptr});
}

void BuildFTPSitesList_Tabs() {
    ReshowKind({false, {TRUE, TRUE, TRUE, FALSE}, 0, true}, Prefs->FTPSitesViewStyle, {FTPSitesCI, 1, nullptr});
}

// The first control is disabled at level 0 alone; from level 1 on it can be used.
void BuildOS4DepotList_Tabs() {
    ReshowKind({true, {OS4DepotLevel == 0, TRUE, TRUE, FALSE}, 0, true}, Prefs->FTPSitesViewStyle,
               RepositoryDetails(WhichOS4Depot));
}

void BuildAminetList_Tabs() {
    ReshowKind({true, {AminetLevel == 0, TRUE, TRUE, FALSE}, 0, true}, Prefs->FTPSitesViewStyle,
               RepositoryDetails(WhichAminet));
}

void BuildSearchList_Tabs() {
    // The results are attached again before the fill is resumed.
    ReshowResults(MSG_SEARCH_RESULTS, SearchCI);
    ResumeContentFill();
}

void BuildDuplicateFileList_Tabs() { ReshowResults(MSG_DUPLICATE_RESULTS, DuplicateCI); }

void BuildArchiveList_Tabs() {
    // Top means level 0 with exactly one history entry. With two entries, or without a
    // HistoryList, the first control stays enabled even at level 0. The null test must stand
    // before the count.
    const bool atTop = ArchiveLevel == 0 && HistoryList && Vek_GenericListCount(HistoryList) == 1;
    ReshowKind({true, {atTop, TRUE, TRUE, FALSE}, 0, true}, Prefs->ArchiveViewStyle,
               {ArchiveCI, Prefs->ArchiveDetailsCISortColumn, ShowArchiveColumnsList});
}

void BuildContentList_Tabs() {
    // With a current tab its own RowsViewStyle counts, not the preference; the other kinds in this
    // document go by their preference.
    const LONG style = TabsNode ? TabsNode->RowsViewStyle : Prefs->ContentViewStyle;
    Begin({false, {FALSE, FALSE, FALSE, FALSE}, 0, true}, true);
    if (style == VIEWSTYLE_THUMBNAIL || style == VIEWSTYLE_THUMBNAIL_DETAILS) ThumbnailSizeBox();
    SetDetailsIconColumnWidth(style);
    SelectContentColumnSet(style);
    if (style == VIEWSTYLE_FILMSTRIP) {
        if (Objects[OID_PICTUREFLOW]) {
            // ~0 is the customary Amiga value for taking a list away from a gadget. The film strip
            // lets go of its nodes before ShowFilmstrip is called.
            const utility::TagItem drop[] = {{tandrel::TANDREL_Nodes, ~IPTR(0)}, {utility::TAG_END, 0}};
            gadgets::SetPageGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[OID_PICTUREFLOW]),
                                         Objects[OID_FILMSTRIPPAGE], MainWindowWindow(), nullptr, drop);
        }
        ShowFilmstrip();
    }
    // Thumbnail details also has columns to separate, so this test has one style more than the one
    // in ReshowKind.
    Finish(true, style, style == VIEWSTYLE_LIST || style == VIEWSTYLE_DETAILS ||
                            style == VIEWSTYLE_THUMBNAIL_DETAILS);
}
