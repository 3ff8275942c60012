// Making and freeing the column sets of the content list and the preview pane.
#include "listing/column_sets.h"

#include <vector>

#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "listing/sorting.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"

using gadgets::ColumnInfo;

// These globals own their sets. The Create functions store into them without freeing what was
// there, so the matching Free function has to run before a set is built a second time.
ColumnInfo *BookmarksCI = nullptr, *FavoritesCI = nullptr, *FTPSitesCI = nullptr, *FTPSitesRecentCI = nullptr,
           *FTPSitesFullCI = nullptr, *SearchCI = nullptr, *DuplicateCI = nullptr, *ListCI = nullptr,
           *TilesCI = nullptr, *ContentCI = nullptr, *ThumbnailCI = nullptr, *ComputerCI = nullptr,
           *ArchiveCI = nullptr, *DetailsCI = nullptr, *FilmstripCI = nullptr, *IconsCI = nullptr;
ColumnInfo *PreviewComputerCI = nullptr, *PreviewDeviceCI = nullptr, *PreviewAssignCI = nullptr,
           *PreviewDrawerFileCI = nullptr, *PreviewSoundMP3CI = nullptr, *PreviewEXIFCI = nullptr;

// For the first three this is the number of shown records plus one for the filler, as
// MakeFromRecords counts them. DetailsRow makes its rows with that many cells.
LONG TotalColumnsDetails = 0, TotalColumnsArchive = 0, TotalColumnsComputer = 0, TotalColumnsThumbnail = 0;
UWORD ColInfo_GetDimensions = FALSE, ColInfo_GetMP3 = FALSE, ColInfo_GetVersion = FALSE;

