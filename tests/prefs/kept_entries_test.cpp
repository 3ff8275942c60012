// What a load cannot take stays in the file: list entries past the cap or
// refused, elements of an entry past those this version knows, and keys it
// does not know, are written back by every save as they were read; a file
// holding more of that than a load keeps is left as it is.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "browse/bookmark_records.h"
#include "listing/global_lists.h"
#include "platform/application/prefsobjects.h"
#include "platform/intuition/scripted.h"
#include "prefs/kept_entries.h"
#include "prefs/location_lists_save.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "support/generic_list.h"

using namespace application;
using po::Arr;
using po::Num;
using po::Put;
using po::Str;

namespace {

class PrefsKept : public PrefsTest {
  protected:
    // The dictionary the last save wrote; the caller releases it.
    PrefsObject* Written() {
        PrefsObject* dict = PrefsDictionary();
        EXPECT_EQ(ReadPrefs(dict, PREFS_DEFAULT_FILE), 0);
        return dict;
    }
    void Store(PrefsObject* dict) {
        ASSERT_EQ(WritePrefs(dict, PREFS_DEFAULT_FILE), 0);
        PrefsRelease(dict);
    }
};

PrefsObject* Bookmarks(LONG count) {
    PrefsObject* array = PrefsArray();
    for (LONG i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        PrefsObject* entry = Arr({Num(13), Str(("Mark " + n).c_str()), Str(("Work:" + n).c_str())});
        ArrayAppendObject(array, entry);
        PrefsRelease(entry);
    }
    return array;
}

constexpr const char* kBookmarksLeftOut =
    "Error loading prefs file.\n\nThese lists could not show every entry; the file keeps the others:\nBookmarks";

TEST_F(PrefsKept, AListLongerThanTheCapIsWrittenWhole) {
    constexpr LONG kStored = 100000;
    PrefsObject* marks = Bookmarks(kStored);
    PrefsObject* dict = PrefsDictionary();
    DictSetObjectForKey(dict, marks, "Bookmarks");
    Store(dict);
    intuition::QueueScriptedNumber(0);
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), kMaxPrefsListEntries);
    // Said at load: the list shows fewer entries than the file holds.
    auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], kBookmarksLeftOut);

    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(SavePrefs(TRUE));
        PrefsObject* written = Written();
        EXPECT_TRUE(PrefsEqual(DictGetObjectForKey(written, "Bookmarks"), marks)) << "save " << save;
        PrefsRelease(written);
    }
    // Read again, the same report is not shown a second time.
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(RequesterBodies().size(), 1u);
    PrefsRelease(marks);
}

// A list as long as its cap is shown whole, keeps nothing aside and is not
// reported.
TEST_F(PrefsKept, AListAsLongAsItsCapIsShownWhole) {
    // A clean load first: a report is not shown twice running.
    Store(PrefsDictionary());
    ASSERT_TRUE(LoadPrefs());
    PrefsObject* dict = PrefsDictionary();
    Put(dict, "Bookmarks", Bookmarks(kMaxPrefsListEntries));
    Store(dict);
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), kMaxPrefsListEntries);
    EXPECT_EQ(KeptEntryCount("Bookmarks"), 0);
    EXPECT_TRUE(RequesterBodies().empty());
}

// A full Computer set that lacks the Usage column (it holds a column twice)
// gets no record past its cap: that one would be kept in the file and the
// column added anew, so that every load and save would lengthen the file.
TEST_F(PrefsKept, AFullColumnSetWithoutUsageKeepsItsLength) {
    PrefsObject* set = PrefsArray();
    for (LONG id : {0, 1, 2, 3, 4, 4}) {
        PrefsObject* column = Arr({Num(id), Num(1), Num(100)});
        ArrayAppendObject(set, column);
        PrefsRelease(column);
    }
    PrefsObject* dict = PrefsDictionary();
    Put(dict, "ShowComputerColumns", set);
    Store(dict);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(LoadPrefs());
        ASSERT_TRUE(SavePrefs(TRUE));
        PrefsObject* written = Written();
        EXPECT_EQ(ArrayCount(DictGetObjectForKey(written, "ShowComputerColumns")), 6) << "round " << round;
        PrefsRelease(written);
    }
}

