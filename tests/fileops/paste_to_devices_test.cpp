// Paste to pastes into the drawer the menu entry named: a bookmark's, a
// favorite's, or the volume of the n-th device that holds a medium, empty
// drives passed over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "fileops/cut_copy.h"
#include "fileops/paste.h"
#include "fileops_fixture.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"

namespace {

class PasteToDevices : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        for (const char* drawer : {"src", "one", "two"}) MakeDrawer(drawer);
        std::ofstream(Host("src/f.txt")) << "pasted";
        Vek_ClearGenericList(MasterDevicesList);
        AddDevice("", false);  // an empty drive
        AddDevice("data:one", true);
        AddDevice("data:two", true);
        ASSERT_TRUE(Scan("data:src"));
        std::strcpy(CurrentPath, "data:src");
        SelectRows({"f.txt"});
        CCP_Copy(TRUE, FALSE);
    }
    void TearDown() override {
        Vek_ClearGenericList(MasterDevicesList);
        Vek_ClearGenericList(MasterBookmarksList);
        Vek_ClearGenericList(MasterFavoritesList);
        FileopsTree::TearDown();
    }
    static void AddDevice(const char* volume, bool medium) {
        auto* d = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
        ASSERT_NE(d, nullptr);
        d->dn_HasMedia = medium ? 1 : 0;
        BoundedCopy(d->dn_Volume, volume, sizeof d->dn_Volume);
        Vek_AddGenericListNode(MasterDevicesList, d, GL_ADD_TAIL);
    }
    // A hundred entries, each naming one of the drawers: pathOf(index).
    template <typename Node>
    static void Fill(GenericList* list, char (Node::*path)[1024], const char* (*pathOf)(int)) {
        for (int i = 0; i < 100; ++i) {
            auto* n = static_cast<Node*>(Vek_CreateGenericListNode(sizeof(Node), ""));
            ASSERT_NE(n, nullptr);
            BoundedCopy(n->*path, pathOf(i), sizeof(n->*path));
            Vek_AddGenericListNode(list, n, GL_ADD_TAIL);
        }
    }
    // The drawers that got the paste; the copy is taken away again.
    std::vector<std::string> Pasted() {
        std::vector<std::string> into;
        for (const char* drawer : {"one", "two"})
            if (std::filesystem::remove(Host(std::string(drawer) + "/f.txt"))) into.push_back(drawer);
        return into;
    }
};

TEST_F(PasteToDevices, TheSecondDeviceWithAMediumGetsThePaste) {
    Code = 1201;
    PasteTo();
    EXPECT_TRUE(std::filesystem::exists(Host("two/f.txt")));
    EXPECT_FALSE(std::filesystem::exists(Host("one/f.txt")));
    EXPECT_STREQ(CurrentPath, "data:src") << "the tab stays where it was";
}

// Each entry of the Paste to menu pastes into the drawer it names: the n-th
// bookmark or favorite, the n-th device with a medium, or the drawer a soft
// link points to; an entry past the lists, or a link to nothing, pastes nothing.
TEST_F(PasteToDevices, EachPasteToEntryPastesIntoTheDrawerItNames) {
    Fill<struct BookmarksNode>(MasterBookmarksList, &BookmarksNode::bn_Path,
                               [](int i) { return i < 98 ? "data:one" : "data:two"; });
    Fill<struct FavoritesNode>(MasterFavoritesList, &FavoritesNode::fn_Path,
                               [](int i) { return i == 0 || i >= 98 ? "data:two" : "data:one"; });
    ASSERT_EQ(::symlink(Host("two").c_str(), Host("toTwo").c_str()), 0);
    const struct Case {
        LONG code;
        const char* link;
        std::vector<std::string> into;
    } cases[] = {
        {1000, "", {"one"}},     {1098, "", {"two"}},      {1099, "", {}},
        {1100, "", {"two"}},     {1101, "", {"one"}},      {1198, "", {"two"}},
        {1199, "", {}},          {1200, "", {"one"}},      {1202, "", {}},
        {999, "data:toTwo", {"two"}}, {999, "data:one", {"one"}}, {999, "data:nowhere", {}},
    };
    for (const Case& c : cases) {
        Code = c.code;
        BoundedCopy(Misc4Buffer, c.link, sizeof Misc4Buffer);
        PasteTo();
        EXPECT_EQ(Pasted(), c.into) << c.code << " " << c.link;
        EXPECT_STREQ(CurrentPath, "data:src") << c.code;
    }
}

}  // namespace
