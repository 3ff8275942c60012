// The filmstrip's picture list: one node per picture with its content
// index, both paths and the file part as hint; freed whole; a clicked
// picture's index finds its record, or nothing once the list is shorter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/exec/lists.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "support/memory.h"
#include "tandrel/tandrel.h"

namespace {

// Two fixtures cover the two ends of a picture's index. FilmstripNodes lends its own list to the
// global FilmstripList, so the nodes that ContentNodeToFilmstripList appends can be walked and
// checked directly. FilmstripRecords fills ContentList with records and looks them up by position,
// as happens with the number a picture node keeps in tn_UserData1. Both fixtures work through
// shared globals, which they set before a test and clear after it.
struct FilmstripNodes : ::testing::Test {
    void SetUp() override {
        exec::NewList(&list);
        FilmstripList = &list;
        FilmstripTotalNodes = 0;
    }
    void TearDown() override {
        // The nodes are freed while FilmstripList still points at the list, as FreeFilmstripList
        // gets no argument. The pointer is cleared next because the list dies with the fixture.
        FreeFilmstripList();
        FilmstripList = nullptr;
    }
    exec::List list;
};

TEST_F(FilmstripNodes, EachPictureKeepsItsIndexPathsAndHint) {
    FilmstripOffset = 0;
    ASSERT_TRUE(ContentNodeToFilmstripList("PROGDIR:Images/Img_Drawer.png", "Home:Fixture/Docs"));
    // A node's index comes from FilmstripOffset, not from the node count: the second picture is
    // stored with 2, though it is at position 1 in the filmstrip.
    FilmstripOffset = 2;  // the record between was skipped
    ASSERT_TRUE(ContentNodeToFilmstripList("Home:Fixture/sunset.png", "Home:Fixture/sunset.png"));
    EXPECT_EQ(FilmstripTotalNodes, 2u);

    struct Seen {
        IPTR index;
        std::string picture, path, hint;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // The node whose ln_Succ is null is the list's end marker, not a picture, so the walk stops
    // before reading it as one.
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
    // The lengths leave out the terminating null: of 3000 characters the path keeps 1023 and the
    // hint 127.
    EXPECT_EQ(std::string(t->tn_Path).size(), 1023u);
    EXPECT_EQ(std::string(t->tn_Tooltip).size(), 127u);
}

struct FilmstripRecords : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(Vek_MemorySetup(Vek_ThresholdSize, Vek_PuddleSize));
        ContentList = Vek_CreateGenericList();
        ASSERT_NE(ContentList, nullptr);
    }
    void TearDown() override {
        // The reverse of SetUp: the list goes before the memory it was made from is cleaned up.
        Vek_DeleteGenericList(ContentList);
        ContentList = nullptr;
        Vek_MemoryCleanup();
    }
    void Add(const char* name) {
        auto* r = NewContentNode(name);
        ASSERT_NE(r, nullptr);
        Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    }
    static std::string NameAt(LONG index) {
        struct ContentNode* r = FindFilmstripContentNodeByOffset(index);
        return r ? r->ln_Name : "<none>";
    }
};

TEST_F(FilmstripRecords, AnIndexFindsTheRecordAtThatPositionAndMovesTheCursorThere) {
    EXPECT_EQ(NameAt(0), "<none>") << "an empty list";
    for (const char* name : {"Docs", "Docs.info", "sunset.png"}) Add(name);
    const struct {
        LONG index;
        const char* name;
    } cases[] = {{0, "Docs"}, {1, "Docs.info"}, {2, "sunset.png"}, {3, "<none>"}, {1000, "<none>"}, {-1, "<none>"}};
    for (const auto& c : cases) EXPECT_EQ(NameAt(c.index), c.name) << "index " << c.index;

    struct ContentNode* last = FindFilmstripContentNodeByOffset(2);
    EXPECT_EQ(ContentList->gl_Cursor, last);
    struct ContentNode* first = FindFilmstripContentNodeByOffset(0);
    EXPECT_EQ(ContentList->gl_Cursor, first);

    Vek_DeleteGenericList(ContentList);
    // Cleared at once, so the lookup sees that there is no list and TearDown does not delete the
    // same list twice.
    ContentList = nullptr;
    EXPECT_EQ(FindFilmstripContentNodeByOffset(0), nullptr) << "no list shown";
}

}  // namespace
