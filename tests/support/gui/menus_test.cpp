// Menu items of a menuclass tree added, removed, renumbered and changed by
// id, and the three-state menu images.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>

#include "gui_env.h"
#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/gadgetclass.h"
#include "support/menus.h"
#include "system_tree_fixture.h"

using namespace gadgets;
using intuition::Object;
using utility::TAG_END;

namespace {

// Drives the menu helpers against a real menuclass tree and checks their effect from outside. The
// fixture builds two menus and one submenu with a single MM_NEWMENU call; the tests then change
// items by id through the Vek_ functions and read the result back with Find and Attr, which ask
// the class itself. A second fixture writes three plain-coloured PNG files to the host side of the
// system tree, loads them as one image object and tells the states apart by pixel colour.
Object* Find(Object* root, ULONG id) {
    return reinterpret_cast<Object*>(intuition::DoMethod(root, MM_FINDID, 0, id));
}

// Returns 0xDEAD when the id is not in the tree, and when GetAttr leaves the value alone. A
// missing item therefore fails a comparison with TRUE or FALSE instead of passing as "not
// disabled".
IPTR Attr(Object* root, ULONG id, Tag tag) {
    Object* o = Find(root, id);
    IPTR v = 0xDEAD;
    if (o) intuition::GetAttr(tag, o, &v);
    return v;
}

// Go (11): Parent (12), Reload (13); View (89): View style (90) > List (91), Details (92)
class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, TAG_END);
        ASSERT_NE(root_, nullptr);
        // Starts at a value other than MERR_OK, so that the check below passes only if the method
        // wrote its result.
        ULONG err = 99;
        // Each MA_ID belongs to the entry before it. NM_SubMenu hangs the entries up to
        // NM_EndSubMenu under "View style", so List and Details are its children. The temporary
        // tag list lives until the end of this statement, which covers the whole call.
        IPTR ok = intuition::DoMethod(
            root_, MM_NEWMENU, 0,
            utility::TagList{{MNA_ErrorCode, &err},
                             {NM_Menu, "Go"}, {MA_ID, 11},
                             {NM_Item, "Parent"}, {MA_ID, 12},
                             {NM_Item, "Reload"}, {MA_ID, 13},
                             {NM_Menu, "View"}, {MA_ID, 89},
                             {NM_Item, "View style"}, {MA_ID, 90}, {NM_SubMenu, 0},
                             {NM_Item, "List"}, {MA_ID, 91},
                             {NM_Item, "Details"}, {MA_ID, 92},
                             {NM_EndSubMenu, 0}}
                .data());
        ASSERT_NE(ok, 0u);
        ASSERT_EQ(err, MERR_OK);
    }
    void TearDown() override { intuition::DisposeObject(root_); }
    Object* root_ = nullptr;
};

TEST_F(Menus, EachIdChoosesTheItemForTheStatesAfterIt) {
    // An MA_ID picks the item and the states after it apply to that item until the next MA_ID: 12
    // is disabled, 13 enabled. Item 91 is not named and must stay as it was.
    Vek_SetMenuAttrs(root_, MA_ID, 12, MA_Disabled, TRUE, MA_ID, 13, MA_Disabled, FALSE, TAG_END);
    EXPECT_EQ(Attr(root_, 12, MA_Disabled), IPTR(TRUE));
    EXPECT_EQ(Attr(root_, 13, MA_Disabled), IPTR(FALSE));
    EXPECT_EQ(Attr(root_, 91, MA_Disabled), IPTR(FALSE));

    // Two states after one id both go to 91, and the lookup reaches items inside the submenu.
    Vek_SetMenuAttrs(root_, MA_ID, 91, MA_Selected, TRUE, MA_Disabled, TRUE, MA_ID, 92, MA_Selected, FALSE, TAG_END);
    EXPECT_EQ(Attr(root_, 91, MA_Selected), IPTR(TRUE));
    EXPECT_EQ(Attr(root_, 91, MA_Disabled), IPTR(TRUE));
    EXPECT_EQ(Attr(root_, 92, MA_Selected), IPTR(FALSE));
}

