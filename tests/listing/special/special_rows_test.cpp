// Rows of the archive, repository, FTP site, assign, bookmark and favorite
// lists, read back from the listbrowser nodes.
#include <cstring>
#include <filesystem>

#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/lists_setup.h"
#include "listing/row_state.h"
#include "listing/shown_rows.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/graphics/text.h"
#include "prefs/prefs_record.h"
#include "special_fixture.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// Type 0 makes a drawer and type 1 a file. DefaultArchiveNode runs first, so the texts set here
// replace its values. Drawers get sizes, a ratio and a note as well, which lets the tests show
// that a drawer's label leaves them out.
struct ArchiveNode* AddArchiveEntry(const char* name, ULONG type) {
    auto* r = reinterpret_cast<struct ArchiveNode*>(AddRecordTo(ContentList, sizeof(struct ArchiveNode)));
    DefaultArchiveNode(r);
    BoundedCopy(r->ar_Name, name, sizeof r->ar_Name);
    r->ar_EntryType = type;
    BoundedCopy(r->ar_UnpackedSizeText, "2.00 KB", sizeof r->ar_UnpackedSizeText);
    BoundedCopy(r->ar_PackedSizeText, "1.00 KB", sizeof r->ar_PackedSizeText);
    BoundedCopy(r->ar_RatioText, "50%", sizeof r->ar_RatioText);
    BoundedCopy(r->ar_DateText, "01-Jan-24 10:00:00", sizeof r->ar_DateText);
    BoundedCopy(r->ar_Filenote, "note", sizeof r->ar_Filenote);
    return r;
}

}  // namespace

class ArchiveRows : public SpecialListTest {
  protected:
    void SetUp() override {
        SpecialListTest::SetUp();
        // Set after the base SetUp, which puts LBLocation at LBL_CONTENT. Level 1 stands for a
        // place below the archive's top, so tests that need the top set ArchiveLevel themselves.
        LBLocation = LBL_ARCHIVE;
        ArchiveLevel = 1;
    }
};

// One drawer and one file are enough to see both the alternating backgrounds and the choices made
// by entry type: pen, picture and priority.
TEST_F(ArchiveRows, ListRowsAlternateAndCarryTheirRecords) {
    Prefs->ArchiveViewStyle = VIEWSTYLE_LIST;
    Prefs->FilesBold = TRUE;
    auto* dir = AddArchiveEntry("docs", 0);
    auto* file = AddArchiveEntry("readme", 1);
    BuildArchiveList();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(RowAttr(Row(0), LBNA_UserData), IPTR(dir));
    EXPECT_EQ(RowAttr(Row(1), LBNA_UserData), IPTR(file));
    // The priority holds the sort group, 0 for drawers and 1 for files, which keeps drawers ahead
    // of files.
    EXPECT_EQ(RowAttr(Row(0), LBNA_Priority), 0u);
    EXPECT_EQ(RowAttr(Row(1), LBNA_Priority), 1u);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Flags) & LBFLG_CUSTOMPENS, LBFLG_CUSTOMPENS);
    // Row 0 takes the first background pen, 21, and row 1 the second, 22. The check uses column 0
    // in one row and column 1 in the other, so the pen has to cover the picture cell as well as
    // the name.
    EXPECT_EQ(CellAttr(Row(0), 0, LBNCA_BGPen), 21u);
    EXPECT_EQ(CellAttr(Row(1), 1, LBNCA_BGPen), 22u);
    EXPECT_EQ(CellText(Row(1), 1), "readme");
    EXPECT_EQ(CellAttr(Row(0), 1, LBNCA_FGPen), 11u);
    EXPECT_EQ(CellAttr(Row(1), 1, LBNCA_FGPen), 12u);
    EXPECT_EQ(CellAttr(Row(1), 1, LBNCA_SoftStyle), IPTR(graphics::FSF_BOLD));
    // A width names the slot in ImgObjects that the picture came from: the drawer uses slot 49 and
    // the file slot 61.
    EXPECT_EQ(CellImageWidth(Row(0), 0), 49);
    EXPECT_EQ(CellImageWidth(Row(1), 0), 61);
    EXPECT_EQ(CellAttr(Row(0), 0, LBNCA_HorizJustify), LCJ_CENTRE);
    EXPECT_EQ(WhichCI, ListCI);
    EXPECT_EQ(SortColumn, 1);
    EXPECT_TRUE(ShowVertSeparators);
    EXPECT_EQ(TotalNodes, 2);
    EXPECT_EQ(ChooserSelected, VIEWSTYLE_LIST);
    // SetUp resets the doubles, so these counts belong to this one build. Equal counts show that
    // the requesters are enabled again after being disabled.
    EXPECT_EQ(doubles::CallCount("DisableRequesters"), 1);
    EXPECT_EQ(doubles::CallCount("EnableRequesters"), 1);
}

