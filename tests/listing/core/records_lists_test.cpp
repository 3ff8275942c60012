// List records with their defaults and name keys; the global lists made and
// freed in order with what their records own.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/chooser.h"
#include "support/memory.h"

namespace {

// An object for a record to own. Tests hang these on image, gauge and label fields to see whether
// releasing the record disposes of them.
intuition::Object* NewBevel() { return intuition::NewObject(gadgets::BevelClass(), nullptr, utility::TAG_END); }

// Has the pool and the doubles but no lists, so that each test decides which of the list set-up
// functions run and in what state.
class ListingLists : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        doubles::Reset();
    }
    // Runs after tests that have freed their lists already as well as after those that have not,
    // so the three release functions must bear being called twice or without their set-up. The
    // pool goes last, as the generic lists live in it.
    void TearDown() override {
        FreeChooserLists();
        FreeOtherLists();
        FreeGenericLists();
        Vek_MemoryCleanup();
    }
};

// The fields are dirtied first, so that a default that was merely zero from the allocation can't
// pass for one that was set. The shade is the exception: 1 goes in and 1 must come out.
TEST_F(ListingLists, ContentNodeDefaultsKeepTheGroupShade) {
    auto* node = NewContentNode("");
    ASSERT_NE(node, nullptr);
    SetContentName(node, "left over");
    node->cn_Version = 3.5f;
    node->cn_GroupShade = 1;
    DefaultContentNode(node);
    EXPECT_STREQ(node->cn_GroupName, "System");
    EXPECT_STREQ(node->cn_ProtectionText, "--------");
    EXPECT_STREQ(node->cn_Name, "");
    EXPECT_EQ(node->cn_Version, 0.0f);
    EXPECT_EQ(node->cn_Comment, nullptr);
    EXPECT_EQ(node->cn_CommentSize, 0u);
    EXPECT_EQ(node->cn_GroupShade, 1);
    // This node was never put in a list, so no list deletion would free it.
    Vek_FreeNode(node);
}

// The device is linked before the defaults are applied. Clearing the whole struct, node header
// included, would cut it out of the list, which the first-node and count checks would show.
TEST_F(ListingLists, OtherDefaultsClearEverythingButTheLinkage) {
    GenericList* list = Vek_CreateGenericList();
    auto* device = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    Vek_AddGenericListNode(list, device, GL_ADD_TAIL);
    std::strcpy(device->dn_Device, "DF0:");
    device->dn_TotalBytes = 99;
    DefaultDeviceNode(device);
    EXPECT_STREQ(device->dn_Device, "");
    EXPECT_EQ(device->dn_TotalBytes, 0u);
    EXPECT_EQ(device->dn_HasMedia, 0);
    // still linked
    EXPECT_EQ(Vek_FirstGenericListNode(list), device);
    EXPECT_EQ(Vek_GenericListCount(list), 1);
    Vek_DeleteGenericList(list);
}

// Names are sorted by their keys, so the prefix decides whether drawers or files lead. With order
// 0 drawers have the smaller '0' when ascending and the larger '1' when descending, which keeps
// them in front both ways. Order 2 is the mirror image, and order 1 gives both a blank, which
// leaves them mixed.
TEST(ListingNameKeys, PrefixByDrawersOrderDirectionAndClass) {
    struct Case {
        LONG order, direction;
        char drawer, file;
    } cases[] = {
        {0, 0, '0', '1'}, {0, 1, '1', '0'}, {1, 0, ' ', ' '}, {1, 1, ' ', ' '}, {2, 0, '1', '0'}, {2, 1, '0', '1'},
    };
    for (const Case& c : cases) {
        // Even entry types are drawers and odd ones files, links included.
        for (ULONG drawerType : {0u, 2u, 4u})
            EXPECT_EQ(NameKeyPrefix(c.order, c.direction, drawerType), c.drawer) << c.order << "/" << c.direction;
        for (ULONG fileType : {1u, 3u, 5u})
            EXPECT_EQ(NameKeyPrefix(c.order, c.direction, fileType), c.file) << c.order << "/" << c.direction;
    }
    // The prefix is put before the whole text, brackets and all: a file with order 0 and direction
    // 0 gets '1'.
    char key[128];
    MakeNameKey(key, "[Dev]Work", 0, 0, ET_FILE);
    EXPECT_STREQ(key, "1[Dev]Work");
}

