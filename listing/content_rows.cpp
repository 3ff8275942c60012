// Building the rows of drawer contents in the view style in force.
#include "listing/content_rows.h"

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/content_gadget.h"
#include "listing/content_row_parts.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/file_types.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/shared_row_pictures.h"
#include "listing/sorting.h"
#include "listing/special_list_build.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/scroller.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "support/label_lists.h"
#include "support/paths.h"
#include "tandrel/tandrel.h"
#include "window/window_services.h"

namespace {

using gadgets::LBNA_Column;
using utility::TagItem;

// Builds the rows of a drawer's records into lblist2 and puts them on show. The work runs in
// order: BeginContentRows, then BuildSomeContentRows until it returns TRUE, then ShowContentRows;
// BuildContentList does it all in one go. ContentRowSteps carries the position between calls, but
// the striping, the filmstrip offset and the name column are globals, so two builds cannot be
// interleaved. Rows refer to their records, and pictures and labels are stored in the record for
// later release.
constexpr char kFilmstripDrawer[] = "PROGDIR:Images/Img_Drawer.png";
constexpr char kFilmstripProject[] = "PROGDIR:Images/Img_Project.png";

// Indexed by Prefs->ThumbnailSize, so the order is part of the saved preference: 1 means 64 by 64,
// 6 means 256 by 144.
const ThumbnailBox kThumbnailBoxes[8] = {{64, 36},   {64, 64},   {128, 72},  {128, 128},
                                         {192, 108}, {200, 200}, {256, 144}, {256, 256}};

// The view style the drawer is shown in (a per-drawer style wins).
LONG ShownViewStyle() {
    // Runs before LocationsViewStyle is read below. Asking for the style is not free of effects:
    // with a per-drawer style it also sets ChooserSelected and OriginalViewStyle.
    CheckLocations();
    if (LocationsViewStyle == VIEWSTYLE_NONE) return Prefs->ContentViewStyle;
    ChooserSelected = Prefs->ContentViewStyle;
    // Kept so that ShowContentRows can restore the preference after it has updated the gadgets for
    // the drawer's own style.
    OriginalViewStyle = Prefs->ContentViewStyle;
    return LocationsViewStyle;
}

bool IsThumbnailStyle(LONG style) { return style == VIEWSTYLE_THUMBNAIL || style == VIEWSTYLE_THUMBNAIL_DETAILS; }
bool IsDetailsStyle(LONG style) { return style == VIEWSTYLE_DETAILS || style == VIEWSTYLE_THUMBNAIL_DETAILS; }

// Rows whose type shows only in cells that point at the record's texts can
// show before the types are known; pictures and labels are made once.
bool TypesOnlyInCells(LONG style) {
    // With actual icons off, ListPicture decides from the entry type and the gathered paths alone.
    // With them on it may need the default icon's name, so the contents have to be filled first.
    return (style == VIEWSTYLE_DETAILS || style == VIEWSTYLE_LIST) && !Prefs->ShowActualIcons;
}

UWORD ColumnsOf(LONG style) {
    if (IsDetailsStyle(style)) return UWORD(TotalColumnsDetails);
    // Content has the picture and two labels; the remaining styles have the picture and one text
    // or label.
    return style == VIEWSTYLE_CONTENT ? 3 : 2;
}

void Add(std::vector<TagItem>& tags, utility::Tag tag, IPTR data) { tags.push_back({tag, data}); }

// For the placeholder row. Unlike in BuildRow, a failed allocation is not reported and the list
// simply stays as it was.
void AddRow(std::vector<TagItem>& tags, UWORD columns) {
    tags.push_back({utility::TAG_END, 0});
    exec::Node* row = gadgets::AllocListBrowserNodeA(columns, tags.data());
    if (row) exec::AddTail(lblist2, row);
}

// The row of a record; FALSE when it cannot be allocated.
bool BuildRow(struct ContentNode* r, const RowBuild& build, const EntryStyle& style, std::vector<TagItem>& tags) {
    const LONG background = StripePen();
    const UWORD columns = ColumnsOf(build.style);
    // The caller passes the same vector for each row; clearing it keeps its storage, so the rows
    // do not each allocate one.
    tags.clear();
    Add(tags, gadgets::LBNA_Flags, gadgets::LBFLG_CUSTOMPENS);
    Add(tags, gadgets::LBNA_Priority, IsDrawerLike(r->cn_EntryType) ? 0 : 1);
    // The link from a row back to its record, which ShowSoundFactsOf relies on.
    Add(tags, gadgets::LBNA_UserData, IPTR(r));
    Add(tags, LBNA_Column, 0);
    if (build.style != VIEWSTYLE_FILMSTRIP) {
        // Kept in the record as well as in the row, because the release code finds pictures and
        // labels through the records, not the rows.
        r->cn_Image = ChooseRowPicture(r, build);
        Add(tags, gadgets::LBNCA_Image, IPTR(r->cn_Image));
        Add(tags, gadgets::LBNCA_HorizJustify, gadgets::LCJ_CENTRE);
    }
    Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
    switch (build.style) {
    case VIEWSTYLE_DETAILS:
    case VIEWSTYLE_THUMBNAIL_DETAILS: AppendDetailsCells(tags, r, style, background); break;
    case VIEWSTYLE_TILES:
    case VIEWSTYLE_THUMBNAIL:
        r->cn_Label1 = MakeNameLabel(r, build.style, style);
        Add(tags, LBNA_Column, 1);
        Add(tags, gadgets::LBNCA_Image, IPTR(r->cn_Label1));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
        break;
    case VIEWSTYLE_CONTENT:
        r->cn_Label1 = MakeNameLabel(r, build.style, style);
        r->cn_Label2 = MakeContentLabel2(r);
        Add(tags, LBNA_Column, 1);
        Add(tags, gadgets::LBNCA_Image, IPTR(r->cn_Label1));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
        Add(tags, LBNA_Column, 2);
        Add(tags, gadgets::LBNCA_Image, IPTR(r->cn_Label2));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
        break;
    default:  // List and Filmstrip: the name
        Add(tags, LBNA_Column, 1);
        Add(tags, gadgets::LBNCA_Text, IPTR(r->cn_Name));  // shown, copied only when edited
        if (build.style == VIEWSTYLE_LIST) {
            Add(tags, gadgets::LBNCA_Editable, TRUE);
            Add(tags, gadgets::LBNCA_MaxChars, 107);
            Add(tags, gadgets::LBNCA_SoftStyle, style.softStyle);
        }
        Add(tags, gadgets::LBNCA_FGPen, IPTR(style.pen));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(background));
        break;
    }
    tags.push_back({utility::TAG_END, 0});
    exec::Node* row = gadgets::AllocListBrowserNodeA(columns, tags.data());
    // Any picture or labels made by now are already stored in the record, so they are not lost
    // with the row.
    if (!row) return false;
    exec::AddTail(lblist2, row);
    return true;
}