namespace {

// Zero cannot mark an absent attribute, because 0 is a real value here: flagE = 0 is sent as
// FALSE, while an unset flagE sends no tag.
constexpr LONG kUnset = -1;

// One column as the tables describe it; kUnset leaves an attribute out.
struct Column {
    LONG title = 0;  // message id, 0 for none
    LONG width = kUnset;
    LONG weight = kUnset;
    LONG flagD = kUnset, flagE = kUnset, flagF = kUnset;
    LONG arrow = kUnset;      // TRUE: the sort arrow on this column
    LONG direction = kUnset;  // 1 ascending arrow, 0 descending
    LONG whole = kUnset;      // TRUE: never narrower than its widest cell
    IPTR userData = 0;
};

// Turns one Column into a tag list and applies it to the numbered column of ci. LBCIA_Column comes
// first because the tags after it apply to the column it names. For {.width = 26, .flagE = 0} the
// list is Column, Width 26, UserData 0, Draggable 0, TAG_END; UserData is sent even when it is 0.
void Describe(ColumnInfo* ci, UWORD number, const Column& c) {
    std::vector<utility::TagItem> tags{{gadgets::LBCIA_Column, number}};
    const auto add = [&](utility::Tag tag, LONG value) {
        if (value != kUnset) tags.push_back({tag, IPTR(value)});
    };
    if (c.title) tags.push_back({gadgets::LBCIA_Title, reinterpret_cast<IPTR>(Vek_LocaleString(c.title))});
    add(gadgets::LBCIA_Width, c.width);
    add(gadgets::LBCIA_Weight, c.weight);
    tags.push_back({gadgets::LBCIA_UserData, c.userData});
    add(gadgets::LBCIA_Sortable, c.flagD);
    add(gadgets::LBCIA_Draggable, c.flagE);
    add(gadgets::LBCIA_Reserved, c.flagF);
    add(gadgets::LBCIA_SortArrow, c.arrow);
    add(gadgets::LBCIA_SortDirection, c.direction);
    add(gadgets::LBCIA_ShowWhole, c.whole);
    tags.push_back({utility::TAG_END, 0});
    gadgets::SetLBColumnInfoAttrsA(ci, tags.data());
}

// A set of the given columns; the user data of each is its number.
ColumnInfo* MakeFixed(std::vector<Column> columns) {
    // The vector came by value, so each userData can be overwritten with its index below: the icon
    // gets 0, the name 1. The columns in the caller's braces fix the size of the set.
    ColumnInfo* ci = gadgets::AllocLBColumnInfo(UWORD(columns.size()), utility::TAG_END);
    if (!ci) return nullptr;
    for (UWORD i = 0; i < columns.size(); ++i) {
        columns[i].userData = i;
        Describe(ci, i, columns[i]);
    }
    return ci;
}

// The preference says whether the order descends, while the tag wants 1 for ascending, so the
// sense is turned round: FALSE gives 1, TRUE gives 0.
LONG ArrowDirection(BOOL descending) { return descending ? 0 : 1; }

constexpr LONG NAME = 249, SIZE = 254, DATE = 255, VERSION = 260, DESCRIPTION = 262;

// Makes the fixed sets one after the other from the widths in Prefs, which must be loaded by now.
// A failed set ends the work at once, and the earlier ones keep their pointers so that
// FreeColumnInfoAll can release them. Columns with a preference width must stand in the order
// kFixed in column_widths.cpp lists them, since widths are moved by position.
BOOL MakeStatic() {
    const Column icon{.width = 26, .flagE = 0};
    BookmarksCI = MakeFixed({icon, {.title = NAME, .width = Prefs->Bookmarks_1Width, .flagE = 1},
                             {.title = 259, .width = Prefs->Bookmarks_2Width, .flagE = 1}});
    if (!BookmarksCI) return FALSE;
    FavoritesCI = MakeFixed({icon, {.title = NAME, .width = Prefs->Favorites_1Width, .flagE = 1},
                             {.title = 259, .width = Prefs->Favorites_2Width, .flagE = 1}});
    if (!FavoritesCI) return FALSE;
    FTPSitesCI = MakeFixed({icon, {.title = NAME, .width = Prefs->FTPSites_1Width, .flagE = 1},
                            {.title = 1375, .width = Prefs->FTPSites_2Width, .flagE = 1},
                            {.title = 1376, .width = Prefs->FTPSites_3Width, .flagE = 1}});
    if (!FTPSitesCI) return FALSE;
    FTPSitesRecentCI = MakeFixed({{.width = 26, .flagE = 1},
                                  {.title = NAME, .width = Prefs->FTPSitesRecent_1Width, .flagE = 1},
                                  {.title = 261, .width = Prefs->FTPSitesRecent_2Width, .flagE = 1},
                                  {.title = VERSION, .width = Prefs->FTPSitesRecent_3Width, .flagE = 1},
                                  {.title = SIZE, .width = Prefs->FTPSitesRecent_4Width, .flagE = 1},
                                  {.title = DATE, .width = Prefs->FTPSitesRecent_5Width, .flagE = 1, .whole = TRUE},
                                  {.title = DESCRIPTION, .width = Prefs->FTPSitesRecent_6Width, .flagE = 1}});
    if (!FTPSitesRecentCI) return FALSE;
    const LONG repoDirection = ArrowDirection(Prefs->FTPSitesSortDirection);
    // Any titled column of this list can be sorted, so each gets the arrow and the same direction;
    // whole goes to the date column alone.
    const auto full = [&](LONG title, LONG width) {
        return Column{.title = title, .width = width, .flagD = 1, .flagE = 1, .arrow = TRUE, .direction = repoDirection,
                      .whole = title == DATE ? TRUE : kUnset};
    };
    FTPSitesFullCI = MakeFixed({{.width = 26, .flagE = 1}, full(NAME, Prefs->FTPSitesFull_1Width),
                                full(VERSION, Prefs->FTPSitesFull_2Width), full(SIZE, Prefs->FTPSitesFull_3Width),
                                full(DATE, Prefs->FTPSitesFull_4Width), full(DESCRIPTION, Prefs->FTPSitesFull_5Width)});
    if (!FTPSitesFullCI) return FALSE;
    const LONG direction = ArrowDirection(Prefs->ContentSortDirection);
    SearchCI = MakeFixed({{.width = 70, .flagE = 0},
                          {.title = NAME, .weight = 100, .flagD = 1, .flagE = 0, .arrow = TRUE, .direction = direction}});
    if (!SearchCI) return FALSE;
    DuplicateCI = MakeFixed({{.width = 70, .flagE = 0}, {.title = NAME, .weight = 100, .flagE = 0}});
    if (!DuplicateCI) return FALSE;
    ListCI = MakeFixed({{.width = 26, .flagD = 1, .flagE = 0},
                        {.title = NAME, .weight = 100, .flagD = 1, .flagE = 1, .arrow = TRUE, .direction = direction}});
    if (!ListCI) return FALSE;
    // The icon column follows the icon size with 6 pixels to spare: icons of 48 give a column of
    // 54. The name column has a weight instead of a width, so no preference keeps its width.
    TilesCI = MakeFixed({{.width = Prefs->TilesIconSize + 6, .flagD = 1, .flagE = 0},
                         {.title = NAME, .weight = 100, .flagD = 1, .flagE = 0, .arrow = TRUE, .direction = direction}});
    if (!TilesCI) return FALSE;
    ContentCI = MakeFixed({{.width = 42, .flagD = 1, .flagE = 0},
                           {.title = NAME, .width = Prefs->Content_1Width, .flagD = 1, .flagE = 1, .flagF = 1,
                            .arrow = TRUE, .direction = direction},
                           {.width = Prefs->Content_2Width, .flagE = 1}});
    return ContentCI != nullptr;
}

// Titles of the record-built sets by ColumnId.
constexpr LONG kDetailsTitles[] = {0,   NAME, SIZE, DATE, 252, 256, 257, 258, 657, 658, 659, 660, 661,
                                   662, 663,  664,  665,  666, 667, 668, 669, 670, 671, 672, VERSION};
// The column id indexes the table directly, so there must be an entry for each id from 0 to
// COLUMN_ARCHIVE_LAST: eight entries for ids 0 to 7. Entry 0 is the untitled icon column.
constexpr LONG kArchiveTitles[] = {0, NAME, 263, 264, 265, DATE, 256, 257};
constexpr LONG kComputerTitles[] = {0, NAME, 250, 251, 252, 253};

struct RecordSet {
    GenericList* records;
    const LONG* titles;
    ULONG lastId;
    // A column id, not a position, so the arrow stays with its column when the records are
    // reordered.
    LONG sortColumn;
    BOOL descending;
    bool iconSortable;  // flag D on the icon column
    bool details;       // keeps the ColInfo_ flags
};

// Lays the set out as icon, shown records in list order, filler. The first pass counts the shown
// records, the icon record among them, because the allocation needs the size; the second describes
// the columns. Six shown Computer records give a total of 7: the icon in column 0, ids 1 to 5
// after it, the filler in 6. Code that finds a column by counting shown records agrees with this
// only while the icon record is shown and comes first.
ColumnInfo* MakeFromRecords(const RecordSet& set, LONG& total) {
    // Cleared first, since the loop below can only turn them on; the other sets leave them
    // untouched.
    if (set.details) ColInfo_GetDimensions = ColInfo_GetMP3 = ColInfo_GetVersion = FALSE;
    LONG shown = 0;
    for (auto* n = set.records ? set.records->gl_List.mlh_Head : nullptr; n && n->mln_Succ; n = n->mln_Succ)
        if (reinterpret_cast<ColumnInfoNode*>(n)->ci_Shown) ++shown;
    total = shown + 1;
    ColumnInfo* ci = gadgets::AllocLBColumnInfo(UWORD(total), utility::TAG_END);
    if (!ci) return nullptr;
    Describe(ci, 0, {.width = 26, .flagD = set.iconSortable ? 1 : kUnset, .flagE = 0, .userData = 0});
    Describe(ci, UWORD(shown), {.width = 10, .flagE = 1, .userData = COLUMN_FILLER});
    UWORD column = 1;
    for (auto* n = set.records ? set.records->gl_List.mlh_Head : nullptr; n && n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<ColumnInfoNode*>(n);
        // The icon was described above as column 0, and a hidden record must not use up a column
        // number.
        if (r->ci_ID == 0 || !r->ci_Shown) continue;
        // An id past the end of the table still gets its column, just without a title.
        const LONG title = r->ci_ID <= set.lastId ? set.titles[r->ci_ID] : 0;
        Column c{.title = title, .width = LONG(r->ci_Width), .flagD = 1, .flagE = 1, .userData = r->ci_ID};
        if (LONG(r->ci_ID) == set.sortColumn) {
            c.arrow = TRUE;
            c.direction = ArrowDirection(set.descending);
        }
        Describe(ci, column, c);
        // Hidden records were skipped above, so a flag goes up only for a column that is shown.
        if (set.details) {
            if (r->ci_ID == 7) ColInfo_GetDimensions = TRUE;
            if (r->ci_ID >= 8 && r->ci_ID <= 23) ColInfo_GetMP3 = TRUE;
            if (r->ci_ID == 24) ColInfo_GetVersion = TRUE;
        }
        ++column;
    }
    return ci;
}

// Takes the pointer by reference to clear the global itself, which makes a second release do
// nothing.
void Free(ColumnInfo*& ci) {
    if (ci) gadgets::FreeLBColumnInfo(ci);
    ci = nullptr;
}

}  // namespace

