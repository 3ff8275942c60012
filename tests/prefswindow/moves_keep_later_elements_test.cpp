// An entry moved up or down in the Preferences window's list editors takes
// along the elements a later version stored in it, which this version keeps
// without knowing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "browse/bookmark_records.h"
#include "listing/global_lists.h"
#include "platform/application/prefsobjects.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefswindow/bookmark_editor_records.h"
#include "prefswindow/column_set_editor.h"
#include "prefswindow/list_editor_records.h"
#include "prefswindow/user_button_editor.h"
#include "tests/prefs/prefs_fixture.h"

using namespace application;
using po::Arr;
using po::Num;
using po::Put;
using po::Str;

namespace {

using MovesKeepLaterElements = PrefsTest;

// Builds a stored button of 5 values and 6 flags, the 11 elements given as known in the case
// table. With later set, a twelfth element follows them.
PrefsObject* UserButton(const char* label, bool later) {
    PrefsObject* entry = Arr({Num(7), Str(label), Str("Echo"), Str(""), Str("")});
    for (int flag = 0; flag < 6; ++flag) {
        PrefsObject* off = Num(0);
        ArrayAppendObject(entry, off);
        // This gives up the function's own hold on the flag. The array must have taken its own
        // hold in the append, or the entry would be left with a released element.
        PrefsRelease(off);
    }
    if (later) {
        PrefsObject* element = Str("later");
        ArrayAppendObject(entry, element);
        PrefsRelease(element);
    }
    return entry;
}

// Takes the whole way through the file: write entries with an extra element, load them into the
// lists, move them, save, and read the file back. The extra element must come out in the row its
// entry moved to.
TEST_F(MovesKeepLaterElements, EachListEditorsMoveTakesThemAlong) {
    struct Case {
        const char* key;
        LONG known;  // elements this version knows
        LONG from;   // the row holding the later element, moved up by one
        std::function<bool()> moveUp;
    };
    // In each list the entry with the extra element moves up one row: from 1 to 0 in three of
    // them, from 2 to 1 in the columns. Favourites are moved by a general swap that needs the
    // record size; the others have their own move functions.
    const Case cases[] = {
        {"Favorites", 3, 1, [] { return SwapRecordWithNeighbour(MasterFavoritesList, 1, -1, sizeof(FavoritesNode)); }},
        {"UserButtons", 11, 1, [] { return MoveUserButton(UserButtonsList, 1, -1); }},
        {"StartupTabs", 2, 1, [] { return MoveStartupTab(StartupTabsList, 1, -1) != FALSE; }},
        {"ShowArchiveColumns", 3, 2, [] { return MoveColumn(ShowArchiveColumnsList, 2, -1); }},
    };
    PrefsObject* dict = PrefsDictionary();
    Put(dict, "Favorites", Arr({Arr({Num(13), Str("A"), Str("Work:A")}),
                                Arr({Num(13), Str("B"), Str("Work:B"), Str("later")})}));
    Put(dict, "UserButtons", Arr({UserButton("A", false), UserButton("B", true)}));
    Put(dict, "StartupTabs", Arr({Arr({Num(13), Str("Work:A")}), Arr({Num(13), Str("Work:B"), Str("later")})}));
    Put(dict, "ShowArchiveColumns", Arr({Arr({Num(0), Num(1), Num(26)}), Arr({Num(1), Num(1), Num(100)}),
                                         Arr({Num(2), Num(1), Num(80), Str("later")})}));
    // The entries have to be in the file before LoadPrefs, since loading is what brings the extra
    // elements into the program's lists.
    ASSERT_EQ(WritePrefs(dict, PREFS_DEFAULT_FILE), 0);
    PrefsRelease(dict);
    ASSERT_TRUE(LoadPrefs());
    for (const Case& c : cases) ASSERT_TRUE(c.moveUp()) << c.key;
    ASSERT_TRUE(SavePrefs(TRUE));

    // A new dictionary is filled from the file, so the checks see what was saved and not the
    // entries built above.
    PrefsObject* written = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(written, PREFS_DEFAULT_FILE), 0);
    for (const Case& c : cases) {
        const PrefsObject* list = DictGetObjectForKey(written, c.key);
        const PrefsObject* moved = ArrayObjectAt(list, c.from - 1);
        // Counting from 0, index known is the first element beyond the known ones. A favourite has
        // 3 known elements, so the moved one must have 4, with "later" at index 3.
        ASSERT_EQ(ArrayCount(moved), c.known + 1) << c.key;
        EXPECT_STREQ(PrefsStringText(ArrayObjectAt(moved, c.known), nullptr), "later") << c.key;
        // The neighbour that changed places must have exactly the known elements; otherwise the
        // extra one stayed with the row instead of its entry.
        EXPECT_EQ(ArrayCount(ArrayObjectAt(list, c.from)), c.known) << c.key;
    }
    PrefsRelease(written);
}

}  // namespace