// The same two records are built four times, with the tile size and then the view style changed
// between builds. At size 128 the drawer and file pictures come from slots 52 and 64, at size 64
// from slots 51 and 63.
TEST_F(ArchiveRows, TilesAndContentLabels) {
    Prefs->ArchiveViewStyle = VIEWSTYLE_TILES;
    Prefs->TilesIconSize = 128;
    AddArchiveEntry("docs", 0);
    AddArchiveEntry("readme", 1);
    BuildArchiveList();
    EXPECT_EQ(CellLabel(Row(0), 1), "docs\nDrawer");
    // The file's label has four lines: name, both sizes, date and filenote. Five spaces part the
    // sizes and one space follows the note, so the comparison depends on the exact spacing.
    EXPECT_EQ(CellLabel(Row(1), 1), "readme\nOriginal: 2.00 KB     Packed: 1.00 KB\n01-Jan-24 10:00:00\nnote ");
    EXPECT_EQ(CellImageWidth(Row(0), 0), 52);
    EXPECT_EQ(CellImageWidth(Row(1), 0), 64);
    EXPECT_EQ(WhichCI, TilesCI);

    // Releasing the rows leaves the records in ContentList, so the next build makes new rows from
    // the same two entries and Row(0) is the drawer again.
    ReleaseRows();
    Prefs->TilesIconSize = 48;  // not one of the four sizes: the small list images
    BuildArchiveList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 49);
    EXPECT_EQ(CellImageWidth(Row(1), 0), 61);

    ReleaseRows();
    Prefs->TilesIconSize = 64;
    BuildArchiveList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 51);
    EXPECT_EQ(CellImageWidth(Row(1), 0), 63);

    ReleaseRows();
    Prefs->ArchiveViewStyle = VIEWSTYLE_CONTENT;
    BuildArchiveList();
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), 3u);
    // In the Content style a drawer has no sizes to show, but its labels keep a second line of two
    // spaces. Both rows therefore have labels of two lines in columns 1 and 2.
    EXPECT_EQ(CellLabel(Row(0), 1), "docs\n  ");
    EXPECT_EQ(CellLabel(Row(0), 2), "Date: 01-Jan-24 10:00:00\n  ");
    EXPECT_EQ(CellLabel(Row(1), 1), "readme\nOriginal: 2.00 KB");
    EXPECT_EQ(CellLabel(Row(1), 2), "Date: 01-Jan-24 10:00:00\nPacked: 1.00 KB");
    EXPECT_EQ(CellImageWidth(Row(0), 0), 50);
    EXPECT_EQ(WhichCI, ContentCI);
    EXPECT_FALSE(ShowVertSeparators);
}

TEST_F(ArchiveRows, DetailsFollowTheShownColumns) {
    Prefs->ArchiveViewStyle = VIEWSTYLE_DETAILS;
    Prefs->ArchiveDetailsCISortColumn = 5;
    // AddArchiveEntry leaves the protection text alone, so it is set here. The sizeof names the
    // member through its type and gives the size of the array without needing the record.
    BoundedCopy(AddArchiveEntry("readme", 1)->ar_ProtectionText, "----rwed", sizeof(ArchiveNode::ar_ProtectionText));
    BuildArchiveList();
    ASSERT_EQ(RowAttr(Row(0), LBNA_Columns), IPTR(TotalColumnsArchive));
    EXPECT_EQ(CellImageWidth(Row(0), 0), 61);
    EXPECT_EQ(CellText(Row(0), 1), "readme");
    EXPECT_EQ(CellAttr(Row(0), 1, LBNCA_SoftStyle), 0u);
    // Columns 2 to 4 hold the sizes and the ratio and are aligned right; date, protection and note
    // are aligned left. The column number is added to a failure message to tell which entry of the
    // table went wrong.
    const struct {
        LONG column;
        const char* text;
        IPTR justify;
    } cells[] = {{2, "2.00 KB", LCJ_RIGHT}, {3, "1.00 KB", LCJ_RIGHT},          {4, "50%", LCJ_RIGHT},
                 {5, "01-Jan-24 10:00:00", LCJ_LEFT}, {6, "----rwed", LCJ_LEFT}, {7, "note", LCJ_LEFT}};
    for (const auto& c : cells) {
        EXPECT_EQ(CellText(Row(0), c.column), c.text) << c.column;
        EXPECT_EQ(CellAttr(Row(0), c.column, LBNCA_HorizJustify), c.justify) << c.column;
    }
    EXPECT_EQ(WhichCIList, ShowArchiveColumnsList);
    // The sort column comes from the Details preference set above, unlike the List style, where it
    // is 1.
    EXPECT_EQ(SortColumn, 5);
}