TEST_F(PrefsKept, EntriesTheLoadRefusedStayInTheFile) {
    PrefsObject* dict = PrefsDictionary();
    PrefsObject* refused = Arr({Num(13), Str("Long"), Str(("Work:" + std::string(1100, 'p')).c_str())});
    PrefsObject* notAnEntry = Str("later");
    PrefsObject* marks = Arr({Arr({Num(13), Str("Short"), Str("Work:s")})});
    ArrayAppendObject(marks, refused);
    ArrayAppendObject(marks, notAnEntry);
    Put(dict, "Bookmarks", marks);
    Put(dict, "ToolbarList", Arr({Num(3), Str("a button of a later version"), Num(0)}));
    Store(dict);
    intuition::QueueScriptedNumber(0);
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(Vek_GenericListCount(MasterBookmarksList), 1);
    EXPECT_EQ(Vek_GenericListCount(ToolbarList), 2);
    ASSERT_EQ(RequesterBodies().size(), 1u);
    EXPECT_EQ(RequesterBodies()[0], kBookmarksLeftOut);
    ASSERT_TRUE(SavePrefs(TRUE));

    PrefsObject* written = Written();
    const PrefsObject* savedMarks = DictGetObjectForKey(written, "Bookmarks");
    ASSERT_EQ(ArrayCount(savedMarks), 3);
    EXPECT_STREQ(PrefsStringText(ArrayObjectAt(ArrayObjectAt(savedMarks, 0), 1), nullptr), "Short");
    EXPECT_TRUE(PrefsEqual(ArrayObjectAt(savedMarks, 1), refused));
    EXPECT_TRUE(PrefsEqual(ArrayObjectAt(savedMarks, 2), notAnEntry));
    EXPECT_EQ(ArrayCount(DictGetObjectForKey(written, "ToolbarList")), 3);
    PrefsRelease(written);
    PrefsRelease(refused);
    PrefsRelease(notAnEntry);
}

TEST_F(PrefsKept, KeysOfALaterVersionAreWrittenBackByEverySave) {
    PrefsObject* dict = PrefsDictionary();
    Put(dict, "WindowWidth", Num(640));
    Put(dict, "LaterNumber", Num(7));
    Put(dict, "LaterList", Arr({Arr({Str("x"), Num(1)}), Str("y")}));
    Put(dict, "LaterFlag", po::Bool(true));
    Store(dict);
    // A number read as unsigned goes back with the same digits.
    WriteHostFile("Orvane.xml", ReadHostFile("Orvane.xml").replace(ReadHostFile("Orvane.xml").find("<integer>7<"),
                                                                    11, "<integer>3000000000<"));
    PrefsObject* stored = Written();
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(Prefs->WindowWidth, 640);
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(SavePrefs(TRUE));
        PrefsObject* written = Written();
        for (const char* key : {"LaterNumber", "LaterList", "LaterFlag"})
            EXPECT_TRUE(PrefsEqual(DictGetObjectForKey(written, key), DictGetObjectForKey(stored, key))) << key;
        PrefsRelease(written);
    }
    EXPECT_NE(ReadHostFile("Orvane.xml").find("<integer>3000000000</integer>"), std::string::npos);
    EXPECT_TRUE(RequesterBodies().empty());

    // A file without them, read later, leaves none to write.
    Store(PrefsDictionary());
    ASSERT_TRUE(LoadPrefs());
    ASSERT_TRUE(SavePrefs(TRUE));
    PrefsObject* written = Written();
    EXPECT_EQ(DictGetObjectForKey(written, "LaterNumber"), nullptr);
    PrefsRelease(written);
    PrefsRelease(stored);
}