// The strip's picture of a record; nullptr when it gets neither picture nor row.
CONST_STRPTR FilmstripPicture(const struct ContentNode* r) {
    if (IsDrawerLike(r->cn_EntryType)) return kFilmstripDrawer;
    if (r->cn_DTGroup == DTG_PICTURE) return ContentPath(r);
    return Prefs->FilmstripOnlyDrawersAndImages ? nullptr : kFilmstripProject;
}

void AddPlaceholderRow(LONG style) {
    if (style == VIEWSTYLE_FILMSTRIP || style > VIEWSTYLE_FILMSTRIP) return;
    const UWORD columns = ColumnsOf(style);
    std::vector<TagItem> tags;
    // Read only, so the empty row cannot be selected. It carries no record, which code that goes
    // from row to record has to allow for.
    Add(tags, gadgets::LBNA_Flags, gadgets::LBFLG_CUSTOMPENS | gadgets::LBFLG_READONLY);
    for (UWORD c = 0; c < columns; ++c) {
        Add(tags, LBNA_Column, c);
        Add(tags, gadgets::LBNCA_Text, IPTR(""));
        Add(tags, gadgets::LBNCA_BGPen, IPTR(StripePen()));
    }
    AddRow(tags, columns);
}

// One record's row, or none for a hidden icon file or a style shown
// without rows; FALSE when a row could not be allocated.
bool BuildRecordRow(struct ContentNode* r, const RowBuild& build, std::vector<TagItem>& tags) {
    // Starts from -1, so it is the record's position in ContentList counted from 0, including
    // records that get no row.
    ++FilmstripOffset;
    // TRUE here means carry on: a hidden icon file is no failure. On an FTP mount such files are
    // shown whatever the preference says.
    if (!AtFTPMount && Prefs->ProcessInfoFiles && Vek_IsInfoFile(EntryName(r))) return true;
    const EntryStyle style = EntryStyleOf(r->cn_EntryType);
    FGColor = style.pen;
    // Flipped after the test for hidden icon files, so they do not disturb the alternation. It
    // begins at 1, which makes the first shown row 0.
    StripingRow = StripingRow ? 0 : 1;
    if (build.style > VIEWSTYLE_FILMSTRIP) return true;
    if (build.style == VIEWSTYLE_FILMSTRIP) {
        CONST_STRPTR picture = FilmstripPicture(r);
        // A file left out by the strip's preference gets neither a picture nor a row, so the two
        // stay in step.
        if (!picture) return true;
        ContentNodeToFilmstripList(picture, ContentPath(r));
    }
    return BuildRow(r, build, style, tags);
}

}  // namespace

