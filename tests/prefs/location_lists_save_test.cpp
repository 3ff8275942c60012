// Bookmarks and favorites written as they change: only their two keys of
// the stored dictionary are replaced, through a temporary file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>

#include "browse/bookmark_records.h"
#include "listing/global_lists.h"
#include "platform/dos/errors.h"
#include "platform/intuition/scripted.h"
#include "prefs/location_lists_save.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "support/generic_list.h"
#include "support/requesters.h"

namespace {

// Adds two builders that append to the global lists SetUp has created. Entries go in at the tail,
// so index 0 is the first one added. Name and path are copied with strcpy, so they must fit the
// fields of the node.
class LocationListsSave : public PrefsTest {
protected:
    void AddBookmark(const char* name, const char* path) {
        // The size passed is that of the whole record. The generic node alone would be too small
        // for the fields written through the cast pointer.
        auto* b = static_cast<BookmarksNode*>(Vek_CreateGenericListNode(sizeof(BookmarksNode), ""));
        b->bn_Kind = 13;
        std::strcpy(b->bn_Name, name);
        std::strcpy(b->bn_Path, path);
        Vek_AddGenericListNode(MasterBookmarksList, b, GL_ADD_TAIL);
    }
    void AddFavorite(const char* name, const char* path) {
        auto* f = static_cast<FavoritesNode*>(Vek_CreateGenericListNode(sizeof(FavoritesNode), ""));
        f->fn_Kind = 13;
        std::strcpy(f->fn_Name, name);
        std::strcpy(f->fn_Path, path);
        Vek_AddGenericListNode(MasterFavoritesList, f, GL_ADD_TAIL);
    }
};

TEST_F(LocationListsSave, TheListsAreWrittenAndUnsavedSettingsAreNot) {
    // Three widths are in play: 700 is the default, 912 is saved and 5 exists only in the session.
    // Finding 912 after the load shows that neither the session value nor a default went into the
    // file.
    Prefs->WindowWidth = 912;
    ASSERT_TRUE(SavePrefs(TRUE));
    Prefs->WindowWidth = 5;  // changed in the session, not saved
    AddBookmark("Work", "Work:");
    AddFavorite("Music", "Home:Music");

    ASSERT_TRUE(SaveBookmarksAndFavorites());

    // No temporary file is left beside the dictionary.
    for (const std::string& name : DrawerEntries()) EXPECT_EQ(name.find(".Orvane.xml"), std::string::npos) << name;
    // With the lists emptied, the single entry counted in each after the load can only come from
    // the file.
    ClearLists();
    intuition::QueueScriptedNumber(0);  // the record never loaded has no colours to read back
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(Prefs->WindowWidth, 912);
    ASSERT_EQ(Vek_GenericListCount(MasterBookmarksList), 1);
    auto* b = static_cast<BookmarksNode*>(Vek_GetGenericListNode(MasterBookmarksList, 0));
    EXPECT_STREQ(b->bn_Name, "Work");
    EXPECT_STREQ(b->bn_Path, "Work:");
    ASSERT_EQ(Vek_GenericListCount(MasterFavoritesList), 1);
    EXPECT_STREQ(static_cast<FavoritesNode*>(Vek_GetGenericListNode(MasterFavoritesList, 0))->fn_Path, "Home:Music");
}

TEST_F(LocationListsSave, WithoutAStoredFileTheListsAloneAreWritten) {
    ASSERT_FALSE(HostFileExists("Orvane.xml"));
    AddBookmark("Work", "Work:");
    ASSERT_TRUE(SaveBookmarksAndFavorites());
    // The raw text is searched because a load would fill in the missing settings with defaults and
    // so hide whether WindowWidth was written.
    const std::string stored = ReadHostFile("Orvane.xml");
    EXPECT_NE(stored.find("Work:"), std::string::npos) << stored;
    EXPECT_EQ(stored.find("WindowWidth"), std::string::npos) << stored;
}

TEST_F(LocationListsSave, AStoredFileThatCannotBeReadIsLeftAlone) {
    // The text stops after a key, with the dictionary and its root still open, so it cannot be
    // read as a complete dictionary.
    const std::string damaged = "<pobjects version=\"1.0\"><dict><key>WindowWidth</key>";
    WriteHostFile("Orvane.xml", damaged);
    AddBookmark("Work", "Work:");
    // Starting from an empty dictionary, as happens when no file exists, would throw away the
    // settings the damaged file may still hold. The save must refuse instead.
    EXPECT_FALSE(SaveBookmarksAndFavorites());
    EXPECT_EQ(ReadHostFile("Orvane.xml"), damaged);
    EXPECT_TRUE(RequesterBodies().empty());
}

// A write that fails is told with its own reason, not an older one, and the
// stored file stays as it was.
TEST_F(LocationListsSave, AWriteThatFailsIsToldWithItsOwnReason) {
    Prefs->WindowWidth = 640;
    ASSERT_TRUE(SavePrefs(TRUE));
    const std::string before = ReadHostFile("Orvane.xml");
    // The stored file must be well over the 2048 bytes allowed below, so that the new one, which
    // also holds forty bookmarks, runs into the limit partway.
    ASSERT_GT(before.size(), 4096u);
    for (int i = 0; i < 40; ++i) AddBookmark("Work", "Work:");

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ ends the process by default. Once it is ignored, a write past the limit fails with
    // an error that the save can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Vek_IOErr = dos::ERROR_OBJECT_NOT_FOUND;  // left by something done before
    intuition::QueueScriptedNumber(0);
    // The result is kept and checked only after the limit and the handler are back, since a failed
    // assertion here would leave both changed for later tests.
    const BOOL saved = SaveBookmarksAndFavorites();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadHostFile("Orvane.xml"), before);
    EXPECT_NE(Vek_IOErr, dos::ERROR_OBJECT_NOT_FOUND);
    const auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), 1u);
    // A search that may start only at position 0 succeeds just when the body begins with this
    // text.
    EXPECT_EQ(bodies[0].rfind("Error saving prefs file.\n\n", 0), 0u) << bodies[0];
    EXPECT_EQ(bodies[0].find("not found"), std::string::npos) << bodies[0];
}

}  // namespace