// Entries of a later version with more elements than this one knows keep
// them through loads, saves and moves; a record made anew in a freed one's place
// has none.
TEST_F(PrefsKept, ElementsOfALaterVersionStayWithTheirEntry) {
    PrefsObject* favorite = Arr({Num(13), Str("Music"), Str("Work:Music"), Str("later"), Arr({Num(1)})});
    PrefsObject* plain = Arr({Num(13), Str("Plain"), Str("Work:Plain")});
    PrefsObject* column = Arr({Num(2), Num(1), Num(80), po::Bool(true)});
    for (PrefsObject* o : {favorite, plain, column}) PrefsRetain(o);  // the arrays take these
    PrefsObject* dict = PrefsDictionary();
    Put(dict, "Favorites", Arr({favorite, plain}));
    Put(dict, "ShowArchiveColumns", Arr({column}));
    Store(dict);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LoadPrefs());
        ASSERT_TRUE(SavePrefs(TRUE));
        PrefsObject* written = Written();
        const PrefsObject* favorites = DictGetObjectForKey(written, "Favorites");
        EXPECT_TRUE(PrefsEqual(ArrayObjectAt(favorites, 0), favorite)) << "round " << round;
        EXPECT_TRUE(PrefsEqual(ArrayObjectAt(favorites, 1), plain)) << "round " << round;
        EXPECT_TRUE(PrefsEqual(ArrayObjectAt(DictGetObjectForKey(written, "ShowArchiveColumns"), 0), column));
        PrefsRelease(written);
    }
    // The bookmark save of the main window keeps them as well.
    ASSERT_TRUE(SaveBookmarksAndFavorites());
    PrefsObject* written = Written();
    EXPECT_TRUE(PrefsEqual(ArrayObjectAt(DictGetObjectForKey(written, "Favorites"), 0), favorite));
    PrefsRelease(written);

    // Moved down a row as the editors move it, the entry takes them along.
    auto* first = static_cast<FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, 0));
    auto* second = static_cast<FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, 1));
    // The row moved comes first, then its neighbour: the favorite moved
    // down, then the plain entry moved down past it.
    for (const bool down : {true, false}) {
        std::swap(first->fn_Name, second->fn_Name);
        std::swap(first->fn_Path, second->fn_Path);
        SwapLaterElements(first, second);
        ASSERT_TRUE(SavePrefs(TRUE));
        written = Written();
        EXPECT_TRUE(PrefsEqual(ArrayObjectAt(DictGetObjectForKey(written, "Favorites"), down ? 0 : 1), plain));
        EXPECT_TRUE(PrefsEqual(ArrayObjectAt(DictGetObjectForKey(written, "Favorites"), down ? 1 : 0), favorite));
        PrefsRelease(written);
    }

    Vek_ClearGenericList(MasterFavoritesList);
    for (int i = 0; i < 2; ++i) {
        auto* fresh = static_cast<FavoritesNode*>(Vek_CreateGenericListNode(sizeof(FavoritesNode), ""));
        ASSERT_NE(fresh, nullptr);
        fresh->fn_Kind = 13;
        Vek_AddGenericListNode(MasterFavoritesList, fresh, GL_ADD_TAIL);
    }
    ASSERT_TRUE(SavePrefs(TRUE));
    written = Written();
    for (LONG i = 0; i < 2; ++i)
        EXPECT_EQ(ArrayCount(ArrayObjectAt(DictGetObjectForKey(written, "Favorites"), i)), 3) << i;
    PrefsRelease(written);
    for (PrefsObject* o : {favorite, plain, column}) PrefsRelease(o);
}

