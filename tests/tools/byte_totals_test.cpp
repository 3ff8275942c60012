// The byte totals of the shown list follow the rows' selection, count only
// the kinds that have sizes, and take an icon along with its file when .info
// files are processed with their entries.
#include <filesystem>
#include <fstream>

#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse/browse_fixture.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

class ByteTotals : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        const std::string alpha = tmp_ + "/root/home/Alpha";
        std::ofstream(alpha + "/small") << std::string(100, 'x');
        std::ofstream(alpha + "/big") << std::string(3000, 'x');
        std::ofstream(alpha + "/big.info") << std::string(20, 'x');
        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();
    }
    void Show() {
        SetCurrentPath("Home:Alpha");
        ASSERT_TRUE(ScanDrawer());
        LBLocation = LBL_CONTENT;
    }
    static void SelectAllRows() {
        for (exec::Node* row = exec::GetHead(lblist2); row; row = exec::GetSucc(row))
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    }
    // Selects the rows of the named entries only, as the user's clicks do.
    static void SelectRows(std::initializer_list<const char*> names) {
        for (LONG i = 0;; ++i) {
            auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i));
            if (!r) break;
            bool wanted = false;
            for (const char* name : names) wanted |= std::string(name) == r->cn_Name;
            r->cn_Selected = FALSE;  // stale flags must not count: the rows decide
            if (exec::Node* row = FindListNodeByRecord(r, lblist2))
                gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, IPTR(wanted), utility::TAG_END);
        }
    }
};

TEST_F(ByteTotals, FollowTheRowsSelection) {
    struct Case {
        std::initializer_list<const char*> rows;
        bool withIcons;
        UQUAD selected;
        const char* selectedText;
    } cases[] = {
        {{}, false, 0, "0 B"},
        {{"small"}, false, 100, "100 B"},
        {{"small", "big"}, false, 3100, "3.03 KB"},
        {{"big"}, true, 3020, "2.95 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedText);
        Prefs->ProcessInfoFiles = c.withIcons;
        Show();
        SelectRows(c.rows);
        RefreshBytes();
        EXPECT_EQ(SelectedBytes, c.selected);
        EXPECT_STREQ(SelectedBytesBuffer, c.selectedText);
        EXPECT_EQ(TotalBytes, 3120u) << "every record counts, shown or not";
        EXPECT_STREQ(TotalBytesBuffer, "3.05 KB");
    }
}

// A re-read that keeps the selection (a reload, another program's change,
// the icons switched to be listed apart) tells the kept entries' bytes as
// the new read has them, not as the texts were before.
TEST_F(ByteTotals, AReReadTellsTheKeptSelectionsBytesAnew) {
    Prefs->ProcessInfoFiles = TRUE;
    Show();
    SelectRows({"big"});
    RefreshBytes();
    ASSERT_STREQ(SelectedBytesBuffer, "2.95 KB");

    std::ofstream(tmp_ + "/root/home/Alpha/big") << std::string(5000, 'x');
    ASSERT_TRUE(ReloadDrawer());
    ASSERT_EQ(NumSelected, 1);
    EXPECT_EQ(SelectedBytes, 5020u);
    EXPECT_STREQ(SelectedBytesBuffer, "4.90 KB");

    Prefs->ProcessInfoFiles = FALSE;
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(SelectedBytes, 5000u) << "the icon is an entry of its own now";
    EXPECT_STREQ(SelectedBytesBuffer, "4.88 KB");
}

TEST_F(ByteTotals, KindsWithoutSizesShowZeroBytes) {
    Prefs->ProcessInfoFiles = FALSE;
    for (const char* key : {"Bookmarks", "Favorites", "Computer", "Assigns", "FTPSites"}) {
        Show();
        SelectRows({"big"});
        RefreshBytes();
        ASSERT_EQ(SelectedBytes, 3000u);
        HandleNavigationListBrowser(key);
        SelectAllRows();
        RefreshBytes();
        EXPECT_EQ(SelectedBytes, 0u) << key;
        EXPECT_EQ(TotalBytes, 0u) << key;
        EXPECT_STREQ(SelectedBytesBuffer, "0 B") << key;
        EXPECT_STREQ(TotalBytesBuffer, "0 B") << key;
    }
}

}  // namespace
