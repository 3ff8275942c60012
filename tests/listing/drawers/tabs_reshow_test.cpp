// A tab switch hands the kept rows back without reading, sorting or
// building anything.
#include <filesystem>

#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "doubles/doubles.h"
#include "drawer_fixture.h"
#include "listing/column_sets.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "listing/tabs_reshow.h"
#include "online/online_services.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/string.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "window/window_services.h"

namespace fs = std::filesystem;

namespace {

// The result starts at 0, so the gadget counts as enabled unless the attribute read reports
// otherwise. The slot must hold a live object, which the fixture below provides for the four
// toolbar slots.
bool Disabled(LONG slot) {
    IPTR disabled = 0;
    intuition::GetAttr(intuition::GA_Disabled, Objects[slot], &disabled);
    return disabled != 0;
}

}  // namespace

// Adds the toolbar gadgets whose enabled state a reshow changes. They live in the shared Objects
// table, so each test gets fresh ones and leaves none behind for the next.
class TabsReshow : public DrawerTest {
  protected:
    void SetUp() override {
        DrawerTest::SetUp();
        // Plain buttons are enough, even for the view style slot: the tests read only the disabled
        // state here, and take the chosen style from ChooserSelected.
        for (LONG slot : {OID_PARENT, OID_RELOAD, OID_VIEWSTYLE})
            Objects[slot] = intuition::NewObject(gadgets::ButtonClass(), nullptr, utility::TAG_END);
        Objects[OID_SEARCH] = intuition::NewObject(gadgets::StringClass(), nullptr, utility::TAG_END);
    }
    void TearDown() override {
        for (LONG slot : {OID_PARENT, OID_RELOAD, OID_VIEWSTYLE, OID_SEARCH}) {
            intuition::DisposeObject(Objects[slot]);
            // The slot is emptied at once, so that nothing in the base teardown finds a disposed
            // object there.
            Objects[slot] = nullptr;
        }
        DrawerTest::TearDown();
    }
    // Another tab's kind was shown meanwhile: the gadget has other rows.
    void DetachFromGadget() {
        // Clearing the labels only takes the list off the gadget; the rows stay linked in lblist2.
        // The null column set and the count of -1 are marks that a reshow has to replace, so a
        // later match cannot be left over from the scan.
        intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Labels, 0, utility::TAG_END);
        WhichCI = nullptr;
        TotalNodes = -1;
    }
    // Gives the attached list's address as a number, for comparison with lblist2; 0 means no list
    // is attached.
    IPTR Attached() {
        IPTR labels = 0;
        intuition::GetAttr(gadgets::LISTBROWSER_Labels, Objects[OID_CONTENT], &labels);
        return labels;
    }
};