// Hiding the other columns moves the name from column 1 to column 0, because the cells follow the
// shown columns and the picture column is gone too.
TEST_F(ArchiveRows, OnlyTheNameColumnShown) {
    for (auto* n = ShowArchiveColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<ColumnInfoNode*>(n);
        c->ci_Shown = c->ci_ID == 1;
    }
    // SetUp has already made the column sets with the default flags. They must be freed and made
    // again for the changed ci_Shown values to count in the build.
    FreeColumnInfoAll();
    ASSERT_TRUE(CreateColumnInfoAll());
    Prefs->ArchiveViewStyle = VIEWSTYLE_DETAILS;
    AddArchiveEntry("readme", 1);
    BuildArchiveList();
    EXPECT_EQ(CellText(Row(0), 0), "readme");
}

// With no records the build still adds one row that can't be selected. It spans all the Details
// columns and has the second background pen, 22, but it is not counted: TotalNodes stays 0 while
// RowCount gives 1.
TEST_F(ArchiveRows, EmptyLevelShowsOneReadOnlyRow) {
    Prefs->ArchiveViewStyle = VIEWSTYLE_DETAILS;
    BuildArchiveList();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Flags) & LBFLG_READONLY, LBFLG_READONLY);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), IPTR(TotalColumnsArchive));
    EXPECT_EQ(CellAttr(Row(0), 0, LBNCA_BGPen), 22u);
    EXPECT_EQ(TotalNodes, 0);
    EXPECT_FALSE(ActuallyZero);
}

TEST_F(ArchiveRows, ThumbnailStyleBuildsNoRowsAndMendsTheSize) {
    Prefs->ArchiveViewStyle = VIEWSTYLE_THUMBNAIL_DETAILS;
    // A size of 9 is out of range, and the build is expected to put the stored preference back to
    // 1 even though it makes no rows for this style.
    Prefs->ThumbnailSize = 9;
    AddArchiveEntry("readme", 1);
    BuildArchiveList();
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Prefs->ThumbnailSize, 1);
    EXPECT_EQ(WhichCIList, nullptr);
}

// The picture styles keep the columns and the sort column the list had, so
// the list comes back as it was when the user turns to a list style again.
TEST_F(ArchiveRows, PictureStylesKeepTheColumnsAndSortColumn) {
    AddArchiveEntry("readme", 1);
    for (LONG style : {VIEWSTYLE_THUMBNAIL, VIEWSTYLE_THUMBNAIL_DETAILS, VIEWSTYLE_FILMSTRIP}) {
        Prefs->ArchiveViewStyle = style;
        // The starting values are set again for each style, so a change made in one pass can't
        // hide in the next. They also differ from the ListCI and column 1 that the List style
        // would choose.
        WhichCI = ArchiveCI;
        SortColumn = 3;
        BuildArchiveList();
        EXPECT_EQ(WhichCI, ArchiveCI) << style;
        EXPECT_EQ(SortColumn, 3) << style;
    }
}

// With a single history entry the level decides the Parent button: level 0 disables it and level 2
// enables it. Reload and search stay disabled at both levels, and the view style gadget stays
// enabled.
TEST_F(ArchiveRows, ParentOnlyAtTheTopWithOneHistoryEntry) {
    HistoryList = Vek_CreateGenericList();
    AddRecordTo(HistoryList, sizeof(GenericNode) + 8);
    struct Case {
        LONG level;
        BOOL parentDisabled;
    } cases[] = {{0, TRUE}, {2, FALSE}};
    for (const Case& c : cases) {
        ArchiveLevel = c.level;
        BuildArchiveList();
        EXPECT_EQ(Disabled(OID_PARENT), c.parentDisabled) << c.level;
        EXPECT_TRUE(Disabled(OID_RELOAD));
        EXPECT_TRUE(Disabled(OID_SEARCH));
        EXPECT_FALSE(Disabled(OID_VIEWSTYLE));
        ReleaseRows();
    }
    // The fixture knows nothing of HistoryList, so the test deletes its own list and clears the
    // pointer. Otherwise later tests would find a pointer to freed memory.
    Vek_DeleteGenericList(HistoryList);
    HistoryList = nullptr;
}

