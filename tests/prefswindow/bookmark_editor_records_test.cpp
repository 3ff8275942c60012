// The Bookmarks and Favorites pages' edits of the master lists: the Add
// menus, the names a drawer proposes, the keys of new records, moves that
// keep every field with its record, deletes and the button rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "listing/global_lists.h"
#include "listing/records.h"
#include "prefswindow/bookmark_editor_records.h"
#include "prefswindow/list_editor_records.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

// Exercises the edits behind the two location lists: records are appended to the global master
// lists, swapped with a neighbour or deleted, then read back by row to see what each row now
// holds. The fixture clears the lists before each of its tests, because they assert absolute rows
// and whole counts. The menu, name and button tests use no fixture, since those functions get all
// their input as arguments.
class BookmarkEditor : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ClearLists();
    }
    // Walks the list in row order, so one comparison checks the order and the number of records
    // together. The names are copied into strings and stay valid when records are later moved or
    // deleted.
    static std::vector<std::string> BookmarkNames() {
        std::vector<std::string> names;
        for (LONG i = 0; i < Vek_GenericListCount(MasterBookmarksList); ++i)
            names.push_back(static_cast<BookmarksNode*>(Vek_GetGenericListNode(MasterBookmarksList, i))->bn_Name);
        return names;
    }
    // Looks the row up anew on each call, so after a swap it shows what the row holds now. There
    // is no null check: the row must exist before a caller reads a field.
    static FavoritesNode* Favorite(LONG i) {
        return static_cast<FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, i));
    }
};

