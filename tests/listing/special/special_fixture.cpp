/*
 * Sets up the global state that the special list builders work on, then reads the finished rows
 * back for the tests. SetUp starts the system tree, GUI and memory before it makes the
 * preferences, lists, column sets, images and gadgets that depend on them. A test then fills
 * ContentList through AddRecordTo and calls a builder, which puts its rows in lblist2. Row finds a
 * row there, and the cell helpers turn its listbrowser attributes into plain numbers and strings.
 * TearDown releases the rows first and the services last, ending with the system tree.
 */
#include "special_fixture.h"

#include <vector>

#include "doubles/doubles.h"
#include "listing/column_sets.h"
#include "listing/list_release.h"
#include "listing/sorting.h"
#include "listing/lists_setup.h"
#include "listing/special_rows.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/string.h"
#include "platform/icon/icon.h"
#include "platform/intuition/qtbridge.h"
#include "prefs/prefs_record.h"
#include "support/images.h"
#include "support/memory.h"
#include "window/window_services.h"

using namespace gadgets;

// Callers pass the size of their own record type and cast the result, so such a type must begin
// with a GenericNode. Adding at the tail keeps the records in the order of the calls.
GenericNode* AddRecordTo(GenericList* list, ULONG size) {
    GenericNode* node = Vek_CreateGenericListNode(size, "");
    EXPECT_NE(node, nullptr);
    Vek_AddGenericListNode(list, node, GL_ADD_TAIL);
    return node;
}

void SpecialListTest::SetUp() {
    SystemTree::SetUp();
    intuition::EnsureGui();
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    ASSERT_TRUE(SetUpGenericLists());
    doubles::Reset();
    // The pens all differ, so a pen number read back from a cell tells which preference it came
    // from: 11 is the drawers pen, 22 the second background.
    Prefs->DrawersPen = 11;
    Prefs->FilesPen = 12;
    Prefs->LinksPen = 13;
    Prefs->DevicesPen = 14;
    Prefs->AssignsPen = 15;
    Prefs->Background1Pen = 21;
    Prefs->Background2Pen = 22;
    ::LabelClass = gadgets::LabelClass();
    RestoreDefaultColumnInfos();
    ASSERT_TRUE(CreateColumnInfoAll());
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    LBLocation = LBL_CONTENT;
    for (LONG slot = 1; slot < IMGOBJECTS_COUNT; ++slot) ImgObjects[slot] = Vek_CreateEmptyImage(slot, 1);
    Objects[OID_CONTENT] = intuition::NewObject(ListBrowserClass(), nullptr, utility::TAG_END);
    for (LONG slot : {OID_PARENT, OID_RELOAD, OID_VIEWSTYLE})
        Objects[slot] = intuition::NewObject(ButtonClass(), nullptr, utility::TAG_END);
    Objects[OID_SEARCH] = intuition::NewObject(StringClass(), nullptr, STRINGA_TextVal, "typed", utility::TAG_END);
}

void SpecialListTest::TearDown() {
    ReleaseRows();
    FreeEmptyResultLabel();
    for (LONG slot : {OID_CONTENT, OID_PARENT, OID_RELOAD, OID_VIEWSTYLE, OID_SEARCH}) {
        intuition::DisposeObject(Objects[slot]);
        Objects[slot] = nullptr;
    }
    for (LONG slot = 1; slot < IMGOBJECTS_COUNT; ++slot) {
        DisposeImage(ImgObjects[slot]);
        ImgObjects[slot] = nullptr;
    }
    FreeContentList(TRUE);
    exec::FreeSysObject(exec::ASOT_LIST, lblist2);
    lblist2 = nullptr;
    Vek_DeleteGenericList(ContentList);
    Vek_DeleteGenericList(LinksList);
    ContentList = LinksList = nullptr;
    // The attached set is freed with the others.
    WhichCI = nullptr;
    WhichCIList = nullptr;
    FreeColumnInfoAll();
    FreeGenericLists();
    FreePrefs();
    Vek_MemoryCleanup();
    SystemTree::TearDown();
}

void SpecialListTest::ReleaseRows() { FreeContentList(FALSE); }

int SpecialListTest::RowCount() const {
    int n = 0;
    // The list ends in a tail node whose ln_Succ is null. The walk stops there without counting
    // it, so an empty list gives 0.
    for (exec::Node* r = lblist2->lh_Head; r->ln_Succ; r = r->ln_Succ) ++n;
    return n;
}

// An index past the end gives null: with two rows, Row(2) stops on the tail node, which has no
// successor and is not a row.
exec::Node* SpecialListTest::Row(int index) const {
    exec::Node* r = lblist2->lh_Head;
    while (index-- > 0 && r->ln_Succ) r = r->ln_Succ;
    return r->ln_Succ ? r : nullptr;
}

IPTR SpecialListTest::RowAttr(exec::Node* row, ULONG tag) {
    IPTR v = 0;
    GetListBrowserNodeAttrs(row, tag, &v);
    return v;
}

IPTR SpecialListTest::CellAttr(exec::Node* row, LONG column, ULONG tag) {
    IPTR v = 0;
    // LBNA_Column must come before the tag, since it selects the column that the cell attributes
    // after it refer to.
    GetListBrowserNodeAttrs(row, LBNA_Column, column, tag, &v);
    return v;
}

std::string SpecialListTest::CellText(exec::Node* row, LONG column) {
    auto* text = reinterpret_cast<CONST_STRPTR>(CellAttr(row, column, LBNCA_Text));
    // A cell without text reads as an empty string, so a test for "" also passes when the cell
    // holds a picture or nothing.
    return text ? text : "";
}

std::string SpecialListTest::CellLabel(exec::Node* row, LONG column) {
    return LabelPlainText(reinterpret_cast<intuition::Object*>(CellAttr(row, column, LBNCA_Image)));
}

LONG SpecialListTest::CellImageWidth(exec::Node* row, LONG column) {
    auto* image = reinterpret_cast<intuition::Object*>(CellAttr(row, column, LBNCA_Image));
    if (!image) return 0;
    IPTR width = 0;
    intuition::GetAttr(intuition::IA_Width, image, &width);
    return LONG(width);
}

BOOL SpecialListTest::Disabled(LONG slot) {
    IPTR v = 0;
    intuition::GetAttr(intuition::GA_Disabled, Objects[slot], &v);
    return v != 0;
}

void PutIconOfWidth(const char* name, ULONG width) {
    // Six rows of opaque red pixels. The vector must live until PutDiskObject has written the
    // icon, because the tag passes a bare pointer to its data.
    std::vector<ULONG> argb(width * 6, 0xFFFF0000u);
    icon::DiskObject* made = icon::NewDiskObject(icon::WBPROJECT);
    ASSERT_NE(made, nullptr);
    icon::IconControl(made, {{icon::ICONCTRLA_SetWidth, width},
                             {icon::ICONCTRLA_SetHeight, 6},
                             {icon::ICONCTRLA_SetARGBImage1, IPTR(argb.data())},
                             {icon::ICONCTRLA_SetForm, icon::ICONFORM_PNG},
                             {utility::TAG_END, 0}});
    ASSERT_TRUE(icon::PutDiskObject(name, made));
    icon::FreeDiskObject(made);
}
