// Workbench items from a fixture desktop, their rows, and the desktop
// scripts run for put away and leave out.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QImage>

#include "browse/bookmark_records.h"
#include "doubles/doubles.h"
#include "listing/byte_units.h"
#include "listing/column_sets.h"
#include "listing/file_types.h"
#include "listing/list_release.h"
#include "listing/row_state.h"
#include "listing/special_rows.h"
#include "listing/workbench_items.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/workbench/control.h"
#include "prefs/prefs_record.h"
#include "special_fixture.h"
#include "workbench_fixture.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

using namespace gadgets;
namespace fs = std::filesystem;

// Follows desktop objects from the hook to records and on to rows. Enumerate fills ContentList,
// the tests look records up by name, and BuildWorkbenchList turns them into rows in lblist2
// according to Prefs->WorkbenchViewStyle. Settings read during enumeration must be set before
// Enumerate, and those for rows before the build. ReleaseRows comes between two builds, and
// FreeContentList before the desktop is read again.
TEST_F(WorkbenchItems, DesktopObjectsBecomeCompletedRecords) {
    Prefs->DetermineDatatype = 1;  // identified on selection: the type text stays "Tool"
    Enumerate();
    auto* disk = Find("data:");
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(disk->cn_EntryType, WBI_DISK);
    EXPECT_STREQ(ContentPath(disk), "data:");
    EXPECT_STREQ(disk->cn_TypeText, "Disk");
    EXPECT_STREQ(ContentKey(disk), "[WB]data:");
    auto* drawer = Find("Projects");
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->cn_EntryType, WBI_DRAWER);
    EXPECT_STREQ(drawer->cn_TypeText, "Drawer");
    EXPECT_EQ(drawer->cn_Date, 0u);
    auto* notes = Find("notes.txt");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->cn_EntryType, WBI_PROJECT);
    EXPECT_STREQ(notes->cn_TypeText, "Tool");
    EXPECT_EQ(notes->cn_Size, 10u);
    EXPECT_NE(notes->cn_Date, 0u);
    EXPECT_STREQ(ContentKey(notes), "[WB]notes.txt");
}

// Types read from the contents and facts collected while reading, as a
// drawer read shows them: a picture left out on the desktop shows its type
// and size, a disk its capacity, each object its protection; a drawer has
// no size.
TEST_F(WorkbenchItems, DesktopObjectsShowTheFactsOfADrawerRead) {
    Prefs->DetermineDatatype = 0;
    Prefs->WhenScanningADrawer = 0;
    ColInfo_GetDimensions = TRUE;
    QImage picture(21, 13, QImage::Format_RGB32);
    // The expected "21x13x24" gives width, height and depth. The depth is the 24 bits of colour,
    // not the 32 bits a pixel takes in this memory format.
    picture.fill(qRgb(30, 90, 160));
    ASSERT_TRUE(picture.save(QString::fromStdString(Host("data/Desktop/pic.png")), "PNG"));
    Enumerate();

    auto* pic = Find("pic.png");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->cn_DTGroup, ULONG(DTG_PICTURE));
    // Only the first three letters are compared; the rest of the type text is left open.
    EXPECT_EQ(std::string(pic->cn_TypeText).substr(0, 3), "PNG");
    EXPECT_STREQ(pic->cn_Dimensions, "21x13x24");
    EXPECT_STREQ(pic->cn_ProtectionText, "----rw-d");
    auto* notes = Find("notes.txt");
    ASSERT_NE(notes, nullptr);
    EXPECT_STREQ(notes->cn_Dimensions, "") << "not a picture";
    // "some notes", written by the fixture, is 10 bytes long.
    EXPECT_STREQ(notes->cn_SizeText, "10 B");

    auto* drawer = Find("Projects");
    ASSERT_NE(drawer, nullptr);
    EXPECT_STREQ(drawer->cn_SizeText, "");
    EXPECT_STRNE(drawer->cn_ProtectionText, "");

    auto* disk = Find("data:");
    ASSERT_NE(disk, nullptr);
    EXPECT_GT(disk->cn_Size, 0u) << "the volume's capacity";
    // BytesToUnit leaves its text in the global BTUBuffer, so the comparison has to follow before
    // another call overwrites it.
    BytesToUnit(disk->cn_Size);
    EXPECT_STREQ(disk->cn_SizeText, BTUBuffer);

    ColInfo_GetDimensions = FALSE;
    // Dimensions are collected while reading, so the changed setting shows only after a new
    // enumeration. The records found above are gone from here on, which is why Find is called
    // again.
    FreeContentList(TRUE);
    Enumerate();
    EXPECT_STREQ(Find("pic.png")->cn_Dimensions, "") << "no Dimensions column shown";
    Prefs->DetermineDatatype = 1;
    FreeContentList(TRUE);
    Enumerate();
    EXPECT_STREQ(Find("pic.png")->cn_TypeText, "Tool") << "identified on selection";
}