// Rows 2 to 10 are real choices; rows 0 and 1 and anything outside the table are refused. Row 2
// depends on the page: Bookmarks offers message 236 with LBL_FAVORITES, Favorites offers 235 with
// LBL_BOOKMARKS.
TEST(BookmarkAddMenu, RowsGiveTheirTextAndKindAndRowTwoNamesTheOtherList) {
    struct Case {
        bool favorites;
        LONG row;
        bool entry;
        LONG message;
        ULONG kind;
    };
    // Rows 7 and 8 share one kind, as do 9 and 10, so the kind alone does not tell which row was
    // chosen; the message does.
    const Case cases[] = {
        {false, 0, false, 0, 0},    {false, 1, false, 0, 0},  {false, 2, true, 236, LBL_FAVORITES},
        {true, 2, true, 235, LBL_BOOKMARKS},                  {true, 3, true, 237, LBL_WORKBENCH},
        {false, 4, true, 238, LBL_COMPUTER},                  {false, 5, true, 239, LBL_ASSIGNS},
        {true, 6, true, 241, LBL_FTPSITES},                   {false, 7, true, 680, LBL_OS4DEPOT},
        {false, 8, true, 681, LBL_OS4DEPOT},                  {true, 9, true, 691, LBL_AMINET},
        {true, 10, true, 692, LBL_AMINET},                    {true, 11, false, 0, 0},
        {false, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No row expects message -5, so a call that returns true without filling the entry fails
        // here.
        LocationAddEntry entry{-5, 99};
        EXPECT_EQ(LocationAddEntryFor(c.favorites, c.row, &entry), c.entry) << c.row;
        // The entry is only looked at after a true result; for a refused row its contents are left
        // open.
        if (!c.entry) continue;
        EXPECT_EQ(entry.message, c.message) << c.row;
        EXPECT_EQ(entry.kind, c.kind) << c.row;
    }
    // The menu's texts sit in a caller's table: the word after it stays untouched.
    struct {
        LONG messages[kLocationAddRows];
        LONG after = 0x5a5a;
    } menu;
    // A reference to the array keeps its length in the type, which a plain pointer would lose.
    LONG (&messages)[kLocationAddRows] = menu.messages;
    LocationAddMessages(false, messages);
    EXPECT_EQ((std::vector<LONG>(messages, messages + kLocationAddRows)),
              (std::vector<LONG>{813, -1, 236, 237, 238, 239, 241, 680, 681, 691, 692}));
    // The same buffer is filled a second time, so the 236 left in row 2 by the first call must
    // really be replaced.
    LocationAddMessages(true, messages);
    EXPECT_EQ(messages[2], 235);
    EXPECT_EQ(menu.after, 0x5a5a) << "written past the last row";
}

// The proposed name is what follows the last slash or colon: "SYS:Utilities/Tools" gives "Tools".
// With nothing after the colon, as in "RAM:", the whole text is proposed, so the name is not
// empty.
TEST(BookmarkAddMenu, AChosenDrawerProposesItsLastComponentOrTheWholeRoot) {
    const std::pair<std::string, std::string> cases[] = {
        {"Work:Projects", "Projects"}, {"Work:", "Work:"}, {"SYS:Utilities/Tools", "Tools"}, {"RAM:", "RAM:"}};
    for (const auto& [drawer, name] : cases) {
        char proposed[128];
        ProposedDrawerName(drawer.c_str(), proposed);
        EXPECT_EQ(proposed, name) << drawer;
    }
    char proposed[128];
    // 201 characters ending in a colon take the whole-root path, and 127 of them plus the
    // terminator fill the 128-byte buffer.
    const std::string longRoot = std::string(200, 'v') + ":";
    ProposedDrawerName(longRoot.c_str(), proposed);
    EXPECT_EQ(std::strlen(proposed), 127u) << "a long root is cut to the name's field";
}

// The two kinds of record build their keys differently: a bookmark's key is "[Bkm]" and its name,
// a favorite's is "[Fav]" and its path. Favorites without a path therefore all have the bare key
// "[Fav]".
TEST_F(BookmarkEditor, NewRecordsCarryTheirKeys) {
    const BookmarksNode* special = AddBookmarkRecord(MasterBookmarksList, LBL_OS4DEPOT, "OS4Depot Recent", "");
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->bn_Kind, static_cast<ULONG>(LBL_OS4DEPOT));
    EXPECT_STREQ(special->bn_Name, "OS4Depot Recent");
    EXPECT_STREQ(special->bn_Path, "");
    EXPECT_STREQ(special->bn_Key, "[Bkm]OS4Depot Recent");
    const BookmarksNode* drawer = AddBookmarkRecord(MasterBookmarksList, LBL_CONTENT, "Projects", "Work:Projects");
    EXPECT_STREQ(drawer->bn_Key, "[Bkm]Projects");
    EXPECT_EQ(BookmarkNames(), (std::vector<std::string>{"OS4Depot Recent", "Projects"})) << "added at the end";

    const FavoritesNode* favorite = AddFavoriteRecord(MasterFavoritesList, LBL_CONTENT, "Projects", "Work:Projects");
    EXPECT_STREQ(favorite->fn_Key, "[Fav]Work:Projects");
    const FavoritesNode* list = AddFavoriteRecord(MasterFavoritesList, LBL_ASSIGNS, "Assigns", "");
    EXPECT_STREQ(list->fn_Key, "[Fav]") << "a special list has no path";
    // The path has 1105 characters and is cut to 1023. The key has the same limit but spends five
    // characters on its prefix, so it has room for only 1018 of the path.
    const std::string longPath = "Work:" + std::string(1100, 'p');
    const FavoritesNode* deep = AddFavoriteRecord(MasterFavoritesList, LBL_CONTENT, "deep", longPath.c_str());
    EXPECT_EQ(std::strlen(deep->fn_Path), 1023u);
    EXPECT_EQ(std::strlen(deep->fn_Key), 1023u);
}