TEST_F(Menus, StatesWithoutAKnownItemAndOtherTagsAreSkipped) {
    // Three things to skip in one list: a state before any id, a state after the unknown id 4711,
    // and MA_Type, which this call does not change. The loop then proves that no item caught a
    // stray MA_Disabled.
    Vek_SetMenuAttrs(root_, MA_Disabled, TRUE, MA_ID, 4711, MA_Disabled, TRUE, MA_ID, 12, MA_Type, T_MENU, TAG_END);
    for (ULONG id : {11u, 12u, 13u, 89u, 90u, 91u, 92u}) EXPECT_EQ(Attr(root_, id, MA_Disabled), IPTR(FALSE)) << id;
    // Truth values are 16 bits wide.
    Vek_SetMenuAttrs(root_, MA_ID, 13, MA_Disabled, 0x10000, TAG_END);
    // 0x10000 is not zero, but its low 16 bits are, so it counts as false. 0x10001 below keeps bit
    // 0 and counts as true.
    EXPECT_EQ(Attr(root_, 13, MA_Disabled), IPTR(FALSE));
    Vek_SetMenuAttrs(root_, MA_ID, 13, MA_Disabled, 0x10001, TAG_END);
    EXPECT_NE(Attr(root_, 13, MA_Disabled), IPTR(FALSE));
    // Unlike MA_Type, a label is passed on to the item.
    Vek_SetMenuAttrs(root_, MA_ID, 13, MA_Label, "Rescan", TAG_END);
    EXPECT_STREQ(reinterpret_cast<const char*>(Attr(root_, 13, MA_Label)), "Rescan");
    Vek_SetMenuAttrs(nullptr, MA_ID, 13, MA_Disabled, TRUE, TAG_END);  // no menu: nothing
}

TEST_F(Menus, ItemsAreAddedUnderAParentRemovedAndRenumbered) {
    Object* item = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Label, "Tiles", MA_ID, 93, TAG_END);
    // Once added, the item belongs to the tree: it is found by id and its MA_Parent is the submenu
    // entry 90.
    ASSERT_TRUE(Vek_AddMenuItem(root_, 90, item));
    EXPECT_EQ(Find(root_, 93), item);
    IPTR parent = 0;
    intuition::GetAttr(MA_Parent, item, &parent);
    EXPECT_EQ(parent, IPTR(Find(root_, 90)));

    Object* stray = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_ID, 94, TAG_END);
    // With an unknown parent the item is refused and stays with the caller, who has to dispose of
    // it.
    EXPECT_FALSE(Vek_AddMenuItem(root_, 4711, stray));
    EXPECT_EQ(Find(root_, 94), nullptr);
    intuition::DisposeObject(stray);

    // Only the number changes, the object stays the same: 95 now finds the very item that 93
    // found. A second change from 93 has nothing to act on and fails.
    EXPECT_TRUE(Vek_ChangeMenuID(root_, 93, 95));
    EXPECT_EQ(Find(root_, 93), nullptr);
    EXPECT_EQ(Find(root_, 95), item);
    EXPECT_FALSE(Vek_ChangeMenuID(root_, 93, 96));

    Vek_RemoveMenuItem(root_, 95);
    EXPECT_EQ(Find(root_, 95), nullptr);
    Vek_RemoveMenuItem(root_, 95);  // gone already: nothing
    Vek_RemoveMenuItem(root_, 4711);
    // The siblings of the removed item under 90 are still in place.
    EXPECT_NE(Find(root_, 91), nullptr);
    EXPECT_NE(Find(root_, 92), nullptr);
}

class MenuImages : public SystemTree {};

TEST_F(MenuImages, SelectedAndDisabledPicturesHaveTheirSuffixes) {
    std::string dir = Host("home/user/Orvane/Images/TBImages/");
    std::filesystem::create_directories(dir);
    // One colour for each suffix, so a single pixel shows which file a state was drawn from: none
    // for normal, "_s" for selected, "_g" for disabled.
    struct {
        const char* suffix;
        QColor colour;
    } files[] = {{"", Qt::red}, {"_s", Qt::green}, {"_g", Qt::blue}};
    for (const auto& f : files) {
        QImage img(24, 24, QImage::Format_ARGB32);
        img.fill(f.colour);
        // The format is named because the files have no extension from which Qt could tell it.
        ASSERT_TRUE(img.save(QString::fromStdString(dir + "list_cancel" + f.suffix), "PNG"));
    }
    // PROGDIR: leads to the host directory filled above. The files are 24 pixels wide and high, so
    // the 16 by 16 checked below shows that the pictures are scaled to the size asked for.
    Object* image = Vek_LoadMenuImage("PROGDIR:Images/TBImages/list_cancel", 16, nullptr);
    ASSERT_NE(image, nullptr);
    auto* im = reinterpret_cast<intuition::Image*>(image);
    EXPECT_EQ(im->Width, 16);
    EXPECT_EQ(im->Height, 16);
    EXPECT_EQ(BitMapImagePicture(image, intuition::IDS_NORMAL).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(BitMapImagePicture(image, intuition::IDS_SELECTED).pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(BitMapImagePicture(image, intuition::IDS_DISABLED).pixelColor(0, 0), QColor(Qt::blue));
    intuition::DisposeObject(image);
    EXPECT_EQ(Vek_LoadMenuImage(nullptr, 16, nullptr), nullptr);
}

}  // namespace