// ---- repositories --------------------------------------------------------------

namespace {
// Type 0 makes a category drawer and type 1 a file. Each text is different, so a cell that shows
// the wrong field fails its comparison.
struct AminetNode* AddAminet(const char* name, ULONG type) {
    auto* r = reinterpret_cast<struct AminetNode*>(AddRecordTo(ContentList, sizeof(struct AminetNode)));
    DefaultAminetNode(r);
    BoundedCopy(r->rn_Name, name, sizeof r->rn_Name);
    r->rn_EntryType = type;
    BoundedCopy(r->rn_Directory, "util/arc", sizeof r->rn_Directory);
    BoundedCopy(r->rn_VersionText, "1.2", sizeof r->rn_VersionText);
    BoundedCopy(r->rn_SizeText, "10 KB", sizeof r->rn_SizeText);
    BoundedCopy(r->rn_DateText, "2024-01-01", sizeof r->rn_DateText);
    BoundedCopy(r->rn_Description, "A tool", sizeof r->rn_Description);
    return r;
}
}  // namespace

// WhichAminet picks the index: 0 gives the recent one with seven columns, 1 the full one with six.
// The full index has no category column, so the version stands in column 2, where the recent index
// shows "util/arc".
TEST_F(SpecialListTest, RepositoryDetailsRecentAndFull) {
    LBLocation = LBL_AMINET;
    Prefs->FTPSitesViewStyle = VIEWSTYLE_DETAILS;
    AddAminet("tool.lha", 1);
    WhichAminet = 0;
    BuildAminetList();
    ASSERT_EQ(RowAttr(Row(0), LBNA_Columns), 7u);
    EXPECT_EQ(CellText(Row(0), 2), "util/arc");
    EXPECT_EQ(CellText(Row(0), 6), "A tool");
    EXPECT_EQ(CellImageWidth(Row(0), 0), 77);
    EXPECT_EQ(WhichCI, FTPSitesRecentCI);
    // The recent index is newest first: the arrow stands on Date, pointing down.
    EXPECT_EQ(SortColumn, 5);
    EXPECT_NE(SortDirection, 0);
    ReleaseRows();
    WhichAminet = 1;
    // These preferences ask for column 1 and direction 0, unlike the Date order of the recent
    // index. Finding both values after the build shows that the full index follows the
    // preferences.
    Prefs->FTPSitesDetailsCISortColumn = 1;
    Prefs->FTPSitesSortDirection = 0;
    BuildAminetList();
    EXPECT_EQ(SortColumn, 1);
    EXPECT_EQ(SortDirection, 0);
    ASSERT_EQ(RowAttr(Row(0), LBNA_Columns), 6u);
    EXPECT_EQ(CellText(Row(0), 2), "1.2");
    EXPECT_EQ(CellAttr(Row(0), 3, LBNCA_HorizJustify), LCJ_RIGHT);
    EXPECT_EQ(WhichCI, FTPSitesFullCI);
    ReleaseRows();
    // Clearing the records as well as the rows leaves an empty index. The row that stands for it
    // keeps the six columns of the full index and is not counted in TotalNodes.
    Vek_ClearGenericList(ContentList);
    BuildAminetList();
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), 6u);
    EXPECT_EQ(TotalNodes, 0);
    // WhichAminet is a global that the fixture doesn't reset, so it is put back here for the tests
    // that follow.
    WhichAminet = 0;
}

// The Tiles style names a category drawer as such and tells a file's
// version, category, size, date and description under its name; the List
// style shows the name alone.
TEST_F(SpecialListTest, RepositoryTilesAndListRows) {
    LBLocation = LBL_AMINET;
    AddAminet("util", 0);
    AddAminet("tool.lha", 1);
    Prefs->FTPSitesViewStyle = VIEWSTYLE_TILES;
    BuildAminetList();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(CellLabel(Row(0), 1), "util\nDrawer");
    // Version and category share the second line, size and date the third, with five spaces
    // between the pair. The description ends with one space, as the filenote does in the archive
    // tiles.
    EXPECT_EQ(CellLabel(Row(1), 1), "tool.lha\n1.2     util/arc\n10 KB     2024-01-01\nA tool ");
    EXPECT_EQ(WhichCI, TilesCI);
    ReleaseRows();
    Prefs->FTPSitesViewStyle = VIEWSTYLE_LIST;
    BuildAminetList();
    EXPECT_EQ(RowAttr(Row(1), LBNA_Columns), 2u);
    EXPECT_EQ(CellText(Row(1), 1), "tool.lha");
    EXPECT_EQ(RowAttr(Row(0), LBNA_Priority), 0u) << "drawers first";
    EXPECT_EQ(RowAttr(Row(1), LBNA_Priority), 1u);
    EXPECT_EQ(WhichCI, ListCI);
}

