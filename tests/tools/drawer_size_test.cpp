// Drawer sizes: the whole tree's plain files count, links count but add no
// bytes and are never entered, an unreadable drawer keeps the record's old
// size, and the tool measures only selected drawers of a shown drawer.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "fileops/progress_window.h"
#include "listing/drawer_reading.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"
#include "listing/row_state.h"
#include "tools/drawer_size.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

class DrawerSize : public ShownDrawerTest {
protected:
    // Fix/Tree: 10 + 20 + 300 bytes in three levels, an empty drawer and
    // soft links to a big file and to a drawer above.
    void MakeTree() {
        Write(Fix("Tree/a"), std::string(10, 'a'));
        Write(Fix("Tree/Sub/b"), std::string(20, 'b'));
        Write(Fix("Tree/Sub/Deep/c"), std::string(300, 'c'));
        MakeDrawer("Fix/Tree/Empty");
        Write(Fix("big"), std::string(5000, 'x'));
        MakeSymlink("../big", "Fix/Tree/tobig");
        MakeSymlink("..", "Fix/Tree/Sub/up");
    }
};

TEST_F(DrawerSize, CountsTheWholeTreeAndLinksWithoutFollowingThem) {
    MakeTree();
    DrawerQuantities counted;
    EXPECT_TRUE(GDS_Quantities("data:Fix/Tree", counted));
    EXPECT_EQ(counted.bytes, 330u);
    EXPECT_EQ(counted.files, 3u);
    EXPECT_EQ(counted.drawers, 3u);  // Sub, Deep, Empty
    EXPECT_EQ(counted.softLinks, 2u);

    // The counters only add up.
    UQUAD bytes = 1;
    ULONG drawers = 0, files = 0, soft = 0, hardFiles = 0, hardDrawers = 0;
    EXPECT_TRUE(GDS_Quantities("data:Fix/Tree/Sub", &bytes, &drawers, &files, &soft, &hardFiles, &hardDrawers));
    EXPECT_EQ(bytes, 321u);
    EXPECT_EQ(files, 2u);
    EXPECT_FALSE(GDS_Quantities("data:Fix/missing", &bytes, &drawers, &files, &soft, &hardFiles, &hardDrawers));
    EXPECT_EQ(bytes, 321u);
}

TEST_F(DrawerSize, MeasuresTheSelectedDrawersOnly) {
    MakeTree();
    MakeDrawer("Fix/Other");
    Write(Fix("Other/o"), std::string(7, 'o'));
    Show({"Tree", "big"});
    LBLocation = LBL_CONTENT;
    GetDrawerSize();
    EXPECT_EQ(Record("Tree")->cn_Size, 330u);
    EXPECT_EQ(Record("Other")->cn_Size, 0u);
    EXPECT_EQ(Record("big")->cn_Size, 5000u);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
    EXPECT_EQ(ProgTotal, 1);
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    // The rows made again for the new sizes keep the measured drawer selected.
    std::vector<std::string> selected;
    for (exec::Node* row : Rows()) {
        IPTR on = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &on, utility::TAG_END);
        if (on) selected.push_back(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
    }
    EXPECT_EQ(selected, std::vector<std::string>{"Tree"});
    EXPECT_EQ(NumSelected, 1);
    EXPECT_EQ(SelectedBytes, 330u);
    EXPECT_STREQ(Details1Buffer, "1 item selected");
    // What the user reads: the size column, the notice, the details pane and the status bar.
    EXPECT_STREQ(Record("Tree")->cn_SizeText, "330 B");
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "Tree: 330 B");
    EXPECT_STREQ(Details2Buffer, "330 B");
    EXPECT_STREQ(Details8Buffer, TotalBytesBuffer);
    EXPECT_EQ(doubles::LastArguments()["SetStatusBar"], std::string("1/3 Selected | 330 B / ") + TotalBytesBuffer + "|");
}

TEST_F(DrawerSize, AnEmptyTreeMeasuresZeroAndIsAnnounced) {
    MakeDrawer("Fix/Hollow/Inner");
    Show({"Hollow"});
    LBLocation = LBL_CONTENT;
    Record("Hollow")->cn_Size = 99;
    GetDrawerSize();
    EXPECT_EQ(Record("Hollow")->cn_Size, 0u);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
}

TEST_F(DrawerSize, NoDrawerSelectedOrAnotherListSaysSoOrNothing) {
    Write(Fix("f"), "x");
    MakeDrawer("Fix/D");
    Show({"f"});
    LBLocation = LBL_CONTENT;
    Answer(1);
    GetDrawerSize();
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_NE(intuition::RecordedRequests()[0].body.find("No drawers selected."), std::string::npos);

    Show({"D"});
    for (LONG kind : {LBL_SEARCH, LBL_ARCHIVE, LBL_COMPUTER}) {
        LBLocation = kind;
        GetDrawerSize();
    }
    LBLocation = LBL_CONTENT;  // the records are drawer entries
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
}

// An unreadable drawer inside adds nothing; one that cannot be read at all
// keeps the size its record had.
TEST_F(DrawerSize, UnreadableDrawers) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every drawer";
    Write(Fix("Part/top"), "12345");
    Write(Fix("Part/Inner/f"), "xyz");
    Write(Fix("Part/Later/g"), "12");
    Write(Fix("Shut/f"), "xyz");
    Show({"Part", "Shut"});
    LBLocation = LBL_CONTENT;
    Record("Shut")->cn_Size = 77;
    std::filesystem::permissions(Fix("Part/Inner"), std::filesystem::perms::none);
    std::filesystem::permissions(Fix("Shut"), std::filesystem::perms::none);
    GetDrawerSize();
    EXPECT_EQ(Record("Part")->cn_Size, 7u);
    EXPECT_EQ(Record("Shut")->cn_Size, 77u);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
}

// Counting a big tree tells its progress in whole steps of entries on the
// first line of the progress window.
TEST_F(DrawerSize, ABigTreesCountIsShownAsItGoes) {
    for (int i = 0; i < 300; ++i) Write(Fix("Many/f" + std::to_string(i)), "x");
    ProgDone = 0;
    ASSERT_EQ(ProgressWindowReq("", "", "", "", FALSE, FALSE), 1);
    DrawerQuantities counted;
    EXPECT_TRUE(GDS_Quantities("data:Fix/Many", counted));
    ProgressWindowShowNow();
    const infodata::Line* line = infodata::FirstLine(infodata::DataOf(InfoDataClass, ProgressObjects[2]));
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->value, "256 items");
    ProgressWindowClose();
    EXPECT_EQ(counted.files, 300u);
}

}  // namespace
