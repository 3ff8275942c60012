// A record in which every setting differs from its default, and every list
// holds records, written and read back into a fresh record and fresh lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "browse/bookmark_records.h"
#include "browse/tabs_node.h"
#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "platform/application/prefsobjects.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "preview/sound_volume.h"
#include "window/own_screen.h"
#include "window/window_services.h"

using namespace application;

namespace {

// Takes the record as an argument, so that the same field can be read from the live record and
// from a copy made earlier.
char* FieldAt(PrefsRecord* r, const PrefsField& f) { return reinterpret_cast<char*>(r) + f.offset; }

// A text of the field's full width that no default has.
std::string LongText(const PrefsField& f, size_t index) {
    // The index makes each text different, so two fields swapped on the way are noticed.
    std::string text = 'v' + std::to_string(index) + "-" + f.key + "-";
    while (text.size() < f.size - 1) text += char('a' + text.size() % 26);
    // Cuts the text when number and key alone are already too long. With index 3, key HotKey and a
    // field of 8 bytes, "v3-HotKey-" becomes "v3-HotK": 7 characters and room for the terminator.
    text.resize(f.size - 1);
    return text;
}

// Gives field i a value that differs from its default and, for numbers and colours, also from its
// neighbours where the defaults agree. A default of 700 at index 5 becomes 1705, and a colour at
// index 10 becomes A0000A. Flags have only two values and are simply turned round.
void SetNonDefault(const PrefsField& f, size_t i) {
    char* p = FieldAt(Prefs, f);
    switch (f.kind) {
        case PrefsFieldKind::Number: {
            LONG v = f.defaultNumber + 1000 + LONG(i);
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: {
            BOOL v = f.defaultNumber ? FALSE : TRUE;
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case PrefsFieldKind::Word: {
            // The step is much smaller than for Number, to keep the sum within 16 bits.
            WORD v = WORD(f.defaultNumber + 3 + LONG(i));
            std::memcpy(p, &v, sizeof v);
            break;
        }
        case PrefsFieldKind::Text: std::strcpy(p, LongText(f, i).c_str()); break;
        case PrefsFieldKind::Colour: std::snprintf(p, f.size, "%06zX", 0xA00000 + i); break;
    }
}

// The first column of each fixed set is the icon column; its width is put
// back on every load whatever was written.
bool IsForcedWidth(const PrefsField& f) {
    // Keys are compared whole, so widths of other columns in the same sets do not match and must
    // survive like any other setting.
    for (const char* key : {"Bookmarks_0Width", "Favorites_0Width", "FTPSites_0Width", "FTPSitesRecent_0Width",
                            "FTPSitesFull_0Width", "Content_0Width"})
        if (std::strcmp(f.key, key) == 0) return true;
    return false;
}

template <typename T>
T* Add(GenericList* list) {
    // The node is linked into the list before its fields are filled, and the list owns it from
    // then on. Callers write through the returned pointer and must not free it.
    auto* record = static_cast<T*>(Vek_CreateGenericListNode(sizeof(T), ""));
    Vek_AddGenericListNode(list, record, GL_ADD_TAIL);
    return record;
}

// Puts two entries in each list, with values that depend on the position. A lost entry, a changed
// order or two fields swapped within a record therefore shows up in the comparison after the load.
void FillLists() {
    for (int i = 0; i < 2; ++i) {
        std::string n = std::to_string(i);
        auto* loc = Add<LocationsNode>(LocationsList);
        std::snprintf(loc->ln_Path, sizeof loc->ln_Path, "Work:Pictures/%d", i);
        loc->ln_ViewStyle = 4 + i;

        auto* tab = Add<TabsNode>(StartupTabsList);
        tab->LBLocation = 13 - i;
        std::snprintf(tab->CurrentPath, sizeof tab->CurrentPath, "DH1:Tab%d", i);

        auto* bm = Add<BookmarksNode>(MasterBookmarksList);
        bm->bn_Kind = 13;
        std::snprintf(bm->bn_Name, sizeof bm->bn_Name, "Mark %d", i);
        std::snprintf(bm->bn_Path, sizeof bm->bn_Path, "Work:Mark%d", i);

        auto* fav = Add<FavoritesNode>(MasterFavoritesList);
        fav->fn_Kind = 13;
        std::snprintf(fav->fn_Name, sizeof fav->fn_Name, "Fav %d", i);
        std::snprintf(fav->fn_Path, sizeof fav->fn_Path, "Work:Fav%d", i);

        Add<ToolbarNode>(ToolbarList)->tn_ID = UWORD(40000 + i);  // beyond the signed 16-bit range

        auto* ub = Add<UserButtonsNode>(UserButtonsList);
        ub->ub_ID = UWORD(7 + i);
        std::snprintf(ub->ub_Label, sizeof ub->ub_Label, "Button %d", i);
        // Fills the command up to its last byte to test the full width. The copy brings no
        // terminator, so the last byte of the new node has to be zero already.
        std::string command(sizeof ub->ub_Command - 1, char('c' + i));
        std::memcpy(ub->ub_Command, command.data(), command.size());
        std::snprintf(ub->ub_Hint, sizeof ub->ub_Hint, "Hint %d", i);
        std::snprintf(ub->ub_ImagePath, sizeof ub->ub_ImagePath, "PROGDIR:Images/b%d.png", i);
        // The flags form two groups with opposite values: in the first button these three are
        // FALSE and the next three TRUE, in the second button the reverse. A flag stored under a
        // key of the other group is thus noticed.
        ub->ub_AllSelected = ub->ub_SetHome = ub->ub_ShowOutput = BOOL(i);
        ub->ub_Asynchronous = ub->ub_Quotes = ub->ub_Reload = BOOL(1 - i);

        for (GenericList* set : {ShowComputerColumnsList, ShowArchiveColumnsList, ShowDetailsColumnsList}) {
            auto* c = Add<ColumnInfoNode>(set);
            c->ci_ID = ULONG(5 - i);  // 5 and 4: the Usage column is there, no fix-up applies
            c->ci_Shown = ULONG(i);
            c->ci_Width = ULONG(300 + i);
        }

        auto* ftp = Add<FTPSitesNode>(FTPSitesList);
        std::snprintf(ftp->fs_Name, sizeof ftp->fs_Name, "Site %d", i);
        std::snprintf(ftp->fs_Host, sizeof ftp->fs_Host, "ftp%d.example.org", i);
        std::snprintf(ftp->fs_User, sizeof ftp->fs_User, "user%d", i);
        ftp->fs_Port = 2121 + i;
        ftp->fs_Timeout = 30 + i;
        ftp->fs_Anonymous = FALSE;
        std::snprintf(ftp->fs_Password, sizeof ftp->fs_Password, "hunter%d", i);
        std::snprintf(ftp->fs_RemoteDrawer, sizeof ftp->fs_RemoteDrawer, "pub/%d", i);
    }
}

template <typename T>
std::vector<T> Snapshot(GenericList* list) {
    std::vector<T> copies;
    // An Exec list ends in a tail node whose successor is null, so the loop stops there without
    // copying it. In an empty list the head already points to that tail and the result is empty.
    for (auto* n = reinterpret_cast<GenericNode*>(list->gl_List.mlh_Head); n->ln_Succ;
         n = static_cast<GenericNode*>(n->ln_Succ))
        copies.push_back(*static_cast<T*>(n));
    return copies;
}

class PrefsRoundTrip : public PrefsTest {};

TEST_F(PrefsRoundTrip, EverySettingAndEveryListSurvivesWriteAndRead) {
    auto fields = PrefsFields();
    for (size_t i = 0; i < fields.size(); ++i) SetNonDefault(fields[i], i);
    FillLists();
    // The record is copied before it is freed below; the copy is the reference for every later
    // comparison.
    auto written = std::make_unique<PrefsRecord>(*Prefs);
    auto tabs = Snapshot<TabsNode>(StartupTabsList);
    auto locations = Snapshot<LocationsNode>(LocationsList);
    auto bookmarks = Snapshot<BookmarksNode>(MasterBookmarksList);
    auto favorites = Snapshot<FavoritesNode>(MasterFavoritesList);
    auto toolbar = Snapshot<ToolbarNode>(ToolbarList);
    auto buttons = Snapshot<UserButtonsNode>(UserButtonsList);
    auto computer = Snapshot<ColumnInfoNode>(ShowComputerColumnsList);
    auto archive = Snapshot<ColumnInfoNode>(ShowArchiveColumnsList);
    auto details = Snapshot<ColumnInfoNode>(ShowDetailsColumnsList);
    auto sites = Snapshot<FTPSitesNode>(FTPSitesList);

    ASSERT_TRUE(SavePrefs(TRUE));
    EXPECT_TRUE(RequesterBodies().empty());

    // The forced widths reach the file as they were.
    PrefsObject* dict = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(dict, PREFS_DEFAULT_FILE), 0);
    // The load replaces these widths, so a comparison after it could not show what was written.
    // They are checked in the file itself.
    for (const PrefsField& f : fields) {
        if (!IsForcedWidth(f)) continue;
        LONG v;
        std::memcpy(&v, FieldAt(written.get(), f), sizeof v);
        EXPECT_EQ(DictGetIntegerForKey(dict, f.key, -1), v) << f.key;
    }
    PrefsRelease(dict);

    // A new record and empty lists ensure that whatever is found after the load came from the
    // file.
    FreePrefs();
    ASSERT_TRUE(DefaultPrefs());
    ClearLists();
    // Both globals stand outside the record and are not reset with it. They are set to 0 and FALSE
    // here so that the load has to bring them up to date.
    SoundVolume = 0;
    NewOpenOnOwnScreen = FALSE;
    ASSERT_TRUE(LoadPrefs());

    for (const PrefsField& f : fields) {
        const char* got = FieldAt(Prefs, f);
        const char* want = FieldAt(written.get(), f);
        if (IsForcedWidth(f)) {
            LONG v;
            std::memcpy(&v, got, sizeof v);
            EXPECT_EQ(v, f.defaultNumber) << f.key;
        } else if (f.kind == PrefsFieldKind::Text || f.kind == PrefsFieldKind::Colour) {
            EXPECT_STREQ(got, want) << f.key;
        } else {
            size_t size = f.kind == PrefsFieldKind::Number ? sizeof(LONG) : sizeof(WORD);
            EXPECT_EQ(std::memcmp(got, want, size), 0) << f.key;
        }
    }
    EXPECT_EQ(SoundVolume, written->SoundVolume);
    EXPECT_EQ(NewOpenOnOwnScreen, written->OpenOnOwnScreen);
    // Literal results of turning the flags round: the default of IconifyAppIcon is 1, so FALSE was
    // written; IconifyAppMenu went the other way. Both are stored as numbers and must still come
    // back as truth values.
    EXPECT_EQ(Prefs->IconifyAppIcon, FALSE);
    EXPECT_EQ(Prefs->IconifyAppMenu, TRUE);

    auto tabs2 = Snapshot<TabsNode>(StartupTabsList);
    // The size checks stop the test on a mismatch, because the loop below reads entries 0 and 1 of
    // each list without checking.
    ASSERT_EQ(tabs2.size(), 2u);
    auto locations2 = Snapshot<LocationsNode>(LocationsList);
    auto bookmarks2 = Snapshot<BookmarksNode>(MasterBookmarksList);
    auto favorites2 = Snapshot<FavoritesNode>(MasterFavoritesList);
    auto toolbar2 = Snapshot<ToolbarNode>(ToolbarList);
    auto buttons2 = Snapshot<UserButtonsNode>(UserButtonsList);
    auto computer2 = Snapshot<ColumnInfoNode>(ShowComputerColumnsList);
    auto archive2 = Snapshot<ColumnInfoNode>(ShowArchiveColumnsList);
    auto details2 = Snapshot<ColumnInfoNode>(ShowDetailsColumnsList);
    auto sites2 = Snapshot<FTPSitesNode>(FTPSitesList);
    ASSERT_EQ(locations2.size(), 2u);
    ASSERT_EQ(bookmarks2.size(), 2u);
    ASSERT_EQ(favorites2.size(), 2u);
    ASSERT_EQ(toolbar2.size(), 2u);
    ASSERT_EQ(buttons2.size(), 2u);
    ASSERT_EQ(computer2.size(), 2u);
    ASSERT_EQ(archive2.size(), 2u);
    ASSERT_EQ(details2.size(), 2u);
    ASSERT_EQ(sites2.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(tabs2[i].LBLocation, tabs[i].LBLocation);
        EXPECT_STREQ(tabs2[i].CurrentPath, tabs[i].CurrentPath);
        EXPECT_STREQ(locations2[i].ln_Path, locations[i].ln_Path);
        EXPECT_EQ(locations2[i].ln_ViewStyle, locations[i].ln_ViewStyle);
        EXPECT_EQ(bookmarks2[i].bn_Kind, bookmarks[i].bn_Kind);
        EXPECT_STREQ(bookmarks2[i].bn_Name, bookmarks[i].bn_Name);
        EXPECT_STREQ(bookmarks2[i].bn_Path, bookmarks[i].bn_Path);
        // FillLists sets no key, so the load must build it. The first bookmark gets "[Bkm]Mark 0".
        EXPECT_EQ(std::string(bookmarks2[i].bn_Key), std::string("[Bkm]") + bookmarks[i].bn_Name);
        EXPECT_EQ(favorites2[i].fn_Kind, favorites[i].fn_Kind);
        EXPECT_STREQ(favorites2[i].fn_Name, favorites[i].fn_Name);
        EXPECT_STREQ(favorites2[i].fn_Path, favorites[i].fn_Path);
        // A favorite takes its key from the path and not from the name as a bookmark does:
        // "[Fav]Work:Fav0".
        EXPECT_EQ(std::string(favorites2[i].fn_Key), std::string("[Fav]") + favorites[i].fn_Path);
        EXPECT_EQ(toolbar2[i].tn_ID, toolbar[i].tn_ID);
        EXPECT_EQ(buttons2[i].ub_ID, buttons[i].ub_ID);
        EXPECT_STREQ(buttons2[i].ub_Label, buttons[i].ub_Label);
        EXPECT_STREQ(buttons2[i].ub_Command, buttons[i].ub_Command);
        EXPECT_STREQ(buttons2[i].ub_Hint, buttons[i].ub_Hint);
        EXPECT_STREQ(buttons2[i].ub_ImagePath, buttons[i].ub_ImagePath);
        // Only the path of the image is stored. The image pointer of a loaded button starts out as
        // null.
        EXPECT_EQ(buttons2[i].ub_Image, nullptr);
        // Pointers to members let one line compare all six flags of a button.
        for (auto flag : {&UserButtonsNode::ub_AllSelected, &UserButtonsNode::ub_Asynchronous,
                          &UserButtonsNode::ub_SetHome, &UserButtonsNode::ub_Quotes, &UserButtonsNode::ub_ShowOutput,
                          &UserButtonsNode::ub_Reload})
            EXPECT_EQ(buttons2[i].*flag, buttons[i].*flag);
        // The three column sets share one node type, so each loaded set is paired with the
        // snapshot of its own list; a mix-up of keys between sets with equal content would not
        // show here.
        for (auto [got, want] : {std::pair{&computer2, &computer}, {&archive2, &archive}, {&details2, &details}}) {
            EXPECT_EQ((*got)[i].ci_ID, (*want)[i].ci_ID);
            EXPECT_EQ((*got)[i].ci_Shown, (*want)[i].ci_Shown);
            EXPECT_EQ((*got)[i].ci_Width, (*want)[i].ci_Width);
        }
        EXPECT_STREQ(sites2[i].fs_Name, sites[i].fs_Name);
        EXPECT_EQ(std::string(sites2[i].fs_Key), std::string("[FTP]") + sites[i].fs_Name);
        EXPECT_STREQ(sites2[i].fs_Host, sites[i].fs_Host);
        EXPECT_STREQ(sites2[i].fs_User, sites[i].fs_User);
        EXPECT_EQ(sites2[i].fs_Port, sites[i].fs_Port);
        EXPECT_EQ(sites2[i].fs_Timeout, sites[i].fs_Timeout);
        EXPECT_EQ(sites2[i].fs_Anonymous, sites[i].fs_Anonymous);
        EXPECT_STREQ(sites2[i].fs_RemoteDrawer, sites[i].fs_RemoteDrawer);
        EXPECT_STREQ(sites2[i].fs_Password, "");  // never written
    }
}

// The value of type T at p made one more (a truth value: the other one).
template <typename T>
void Bump(char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    // A truth value is turned round, since adding one to TRUE would give another value that is not
    // FALSE. A number simply goes up by one, for example from 1700 to 1701.
    v = std::is_same_v<T, BOOL> ? T(!v) : T(v + 1);
    std::memcpy(p, &v, sizeof v);
}

// Changes a setting from what it holds, as the Preferences window does.
void Change(const PrefsField& f) {
    char* p = FieldAt(Prefs, f);
    switch (f.kind) {
        case PrefsFieldKind::Number: Bump<LONG>(p); break;
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: Bump<BOOL>(p); break;
        case PrefsFieldKind::Word: Bump<WORD>(p); break;
        case PrefsFieldKind::Text:
        // Changes only the first character, so the text keeps its length and still fits. LongText
        // begins with v, which becomes w; a text that already begins with w gets x instead.
        case PrefsFieldKind::Colour: p[0] = p[0] == 'w' ? 'x' : 'w'; break;
    }
}

// Settings and list entries changed after a load (in the window, by a
// command) are written as changed, never as the file had them at the load.
TEST_F(PrefsRoundTrip, ValuesChangedAfterTheLoadAreSavedAsChanged) {
    auto fields = PrefsFields();
    for (size_t i = 0; i < fields.size(); ++i) SetNonDefault(fields[i], i);
    FillLists();
    ASSERT_TRUE(SavePrefs(TRUE));
    // After this load the record, the lists and the file agree, so every difference found later
    // stems from the changes made below.
    ASSERT_TRUE(LoadPrefs());

    for (const PrefsField& f : fields) Change(f);
    // One entry is changed in place and another is removed from a different list, so both an edit
    // and a deletion must reach the file.
    auto* bookmark = static_cast<BookmarksNode*>(Vek_GetGenericListNode(MasterBookmarksList, 0));
    ASSERT_NE(bookmark, nullptr);
    std::strcpy(bookmark->bn_Name, "Renamed");
    Vek_DeleteGenericListNode(MasterFavoritesList, Vek_GetGenericListNode(MasterFavoritesList, 0));
    // Taken after the changes and before the save, so it holds the values the file should contain.
    auto changed = std::make_unique<PrefsRecord>(*Prefs);
    const auto favorites = Snapshot<FavoritesNode>(MasterFavoritesList);
    ASSERT_TRUE(SavePrefs(TRUE));

    FreePrefs();
    ASSERT_TRUE(DefaultPrefs());
    ClearLists();
    ASSERT_TRUE(LoadPrefs());
    for (const PrefsField& f : fields) {
        // A changed icon column width is put back by the load, so it cannot match the changed
        // record.
        if (IsForcedWidth(f)) continue;
        if (f.kind == PrefsFieldKind::Text || f.kind == PrefsFieldKind::Colour)
            EXPECT_STREQ(FieldAt(Prefs, f), FieldAt(changed.get(), f)) << f.key;
        else
            EXPECT_EQ(std::memcmp(FieldAt(Prefs, f), FieldAt(changed.get(), f), f.size), 0) << f.key;
    }
    EXPECT_STREQ(static_cast<BookmarksNode*>(Vek_GetGenericListNode(MasterBookmarksList, 0))->bn_Name, "Renamed");
    // FillLists made two favorites and one was deleted, so one must come back. Two would mean that
    // the entry of the earlier file had been kept.
    EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), LONG(favorites.size()));
}

TEST_F(PrefsRoundTrip, FTPPasswordNeverReachesTheFile) {
    auto* ftp = Add<FTPSitesNode>(FTPSitesList);
    std::strcpy(ftp->fs_Name, "Home");
    std::strcpy(ftp->fs_User, "me");
    std::strcpy(ftp->fs_Password, "Tr0ub4dor&3");
    ASSERT_TRUE(SavePrefs(TRUE));
    // Only the part before the ampersand is searched for. XML writes that character as an entity,
    // so a search for the whole password would miss it even if it had been stored.
    EXPECT_EQ(ReadHostFile("Orvane.xml").find("Tr0ub4dor"), std::string::npos);
    // Leaving the password out of the file must not be done by clearing it in the node, which the
    // save only reads.
    EXPECT_STREQ(ftp->fs_Password, "Tr0ub4dor&3");  // still usable while the copy runs
}

}  // namespace
