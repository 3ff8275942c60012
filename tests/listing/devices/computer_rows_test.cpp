// The Computer list's rows read back from the listbrowser nodes in each view
// style: cells, texts, images, pens, styles, gauges and the placeholder row.
#include <gtest/gtest.h>

#include <string>

#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/computer_rows.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/list_release.h"
#include "listing/navigation_tree.h"
#include "listing/lists_setup.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "machine_fixture.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/label.h"
#include "platform/icon/icon.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/qtbridge.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/images.h"
#include "support/progress_bar_class.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// Three different values, so a pen taken from the wrong preference shows up.
constexpr LONG BG1 = 21, BG2 = 22, DEVICES_PEN = 7;

// Fixture holding a filled Computer list. ContentList has the device records, BuildComputerList
// turns them into listbrowser nodes in lblist2, and the helpers read those nodes back. Tests
// choose a view style in Prefs first, since the builder reads it from there.
class ComputerRows : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        intuition::EnsureGui();
        ::LabelClass = gadgets::LabelClass();
        ASSERT_TRUE(Vek_ProgressBar_Init());
        // Each picture is as wide as its slot number and one pixel high, so a width read back from
        // a row tells which slot it came from.
        for (LONG slot = 30; slot < 142; ++slot) ImgObjects[slot] = Vek_CreateEmptyImage(slot, 1);
        Prefs->Background1Pen = BG1;
        Prefs->Background2Pen = BG2;
        Prefs->DevicesPen = DEVICES_PEN;
        Prefs->DevicesBold = TRUE;
        Prefs->TilesIconSize = 64;
        RestoreDefaultColumnInfos();
        // The column infos are made from the column lists, so the defaults have to be restored
        // first.
        ASSERT_TRUE(CreateColumnInfoAll());
        LBLocation = LBL_COMPUTER;
        ASSERT_TRUE(GetDevices());
        // Tests work on these copies and may change them; the master records stay as GetDevices
        // read them.
        CopyFromMasterDevicesList();
    }
    void TearDown() override {
        // The records and rows go first, while the column infos, pictures and classes they use
        // still exist.
        FreeContentList(TRUE);
        FreeColumnInfoAll();
        for (auto*& image : ImgObjects) {
            DisposeImage(image);
            // The array is global, so a slot left set would point at a disposed image in the next
            // test.
            image = nullptr;
        }
        Vek_ProgressBar_ShutDown();
        ::LabelClass = nullptr;
        MachineTest::TearDown();
    }
    // Gives null past the last record, which the search for a volume's record relies on to stop.
    struct DevicesNode* Record(int index) {
        return reinterpret_cast<struct DevicesNode*>(Vek_GetGenericListNode(ContentList, index));
    }
    exec::Node* Row(int index) {
        exec::Node* n = lblist2->lh_Head;
        for (int i = 0; i < index && n->ln_Succ; ++i) n = n->ln_Succ;
        // The walk can end on the list's tail node, which has no successor and is no row. With
        // three rows, Row(3) reaches the tail and gives nullptr.
        return n->ln_Succ ? n : nullptr;
    }
    static IPTR Cell(exec::Node* row, LONG column, utility::Tag tag) {
        IPTR value = 0;
        // LBNA_Column has to precede the cell tag, because it selects the column that the tags
        // after it refer to.
        GetListBrowserNodeAttrs(row, LBNA_Column, column, tag, &value, utility::TAG_END);
        return value;
    }
    static IPTR Attr(exec::Node* row, utility::Tag tag) {
        IPTR value = 0;
        GetListBrowserNodeAttrs(row, tag, &value, utility::TAG_END);
        return value;
    }
    static std::string Text(exec::Node* row, LONG column) {
        auto* text = reinterpret_cast<const char*>(Cell(row, column, LBNCA_Text));
        // A cell without text, such as one holding an image, reads as an empty string.
        return text ? text : "";
    }
    static std::string LabelText(IPTR label) {
        // The marker keeps a missing label apart from a label whose text is empty.
        return label ? LabelPlainText(reinterpret_cast<intuition::Object*>(label)) : "<none>";
    }
    static IPTR Width(intuition::Object* image) {
        IPTR width = 0;
        if (image) intuition::GetAttr(intuition::IA_Width, image, &width);
        return width;
    }
    LONG RowCount() {
        LONG count = 0;
        for (exec::Node* n = lblist2->lh_Head; n->ln_Succ; n = n->ln_Succ) ++count;
        return count;
    }
};