// Release goes in the reverse order of set-up. Each release must also null its globals, because
// the second pass has only those pointers to tell it that nothing is left.
TEST_F(ListingLists, AllListsAreMadeInOrderAndFreedAgain) {
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    ASSERT_TRUE(SetUpChooserLists());
    for (GenericList* l : {MasterBookmarksList, MasterFavoritesList, MasterDevicesList, DOSList, TabsList,
                           ShowDetailsColumnsList, LocationsList, SetDrawerDateList})
        EXPECT_NE(l, nullptr);
    for (exec::List* l : {BookmarksSpeedBarList, lblist1, FilmstripList, MultiAssignLBList}) EXPECT_NE(l, nullptr);
    EXPECT_NE(ViewStyleChooserList, nullptr);
    EXPECT_TRUE(exec::IsListEmpty(ViewStyleChooserList));

    FreeChooserLists();
    FreeOtherLists();
    FreeGenericLists();
    EXPECT_EQ(doubles::CallCount("FreeFilmstripList"), 1);
    EXPECT_EQ(MasterDevicesList, nullptr);
    EXPECT_EQ(FilmstripList, nullptr);
    // a second shutdown pass finds nothing left to free
    FreeOtherLists();
    FreeGenericLists();
    // Still 1: the null FilmstripList kept the second pass from freeing it again.
    EXPECT_EQ(doubles::CallCount("FreeFilmstripList"), 1);
}

// Takes away the pool that SetUp made, so the first generic list can't be made and set-up must
// report failure. TearDown then cleans up the pool a second time, which has to be harmless.
TEST_F(ListingLists, WithoutAPoolNoGenericListIsMadeAndShutdownIsSafe) {
    Vek_MemoryCleanup();
    EXPECT_FALSE(SetUpGenericLists());
    EXPECT_EQ(MasterBookmarksList, nullptr);
    FreeGenericLists();
    FreeOtherLists();  // no exec list was made
    EXPECT_EQ(doubles::CallCount("FreeFilmstripList"), 0);
}

// Each group's text is followed by a comma, the last one too, so the first 12 characters are
// "System,Text," and the last 6 "Movie,". Only the ends are compared, which leaves the groups
// between free to change.
TEST_F(ListingLists, ChooserListsHoldTheGroupsAndTheArchiveCommands) {
    ASSERT_TRUE(SetUpChooserLists());
    std::string groups;
    for (exec::Node* n = SelectByTypeChooserList->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        CONST_STRPTR text = nullptr;
        gadgets::GetChooserNodeAttrs(n, gadgets::CNA_Text, &text, utility::TAG_END);
        groups += std::string(text ? text : "") + ",";
    }
    EXPECT_EQ(groups.substr(0, 12), "System,Text,");
    EXPECT_EQ(groups.substr(groups.size() - 6), "Movie,");

    std::string separators;
    int count = 0;
    for (exec::Node* n = ArchiveChooserList->lh_Head; n->ln_Succ; n = n->ln_Succ, ++count) {
        IPTR separator = 0;
        gadgets::GetChooserNodeAttrs(n, gadgets::CNA_Separator, &separator, utility::TAG_END);
        // One character a node, '-' for a separator and 't' for a command, so the string shows the
        // layout: 12 nodes with separators at indexes 1, 5 and 9.
        separators += separator ? '-' : 't';
    }
    EXPECT_EQ(count, 12);
    EXPECT_EQ(separators, "t-ttt-ttt-tt");
}