BOOL CreateColumnInfoStatic() { return MakeStatic(); }

BOOL CreateColumnInfoComputer() {
    ComputerCI = MakeFromRecords({ShowComputerColumnsList, kComputerTitles, COLUMN_COMPUTER_LAST,
                                  Prefs->ComputerDetailsCISortColumn, Prefs->ComputerSortDirection, false, false},
                                 TotalColumnsComputer);
    return ComputerCI != nullptr;
}

BOOL CreateColumnInfoArchive() {
    ArchiveCI = MakeFromRecords({ShowArchiveColumnsList, kArchiveTitles, COLUMN_ARCHIVE_LAST,
                                 Prefs->ArchiveDetailsCISortColumn, Prefs->ArchiveSortDirection, true, false},
                                TotalColumnsArchive);
    return ArchiveCI != nullptr;
}

BOOL CreateColumnInfoDetails() {
    DetailsCI = MakeFromRecords({ShowDetailsColumnsList, kDetailsTitles, COLUMN_DETAILS_LAST,
                                 Prefs->ContentDetailsCISortColumn, Prefs->ContentSortDirection, true, true},
                                TotalColumnsDetails);
    return DetailsCI != nullptr;
}

// The picture column is the picture size plus 10 pixels: ThumbnailSize 4 means 192, so the column
// is 202 wide.
BOOL CreateColumnInfoThumbnail() {
    TotalColumnsThumbnail = 2;
    LONG picture;
    switch (Prefs->ThumbnailSize) {
    case 0: case 1: picture = 64; break;
    case 2: case 3: picture = 128; break;
    case 4: picture = 192; break;
    case 5: picture = 200; break;
    case 6: case 7: picture = 256; break;
    // An unknown size is corrected in the preferences too, so later readers of ThumbnailSize find
    // a value this table knows.
    default:
        picture = 64;
        Prefs->ThumbnailSize = 1;
        break;
    }
    ThumbnailCI = gadgets::AllocLBColumnInfo(2, utility::TAG_END);
    if (!ThumbnailCI) return FALSE;
    Describe(ThumbnailCI, 0, {.width = picture + 10, .flagD = 1, .flagE = 0, .userData = 0});
    Describe(ThumbnailCI, 1, {.title = NAME, .weight = 100, .flagD = 1, .flagE = 0, .arrow = TRUE, .userData = 1});
    return TRUE;
}