TEST_F(TabsReshow, DrawerTabGetsItsKeptRowsBack) {
    WriteFile("Fix/one");
    WriteFile("Fix/two");
    MakeDrawer("Fix/dir");
    Prefs->DetermineDatatype = 1;
    Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
    // The scan notes in the current tab which view style its rows were built for, so a tab must be
    // in place before it runs.
    struct TabsNode tab {};
    TabsNode = &tab;
    ASSERT_TRUE(Scan("data:Fix"));
    EXPECT_EQ(tab.RowsViewStyle, VIEWSTYLE_DETAILS);
    const auto rows = Rows();
    const auto records = Records();
    // Two files and a drawer give rows 0 to 2. The last one is selected, to show that selection
    // survives with the row.
    gadgets::SetListBrowserNodeAttrs(rows[2], gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    LBTop = 2;
    DetachFromGadget();
    fs::remove_all(Host("Fix"));  // nothing may be read again
    // Drops the calls counted during the scan, so the counts below belong to the reshow alone.
    doubles::Reset();

    BuildContentList_Tabs();
    // Node addresses are compared, not texts: rows built anew with the same names would not pass
    // for the kept ones.
    EXPECT_EQ(Rows(), rows) << "the same rows, in the same order";
    EXPECT_EQ(Records(), records);
    EXPECT_EQ(Attached(), IPTR(lblist2));
    EXPECT_EQ(WhichCI, DetailsCI);
    EXPECT_EQ(TotalNodes, 3);
    IPTR selected = 0;
    gadgets::GetListBrowserNodeAttrs(rows[2], gadgets::LBNA_Selected, &selected, utility::TAG_END);
    EXPECT_TRUE(selected);
    EXPECT_EQ(ChooserSelected, VIEWSTYLE_DETAILS);
    EXPECT_EQ(doubles::CallCount("ChangeViewStyle"), 1);
    EXPECT_EQ(doubles::CallCount("CheckLocations"), 0) << "no row was built";
    for (LONG slot : {OID_PARENT, OID_RELOAD, OID_SEARCH, OID_VIEWSTYLE}) EXPECT_FALSE(Disabled(slot)) << slot;
    // The tab is a local of this test, so the global pointer must let go of it before teardown.
    TabsNode = nullptr;
}

// An empty drawer still has one row, the placeholder, but it is not counted as an entry: one row,
// yet TotalNodes is 0.
TEST_F(TabsReshow, EmptyDrawerTabReportsNoEntries) {
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    ASSERT_EQ(Rows().size(), 1u);
    DetachFromGadget();
    // A stale selection from another tab, which the reshow must reset to 0.
    Selected = 5;
    BuildContentList_Tabs();
    EXPECT_EQ(Rows().size(), 1u) << "the placeholder row is shown again";
    EXPECT_EQ(TotalNodes, 0);
    EXPECT_EQ(Selected, 0);
}

// The strip keeps its own count, here 1 for the single file, and it must still stand after the
// reshow.
TEST_F(TabsReshow, FilmstripTabGetsItsPictureListBack) {
    WriteFile("Fix/one");
    Prefs->DetermineDatatype = 1;
    Prefs->ContentViewStyle = VIEWSTYLE_FILMSTRIP;
    ASSERT_TRUE(Scan("data:Fix"));
    DetachFromGadget();
    BuildContentList_Tabs();
    EXPECT_EQ(WhichCI, FilmstripCI);
    EXPECT_EQ(SortColumn, 0);
    EXPECT_EQ(FilmstripTotalNodes, 1u) << "the strip of the last build";
    EXPECT_FALSE(ShowVertSeparators);
}

TEST_F(TabsReshow, WindowStateOfEachKind) {
    struct Case {
        const char* name;
        void (*reshow)();
        LONG kind;
        // True means the gadget is enabled, hence the negated Disabled() in the checks.
        bool parent, reload, search, viewStyle;
        int stops;
    };
    const Case cases[] = {
        {"bookmarks", BuildBookmarksList_Tabs, LBL_BOOKMARKS, false, false, true, true, 0},
        {"favorites", BuildFavoritesList_Tabs, LBL_FAVORITES, false, false, true, true, 0},
        {"workbench", BuildWorkbenchList_Tabs, LBL_WORKBENCH, false, true, false, true, 0},
        {"computer", BuildComputerList_Tabs, LBL_COMPUTER, false, true, true, true, 0},
        {"assigns", BuildAssignsList_Tabs, LBL_ASSIGNS, false, true, true, true, 1},
        {"ftp", BuildFTPSitesList_Tabs, LBL_FTPSITES, false, false, false, true, 0},
        {"search", BuildSearchList_Tabs, LBL_SEARCH, false, false, false, false, 1},
        {"duplicates", BuildDuplicateFileList_Tabs, LBL_DUPLICATES, false, false, false, false, 1},
    };
    // The gadgets are not reset between cases, so a reshow must switch them both ways: workbench
    // has to enable the Reload that favorites left disabled, and to disable the Search it left
    // enabled.
    for (const auto& c : cases) {
        LBLocation = c.kind;
        // Set anew for each case, so that the 0 expected below shows this very reshow cleared it,
        // even for the FTP site list.
        AtFTPMount = 1;
        c.reshow();
        EXPECT_EQ(!Disabled(OID_PARENT), c.parent) << c.name;
        EXPECT_EQ(!Disabled(OID_RELOAD), c.reload) << c.name;
        EXPECT_EQ(!Disabled(OID_SEARCH), c.search) << c.name;
        EXPECT_EQ(!Disabled(OID_VIEWSTYLE), c.viewStyle) << c.name;
        EXPECT_EQ(AtFTPMount, 0) << c.name;
        EXPECT_EQ(Attached(), IPTR(lblist2)) << c.name;
    }
}

TEST_F(TabsReshow, ResultTabsKeepTheirPathTextAndSets) {
    LBLocation = LBL_SEARCH;
    BuildSearchList_Tabs();
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Search results");
    EXPECT_EQ(WhichCI, SearchCI);
    EXPECT_FALSE(ShowVertSeparators);
    // Result lists bring their own column set, so the view style is not applied. The count is read
    // before the duplicates reshow and speaks for the search one only.
    EXPECT_EQ(doubles::CallCount("ChangeViewStyle"), 0);
    LBLocation = LBL_DUPLICATES;
    BuildDuplicateFileList_Tabs();
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Duplicate File Finder results");
    EXPECT_EQ(WhichCI, DuplicateCI);
}

TEST_F(TabsReshow, RepositoryAndArchiveParentFollowsTheLevel) {
    LBLocation = LBL_AMINET;
    AminetLevel = 0;
    BuildAminetList_Tabs();
    EXPECT_TRUE(Disabled(OID_PARENT));
    AminetLevel = 1;
    BuildAminetList_Tabs();
    EXPECT_FALSE(Disabled(OID_PARENT));
    // The level is a global and would otherwise carry over into later tests.
    AminetLevel = 0;

    LBLocation = LBL_OS4DEPOT;
    Prefs->FTPSitesViewStyle = VIEWSTYLE_DETAILS;
    WhichOS4Depot = 1;
    // Column 2 and direction 0 are stored once and serve both halves: the full index must take
    // them, while the recent index must override them with column 5 and a nonzero direction.
    Prefs->FTPSitesDetailsCISortColumn = 2;
    Prefs->FTPSitesSortDirection = 0;
    BuildOS4DepotList_Tabs();
    EXPECT_EQ(WhichCI, FTPSitesFullCI);
    EXPECT_EQ(SortColumn, 2) << "the full index keeps the chosen order";
    EXPECT_EQ(SortDirection, 0);
    WhichOS4Depot = 0;
    BuildOS4DepotList_Tabs();
    EXPECT_EQ(WhichCI, FTPSitesRecentCI);
    EXPECT_EQ(SortColumn, 5) << "the recent index is newest first";
    EXPECT_NE(SortDirection, 0);

    LBLocation = LBL_ARCHIVE;
    GenericList* history = Vek_CreateGenericList();
    HistoryList = history;
    // The archive level stays 0 throughout, so the history alone decides: with one entry there is
    // nowhere to go back to, and the second entry added below enables Parent.
    Vek_AddGenericListNode(history, Vek_CreateGenericListNode(sizeof(GenericNode), ""), GL_ADD_TAIL);
    ArchiveLevel = 0;
    BuildArchiveList_Tabs();
    EXPECT_TRUE(Disabled(OID_PARENT)) << "the archive's top with a one-entry history";
    Vek_AddGenericListNode(history, Vek_CreateGenericListNode(sizeof(GenericNode), ""), GL_ADD_TAIL);
    BuildArchiveList_Tabs();
    EXPECT_FALSE(Disabled(OID_PARENT));
    // The global is cleared before the list is deleted, so it never points to a freed list.
    HistoryList = nullptr;
    Vek_DeleteGenericList(history);
}

// A tab shown again takes the column set, sort column and separators of
// its kind's view style, and the view style chooser shows that style.
TEST_F(TabsReshow, EachViewStyleTakesItsColumnSet) {
    LBLocation = LBL_COMPUTER;
    // Only the details style takes this stored column; the other three are expected to sort by
    // column 1 despite it.
    Prefs->ComputerDetailsCISortColumn = 3;
    const struct {
        LONG style;
        // Points to the global that holds the set, so the set is looked up when compared, after
        // the reshow, and not when the table is made.
        gadgets::ColumnInfo* const* set;
        LONG sortColumn;
        bool separators;
    } cases[] = {{VIEWSTYLE_LIST, &ListCI, 1, true},
                 {VIEWSTYLE_DETAILS, &ComputerCI, 3, true},
                 {VIEWSTYLE_TILES, &TilesCI, 1, false},
                 {VIEWSTYLE_CONTENT, &ContentCI, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Prefs->ComputerViewStyle = c.style;
        BuildComputerList_Tabs();
        EXPECT_EQ(WhichCI, *c.set);
        EXPECT_EQ(SortColumn, c.sortColumn);
        EXPECT_EQ(ShowVertSeparators != 0, c.separators);
        EXPECT_EQ(ChooserSelected, c.style);
    }
    // Drawer contents: the picture styles with details keep the separators.
    LBLocation = LBL_CONTENT;
    // The expected flag alternates, so a reshow that left the previous value standing would fail
    // from the second entry on. The first pair spells out its type because the bare braces after
    // it give none to deduce.
    for (auto [style, separators] : {std::pair{VIEWSTYLE_THUMBNAIL, false}, {VIEWSTYLE_THUMBNAIL_DETAILS, true},
                                     {VIEWSTYLE_TILES, false}, {VIEWSTYLE_DETAILS, true}}) {
        Prefs->ContentViewStyle = style;
        BuildContentList_Tabs();
        EXPECT_EQ(ShowVertSeparators != 0, separators) << style;
        EXPECT_EQ(ChooserSelected, style);
    }
}

// The details reshow comes first to attach a known set. The thumbnail style then has none to offer
// for this list: WhichCI stays at ComputerCI, but the list of shown columns is dropped to null.
TEST_F(TabsReshow, StoredStylesAboveContentKeepTheAttachedSet) {
    LBLocation = LBL_COMPUTER;
    Prefs->ComputerViewStyle = VIEWSTYLE_DETAILS;
    BuildComputerList_Tabs();
    EXPECT_EQ(WhichCI, ComputerCI);
    EXPECT_EQ(WhichCIList, ShowComputerColumnsList);
    Prefs->ComputerViewStyle = VIEWSTYLE_THUMBNAIL;
    BuildComputerList_Tabs();
    EXPECT_EQ(WhichCI, ComputerCI) << "kept";
    EXPECT_EQ(WhichCIList, nullptr);
}