// Puts owned objects on records of two different lists, as freeing the lists must first release
// what their records own; deleting a list frees just the nodes.
TEST_F(ListingLists, FreeingTheDevicesDisposesTheirObjects) {
    ASSERT_TRUE(SetUpGenericLists());
    auto* device = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    Vek_AddGenericListNode(MasterDevicesList, device, GL_ADD_TAIL);
    // The defaults must run before the objects are hung on, or they would wipe the pointers and
    // leak the objects.
    DefaultDeviceNode(device);
    device->dn_Image = NewBevel();
    device->dn_Gauge = NewBevel();
    // Slots 0 and 3 are filled and those between stay null, so the release has to pass over gaps
    // and not stop at the first empty slot.
    device->dn_Labels[0] = NewBevel();
    device->dn_Labels[3] = NewBevel();
    auto* examined = NewContentNode("");
    Vek_AddGenericListNode(ExamineSingleList, examined, GL_ADD_TAIL);
    DefaultContentNode(examined);
    examined->cn_Comment = static_cast<STRPTR>(exec::AllocVec(8, exec::MEMF_CLEAR));
    examined->cn_CommentSize = 8;
    examined->cn_Image = NewBevel();
    examined->cn_Label1 = NewBevel();
    FreeGenericLists();  // the leak checker sees anything left behind
    EXPECT_EQ(doubles::CallCount("DisposeImage"), 3);  // image and gauge, the examined record's image
}

}  // namespace

// Row keys of each list kind start with the kind's own prefix, so rows of
// two kinds never share a key.
TEST(ListingRowKeys, EachKindHasItsOwnPrefix) {
    // Drawer contents have the empty prefix: their rows are keyed by the bare name, as the
    // fixture's content records are.
    const struct {
        LONG kind;
        const char* prefix;
    } cases[] = {
        {LBL_BOOKMARKS, "[Bkm]"}, {LBL_FAVORITES, "[Fav]"}, {LBL_WORKBENCH, "[WB]"},   {LBL_COMPUTER, "[Dev]"},
        {LBL_ASSIGNS, "[Ass]"},   {LBL_FTPSITES, "[FTP]"},  {LBL_OS4DEPOT, "[OS4]"},   {LBL_AMINET, "[Ami]"},
        {LBL_SEARCH, "[Sea]"},    {LBL_DUPLICATES, "[Dup]"}, {LBL_ARCHIVE, "[Arc]"},   {LBL_CONTENT, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(RowKeyPrefix(c.kind), c.prefix) << c.kind;
}

// Both index kinds are dirtied and defaulted while linked in one list. That the count is still 2
// shows that neither reset reached the node header.
TEST_F(ListingLists, IndexRecordDefaultsClearTheirFacts) {
    GenericList* list = Vek_CreateGenericList();
    auto* depot = reinterpret_cast<struct OS4DepotNode*>(Vek_CreateGenericListNode(sizeof(struct OS4DepotNode), ""));
    auto* aminet = reinterpret_cast<struct AminetNode*>(Vek_CreateGenericListNode(sizeof(struct AminetNode), ""));
    Vek_AddGenericListNode(list, depot, GL_ADD_TAIL);
    Vek_AddGenericListNode(list, aminet, GL_ADD_TAIL);
    std::strcpy(depot->rn_Name, "game.lha");
    depot->rn_Size = 5;
    std::strcpy(aminet->rn_Name, "tool.lha");
    DefaultOS4DepotNode(depot);
    DefaultAminetNode(aminet);
    EXPECT_STREQ(depot->rn_Name, "");
    EXPECT_EQ(depot->rn_Size, 0u);
    EXPECT_STREQ(aminet->rn_Name, "");
    EXPECT_EQ(Vek_GenericListCount(list), 2);
    Vek_DeleteGenericList(list);
}