// The && chain skips the later builders after a failure; their pointers keep the value they had,
// null on a first build.
BOOL CreateColumnInfoAll() {
    return CreateColumnInfoStatic() && CreateColumnInfoComputer() && CreateColumnInfoArchive() &&
           CreateColumnInfoDetails() && CreateColumnInfoThumbnail();
}

void FreeColumnInfoAll() {
    for (ColumnInfo** ci : {&BookmarksCI, &FavoritesCI, &ComputerCI, &FTPSitesCI, &FTPSitesRecentCI, &FTPSitesFullCI,
                            &SearchCI, &DuplicateCI, &ArchiveCI, &ListCI, &DetailsCI, &TilesCI, &ContentCI,
                            &ThumbnailCI, &FilmstripCI, &IconsCI})
        Free(*ci);
    // The attached set was one of these: a later build must not reach it.
    WhichCI = nullptr;
    WhichCIList = nullptr;
}

// Gives each preview set three columns. Those of the EXIF set carry their number as user data; the
// others get user data 0 and cannot be dragged.
BOOL CreateColumnInfoPreview() {
    for (ColumnInfo** ci : {&PreviewComputerCI, &PreviewDeviceCI, &PreviewAssignCI, &PreviewDrawerFileCI,
                            &PreviewSoundMP3CI, &PreviewEXIFCI}) {
        *ci = gadgets::AllocLBColumnInfo(3, utility::TAG_END);
        if (!*ci) return FALSE;
        for (UWORD i = 0; i < 3; ++i) {
            if (ci == &PreviewEXIFCI)
                Describe(*ci, i, {.userData = i});
            else
                Describe(*ci, i, {.flagE = 0});
        }
    }
    return TRUE;
}

void FreeColumnInfoPreview() {
    for (ColumnInfo** ci : {&PreviewComputerCI, &PreviewDeviceCI, &PreviewAssignCI, &PreviewDrawerFileCI,
                            &PreviewSoundMP3CI, &PreviewEXIFCI})
        Free(*ci);
}
