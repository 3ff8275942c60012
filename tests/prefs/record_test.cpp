// The record right after its allocation, the defaults a first start sees,
// and the form in which every setting is written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doubles/doubles.h"
#include "listing/global_lists.h"
#include "platform/application/prefsobjects.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_lists.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "preview/sound_volume.h"
#include "support/catalog.h"
#include "window/own_screen.h"

using namespace application;

namespace {

// Looks up the global record at each call, so it stays right after a test has freed and allocated
// the record again.
const char* FieldAt(const PrefsField& f) { return reinterpret_cast<const char*>(Prefs) + f.offset; }

// Reads as many bytes as the kind of the field occupies and widens them to LONG, so that every
// number can be compared with defaultNumber. Reading a Word as a LONG would take in bytes of the
// next field. Text and colour fields must be sorted out with IsText first, as the default branch
// would read their characters as a BOOL.
LONG NumberAt(const PrefsField& f) {
    switch (f.kind) {
        case PrefsFieldKind::Number: {
            LONG v;
            std::memcpy(&v, FieldAt(f), sizeof v);
            return v;
        }
        case PrefsFieldKind::Word: {
            WORD v;
            std::memcpy(&v, FieldAt(f), sizeof v);
            return v;
        }
        default: {
            BOOL v;
            std::memcpy(&v, FieldAt(f), sizeof v);
            return v;
        }
    }
}

bool IsText(const PrefsField& f) { return f.kind == PrefsFieldKind::Text || f.kind == PrefsFieldKind::Colour; }

using PrefsRecordTest = PrefsTest;

TEST_F(PrefsRecordTest, AfterAllocationEverythingIsZeroButTheFiveTextStylePens) {
    for (const PrefsField& f : PrefsFields()) {
        if (IsText(f)) EXPECT_STREQ(FieldAt(f), "") << f.key;
        else EXPECT_EQ(NumberAt(f), 0) << f.key;
    }
    for (LONG pen : {Prefs->DevicesPen, Prefs->AssignsPen, Prefs->DrawersPen, Prefs->FilesPen, Prefs->LinksPen})
        EXPECT_EQ(pen, -1);
    for (LONG pen : {Prefs->ImageBackgroundPen, Prefs->ImageDetailsTextPen, Prefs->NavBackground1Pen,
                     Prefs->NavBackground2Pen, Prefs->Background1Pen, Prefs->Background2Pen})
        EXPECT_EQ(pen, 0);
    // Freeing sets the global to null, which is what makes the second call harmless. A new record
    // is then allocated, so the test ends with the state SetUp made.
    FreePrefs();
    EXPECT_EQ(Prefs, nullptr);
    FreePrefs();  // nothing to free
    ASSERT_TRUE(DefaultPrefs());
}

TEST_F(PrefsRecordTest, MissingDictionaryGivesEveryDefaultAndKeepsTheLists) {
    auto* fav = static_cast<GenericNode*>(Vek_CreateGenericListNode(64, ""));
    Vek_AddGenericListNode(MasterFavoritesList, fav, GL_ADD_TAIL);
    // Neither of these two is a stored setting. They get recognisable values here to show that
    // filling in the defaults leaves them alone.
    Prefs->LinksPen = 7;
    std::strcpy(Prefs->ActiveDateFormat, "%H");

    ASSERT_TRUE(LoadPrefs());

    EXPECT_TRUE(RequesterBodies().empty());
    EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), 1);
    for (const PrefsField& f : PrefsFields()) {
        if (IsText(f)) EXPECT_STREQ(FieldAt(f), f.defaultText()) << f.key;
        else EXPECT_EQ(NumberAt(f), f.defaultNumber) << f.key;
    }
    // The loop above compares the record with the table it was filled from, so a wrong entry in
    // the table would pass there. These literal values pin down some of the defaults themselves.
    EXPECT_EQ(Prefs->WindowWidth, 700);
    EXPECT_STREQ(Prefs->HotKey, "-capslock lcommand e");
    EXPECT_EQ(Prefs->LinksUnderline, 1);
    EXPECT_STREQ(Prefs->ImageBackgroundColor, "ZZZZZZ");
    EXPECT_EQ(Prefs->Icon_X, -1);
    EXPECT_STREQ(Prefs->DefaultOpenAtName, "Computer");
    EXPECT_STREQ(Prefs->DefaultOpenAtPath, "Computer");
    // Checked on its own because the comparison in the next line would also hold if both texts
    // were empty.
    EXPECT_STRNE(Prefs->CustomDateFormat, "");
    EXPECT_STREQ(Prefs->CustomDateFormat, DefaultCustomDateFormat());
    // Pens and the working date format are not settings.
    EXPECT_EQ(Prefs->LinksPen, 7);
    EXPECT_STREQ(Prefs->ActiveDateFormat, "%H");
    // The volume also lives in a global outside the record, and the load must set it even when
    // there is no file.
    EXPECT_EQ(SoundVolume, 64);
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage"], "Orvane|Preferences loaded.|FRONT");
}