// The record size is passed in with each swap, so it must be that of the list's own node type.
TEST_F(BookmarkEditor, MovesKeepEveryFieldWithItsRecord) {
    // At 305 characters, path and key are long enough to show a move that cuts them short.
    const std::string longPath = "Work:" + std::string(300, 'x');
    AddFavoriteRecord(MasterFavoritesList, LBL_WORKBENCH, "Workbench", "");
    AddFavoriteRecord(MasterFavoritesList, LBL_CONTENT, "long", longPath.c_str());
    AddFavoriteRecord(MasterFavoritesList, LBL_CONTENT, "last", "Work:last");
    // Row 1 with step -1 trades places with row 0: Workbench, long, last becomes long, Workbench,
    // last. The later step +1 from row 1 gives long, last, Workbench.
    ASSERT_TRUE(SwapRecordWithNeighbour(MasterFavoritesList, 1, -1, sizeof(FavoritesNode)));
    EXPECT_STREQ(Favorite(0)->fn_Name, "long");
    EXPECT_EQ(Favorite(0)->fn_Kind, static_cast<ULONG>(LBL_CONTENT));
    EXPECT_EQ(std::string(Favorite(0)->fn_Key), "[Fav]" + longPath) << "the whole key moves";
    EXPECT_STREQ(Favorite(1)->fn_Name, "Workbench");
    EXPECT_EQ(Favorite(1)->fn_Kind, static_cast<ULONG>(LBL_WORKBENCH));
    ASSERT_TRUE(SwapRecordWithNeighbour(MasterFavoritesList, 1, 1, sizeof(FavoritesNode)));
    EXPECT_STREQ(Favorite(2)->fn_Name, "Workbench");
    // A move past either end or from row -1 is refused, and the count stays at three.
    EXPECT_FALSE(SwapRecordWithNeighbour(MasterFavoritesList, 0, -1, sizeof(FavoritesNode)));
    EXPECT_FALSE(SwapRecordWithNeighbour(MasterFavoritesList, 2, 1, sizeof(FavoritesNode)));
    EXPECT_FALSE(SwapRecordWithNeighbour(MasterFavoritesList, -1, 1, sizeof(FavoritesNode)));
    EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), 3);

    AddBookmarkRecord(MasterBookmarksList, LBL_CONTENT, "a", "Work:a");
    AddBookmarkRecord(MasterBookmarksList, LBL_CONTENT, "b", "Work:b");
    // The same function serves the bookmarks list, here with the size of its own node.
    ASSERT_TRUE(SwapRecordWithNeighbour(MasterBookmarksList, 0, 1, sizeof(BookmarksNode)));
    EXPECT_EQ(BookmarkNames(), (std::vector<std::string>{"b", "a"}));
    const auto* first = static_cast<BookmarksNode*>(Vek_GetGenericListNode(MasterBookmarksList, 0));
    EXPECT_STREQ(first->bn_Path, "Work:b");
    EXPECT_STREQ(first->bn_Key, "[Bkm]b");
}

// Row 1 equals the count and is refused; the record must survive that, as the delete of row 0 then
// has to succeed.
TEST_F(BookmarkEditor, DeletingTheOnlyRecordLeavesAnEmptyList) {
    AddBookmarkRecord(MasterBookmarksList, LBL_COMPUTER, "Computer", "");
    EXPECT_FALSE(DeleteRecordAt(MasterBookmarksList, 1));
    EXPECT_TRUE(DeleteRecordAt(MasterBookmarksList, 0));
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), 0);
}

TEST(BookmarkButtons, FollowTheSelectedRow) {
    struct Case {
        LONG selected, count;
        LocationEditorButtons buttons;
    };
    // Up needs a row above and Down a row below, while Edit and Remove need only a valid row. Row
    // 2 of 3 has up but no down; row 3 of 3 and row 0 of an empty list turn everything off.
    const Case cases[] = {
        {-1, 3, {false, false, false, false}}, {0, 1, {false, false, true, true}},
        {0, 3, {false, true, true, true}},     {1, 3, {true, true, true, true}},
        {2, 3, {true, false, true, true}},     {3, 3, {false, false, false, false}},
        {0, 0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const LocationEditorButtons b = LocationEditorButtonsFor(c.selected, c.count);
        EXPECT_EQ(b.up, c.buttons.up) << c.selected << "/" << c.count;
        EXPECT_EQ(b.down, c.buttons.down) << c.selected << "/" << c.count;
        EXPECT_EQ(b.edit, c.buttons.edit) << c.selected << "/" << c.count;
        EXPECT_EQ(b.remove, c.buttons.remove) << c.selected << "/" << c.count;
    }
}

}  // namespace