TEST_F(WorkbenchItems, TheHookSkipsHigherTypes) {
    utility::Hook hook;
    workbench::WBItemMessage garbage{"DH1:Trashcan", 5}, other{"DH1:x", 0};
    // Called directly, so the hook needs no entry function. The return value is 2 for the skipped
    // type 5 and for the accepted type 0 alike; only gl_Count tells them apart.
    EXPECT_EQ(GetWBItemsHookFunc(&hook, nullptr, &garbage), 2u);
    EXPECT_EQ(ContentList->gl_Count, 0);
    EXPECT_EQ(GetWBItemsHookFunc(&hook, nullptr, &other), 2u);
    EXPECT_EQ(ContentList->gl_Count, 1);
    // The type text is filled in here and not by the hook: type 0 becomes "Unknown".
    HandleWorkbenchList();
    EXPECT_STREQ(reinterpret_cast<struct ContentNode*>(ContentList->gl_List.mlh_Head)->cn_TypeText, "Unknown");
}

TEST_F(WorkbenchItems, RowsByItemType) {
    Prefs->DetermineDatatype = 1;
    Prefs->DevicesBold = TRUE;
    Enumerate();
    utility::Hook hook;
    workbench::WBItemMessage other{"DH1:x", 0};
    // Added after Enumerate has completed the other records and not completed itself, so its row
    // has an empty name. The last entry of the table below looks for just that.
    GetWBItemsHookFunc(&hook, nullptr, &other);
    Prefs->WorkbenchViewStyle = VIEWSTYLE_LIST;
    BuildWorkbenchList();
    struct Expect {
        const char* name;
        LONG pen;
        LONG image;
    } expects[] = {{"data:", 14, 44}, {"Projects", 11, 49}, {"notes.txt", 12, 61}, {"", 12, 0}};
    for (const Expect& e : expects) {
        exec::Node* row = nullptr;
        for (exec::Node* r = lblist2->lh_Head; r->ln_Succ; r = r->ln_Succ)
            if (CellText(r, 1) == e.name) row = r;
        // Stops here if no row has the name, since the checks below read from the row.
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_EQ(LONG(CellAttr(row, 1, LBNCA_FGPen)), e.pen) << e.name;
        EXPECT_EQ(CellAttr(row, 1, LBNCA_SoftStyle), 0u) << e.name;
        EXPECT_EQ(CellImageWidth(row, 0), e.image) << e.name;
        EXPECT_EQ(RowAttr(row, LBNA_Priority), 0u) << e.name;
    }
    EXPECT_TRUE(Disabled(OID_SEARCH));
    EXPECT_FALSE(Disabled(OID_RELOAD));
}