ThumbnailBox ThumbnailSizeBox() {
    // A value outside the table is replaced by 1 in the preferences themselves, not just for this
    // call: 9 becomes 1 and gives 64 by 64.
    if (Prefs->ThumbnailSize < 0 || Prefs->ThumbnailSize > 7) Prefs->ThumbnailSize = 1;
    return kThumbnailBoxes[Prefs->ThumbnailSize];
}

void SetDetailsIconColumnWidth(LONG style) {
    if (!DetailsCI || !IsDetailsStyle(style)) return;
    // The fixed width leaves 6 pixels beside a 20 pixel list icon. Thumbnails get their own width
    // plus 10, so a 128 wide box makes the column 138.
    const ULONG width = style == VIEWSTYLE_DETAILS ? 26 : ThumbnailSizeBox().width + 10;
    gadgets::SetLBColumnInfoAttrs(DetailsCI, gadgets::LBCIA_Column, 0, gadgets::LBCIA_Width, width,
                                  utility::TAG_END);
}

void SelectContentColumnSet(LONG style) {
    // Defaults that the cases below override: no column list, and sorting by the name in column 1.
    // Only the two Details styles have a list of columns and a saved sort column.
    WhichCIList = nullptr;
    SortColumn = 1;
    switch (style) {
    case VIEWSTYLE_LIST: WhichCI = ListCI; break;
    case VIEWSTYLE_DETAILS:
    case VIEWSTYLE_THUMBNAIL_DETAILS:
        WhichCI = DetailsCI;
        WhichCIList = ShowDetailsColumnsList;
        SortColumn = Prefs->ContentDetailsCISortColumn;
        break;
    case VIEWSTYLE_TILES: WhichCI = TilesCI; break;
    case VIEWSTYLE_CONTENT: WhichCI = ContentCI; break;
    case VIEWSTYLE_THUMBNAIL: WhichCI = ThumbnailCI; break;
    case VIEWSTYLE_FILMSTRIP:
        WhichCI = FilmstripCI;
        SortColumn = 0;
        break;
    default:
        WhichCI = IconsCI;
        SortColumn = 0;
        break;
    }
}

void ShowFilmstrip() {
    if (Objects[OID_PICTUREFLOW]) {
        utility::TagItem tags[] = {{tandrel::TANDREL_Nodes, IPTR(FilmstripList)},
                                   {tandrel::TANDREL_Style, IPTR(Prefs->FilmstripStyle)},
                                   {tandrel::TANDREL_Effect, IPTR(Prefs->FilmstripEffect)},
                                   {tandrel::TANDREL_CurrentPosition, IPTR(Prefs->FilmstripPosOfCurrent)},
                                   {tandrel::TANDREL_Current, 0},
                                   {tandrel::TANDREL_HintMode, 3},
                                   {tandrel::TANDREL_NoUpscale, IPTR(Prefs->FilmstripNoUpscale)},
                                   {utility::TAG_END, 0}};
        Vek_RefreshSetPageGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[OID_PICTUREFLOW]),
                                       Objects[OID_FILMSTRIPPAGE], MainWindowWindow(), nullptr, tags);
    }
    if (Objects[OID_FILMSTRIPSCROLLER]) {
        // The scroller starts at 0 to agree with the current picture set above.
        utility::TagItem tags[] = {{gadgets::SCROLLER_Top, 0},
                                   {gadgets::SCROLLER_Total, IPTR(FilmstripTotalNodes)},
                                   {utility::TAG_END, 0}};
        Vek_RefreshSetPageGadgetAttrsA(reinterpret_cast<intuition::Gadget*>(Objects[OID_FILMSTRIPSCROLLER]),
                                       Objects[OID_FILMSTRIPPAGE], MainWindowWindow(), nullptr, tags);
    }
}

