// The filmstrip's picture list: one node per picture with its content
// index, both paths and the file part as hint; freed whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/lists_setup.h"
#include "platform/exec/lists.h"
#include "preview/filmstrip_list.h"
#include "tandrel/tandrel.h"

namespace {

struct FilmstripNodes : ::testing::Test {
    void SetUp() override {
        exec::NewList(&list);
        FilmstripList = &list;
        FilmstripTotalNodes = 0;
    }
    void TearDown() override {
        FreeFilmstripList();
        FilmstripList = nullptr;
    }
    exec::List list;
};

TEST_F(FilmstripNodes, EachPictureKeepsItsIndexPathsAndHint) {
    FilmstripOffset = 0;
    ASSERT_TRUE(ContentNodeToFilmstripList("PROGDIR:Images/Img_Drawer.png", "Home:Fixture/Docs"));
    FilmstripOffset = 2;  // the record between was skipped
    ASSERT_TRUE(ContentNodeToFilmstripList("Home:Fixture/sunset.png", "Home:Fixture/sunset.png"));
    EXPECT_EQ(FilmstripTotalNodes, 2u);

    struct Seen {
        IPTR index;
        std::string picture, path, hint;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (exec::Node* n = list.lh_Head; n->ln_Succ; n = n->ln_Succ) {
        auto* t = reinterpret_cast<tandrel::TandrelNode*>(n);
        seen.push_back({t->tn_UserData1, t->tn_Path, reinterpret_cast<const char*>(t->tn_UserData2), t->tn_Tooltip});
        EXPECT_EQ(t->tn_BitMap, nullptr);
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{0, "PROGDIR:Images/Img_Drawer.png", "Home:Fixture/Docs", "Docs"},
                                       {2, "Home:Fixture/sunset.png", "Home:Fixture/sunset.png", "sunset.png"}}));

    FreeFilmstripList();
    EXPECT_EQ(FilmstripTotalNodes, 0u);
    EXPECT_TRUE(exec::IsListEmpty(&list));
}

TEST_F(FilmstripNodes, LongPathsAreCutToTheirBuffers) {
    const std::string longName(3000, 'x');
    ASSERT_TRUE(ContentNodeToFilmstripList(longName.c_str(), ("Home:" + longName).c_str()));
    auto* t = reinterpret_cast<tandrel::TandrelNode*>(list.lh_Head);
    EXPECT_EQ(std::string(t->tn_Path).size(), 1023u);
    EXPECT_EQ(std::string(t->tn_Tooltip).size(), 127u);
}

}  // namespace
