// The tools that only read go into a file system mounted below the drawer
// they walk, as find, grep -r and du do, and enter a drawer that a bind
// mount shows again only once; the walks that change stop at the mount.
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fileops/others/others_fixture.h"
#include "listing/discovery.h"
#include "listing/records.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"
#include "tools/drawer_size.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"

namespace {

class MountedTrees : public ShownDrawerTest {
protected:
    // Fix/M: 31 bytes in two files of its own, 16 in two files on a tmpfs
    // at Fix/M/mnt, one of them equal to one outside; and Fix/M bound again
    // at Fix/M/mnt/loop, around the walk.
    void SetUp() override {
        ShownDrawerTest::SetUp();
        Write(Fix("M/one.txt"), "same in and out");
        Write(Fix("M/Sub/two.txt"), "sixteen bytes!!!");
        MakeDrawer("Fix/M/mnt");
        if (!Mount("tmpfs", Fix("M/mnt"), "tmpfs", 0)) GTEST_SKIP() << "mount refused: " << std::strerror(errno);
        Write(Fix("M/mnt/three.txt"), "3");
        Write(Fix("M/mnt/Deep/four.txt"), "same in and out");
        MakeDrawer("Fix/M/mnt/loop");
        if (!Mount(Fix("M").c_str(), Fix("M/mnt/loop"), nullptr, MS_BIND)) GTEST_SKIP() << "bind mount refused";
    }
    void TearDown() override {
        for (auto at = mounted_.rbegin(); at != mounted_.rend(); ++at) ::umount2(at->c_str(), MNT_DETACH);
        ShownDrawerTest::TearDown();
    }
    bool Mount(const char* source, const std::string& at, const char* type, unsigned long flags) {
        if (::mount(source, at.c_str(), type, flags, type ? "size=1m" : nullptr) != 0) return false;
        mounted_.push_back(at);
        return true;
    }
    // The names of the records in ContentList, sorted.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out.emplace_back(reinterpret_cast<const struct ContentNode*>(n)->cn_Name);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> Search(CONST_STRPTR pattern, CONST_STRPTR text) {
        FreeContentList(TRUE);
        SetQuickSearchCriteria(pattern);
        if (text) {
            AS_AdvancedSearch = 1;
            AS_HasFilenamePattern = 0;
            std::strcpy(AS_SearchFor, text);
            AS_HasSearchForText = 1;
        }
        SearchProgDone = 0;
        ItemsSearched = 0;
        EXPECT_TRUE(DoSearch("data:Fix/M", &ItemsSearched));
        return Names();
    }

private:
    std::vector<std::string> mounted_;
};

TEST_F(MountedTrees, TheReadingToolsWalkIntoTheMountOnce) {
    DrawerQuantities counted;
    EXPECT_TRUE(GDS_Quantities("data:Fix/M", counted));
    EXPECT_EQ(counted.bytes, 47u);
    EXPECT_EQ(counted.files, 4u);
    EXPECT_EQ(counted.drawers, 4u);  // Sub, mnt, Deep and loop, which is not entered

    Show({});
    EXPECT_EQ(Search("#?.txt", nullptr), (std::vector<std::string>{"four.txt", "one.txt", "three.txt", "two.txt"}));
    EXPECT_EQ(Search("", "in and"), (std::vector<std::string>{"four.txt", "one.txt"}));

    Prefs->DuplicateFileResultsNewTab = 0;
    Prefs->DuplicateFileHashType = 3;
    DuplicateFileComparisonMode = 3;
    AS_Recursive = 1;
    AS_ExcludeInfoFiles = 1;
    AS_MinSizeSelected = AS_MaxSizeSelected = 0;
    FindDuplicates({"data:Fix/M"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"four.txt", "one.txt"}));
    LBLocation = LBL_CONTENT;
}

TEST_F(MountedTrees, AWalkThatChangesStopsAtTheMount) {
    GenericList* const list = Vek_CreateGenericList();
    GenericList* const callers = std::exchange(DDFList, list);
    MountPointsLeft.clear();
    EXPECT_TRUE(DiscoverDrawersFiles("data:Fix/M", GL_ADD_TAIL));
    std::vector<std::string> names;
    for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct DOSNode*>(n);
        names.emplace_back(r->dn_Name);
        FreeDOSNodeComment(r);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Sub", "one.txt", "two.txt"}));
    ASSERT_EQ(MountPointsLeft.size(), 1u);
    EXPECT_TRUE(MountPointsLeft[0].ends_with("M/mnt")) << MountPointsLeft[0];
    MountPointsLeft.clear();
    DDFList = callers;
    Vek_DeleteGenericList(list);
}

}  // namespace
