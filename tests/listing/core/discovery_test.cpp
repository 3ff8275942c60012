// Recursive discovery over a private drawer tree on DH1: (the fixture's
// "data" disk): order by insert position, links, sizes, comments, failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/fileops_services.h"
#include "listing/discovery.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/dos/objects.h"
#include "prefs/prefs_record.h"
#include "support/memory.h"
#include "support/system_tree_fixture.h"

namespace fs = std::filesystem;

namespace {

class ListingDiscovery : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(DefaultPrefs());
        ASSERT_TRUE(SetUpGenericLists());
        DDFList = DOSList;
        TotalBytes = 0;
        ForPaste = 0;
        doubles::Reset();
        WriteHost("data/A/f", "12345");
        WriteHost("data/A/B/g", "x");
        MakeHostDir("data/A/Empty");
    }
    void TearDown() override {
        for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            FreeDOSNodeComment(reinterpret_cast<struct DOSNode*>(n));
        FreeGenericLists();
        FreePrefs();
        Vek_MemoryCleanup();
        SystemTree::TearDown();
    }
    std::vector<struct DOSNode*> Records() const {
        std::vector<struct DOSNode*> out;
        for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out.push_back(reinterpret_cast<struct DOSNode*>(n));
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto* r : Records()) out.push_back(r->dn_Name);
        return out;
    }
    struct DOSNode* Named(const std::string& name) const {
        for (auto* r : Records())
            if (name == r->dn_Name) return r;
        return nullptr;
    }
};

TEST_F(ListingDiscovery, TailInsertionIsPreOrderAndHeadInsertionItsReverse) {
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    std::vector<std::string> tail = Names();
    ASSERT_EQ(tail.size(), 4u);  // f, B, g, Empty; never A itself
    const auto at = [&](const std::string& n) { return std::find(tail.begin(), tail.end(), n) - tail.begin(); };
    EXPECT_EQ(at("g"), at("B") + 1);  // a drawer's contents follow it at once

    Vek_ClearGenericList(DOSList);
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 0));
    std::vector<std::string> head = Names();
    std::reverse(head.begin(), head.end());
    EXPECT_EQ(head, tail);
    EXPECT_EQ(Named("g")->dn_EntryType, ET_FILE);
    EXPECT_EQ(Named("B")->dn_EntryType, ET_DRAWER);
    EXPECT_STREQ(Named("B")->dn_Path, "DH1:A/B");
    EXPECT_STREQ(Named("g")->dn_Path, "DH1:A/B/g");
    EXPECT_STREQ(Named("f")->dn_IconName, "def_project.info");
    EXPECT_STREQ(Named("B")->dn_IconName, "");
    EXPECT_EQ(TotalBytes, 12u);  // 6 bytes, walked twice
}

TEST_F(ListingDiscovery, LinksAreRecordedAndNeverEntered) {
    fs::create_symlink("B", Host("data/A/toDrawer"));
    fs::create_symlink("f", Host("data/A/toFile"));
    fs::create_symlink("gone", Host("data/A/dangling"));
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_EQ(Names().size(), 7u);  // g is found once, below B only
    EXPECT_EQ(Named("toDrawer")->dn_EntryType, ET_SOFTLINK_DRAWER);
    EXPECT_EQ(Named("toFile")->dn_EntryType, ET_SOFTLINK_FILE);
    EXPECT_EQ(Named("dangling")->dn_EntryType, ET_SOFTLINK_DRAWER);
    EXPECT_STREQ(Named("toFile")->dn_Path, "DH1:A/toFile");
    EXPECT_EQ(Named("toFile")->dn_Size, 0u);
    EXPECT_STREQ(Named("toFile")->dn_ProtectionText, "");
}

TEST_F(ListingDiscovery, EmptyDrawerAddsNothingAndCountsWhatIsThere) {
    // The caller's own record of the drawer is already in the list.
    Vek_AddGenericListNode(DOSList, Vek_CreateGenericListNode(sizeof(struct DOSNode), ""), GL_ADD_TAIL);
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A/Empty", 3));
    EXPECT_EQ(Vek_GenericListCount(DOSList), 1);
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowText"], "1|1 item");
}