// The Content style splits a file over two labels, name with category and date with size. A
// category drawer keeps its date but has blanks in place of the category and size lines.
TEST_F(SpecialListTest, RepositoryContentRowsAndParent) {
    LBLocation = LBL_AMINET;
    Prefs->FTPSitesViewStyle = VIEWSTYLE_CONTENT;
    AddAminet("util", 0);
    AddAminet("tool.lha", 1);
    AminetLevel = 0;
    BuildAminetList();
    EXPECT_EQ(CellLabel(Row(0), 1), "util\n  ");
    EXPECT_EQ(CellLabel(Row(0), 2), "Date: 2024-01-01\n  ");
    EXPECT_EQ(CellLabel(Row(1), 1), "tool.lha\nCategory: util/arc");
    EXPECT_EQ(CellLabel(Row(1), 2), "Date: 2024-01-01\nSize: 10 KB");
    EXPECT_EQ(CellImageWidth(Row(1), 0), 78);
    EXPECT_TRUE(Disabled(OID_PARENT));
    ReleaseRows();
    // The records are the same as before, so the level alone accounts for the Parent button
    // turning from disabled at 0 to enabled at 1.
    AminetLevel = 1;
    BuildAminetList();
    EXPECT_FALSE(Disabled(OID_PARENT));
    AminetLevel = 0;
}

// The OS4Depot index shows versions where Aminet shows categories, and its
// own level decides the Parent button.
TEST_F(SpecialListTest, DepotContentRowsShowTheVersionAndItsOwnLevel) {
    LBLocation = LBL_OS4DEPOT;
    Prefs->FTPSitesViewStyle = VIEWSTYLE_CONTENT;
    auto* r = reinterpret_cast<struct OS4DepotNode*>(AddRecordTo(ContentList, sizeof(struct OS4DepotNode)));
    DefaultOS4DepotNode(r);
    BoundedCopy(r->rn_Name, "game.lha", sizeof r->rn_Name);
    r->rn_EntryType = 1;
    BoundedCopy(r->rn_VersionText, "2.5", sizeof r->rn_VersionText);
    BoundedCopy(r->rn_SizeText, "3 MB", sizeof r->rn_SizeText);
    BoundedCopy(r->rn_DateText, "2024-02-02", sizeof r->rn_DateText);
    // The two levels are set against each other: a builder that read AminetLevel here would
    // disable Parent, while the depot's level of 1 has to enable it.
    OS4DepotLevel = 1;
    AminetLevel = 0;
    BuildOS4DepotList();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(CellLabel(Row(0), 1), "game.lha\nVersion: 2.5");
    EXPECT_EQ(CellLabel(Row(0), 2), "Date: 2024-02-02\nSize: 3 MB");
    EXPECT_FALSE(Disabled(OID_PARENT));
    ReleaseRows();
    OS4DepotLevel = 0;
    BuildOS4DepotList();
    EXPECT_TRUE(Disabled(OID_PARENT));
}

// ---- FTP sites -------------------------------------------------------------------

namespace {
// A site has no entry type, and its three texts are all that is set here. An empty drawer text is
// allowed, and the tests use it to see how a missing line is shown.
void AddSite(const char* name, const char* host, const char* drawer) {
    auto* r = reinterpret_cast<struct FTPSitesNode*>(AddRecordTo(ContentList, sizeof(struct FTPSitesNode)));
    BoundedCopy(r->fs_Name, name, sizeof r->fs_Name);
    BoundedCopy(r->fs_Host, host, sizeof r->fs_Host);
    BoundedCopy(r->fs_RemoteDrawer, drawer, sizeof r->fs_RemoteDrawer);
}
}  // namespace