TEST_F(ComputerRows, ListRowsStripedWithTheirRecords) {
    Prefs->ComputerViewStyle = VIEWSTYLE_LIST;
    BuildComputerList();
    ASSERT_EQ(RowCount(), Vek_GenericListCount(ContentList));
    EXPECT_EQ(TotalNodes, RowCount());
    for (int i = 0; i < RowCount(); ++i) {
        exec::Node* row = Row(i);
        struct DevicesNode* d = Record(i);
        // Row order follows ContentList, and each row carries its record as user data, which leads
        // from a row back to its device.
        EXPECT_EQ(Attr(row, LBNA_UserData), reinterpret_cast<IPTR>(d)) << i;
        // Without this flag the listbrowser ignores the pens set on single cells.
        EXPECT_EQ(Attr(row, LBNA_Flags) & LBFLG_CUSTOMPENS, LBFLG_CUSTOMPENS);
        EXPECT_EQ(Attr(row, LBNA_Columns), 2u);
        // Stripes start with the first pen: row 0 gets 21, row 1 gets 22, row 2 gets 21 again, the
        // same in both cells.
        EXPECT_EQ(LONG(Cell(row, 0, LBNCA_BGPen)), i % 2 ? BG2 : BG1) << i;
        EXPECT_EQ(LONG(Cell(row, 1, LBNCA_BGPen)), i % 2 ? BG2 : BG1) << i;
        EXPECT_EQ(Text(row, 1), d->dn_Label);
        EXPECT_EQ(LONG(Cell(row, 1, LBNCA_FGPen)), DEVICES_PEN);
        EXPECT_EQ(Cell(row, 1, LBNCA_SoftStyle), 2u);  // DevicesBold
        EXPECT_EQ(Cell(row, 0, LBNCA_HorizJustify), LCJ_CENTRE);
        EXPECT_EQ(Cell(row, 0, LBNCA_Image), reinterpret_cast<IPTR>(d->dn_Image));
    }
    // The kind's small picture: USB0: is the last device, RAM: the sixth.
    EXPECT_STREQ(Record(7)->dn_Device, "USB0:");
    // Width equals slot number here, so 97 means the picture from slot 97.
    EXPECT_EQ(Width(Record(7)->dn_Image), 97u);
    EXPECT_STREQ(Record(5)->dn_Device, "RAM:");
    EXPECT_EQ(Width(Record(5)->dn_Image), 82u);
    EXPECT_EQ(WhichCI, ListCI);
    EXPECT_EQ(SortColumn, 1);
    EXPECT_EQ(ShowVertSeparators, TRUE);
}

TEST_F(ComputerRows, DetailsCellsFollowTheShownColumns) {
    Prefs->ComputerViewStyle = VIEWSTYLE_DETAILS;
    // Hide the Name column: the later shown columns move one position left.
    for (auto* n = ShowComputerColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<struct ColumnInfoNode*>(n);
        if (c->ci_ID == COLUMN_NAME) c->ci_Shown = 0;
        // Column 5 holds the usage gauge. The width of 150 set here leads to the gauge width of
        // 140 checked below.
        if (c->ci_ID == 5) c->ci_Width = 150;
    }
    // The column infos still describe the old columns, so they are made again before the rows are
    // built.
    FreeColumnInfoAll();
    ASSERT_TRUE(CreateColumnInfoAll());
    BuildComputerList();
    exec::Node* row = Row(2);
    struct DevicesNode* d = Record(2);
    EXPECT_EQ(Attr(row, LBNA_Columns), ULONG(TotalColumnsComputer));
    // With Name hidden the cells are picture, free space, total, kind and gauge, at positions 0 to
    // 4.
    EXPECT_EQ(Cell(row, 0, LBNCA_Image), reinterpret_cast<IPTR>(d->dn_Image));
    EXPECT_EQ(Text(row, 1), d->dn_FreeText);
    EXPECT_EQ(Cell(row, 1, LBNCA_HorizJustify), LCJ_RIGHT);
    EXPECT_EQ(Text(row, 2), d->dn_TotalText);
    EXPECT_EQ(Text(row, 3), d->dn_KindText);
    EXPECT_EQ(LONG(Cell(row, 3, LBNCA_FGPen)), DEVICES_PEN);
    EXPECT_EQ(Cell(row, 4, LBNCA_Image), reinterpret_cast<IPTR>(d->dn_Gauge));
    EXPECT_EQ(Width(d->dn_Gauge), 140u);  // the column's width less 10
    EXPECT_EQ(WhichCI, ComputerCI);
    EXPECT_EQ(WhichCIList, ShowComputerColumnsList);
}

