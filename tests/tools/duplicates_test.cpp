// The duplicate finder: keys per mode (case ignored, the last extension
// dropped, name and size kept apart), hash mode never grouping files of
// different sizes, alternating group flags, and the size and icon options.
#include <algorithm>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "fileops/progress_window.h"
#include "listing/records.h"
#include "prefs/prefs_record.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"

namespace {

class Duplicates : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        AS_Recursive = 1;
        AS_ExcludeInfoFiles = 1;
        AS_MinSizeSelected = AS_MaxSizeSelected = 0;
        Prefs->DuplicateFileResultsNewTab = 0;
        Prefs->DuplicateFileHashType = 3;
    }
    void TearDown() override {
        LBLocation = LBL_CONTENT;
        ShownDrawerTest::TearDown();
    }
    // "name:group flag" of each result, in list order.
    std::vector<std::string> Find(ULONG mode) {
        DuplicateFileComparisonMode = mode;
        Show({});
        FindDuplicates({"data:Fix/A", "data:Fix/B"});
        std::vector<std::string> out;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct ContentNode*>(n);
            out.push_back(std::string(r->cn_Name) + ":" + std::to_string(r->cn_GroupShade));
        }
        return out;
    }
};

TEST_F(Duplicates, KeysOfTheNameModes) {
    Write(Fix("A/ReadMe"), "1");
    Write(Fix("B/readme"), "22");
    Write(Fix("A/a.txt"), "x");
    Write(Fix("B/Sub/a.doc"), "yy");
    Write(Fix("A/a1"), std::string(23, 'q'));
    Write(Fix("B/a12"), std::string(3, 'q'));
    Write(Fix("B/a.tar.gz"), "z");
    Write(Fix("A/x.info"), "i");
    Write(Fix("B/x.info"), "i");
    EXPECT_EQ(Find(0), (std::vector<std::string>{"ReadMe:0", "readme:0"}));
    EXPECT_EQ(Find(1), (std::vector<std::string>{"a.txt:0", "a.doc:0", "ReadMe:1", "readme:1"}));
    Answer(1);  // "No duplicate items found."
    EXPECT_EQ(Find(2), (std::vector<std::string>{}));  // a1 of 23 bytes is not a12 of 3
    EXPECT_EQ(DuplicateKey("a.tar.gz", 0, 1), "a.tar");
}

TEST_F(Duplicates, HashModeGroupsEqualContentsAndAlternatesFlags) {
    for (const char* name : {"A/one", "A/two", "B/three"}) Write(Fix(name), "same text");
    Write(Fix("B/unique"), "other");
    Write(Fix("A/p"), "pair");
    Write(Fix("B/Deep/q"), "pair");
    Write(Fix("B/empty1"), "");
    Write(Fix("A/empty2"), "");
    const auto found = Find(3);
    ASSERT_EQ(found.size(), 7u);
    // Groups by size, then hash: the empty pair, "pair", then "same text";
    // equal files keep the order they were found in.
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 2),
              (std::vector<std::string>{"empty2:0", "empty1:0"}));
    EXPECT_EQ(found[2].back(), '1');
    EXPECT_EQ(found[3].back(), '1');
    for (size_t i = 4; i < 7; ++i) EXPECT_EQ(found[i].back(), '0') << found[i];
    EXPECT_EQ(LBLocation, LBL_DUPLICATES);
    EXPECT_EQ(ProgressWindow, nullptr);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
}

TEST_F(Duplicates, DifferentSizesNeverShareAGroup) {
    std::vector<DuplicateCandidate> candidates{
        {"a", "a", "p/a", 10, "ABCD"}, {"b", "b", "p/b", 11, "ABCD"}, {"c", "c", "p/c", 10, "abcd"}};
    const auto groups = GroupDuplicates(candidates, 3);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].last - groups[0].first, 2u);
    EXPECT_EQ(candidates[groups[0].first].name, "a");  // equal keys keep their order
    EXPECT_EQ(candidates[groups[0].first + 1].name, "c");
}

TEST_F(Duplicates, SizeLimitsAndNoSubDrawers) {
    Write(Fix("A/small"), "s");
    Write(Fix("B/small"), "s");
    Write(Fix("A/big"), std::string(500, 'b'));
    Write(Fix("B/big"), std::string(500, 'b'));
    Write(Fix("A/Sub/mid"), std::string(50, 'm'));
    Write(Fix("B/mid"), std::string(50, 'm'));
    AS_MinSizeSelected = AS_MaxSizeSelected = 1;
    AS_MinSize = 10;
    AS_MaxSize = 100;
    EXPECT_EQ(Find(0), (std::vector<std::string>{"mid:0", "mid:0"}));
    EXPECT_EQ(ItemsSearched, 6u);  // files outside the limits are counted too
    AS_Recursive = 0;
    Answer(1);  // "No duplicate items found."
    EXPECT_EQ(Find(0), (std::vector<std::string>{}));
}

}  // namespace