TEST_F(SpecialListTest, FTPSitesOnlyWithFTPMount) {
    LBLocation = LBL_FTPSITES;
    Prefs->FTPSitesViewStyle = VIEWSTYLE_DETAILS;
    // Without the mount the build makes no rows at all, not even the read-only one. With the mount
    // present but no sites, the same call gives that one row, still with TotalNodes at 0.
    FoundFTPMount = FALSE;
    BuildFTPSitesList();
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(TotalNodes, 0);
    FoundFTPMount = TRUE;
    BuildFTPSitesList();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), 4u);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Flags) & LBFLG_READONLY, LBFLG_READONLY);
    EXPECT_EQ(TotalNodes, 0);
    ReleaseRows();

    Prefs->DrawersBold = TRUE;
    AddSite("Home", "ftp.example.org", "");
    BuildFTPSitesList();
    EXPECT_EQ(CellText(Row(0), 1), "Home");
    EXPECT_EQ(CellText(Row(0), 2), "ftp.example.org");
    EXPECT_EQ(CellText(Row(0), 3), "");
    // Sites are drawn as drawers: the DrawersBold style and the drawers pen, 11, reach the host
    // column as well as the name.
    EXPECT_EQ(CellAttr(Row(0), 2, LBNCA_SoftStyle), IPTR(graphics::FSF_BOLD));
    EXPECT_EQ(CellAttr(Row(0), 2, LBNCA_FGPen), 11u);
    EXPECT_EQ(CellImageWidth(Row(0), 0), 98);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Priority), 0u);
    EXPECT_EQ(WhichCI, FTPSitesCI);
    EXPECT_TRUE(Disabled(OID_PARENT));
    ReleaseRows();
    Prefs->FTPSitesViewStyle = VIEWSTYLE_CONTENT;
    BuildFTPSitesList();
    // The empty remote drawer leaves its line break behind, so the label ends in a newline. Column
    // 2 carries no text in this style.
    EXPECT_EQ(CellLabel(Row(0), 1), "Home\nftp.example.org\n");
    EXPECT_EQ(CellText(Row(0), 2), "");
    FoundFTPMount = FALSE;
}

// Each view style shows the sites in its own columns: the name alone in the
// List style, all three lines in a label in the Tiles style, no rows in
// the picture styles.
TEST_F(SpecialListTest, FTPSitesInEachViewStyle) {
    LBLocation = LBL_FTPSITES;
    FoundFTPMount = TRUE;
    // This site has a remote drawer, so the third column in Details and the third line in Tiles
    // have something to show: "pub" in both.
    AddSite("Home", "ftp.example.org", "pub");
    Prefs->FTPSitesViewStyle = VIEWSTYLE_LIST;
    BuildFTPSitesList();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), 2u);
    EXPECT_EQ(CellText(Row(0), 1), "Home");
    EXPECT_EQ(WhichCI, ListCI);
    ReleaseRows();
    Prefs->FTPSitesViewStyle = VIEWSTYLE_DETAILS;
    BuildFTPSitesList();
    EXPECT_EQ(CellText(Row(0), 3), "pub");
    ReleaseRows();
    Prefs->FTPSitesViewStyle = VIEWSTYLE_TILES;
    BuildFTPSitesList();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), 2u);
    EXPECT_EQ(CellLabel(Row(0), 1), "Home\nftp.example.org\npub");
    EXPECT_EQ(WhichCI, TilesCI);
    ReleaseRows();
    Prefs->FTPSitesViewStyle = VIEWSTYLE_THUMBNAIL;
    BuildFTPSitesList();
    EXPECT_EQ(RowCount(), 0);
    // FoundFTPMount is shared by all the tests and not set by the fixture, so the mount is taken
    // away again.
    FoundFTPMount = FALSE;
}

// ---- assigns ---------------------------------------------------------------------