// The default custom date template is the short date and time of the
// locale the program has open, or of the user's locale before one is.
TEST_F(PrefsRecordTest, TheDefaultDateTemplateFollowsTheLocale) {
    locale::Locale* user = locale::OpenLocale(nullptr);
    ASSERT_NE(user, nullptr);
    // Copied before the field is changed below; a locale without a template counts as empty text.
    const std::string usersOwn = user->loc_ShortDateTimeFormat ? user->loc_ShortDateTimeFormat : "";
    EXPECT_EQ(DefaultCustomDateFormat(), usersOwn);
    const STRPTR saved = user->loc_ShortDateTimeFormat;
    // A template the test knows replaces the real one, so the result shows that the open locale
    // was asked.
    user->loc_ShortDateTimeFormat = const_cast<STRPTR>("%d.%m.%Y %H:%M");
    Locale = user;
    EXPECT_STREQ(DefaultCustomDateFormat(), "%d.%m.%Y %H:%M");
    // A null template must come back as empty text and not as a null pointer.
    user->loc_ShortDateTimeFormat = nullptr;
    EXPECT_STREQ(DefaultCustomDateFormat(), "");
    // The library's own pointer goes back before the close, since the literal is not the library's
    // to free. The global is cleared as well, so that it does not point to a closed locale.
    user->loc_ShortDateTimeFormat = saved;
    Locale = nullptr;
    locale::CloseLocale(user);
}

// Keys in record order, then the ten list keys; booleans as booleans except
// the three iconify flags, which are numbers like the other numbers.
TEST_F(PrefsRecordTest, WrittenDictionaryHoldsEveryKeyInOrderWithItsKind) {
    ASSERT_TRUE(LoadPrefs());
    ASSERT_TRUE(SavePrefs(TRUE));
    PrefsObject* dict = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(dict, PREFS_DEFAULT_FILE), 0);

    auto fields = PrefsFields();
    auto lists = PrefsListKeys();
    // Equal counts rule out extra keys, which the walk by position below would not notice at the
    // end of the dictionary.
    ASSERT_EQ(DictCount(dict), fields.size() + lists.size());
    // Runs on through both loops: the settings take the first positions and the list keys follow
    // directly after them.
    ULONG i = 0;
    for (const PrefsField& f : fields) {
        // Stops at the first mismatch, because one missing key would shift all the later ones and
        // report each of them.
        ASSERT_STREQ(DictKeyAt(dict, i), f.key);
        ULONG kind = PrefsKindOf(DictObjectAt(dict, i));
        switch (f.kind) {
            case PrefsFieldKind::Flag: EXPECT_EQ(kind, PREFS_BOOL) << f.key; break;
            case PrefsFieldKind::Text:
            case PrefsFieldKind::Colour: EXPECT_EQ(kind, PREFS_STRING) << f.key; break;
            // Covers Number, Word and FlagAsNumber, which share one form in the file although
            // their sizes in the record differ.
            default: EXPECT_EQ(kind, PREFS_NUMBER) << f.key; break;
        }
        ++i;
    }
    // The order is spelled out here instead of taken from PrefsListKeys, so a change of order
    // there is noticed.
    const char* listOrder[] = {"Locations",   "StartupTabs",         "Bookmarks",          "Favorites",
                               "ToolbarList", "UserButtons",         "ShowComputerColumns", "ShowArchiveColumns",
                               "ShowDetailsColumns", "FTPSites"};
    // The test adds no list entries, yet each key must be present and hold an array.
    for (const char* key : listOrder) {
        EXPECT_STREQ(DictKeyAt(dict, i), key);
        EXPECT_EQ(PrefsKindOf(DictObjectAt(dict, i)), PREFS_ARRAY) << key;
        ++i;
    }
    for (const char* key : {"IconifyAppIcon", "IconifyAppMenu", "IconifyAppDocky"})
        EXPECT_EQ(PrefsKindOf(DictGetObjectForKey(dict, key)), PREFS_NUMBER) << key;
    // The fallback -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(DictGetIntegerForKey(dict, "IconifyAppIcon", -1), 1);
    EXPECT_EQ(DictGetObjectForKey(dict, "ActiveDateFormat"), nullptr);
    EXPECT_EQ(DictGetObjectForKey(dict, "LinksPen"), nullptr);
    PrefsRelease(dict);
}

}  // namespace