void AttachContentRows(gadgets::ListBrowserFoundRows* found) {
    SetContentListAttrs(gadgets::LISTBROWSER_ColumnInfo, WhichCI, gadgets::LISTBROWSER_VertSeparators,
                        ShowVertSeparators, gadgets::LISTBROWSER_AutoFit, Prefs->AutoFitColumns,
                        gadgets::LISTBROWSER_Labels, lblist2, gadgets::LISTBROWSER_FoundRows, found,
                        utility::TAG_END);
    // Set in a second call, once the rows are attached, because the position refers to a row of
    // the new list.
    SetContentListAttrs(gadgets::LISTBROWSER_Top, LBTop, utility::TAG_END);
}

void ShowSoundFactsOf(const std::unordered_set<const struct ContentNode*>& records) {
    if (records.empty() || LBLocation != LBL_CONTENT || !lblist2 || !ShowDetailsColumnsList) return;
    // The tab remembers the style its rows were built in, which is what counts here; the style in
    // force is asked for only when there is no tab.
    if (!IsDetailsStyle(TabsNode ? TabsNode->RowsViewStyle : ShownViewStyle())) return;
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
        IPTR data = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_UserData, &data, utility::TAG_END);
        const auto* r = reinterpret_cast<const struct ContentNode*>(data);
        // One pass over the rows with a set lookup each, instead of a search through the rows for
        // each record. The null test passes over a row without a record.
        if (r && records.count(r)) PointSoundCells(row, r);
    }
}

// The gadget's own count is used when it exists, so it must already have the rows attached.
// Otherwise lblist2 is counted and must not be null.
LONG ContentRowCount() {
    if (Objects[OID_CONTENT]) {
        IPTR total = 0;
        intuition::GetAttr(gadgets::LISTBROWSER_TotalNodes, Objects[OID_CONTENT], &total);
        return LONG(total);
    }
    LONG count = 0;
    for (exec::Node* n = lblist2->lh_Head; n->ln_Succ; n = n->ln_Succ) ++count;
    return count;
}

// The same test as in BeginContentRows. When this is TRUE and the types are not yet known, that
// call fills them all at once, so a caller working in small steps should have them filled
// beforehand.
BOOL ContentRowsNeedTypesFirst() { return !TypesOnlyInCells(ShownViewStyle()); }

void BeginContentRows(ContentRowSteps& rows) {
    StripingRow = 1;
    RowBuild& build = rows.build;
    build.style = ShownViewStyle();
    // Must come before any row: pictures and labels take in the type, size and similar facts when
    // they are made and do not follow later changes to the record.
    if (!TypesOnlyInCells(build.style)) FillContentsNow();
    if (IsThumbnailStyle(build.style)) build.thumb = ThumbnailSizeBox();
    // The shown strip goes only when the new one is made (then all at once).
    if (build.style == VIEWSTYLE_FILMSTRIP) FreeFilmstripList();
    FilmstripOffset = -1;
    DetailsNameColumnNum = 1;  // the Details cells find it again
    build.paths.Start(ContentList);  // gathered by the first calls of BuildSomeContentRows
    BeginSharedRowPictures();
    // In an empty list this is already the end node, so the row loop does nothing and the build
    // reports itself finished.
    rows.next = ContentList->gl_List.mlh_Head;
}