// The Details style shows the drawer columns, the name not to be edited
// there; the Content and Tiles styles show the pictures of each kind.
TEST_F(WorkbenchItems, DetailsAndPictureStyles) {
    Prefs->DetermineDatatype = 1;
    Prefs->ContentDetailsCISortColumn = 2;
    Prefs->TilesIconSize = 64;
    Enumerate();
    // Matches a row by the record it points to, not by its text, so it works in every style tested
    // here. It returns null when no row belongs to the record.
    const auto rowOf = [this](const char* name) -> exec::Node* {
        for (exec::Node* r = lblist2->lh_Head; r->ln_Succ; r = r->ln_Succ)
            if (reinterpret_cast<struct ContentNode*>(RowAttr(r, LBNA_UserData)) == Find(name)) return r;
        return nullptr;
    };
    Prefs->WorkbenchViewStyle = VIEWSTYLE_DETAILS;
    BuildWorkbenchList();
    exec::Node* notes = rowOf("notes.txt");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(RowAttr(notes, LBNA_Columns), IPTR(TotalColumnsDetails));
    EXPECT_EQ(CellText(notes, 1), "notes.txt");
    EXPECT_EQ(CellAttr(notes, 1, LBNCA_Editable), 0u);
    EXPECT_EQ(CellText(notes, 2), "10 B");
    EXPECT_EQ(CellText(notes, 4), "Tool");
    // Building the Details style also switches the globals for column layout and sorting; the 2 is
    // the sort column set in Prefs above.
    EXPECT_EQ(WhichCI, DetailsCI);
    EXPECT_EQ(SortColumn, 2);
    ReleaseRows();

    // The picture widths all differ, so a width alone shows that both the kind and the style
    // picked the right picture.
    const struct {
        LONG style;
        ULONG columns;
        LONG disk, drawer, file;  // the window pictures shown
    } cases[] = {{VIEWSTYLE_CONTENT, 3, 45, 50, 62}, {VIEWSTYLE_TILES, 2, 46, 51, 63}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Prefs->WorkbenchViewStyle = c.style;
        BuildWorkbenchList();
        EXPECT_EQ(RowAttr(rowOf("notes.txt"), LBNA_Columns), c.columns);
        EXPECT_EQ(CellImageWidth(rowOf("data:"), 0), c.disk);
        EXPECT_EQ(CellImageWidth(rowOf("Projects"), 0), c.drawer);
        EXPECT_EQ(CellImageWidth(rowOf("notes.txt"), 0), c.file);
        ReleaseRows();
    }
}

TEST_F(WorkbenchItems, EmptyDetailsPlaceholderSpansTheDetailsColumns) {
    // Nothing is enumerated, so the build has no records. It still adds one placeholder row, which
    // TotalNodes does not count.
    Prefs->WorkbenchViewStyle = VIEWSTYLE_DETAILS;
    BuildWorkbenchList();
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Columns), IPTR(TotalColumnsDetails));
    EXPECT_EQ(TotalNodes, 0);
}


// A desktop item whose own icon file cannot be read shows, in the Content
// style, the default icon of its kind, and only without one the file icon.
TEST_F(WorkbenchItems, AnUnreadableOwnIconGivesWayToTheDefaultOfItsKind) {
    Prefs->ShowActualIcons = TRUE;
    // Plain text in place of an icon: the file exists but cannot be read as one.
    WriteHost("data/Desktop/notes.txt.info", "no icon");
    Enumerate();
    auto* notes = Find("notes.txt");
    ASSERT_NE(notes, nullptr);
    notes->cn_IconName = "def_project.info";
    // The default file icon is 14 wide and the project icon 12, so the width of the row's image
    // tells which was used.
    PutIconOfWidth("ENVARC:Sys/def_file", 14);
    Prefs->WorkbenchViewStyle = VIEWSTYLE_CONTENT;
    for (const auto& [kindIcon, width] : {std::pair{true, 12}, std::pair{false, 14}}) {
        SCOPED_TRACE(kindIcon);
        if (kindIcon) PutIconOfWidth("ENVARC:Sys/def_project", 12);
        else fs::remove(config_.systemDir + "/Prefs/Env-Archive/Sys/def_project.info");
        BuildWorkbenchList();
        exec::Node* row = nullptr;
        for (exec::Node* r = lblist2->lh_Head; r->ln_Succ; r = r->ln_Succ)
            if (CellText(r, 1) == "notes.txt") row = r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(CellImageWidth(row, 0), width);
        ReleaseRows();
    }
}