// A file holding more than a load keeps of what it does not use (a damaged
// or hostile one) is named, and no save writes over it; a file read later
// within the bound is saved again.
TEST_F(PrefsKept, AFilePastTheBoundIsNamedAndLeftAsItIs) {
    struct Case {
        const char* what;
        PrefsObject* (*make)();
    };
    const Case cases[] = {
        {"more unknown keys than kept",
         [] {
             PrefsObject* dict = PrefsDictionary();
             for (ULONG i = 0; i <= kMaxKeptItems; ++i) Put(dict, ("Later" + std::to_string(i)).c_str(), Num(1));
             return dict;
         }},
        {"one unknown text larger than kept",
         [] {
             PrefsObject* dict = PrefsDictionary();
             Put(dict, "Later", Str(std::string(kMaxKeptBytes, 'x').c_str()));
             return dict;
         }},
        {"more list entries left out than kept",
         [] {
             PrefsObject* dict = PrefsDictionary();
             Put(dict, "Bookmarks", Bookmarks(kMaxPrefsListEntries + LONG(kMaxKeptItems) + 1));
             return dict;
         }},
    };
    for (const Case& c : cases) {
        // A reload that meets the same report again does not show it again.
        Store(PrefsDictionary());
        ASSERT_TRUE(LoadPrefs());
        PrefsObject* dict = c.make();
        Put(dict, "WindowWidth", Num(640));
        Store(dict);
        const std::string stored = ReadHostFile("Orvane.xml");
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        for (int i = 0; i < 3; ++i) intuition::QueueScriptedNumber(0);
        ASSERT_TRUE(LoadPrefs()) << c.what;
        EXPECT_EQ(Prefs->WindowWidth, 640) << c.what << ": the settings it holds are taken";
        EXPECT_FALSE(SavePrefs(TRUE)) << c.what;
        EXPECT_FALSE(SaveBookmarksAndFavorites()) << c.what;
        EXPECT_EQ(ReadHostFile("Orvane.xml"), stored) << c.what;
        const auto bodies = RequesterBodies();
        ASSERT_EQ(bodies.size(), 3u) << c.what;
        for (const std::string& body : bodies) {
            EXPECT_NE(body.find("left as it is"), std::string::npos) << c.what << ": " << body;
            EXPECT_NE(body.find("Save as..."), std::string::npos) << c.what << ": " << body;
            EXPECT_NE(body.find("(more than 100000 entries or 16 MB)"), std::string::npos) << c.what << ": " << body;
        }
        EXPECT_NE(bodies[0].find(PREFS_DEFAULT_FILE), std::string::npos) << bodies[0];
        EXPECT_NE(bodies[1].find(PREFS_DEFAULT_FILE), std::string::npos) << bodies[1];

        // Nothing of what it left out is kept, not even what came after the
        // bound was passed: a save elsewhere would hold a random part of it.
        EXPECT_EQ(KeptEntryCount("Bookmarks"), 0) << c.what;
        PrefsObject* unknown = PrefsDictionary();
        StoreUnknownKeys(unknown);
        EXPECT_EQ(DictCount(unknown), 0u) << c.what;
        PrefsRelease(unknown);
    }
    Store(PrefsDictionary());
    ASSERT_TRUE(LoadPrefs());
    EXPECT_TRUE(SavePrefs(TRUE));
}

// What the load left out stays in the file once, whatever reloads (Cancel
// in the window, LOADPREFS, the menu: each reads the file anew) and saves
// come between.
TEST_F(PrefsKept, WhatTheLoadLeftOutStaysOneCopyOverReloadsAndSaves) {
    PrefsObject* marks = Bookmarks(kMaxPrefsListEntries + 3);
    PrefsObject* refused = Arr({Num(13), Str("Long"), Str(("Work:" + std::string(1100, 'p')).c_str())});
    ArrayAppendObject(marks, refused);
    PrefsRelease(refused);
    PrefsObject* dict = PrefsDictionary();
    Put(dict, "Bookmarks", marks);
    Put(dict, "Favorites", Arr({Arr({Num(13), Str("Music"), Str("Work:Music"), Str("later")})}));
    Put(dict, "LaterKey", Arr({Str("kept")}));
    Store(dict);
    intuition::QueueScriptedNumber(0);
    // The first round mends the file once (the computer columns gain Usage).
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LoadPrefs());
        ASSERT_TRUE(SavePrefs(TRUE));
    }
    const std::string first = ReadHostFile("Orvane.xml");
    const char* rounds[] = {"load", "save", "load", "load", "save", "save", "load", "save"};
    for (const char* step : rounds) {
        ASSERT_TRUE(std::string(step) == "load" ? LoadPrefs() : SavePrefs(TRUE)) << step;
        // Compared whole, not line by line: a difference in a file this long is not printed.
        EXPECT_TRUE(ReadHostFile("Orvane.xml") == first) << "after a " << step;
    }
    PrefsObject* written = Written();
    EXPECT_EQ(ArrayCount(DictGetObjectForKey(written, "Bookmarks")), kMaxPrefsListEntries + 4);
    EXPECT_EQ(ArrayCount(ArrayObjectAt(DictGetObjectForKey(written, "Favorites"), 0)), 4);
    EXPECT_EQ(ArrayCount(DictGetObjectForKey(written, "LaterKey")), 1);
    PrefsRelease(written);
}

}  // namespace