TEST_F(ComputerRows, NoUsageColumnNoGauge) {
    Prefs->ComputerViewStyle = VIEWSTYLE_DETAILS;
    for (auto* n = ShowComputerColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<struct ColumnInfoNode*>(n);
        // Only the flag changes and the column infos are not made again; the row builder must
        // still create no gauge for any record.
        if (c->ci_ID == 5) c->ci_Shown = 0;
    }
    BuildComputerList();
    for (int i = 0; i < Vek_GenericListCount(ContentList); ++i) EXPECT_EQ(Record(i)->dn_Gauge, nullptr);
}

TEST_F(ComputerRows, TilesAndContentTexts) {
    // An empty drive and an FTPMount volume among the records.
    struct DevicesNode* drive = Record(0);
    // Record 0 becomes a drive without media and record 1 an FTPMount volume, while record 2 keeps
    // what was read, so one build covers all three texts.
    drive->dn_HasMedia = 0;
    BoundedCopy(drive->dn_Device, "DF0:", sizeof drive->dn_Device);
    struct DevicesNode* ftp = Record(1);
    ftp->dn_DeviceKind = DK_FTPMOUNT;
    struct DevicesNode* disk = Record(2);

    Prefs->ComputerViewStyle = VIEWSTYLE_TILES;
    BuildComputerList();
    // Without media the first line falls back to the device name.
    EXPECT_STREQ(drive->dn_TileText1, "DF0:");
    EXPECT_STREQ(drive->dn_TileText2, "(No media inserted)");
    // An FTPMount volume gets blanks in place of sizes.
    EXPECT_STREQ(ftp->dn_TileText2, "   ");
    EXPECT_EQ(std::string(disk->dn_TileText2),
              std::string("Free: ") + disk->dn_FreeText + ", Total: " + disk->dn_TotalText);
    // Label 4 stacks the styled name, the gauge and the plain second line.
    EXPECT_EQ(Cell(Row(2), 1, LBNCA_Image), reinterpret_cast<IPTR>(disk->dn_Labels[3]));
    // The label has no text of its own, only the two line breaks between its three stacked parts.
    EXPECT_EQ(LabelText(IPTR(disk->dn_Labels[3])), "\n\n");
    EXPECT_EQ(LabelText(IPTR(disk->dn_Labels[0])), disk->dn_Label);
    EXPECT_EQ(disk->dn_Labels[1], nullptr);  // the gauge is owned by dn_Gauge alone
    EXPECT_EQ(LabelText(IPTR(disk->dn_Labels[2])), disk->dn_TileText2);
    EXPECT_NE(drive->dn_Gauge, nullptr);  // Tiles shows the gauge even without media
    EXPECT_EQ(Width(disk->dn_Gauge), 204u);
    EXPECT_EQ(WhichCI, TilesCI);
    EXPECT_EQ(ShowVertSeparators, FALSE);
    // FALSE releases what the build made but keeps the records, so drive, ftp and disk stay valid
    // for the next view.
    FreeContentList(FALSE);

    Prefs->ComputerViewStyle = VIEWSTYLE_CONTENT;
    BuildComputerList();
    EXPECT_EQ(Attr(Row(0), LBNA_Columns), 3u);
    // Two parts are stacked here, hence one line break.
    EXPECT_EQ(LabelText(Cell(Row(0), 1, LBNCA_Image)), "\n");
    EXPECT_EQ(LabelText(IPTR(drive->dn_Labels[0])), "DF0:");
    EXPECT_EQ(LabelText(IPTR(drive->dn_Labels[1])), "(No media inserted)");
    EXPECT_NE(disk->dn_Gauge, nullptr);
    // Unlike Tiles, this view makes no gauge for a drive without media.
    EXPECT_EQ(drive->dn_Gauge, nullptr);
    EXPECT_EQ(LabelText(Cell(Row(2), 2, LBNCA_Image)),
              std::string("Free: ") + disk->dn_FreeText + "\nTotal: " + disk->dn_TotalText);
    EXPECT_EQ(WhichCI, ContentCI);
}

// Building the rows leaves the current device on one of the list's records;
// freeing the list must not leave it pointing at freed memory, while a
// device of the master list stays current.
TEST_F(ComputerRows, FreeingTheListForgetsTheCurrentDeviceAmongIt) {
    BuildComputerList();
    // DevicesNode is here the global pointer to the current device; the type of the same name
    // needs the struct keyword.
    ASSERT_NE(DevicesNode, nullptr);
    FreeContentList(TRUE);
    EXPECT_EQ(DevicesNode, nullptr);

    // The list was emptied above. It is filled again so that the second release has records to
    // free while the current device lies outside them.
    CopyFromMasterDevicesList();
    DevicesNode = reinterpret_cast<struct DevicesNode*>(Vek_GetGenericListNode(MasterDevicesList, 0));
    ASSERT_NE(DevicesNode, nullptr);
    FreeContentList(TRUE);
    EXPECT_EQ(DevicesNode, Vek_GetGenericListNode(MasterDevicesList, 0));
}