TEST_F(ListingDiscovery, SizesProtectionAndComments) {
    WriteHost("data/C/note", "abc");
    WriteHost("data/C/plain", "");
    fs::resize_file(Host("data/C/plain"), 5ull << 30);  // sparse
    ASSERT_TRUE(dos::SetComment("DH1:C/note", "hello"));
    ASSERT_TRUE(dos::SetProtection("DH1:C/note", 0x40 | 0x02));  // s, not executable
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:C", 3));
    struct DOSNode* note = Named("note");
    struct DOSNode* plain = Named("plain");
    ASSERT_TRUE(note && plain);
    EXPECT_STREQ(note->dn_Comment, "hello");
    EXPECT_EQ(note->dn_CommentSize, 7u);
    EXPECT_STREQ(note->dn_ProtectionText, "-s--rw-d");
    EXPECT_EQ(plain->dn_Comment, nullptr);
    EXPECT_EQ(plain->dn_CommentSize, 0u);
    EXPECT_EQ(plain->dn_Size, 5ull << 30);
    EXPECT_STREQ(plain->dn_SizeText, "5.00 GB");
    EXPECT_EQ(TotalBytes, (5ull << 30) + 3);
    EXPECT_NE(note->dn_Date, 0u);
}

TEST_F(ListingDiscovery, PasteMarksEveryPathBelowTheItem) {
    ForPaste = 1;
    std::strcpy(Misc4Buffer, "dh1:a");
    std::strcpy(Misc3Buffer, "DH1:[:]A");
    GlobalClipAction = 1;
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_STREQ(Named("g")->dn_Path, "DH1:[:]A/B/g");
    EXPECT_EQ(Named("g")->dn_Action, 1);
    GlobalClipAction = 0;
    ForPaste = 0;
}

TEST_F(ListingDiscovery, DevicePathsAreRecordedInVolumeFormButLinksAreNot) {
    auto* disk = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    Vek_AddGenericListNode(MasterDevicesList, disk, GL_ADD_TAIL);
    DefaultDeviceNode(disk);
    std::strcpy(disk->dn_Device, "DH1:");
    std::strcpy(disk->dn_Volume, "data:");
    disk->dn_HasMedia = 1;
    fs::create_symlink("f", Host("data/A/toFile"));
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_STREQ(Named("g")->dn_Path, "data:A/B/g");
    EXPECT_STREQ(Named("toFile")->dn_Path, "DH1:A/toFile");
}

TEST_F(ListingDiscovery, DrawersThatCannotBeReadAnswerFalse) {
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:Missing", 3));
    EXPECT_EQ(Vek_GenericListCount(DOSList), 0);
    // A drawer below that cannot be read fails the whole walk (its owner's
    // protection holds for root too).
    fs::permissions(Host("data/A/B"), fs::perms::none);
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_NE(Named("B"), nullptr);  // the records made so far stay
    EXPECT_EQ(Named("g"), nullptr);
    fs::permissions(Host("data/A/B"), fs::perms::owner_all);
}

// The names a walk handed over; the drawer B is moved out of A and a link
// to A put in its place as it is handed over (before the walk goes into it).
std::vector<std::string> taken;
std::string hostData;
bool TakeAndSwapB(struct DOSNode& record) {
    taken.emplace_back(record.dn_Name);
    if (taken.back() == "B") {
        fs::rename(hostData + "/A/B", hostData + "/B");
        fs::create_symlink(".", hostData + "/A/B");
    }
    return true;
}

TEST_F(ListingDiscovery, ADrawerSwappedForALinkAsItIsReachedIsNotEntered) {
    taken.clear();
    hostData = Host("data");
    DiscoverSettings settings;
    settings.take = &TakeAndSwapB;
    DiscoverDrawersFiles("DH1:A", 3, settings);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"B", "Empty", "f"})) << "nothing of A twice, nothing of B.old";
}

}  // namespace