// Does at most count units of work and returns TRUE when the build is complete. Looking at a
// record for icon files and making a row both draw on count: with 60 records and a count of 100,
// 60 go to the looking and 40 rows are made, so a second call makes the last 20.
BOOL BuildSomeContentRows(ContentRowSteps& rows, ULONG count) {
    if (!rows.pathsKnown) {
        size_t looked = 0;
        rows.pathsKnown = rows.build.paths.GatherSome(count, &looked);
        rows.looked += ULONG(looked);
        count -= ULONG(looked);
    }
    // No row may be made from a partial path set: an entry whose icon file had not been seen yet
    // would get a ghosted picture.
    if (!rows.pathsKnown) return FALSE;
    // Loading icons touches files, and a requester would hold up the build. There must be no
    // return between here and EnableRequesters.
    DisableRequesters();
    std::vector<TagItem> tags;
    tags.reserve(128);
    for (; count && rows.next->mln_Succ; --count) {
        auto* r = reinterpret_cast<struct ContentNode*>(rows.next);
        // Moved on before the row is built, because a failed row then sets it to the list's end.
        // The address of mlh_Tail, read as a node, has a null successor, so the loop stops and the
        // call returns TRUE with the rows made so far.
        rows.next = rows.next->mln_Succ;
        ++rows.made;
        // Rows that cannot be had end the list where it stands.
        if (!BuildRecordRow(r, rows.build, tags)) rows.next = reinterpret_cast<exec::MinNode*>(&ContentList->gl_List.mlh_Tail);
    }
    // The rows are found for the listbrowser as they are made, in the same
    // bounded steps, rather than all in the turn that shows them.
    gadgets::FindListBrowserRows(&rows.found, lblist2, ~ULONG(0));
    EnableRequesters();
    return rows.next->mln_Succ ? FALSE : TRUE;
}

LONG ContentRowsStyle(const ContentRowSteps& rows) { return rows.build.style; }

void BuildContentList() {
    ContentRowSteps rows;
    BeginContentRows(rows);
    // The count is so large that the gathering and all the rows are done in this one call, which
    // is why the result is not looked at.
    BuildSomeContentRows(rows, ~ULONG(0));
    ShowContentRows(rows);
}

void ShowContentRows(ContentRowSteps& rows) {
    const RowBuild& build = rows.build;
    ShownViewStyle();  // the chooser's state for this drawer's style, as before the rows
    SetSpecialListControls({FALSE, FALSE, FALSE, FALSE});
    SetNavigationSelected(LBLocation);
    NumSelected = 0;
    if (TabsNode) TabsNode->RowsViewStyle = build.style;
    SetDetailsIconColumnWidth(build.style);
    // For the filmstrip the old strip was freed in BeginContentRows, before the new one was
    // filled. Freeing it here would throw the new one away.
    if (build.style != VIEWSTYLE_FILMSTRIP) FreeFilmstripList();
    // This counts records, not rows: a drawer holding nothing but hidden icon files gets no
    // placeholder.
    if (Vek_GenericListCount(ContentList) == 0) {
        // Remembers that the row added next is not an entry, so that it can be taken out of the
        // total at the end.
        ActuallyZero = TRUE;
        AddPlaceholderRow(build.style);
    }

    // Sets WhichCI and SortColumn, which the sort arrow and AttachContentRows read below, so it
    // has to come before them.
    SelectContentColumnSet(build.style);
    if (build.style == VIEWSTYLE_FILMSTRIP) ShowFilmstrip();
    SetSortColumnArrow(SortColumn);
    if (LocationsViewStyle == VIEWSTYLE_NONE) ChooserSelected = build.style;
    ChangeViewStyle();
    if (LocationsViewStyle != VIEWSTYLE_NONE) {
        UpdateGadgets_LocationsViewStyle();
        // Undone after ChangeViewStyle and the gadget update, so the drawer's own style does not
        // become the general preference.
        Prefs->ContentViewStyle = OriginalViewStyle;
    }
    // Read by AttachContentRows, so it is set before that call.
    ShowVertSeparators = build.style == VIEWSTYLE_LIST || IsDetailsStyle(build.style);
    AttachContentRows(&rows.found);
    Selected = 0;
    // Taken after the rows are attached, since the gadget's count is used when there is one.
    TotalNodes = ContentRowCount();
    // The placeholder would make an empty drawer count as 1, so the total is put back to 0 and the
    // mark cleared for the next drawer.
    if (ActuallyZero) {
        ActuallyZero = FALSE;
        TotalNodes = 0;
    }
}