TEST_F(SpecialListTest, AssignRowsMultiAssignsInBold) {
    LBLocation = LBL_ASSIGNS;
    Prefs->AssignsItalic = TRUE;
    Prefs->AssignsViewStyle = VIEWSTYLE_DETAILS;
    for (const char* name : {"LIBS:", "FONTS:"}) {
        auto* r = reinterpret_cast<struct AssignsNode*>(AddRecordTo(ContentList, sizeof(struct AssignsNode)));
        BoundedCopy(r->an_Name, name, sizeof r->an_Name);
        // Of the two records LIBS: alone is marked as a multi-assign. With AssignsItalic on, it
        // must come out bold without italic, while FONTS: follows the preference and is italic.
        r->an_Multi = std::strcmp(name, "LIBS:") == 0;
    }
    BuildAssignsList();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), 2u);  // Details looks like List
    EXPECT_EQ(WhichCI, ListCI);
    EXPECT_EQ(CellAttr(Row(0), 1, LBNCA_SoftStyle), IPTR(graphics::FSF_BOLD));
    EXPECT_EQ(CellAttr(Row(1), 1, LBNCA_SoftStyle), IPTR(graphics::FSF_ITALIC));
    EXPECT_EQ(CellAttr(Row(1), 1, LBNCA_FGPen), 15u);
    EXPECT_EQ(CellImageWidth(Row(0), 0), 72);
    EXPECT_FALSE(Disabled(OID_RELOAD));
    EXPECT_FALSE(Disabled(OID_SEARCH));
    ReleaseRows();
    Prefs->AssignsViewStyle = VIEWSTYLE_TILES;
    // A tile size of 48 has no picture of its own, so the build falls back to the list picture,
    // slot 72. Size 256 takes slot 76.
    Prefs->TilesIconSize = 48;
    BuildAssignsList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 72);
    ReleaseRows();
    Prefs->TilesIconSize = 256;
    BuildAssignsList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 76);
    ReleaseRows();
    Prefs->AssignsViewStyle = VIEWSTYLE_LIST;
    BuildAssignsList();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(CellText(Row(1), 1), "FONTS:");
    EXPECT_EQ(CellAttr(Row(0), 1, LBNCA_SoftStyle), IPTR(graphics::FSF_BOLD));
}

// ---- bookmarks and favorites ----------------------------------------------------------

TEST_F(SpecialListTest, BookmarkPathClasses) {
    LBLocation = LBL_BOOKMARKS;
    Prefs->BookmarksViewStyle = VIEWSTYLE_DETAILS;
    // Putting LIBS: in the master list is what makes the bookmark count as an assign. Work: has
    // the same form but is not put there, so it is classed as a device.
    auto* libs = reinterpret_cast<struct AssignsNode*>(AddRecordTo(MasterAssignsList, sizeof(struct AssignsNode)));
    BoundedCopy(libs->an_Name, "LIBS:", sizeof libs->an_Name);
    // Each case pairs a path with the pen and table slot its class should give: 15 and 72 for an
    // assign, 14 and 44 for a device, 11 and 49 for a drawer. Text after the colon makes
    // "Work:Projects" a drawer, and an empty path is treated as one too.
    struct Case {
        const char* path;
        LONG pen;
        LONG image;
    } cases[] = {{"ENV:", 15, 72}, {"Work:", 14, 44}, {"LIBS:", 15, 72}, {"Work:Projects", 11, 49}, {"", 11, 49}};
    for (const Case& c : cases) {
        auto* r = reinterpret_cast<struct BookmarksNode*>(AddRecordTo(ContentList, sizeof(struct BookmarksNode)));
        BoundedCopy(r->bn_Name, c.path, sizeof r->bn_Name);
        BoundedCopy(r->bn_Path, c.path, sizeof r->bn_Path);
    }
    BuildBookmarksList();
    ASSERT_EQ(RowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(LONG(CellAttr(Row(i), 1, LBNCA_FGPen)), cases[i].pen) << cases[i].path;
        EXPECT_EQ(CellImageWidth(Row(i), 0), cases[i].image) << cases[i].path;
        EXPECT_EQ(CellText(Row(i), 2), cases[i].path);
    }
    EXPECT_EQ(WhichCI, BookmarksCI);
    EXPECT_TRUE(Disabled(OID_RELOAD));
    EXPECT_FALSE(Disabled(OID_SEARCH));
}

