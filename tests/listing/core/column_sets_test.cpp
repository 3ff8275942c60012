// Column sets: fixed sets, sets built from the column records, widths in
// and out, defaults.
#include <gtest/gtest.h>

#include "doubles/doubles.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/content_rows.h"
#include "listing/lists_setup.h"
#include "listing/sorting.h"
#include "listing_fixture.h"
#include "prefs/prefs_record.h"

namespace {

using gadgets::ColumnInfo;

// Fixture for tests that build column sets from the global records and Prefs. Every test starts
// from the default records and three known settings, so expected widths and sort markers don't
// depend on the test before.
class ListingColumns : public ListingTest {
  protected:
    // The lists must exist before the default records are put into them, and the settings are
    // written before a test builds a set, because building reads them.
    void SetUp() override {
        ListingTest::SetUp();
        ASSERT_TRUE(SetUpGenericLists());
        RestoreDefaultColumnInfos();
        Prefs->ContentDetailsCISortColumn = 3;
        Prefs->ContentSortDirection = 1;
        Prefs->ThumbnailSize = 2;
    }
    // The sets go before the lists their records live in. A test may have freed its sets already
    // or never made the preview ones, so both calls must accept sets that are null.
    void TearDown() override {
        FreeColumnInfoAll();
        FreeColumnInfoPreview();
        FreeGenericLists();
        ListingTest::TearDown();
    }
    // The column tag comes ahead of the queried tag to say which column is meant. The value starts
    // at 0, which is what a test sees if nothing is stored.
    static IPTR Attr(ColumnInfo* ci, UWORD column, utility::Tag tag) {
        IPTR value = 0;
        gadgets::GetLBColumnInfoAttrs(ci, gadgets::LBCIA_Column, column, tag, &value, utility::TAG_END);
        return value;
    }
    // Joins the columns' user data, their IDs, in display order, so one string comparison checks
    // both membership and order.
    static std::string Ids(ColumnInfo* ci) {
        std::string out;
        for (UWORD c = 0; c < gadgets::ColumnCount(ci); ++c) {
            if (c) out += ',';
            out += std::to_string(Attr(ci, c, gadgets::LBCIA_UserData));
        }
        return out;
    }
    // Walks to the list's tail sentinel, the node without a successor. An unknown ID gives null,
    // and callers dereference the result at once, so ask only for IDs the list holds.
    static ColumnInfoNode* Record(GenericList* list, ULONG id) {
        for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (reinterpret_cast<ColumnInfoNode*>(n)->ci_ID == id) return reinterpret_cast<ColumnInfoNode*>(n);
        return nullptr;
    }
};

TEST_F(ListingColumns, DefaultRecordsOfTheThreeSets) {
    EXPECT_EQ(Vek_GenericListCount(ShowComputerColumnsList), 6);
    EXPECT_EQ(Vek_GenericListCount(ShowArchiveColumnsList), 8);
    EXPECT_EQ(Vek_GenericListCount(ShowDetailsColumnsList), 25);
    EXPECT_EQ(Record(ShowDetailsColumnsList, 24)->ci_Width, 100u);
    EXPECT_EQ(Record(ShowComputerColumnsList, 5)->ci_Width, 150u);
    // The archive list shows dates as the drawer list does: its Date column
    // is as wide, not cut while the drawer list's shows them whole.
    EXPECT_EQ(Record(ShowArchiveColumnsList, 5)->ci_Width, Record(ShowDetailsColumnsList, 3)->ci_Width);
}

TEST_F(ListingColumns, DetailsSetFollowsTheShownRecordsInOrder) {
    ASSERT_TRUE(CreateColumnInfoAll());
    // 25 shown records plus the filler, which takes the last index, 25.
    EXPECT_EQ(TotalColumnsDetails, 26);
    ASSERT_EQ(gadgets::ColumnCount(DetailsCI), 26);
    EXPECT_EQ(Attr(DetailsCI, 25, gadgets::LBCIA_UserData), COLUMN_FILLER);
    EXPECT_EQ(Attr(DetailsCI, 25, gadgets::LBCIA_Width), 10u);
    EXPECT_TRUE(Attr(DetailsCI, 3, gadgets::LBCIA_SortArrow));  // Date carries the marker
    // The fixture's sort column 3 and direction 1 come out as the reverse marker on column 3 alone
    // of the two checked.
    EXPECT_EQ(Attr(DetailsCI, 3, gadgets::LBCIA_SortDirection), gadgets::LBMSORT_REVERSE);
    EXPECT_FALSE(Attr(DetailsCI, 2, gadgets::LBCIA_SortArrow));
    EXPECT_TRUE(ColInfo_GetDimensions && ColInfo_GetMP3 && ColInfo_GetVersion);
    FreeColumnInfoAll();

    // Hide Artist and every other audio column but Title; move Version to the front.
    for (ULONG id = 9; id <= 23; ++id) Record(ShowDetailsColumnsList, id)->ci_Shown = 0;
    // Column order follows list order, so moving a column means deleting its record and adding a
    // new one at the head.
    Vek_DeleteGenericListNode(ShowDetailsColumnsList, Record(ShowDetailsColumnsList, 24));
    // The fresh node is cleared before it is linked; clearing it later would wipe the list links
    // at its start.
    auto* version = reinterpret_cast<ColumnInfoNode*>(Vek_CreateGenericListNode(sizeof(ColumnInfoNode), nullptr));
    *version = {};
    version->ci_ID = 24;
    version->ci_Shown = 1;
    version->ci_Width = 100;
    Vek_AddGenericListNode(ShowDetailsColumnsList, version, GL_ADD_HEAD);
    ASSERT_TRUE(CreateColumnInfoDetails());
    // ID 0 stays first although 24 now heads the list; then come 1 to 8, with 9 to 23 hidden, and
    // the filler 99.
    EXPECT_EQ(Ids(DetailsCI), "0,24,1,2,3,4,5,6,7,8,99");
    EXPECT_TRUE(ColInfo_GetMP3);  // Title still shown
    FreeColumnInfoAll();
    // ID 8 is the last sound column still shown, so hiding it must switch off the MP3 reading. The
    // flags are worked out anew at each build.
    Record(ShowDetailsColumnsList, 8)->ci_Shown = 0;
    Record(ShowDetailsColumnsList, 7)->ci_Shown = 0;
    ASSERT_TRUE(CreateColumnInfoDetails());
    EXPECT_FALSE(ColInfo_GetMP3);
    EXPECT_FALSE(ColInfo_GetDimensions);
    EXPECT_TRUE(ColInfo_GetVersion);
    FreeColumnInfoAll();
    Record(ShowDetailsColumnsList, 23)->ci_Shown = 1;  // the last sound column alone
    ASSERT_TRUE(CreateColumnInfoDetails());
    EXPECT_TRUE(ColInfo_GetMP3);
}

TEST_F(ListingColumns, ThumbnailWidthFollowsThePictureSize) {
    struct Case {
        // Sizes outside 0 to 7 are mended to 1 and written back to Prefs: 8, 9 and -1 all give
        // width 74.
        LONG size, width, keptSize;
    } cases[] = {{0, 74, 0}, {3, 138, 3}, {4, 202, 4}, {5, 210, 5}, {7, 266, 7}, {8, 74, 1}, {9, 74, 1}, {-1, 74, 1}};
    for (const Case& c : cases) {
        Prefs->ThumbnailSize = c.size;
        ASSERT_TRUE(CreateColumnInfoThumbnail());
        EXPECT_EQ(LONG(Attr(ThumbnailCI, 0, gadgets::LBCIA_Width)), c.width) << c.size;
        EXPECT_EQ(Prefs->ThumbnailSize, c.keptSize);
        FreeColumnInfoAll();
        // The row pictures' box takes the same sizes and mends the same way.
        Prefs->ThumbnailSize = c.size;
        // The column is the picture box plus 10: 64 gives 74 and 256 gives 266. The size was set
        // again above because building the column had already mended it.
        EXPECT_EQ(ThumbnailSizeBox().width + 10, ULONG(c.width)) << c.size;
        EXPECT_EQ(Prefs->ThumbnailSize, c.keptSize);
    }
}

TEST_F(ListingColumns, WidthsGoBackUnlessColumnsFitThemselves) {
    Prefs->Bookmarks_1Width = 150;
    ASSERT_TRUE(CreateColumnInfoAll());
    // The user drags Bookmarks' Name and the Details Size column (column 2).
    gadgets::SetLBColumnInfoAttrs(BookmarksCI, gadgets::LBCIA_Column, 1, gadgets::LBCIA_Width, 333, utility::TAG_END);
    gadgets::SetLBColumnInfoAttrs(DetailsCI, gadgets::LBCIA_Column, 2, gadgets::LBCIA_Width, 91, utility::TAG_END);
    Prefs->AutoFitColumns = TRUE;
    // With auto-fit on, the dragged 333 and 91 are not copied back, so the kept 150 and 80
    // survive.
    GetColumnInfoWidths();
    EXPECT_EQ(Prefs->Bookmarks_1Width, 150);
    EXPECT_EQ(Record(ShowDetailsColumnsList, 2)->ci_Width, 80u);
    Prefs->AutoFitColumns = FALSE;
    // The sets still hold the dragged widths, so the same call now stores them.
    GetColumnInfoWidths();
    EXPECT_EQ(Prefs->Bookmarks_1Width, 333);
    EXPECT_EQ(Record(ShowDetailsColumnsList, 2)->ci_Width, 91u);

    // And in again: the kept widths replace what the sets show.
    Record(ShowDetailsColumnsList, 1)->ci_Width = 222;
    Prefs->Favorites_2Width = 77;
    SetColumnInfoWidths();
    EXPECT_EQ(Attr(DetailsCI, 1, gadgets::LBCIA_Width), 222u);
    EXPECT_EQ(Attr(FavoritesCI, 2, gadgets::LBCIA_Width), 77u);
    // Column 0 keeps its 26 while column 2 takes the new kept width.
    EXPECT_EQ(Attr(FavoritesCI, 0, gadgets::LBCIA_Width), 26u);
}

// The Date columns of the repository lists show their dates whole, whatever
// width is kept for them; no other column of those sets widens itself.
TEST_F(ListingColumns, RepositoryDatesAreShownWhole) {
    ASSERT_TRUE(CreateColumnInfoAll());
    const struct {
        gadgets::ColumnInfo* set;
        UWORD date;
    } sets[] = {{FTPSitesRecentCI, 5}, {FTPSitesFullCI, 4}};
    // Checking each column, not just the date, also catches the flag being set on a neighbour.
    for (const auto& s : sets)
        for (UWORD c = 0; c < gadgets::ColumnCount(s.set); ++c)
            EXPECT_EQ(Attr(s.set, c, gadgets::LBCIA_ShowWhole), c == s.date ? TRUE : FALSE) << c;
}

TEST_F(ListingColumns, FixedSetsAndPreviewSets) {
    ASSERT_TRUE(CreateColumnInfoAll());
    // The preview sets are made apart from the others, and TearDown frees them with their own
    // call.
    ASSERT_TRUE(CreateColumnInfoPreview());
    struct Case {
        ColumnInfo* ci;
        UWORD columns;
    } cases[] = {{BookmarksCI, 3}, {FavoritesCI, 3}, {FTPSitesCI, 4}, {FTPSitesRecentCI, 7}, {FTPSitesFullCI, 6},
                 {SearchCI, 2},    {DuplicateCI, 2}, {ListCI, 2},     {TilesCI, 2},          {ContentCI, 3},
                 {ThumbnailCI, 2}, {PreviewEXIFCI, 3}};
    for (const Case& c : cases) {
        ASSERT_NE(c.ci, nullptr);
        EXPECT_EQ(gadgets::ColumnCount(c.ci), c.columns);
    }
    EXPECT_EQ(Ids(FTPSitesRecentCI), "0,1,2,3,4,5,6");
    EXPECT_EQ(Attr(ContentCI, 1, gadgets::LBCIA_Reserved), 1u);  // flag F only there
    EXPECT_EQ(Attr(ListCI, 1, gadgets::LBCIA_SortDirection), gadgets::LBMSORT_REVERSE);
    // Building all the sets leaves this one null.
    EXPECT_EQ(FilmstripCI, nullptr);
    WhichCI = DetailsCI;  // attached when the sets are let go
    WhichCIList = ShowDetailsColumnsList;
    // WhichCI and WhichCIList only borrow a set and a list, so freeing must null them too, or they
    // would point at a freed set. The records' list itself lives on until TearDown.
    FreeColumnInfoAll();
    EXPECT_EQ(DetailsCI, nullptr);
    EXPECT_EQ(BookmarksCI, nullptr);
    EXPECT_EQ(WhichCI, nullptr);
    EXPECT_EQ(WhichCIList, nullptr);
}

}  // namespace