// With actual icons asked for, a volume with a disk icon of its own shows
// it at the size of the view's pictures; without, the picture of its kind.
TEST_F(ComputerRows, AVolumesOwnDiskIconWhenAsked) {
    struct DevicesNode* own = nullptr;
    // Stops at the first match or at the end of the list.
    for (int i = 0; Record(i) && !own; ++i)
        if (Record(i)->dn_HasMedia && std::string(Record(i)->dn_Volume) == "data:") own = Record(i);
    ASSERT_NE(own, nullptr);
    // Larger than every size expected below, so the icon must be scaled down in each view.
    constexpr LONG kSide = 150;
    std::vector<ULONG> argb(size_t(kSide * kSide), 0xFF2080C0u);
    icon::DiskObject* made = icon::NewDiskObject(icon::WBDISK);
    ASSERT_NE(made, nullptr);
    icon::IconControl(made, {{icon::ICONCTRLA_SetWidth, IPTR(kSide)},
                             {icon::ICONCTRLA_SetHeight, IPTR(kSide)},
                             {icon::ICONCTRLA_SetARGBImage1, IPTR(argb.data())},
                             {icon::ICONCTRLA_SetForm, icon::ICONFORM_PNG},
                             {utility::TAG_END, 0}});
    // The icon library adds the .info suffix itself, so this writes Disk.info in the root of the
    // volume.
    ASSERT_TRUE(icon::PutDiskObject("data:Disk", made));
    icon::FreeDiskObject(made);

    const struct {
        LONG style;
        // Tiles takes its 64 from TilesIconSize set in SetUp; the other views have fixed sizes.
        IPTR side;
    } cases[] = {{VIEWSTYLE_LIST, 18}, {VIEWSTYLE_DETAILS, 18}, {VIEWSTYLE_TILES, 64}, {VIEWSTYLE_CONTENT, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Prefs->ComputerViewStyle = c.style;
        Prefs->ShowActualIcons = TRUE;
        BuildComputerList();
        IPTR height = 0;
        ASSERT_NE(own->dn_Image, nullptr);
        // The height tells a real icon from the stock pictures, which are only one pixel high.
        intuition::GetAttr(intuition::IA_Height, own->dn_Image, &height);
        EXPECT_EQ(Width(own->dn_Image), c.side);
        EXPECT_EQ(height, c.side);
        // The records must survive this, as own points into the list and is used again in the next
        // round.
        FreeContentList(FALSE);
        // The fallback to the kind's picture is checked in the List view alone. The preference it
        // turns off is set again at the top of each round.
        if (c.style != VIEWSTYLE_LIST) continue;
        Prefs->ShowActualIcons = FALSE;
        BuildComputerList();
        EXPECT_EQ(LONG(Width(own->dn_Image)), DeviceKindImageSlot(own->dn_DeviceKind)) << "the picture of its kind";
        FreeContentList(FALSE);
    }
}

TEST_F(ComputerRows, EmptyListAndOtherStyles) {
    // TRUE drops the records too, which leaves the builder nothing to show.
    FreeContentList(TRUE);
    Prefs->ComputerViewStyle = VIEWSTYLE_CONTENT;
    BuildComputerList();
    // The single row is a placeholder. It is read-only, so it cannot be selected, and it has as
    // many columns as a real Content row.
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(Attr(Row(0), LBNA_Flags) & LBFLG_READONLY, LBFLG_READONLY);
    EXPECT_EQ(Attr(Row(0), LBNA_Columns), 3u);
    EXPECT_EQ(LONG(Cell(Row(0), 2, LBNCA_BGPen)), BG2);
    // The placeholder is not counted as a node, so TotalNodes and the number of rows differ here.
    EXPECT_EQ(TotalNodes, 0);
    FreeContentList(FALSE);

    Prefs->ComputerViewStyle = VIEWSTYLE_THUMBNAIL;
    // Records are present this time, so the missing rows come from the view style and not from an
    // empty list.
    CopyFromMasterDevicesList();
    BuildComputerList();
    EXPECT_EQ(RowCount(), 0);  // no rows and no placeholder
    // The builder leaves the records untouched in this style and gives them no picture.
    EXPECT_EQ(Record(0)->dn_Image, nullptr);
}

}  // namespace