// With actual icons a bookmark shows its drawer's or disk's own icon, and an
// assign the assigns picture or, failing that, the default drawer icon.
TEST_F(SpecialListTest, BookmarksShowTheirOwnIconsWhenAsked) {
    LBLocation = LBL_BOOKMARKS;
    Prefs->ShowActualIcons = TRUE;
    Prefs->TilesIconSize = 32;
    MakeHostDir("data/d");
    // The three widths differ from each other and from the table pictures expected below, 49 and
    // 72, so a width tells which icon was used. A disk's own icon is the one named Disk in its
    // root, which is why DH1: should show 27.
    PutIconOfWidth("DH1:d", 23);
    PutIconOfWidth("DH1:Disk", 27);
    PutIconOfWidth("ENVARC:Sys/def_drawer", 19);
    for (const char* path : {"DH1:d", "DH1:", "ENV:"}) {
        auto* r = reinterpret_cast<struct BookmarksNode*>(AddRecordTo(ContentList, sizeof(struct BookmarksNode)));
        BoundedCopy(r->bn_Name, path, sizeof r->bn_Name);
        BoundedCopy(r->bn_Path, path, sizeof r->bn_Path);
    }
    Prefs->BookmarksViewStyle = VIEWSTYLE_TILES;
    BuildBookmarksList();
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(CellImageWidth(Row(0), 0), 23);
    EXPECT_EQ(CellImageWidth(Row(1), 0), 27);
    EXPECT_EQ(CellImageWidth(Row(2), 0), 32);
    ReleaseRows();
    Prefs->BookmarksViewStyle = VIEWSTYLE_LIST;
    BuildBookmarksList();
    EXPECT_EQ(CellImageWidth(Row(2), 0), 72) << "an assign keeps the table picture in the list";
    EXPECT_EQ(CellImageWidth(Row(0), 0), 20) << "the drawer's own icon fitted to the list's size";
    EXPECT_EQ(CellImageWidth(Row(1), 0), 20) << "the disk's own icon fitted to the list's size";
    ReleaseRows();
    Prefs->BookmarksViewStyle = VIEWSTYLE_CONTENT;
    BuildBookmarksList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 23);
    EXPECT_EQ(CellImageWidth(Row(1), 0), 27);
    ReleaseRows();
    // Without an icon of its own a drawer shows the table picture in the
    // list, and the default drawer icon elsewhere.
    std::filesystem::remove(Host("data/d.info"));
    Prefs->BookmarksViewStyle = VIEWSTYLE_LIST;
    BuildBookmarksList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 49);
    ReleaseRows();
    Prefs->BookmarksViewStyle = VIEWSTYLE_CONTENT;
    BuildBookmarksList();
    EXPECT_EQ(CellImageWidth(Row(0), 0), 19);
}

// The path "Work:" picks the device picture, slot 45 in this style against 44 in the bookmark
// Details. It is not shown as text, so column 2 reads back empty.
TEST_F(SpecialListTest, FavoritesContentLeavesTheThirdColumnEmpty) {
    LBLocation = LBL_FAVORITES;
    Prefs->FavoritesViewStyle = VIEWSTYLE_CONTENT;
    auto* r = reinterpret_cast<struct FavoritesNode*>(AddRecordTo(ContentList, sizeof(struct FavoritesNode)));
    BoundedCopy(r->fn_Name, "Work", sizeof r->fn_Name);
    BoundedCopy(r->fn_Path, "Work:", sizeof r->fn_Path);
    BuildFavoritesList();
    EXPECT_EQ(RowAttr(Row(0), LBNA_UserData), IPTR(r));
    EXPECT_EQ(CellText(Row(0), 1), "Work");
    EXPECT_EQ(CellText(Row(0), 2), "");
    EXPECT_EQ(CellImageWidth(Row(0), 0), 45);
    EXPECT_EQ(WhichCI, ContentCI);
}

// Rebuilding the shown rows builds them as the shown kind of list does.
TEST_F(SpecialListTest, TheShownKindDecidesHowRowsAreRebuilt) {
    Prefs->BookmarksViewStyle = Prefs->FavoritesViewStyle = Prefs->FTPSitesViewStyle = VIEWSTYLE_DETAILS;
    // Both indexes are switched to the full one, which is why the two repository kinds expect
    // FTPSitesFullCI. No records are added, since the test compares nothing but the chosen column
    // set.
    WhichAminet = WhichOS4Depot = 1;
    const struct {
        LONG kind;
        gadgets::ColumnInfo** columns;
    } cases[] = {
        {LBL_BOOKMARKS, &BookmarksCI}, {LBL_FAVORITES, &FavoritesCI},     {LBL_AMINET, &FTPSitesFullCI},
        {LBL_OS4DEPOT, &FTPSitesFullCI}, {LBL_SEARCH, &SearchCI},         {LBL_DUPLICATES, &DuplicateCI},
    };
    for (const auto& c : cases) {
        LBLocation = c.kind;
        // Aminet and OS4Depot expect the same set, so a value left from the pass before would
        // satisfy the check. Clearing WhichCI makes each build choose its set anew.
        WhichCI = nullptr;
        BuildShownKindRows();
        EXPECT_EQ(WhichCI, *c.columns) << c.kind;
        ReleaseRows();
    }
    WhichAminet = WhichOS4Depot = 0;
}
