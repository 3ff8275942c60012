// What a load makes of stored values that need mending or completing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "browse/bookmark_records.h"
#include "doubles/doubles.h"
#include "listing/column_info_record.h"
#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "platform/application/prefsobjects.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "tests/common/scripted_guard.h"
#include "window/window_services.h"

using namespace application;
using po::Arr;
using po::Bool;
using po::Num;
using po::Put;
using po::Str;

namespace {

// Stores a prefs file, runs LoadPrefs on it and compares what the load leaves in Prefs, in the
// global record lists and in the requester texts. A table of cases pairs a function that fills the
// dictionary with one that checks the result, and a single test runs them in order; helpers turn
// the linked lists into vectors for comparison. Three further tests look at the report a load
// gives: which names it holds, when it is shown again and how a long one is cut. Prefs, the lists
// and the requester texts are shared by all loads of a test, so the order of cases matters where a
// list or text is carried over.
template <typename T>
std::vector<T*> Records(GenericList* list) {
    // The pointers are borrowed from the list and dangle once a load or ClearLists frees the
    // records. T is not checked, so it must be the node type this list really holds.
    std::vector<T*> records;
    // The walk stops at the node without a successor, which is the list's end marker and no
    // record; an empty list therefore gives an empty vector.
    for (auto* n = reinterpret_cast<GenericNode*>(list->gl_List.mlh_Head); n->ln_Succ;
         n = static_cast<GenericNode*>(n->ln_Succ))
        records.push_back(static_cast<T*>(n));
    return records;
}

// The compared part of a column record as plain values; the defaulted comparison lets whole
// vectors be checked in one expectation, order included.
struct Column {
    ULONG id, shown, width;
    bool operator==(const Column&) const = default;
};

// Copies the values out, so unlike the pointers from Records the result outlives the list.
std::vector<Column> Columns(GenericList* list) {
    std::vector<Column> columns;
    for (auto* c : Records<ColumnInfoNode>(list)) columns.push_back({c->ci_ID, c->ci_Shown, c->ci_Width});
    return columns;
}

// Builds count columns with ids 0 to count - 1, all shown and 100 wide. ColumnSet(24) thus ends at
// id 23 and lacks id 24, the Version column. The caller owns the returned array and hands it on
// through Put.
PrefsObject* ColumnSet(ULONG count) {
    PrefsObject* set = PrefsArray();
    for (ULONG id = 0; id < count; ++id) {
        PrefsObject* entry = Arr({Num(LONG(id)), Num(1), Num(100)});
        ArrayAppendObject(set, entry);
        // The array holds its own reference after the append, so the one from Arr has to be given
        // up here or the entry leaks.
        PrefsRelease(entry);
    }
    return set;
}

// One load: store fills an empty dictionary before it is written, check runs after LoadPrefs. An
// ASSERT that fails inside check leaves that function only, and the next case still runs.
struct FixupCase {
    const char* name;
    std::function<void(PrefsObject*)> store;
    std::function<void()> check;
};

// Well past the 127 characters that HotKey can hold.
const std::string kLong(300, 'k');
constexpr char kDefaultedText[] = "These settings could not be read and now hold their defaults:";

const FixupCase kCases[] = {
    {"first column widths are forced",
     [](PrefsObject* d) {
         // The first column's width is fixed whatever is stored, be it larger (80 becomes 26),
         // smaller (10 becomes 40 for Content) or zero. Bookmarks_1Width stores the same 80 and
         // keeps it, so the rule stops at column 0.
         Put(d, "Bookmarks_0Width", Num(80));
         Put(d, "Content_0Width", Num(10));
         Put(d, "FTPSitesFull_0Width", Num(0));
         Put(d, "Bookmarks_1Width", Num(80));
     },
     [] {
         EXPECT_EQ(Prefs->Bookmarks_0Width, 26);
         EXPECT_EQ(Prefs->Content_0Width, 40);
         EXPECT_EQ(Prefs->FTPSitesFull_0Width, 26);
         EXPECT_EQ(Prefs->Bookmarks_1Width, 80);
     }},
    {"colours of six characters only",
     [](PrefsObject* d) {
         // Length decides, not the digits: three and seven characters fall back to the default,
         // while GHIJKL is no hex number and is still taken. A number is refused even when it has
         // six digits, and the case of letters is kept.
         Put(d, "DevicesColor", Str("ABC"));
         Put(d, "AssignsColor", Str("ABCDEFG"));
         Put(d, "DrawersColor", Str("GHIJKL"));
         Put(d, "ImageBackgroundColor", Str("12345"));
         Put(d, "Background2Color", Num(123456));
         Put(d, "NavBackground1Color", Str("00ff7f"));
     },
     [] {
         EXPECT_STREQ(Prefs->DevicesColor, "000000");
         EXPECT_STREQ(Prefs->AssignsColor, "000000");
         EXPECT_STREQ(Prefs->DrawersColor, "GHIJKL");
         EXPECT_STREQ(Prefs->ImageBackgroundColor, "ZZZZZZ");
         EXPECT_STREQ(Prefs->Background2Color, "C0C0C0");
         EXPECT_STREQ(Prefs->NavBackground1Color, "00ff7f");
     }},
    {"texts longer than their field take the default; a key of another kind too",
     [](PrefsObject* d) {
         Put(d, "HotKey", Str(kLong.c_str()));
         Put(d, "LhAAddOptions", Str(kLong.c_str()));
         Put(d, "TextFont", Num(5));
         // Text may stand for a number if all of it is one: 800 is taken, 800px gives the default
         // height of 500.
         Put(d, "WindowWidth", Str("800"));
         Put(d, "WindowHeight", Str("800px"));
         Put(d, "VerifyQuit", Str("Yes"));
         Put(d, "MonitorDrawer", Str("maybe"));
     },
     [] {
         EXPECT_STREQ(Prefs->HotKey, "-capslock lcommand e");
         EXPECT_STREQ(Prefs->LhAAddOptions, "-e");
         EXPECT_STREQ(Prefs->TextFont, "DejaVu Sans.font");
         EXPECT_EQ(Prefs->WindowWidth, 800) << "a string of digits reads cleanly as a number";
         EXPECT_EQ(Prefs->WindowHeight, 500);
         EXPECT_EQ(Prefs->VerifyQuit, TRUE);
         EXPECT_EQ(Prefs->MonitorDrawer, TRUE);
     }},
    {"each list is cut to what the program can show",
     [](PrefsObject* d) {
         // Both sets start at id 0, so their first 25 and 6 entries already hold the Version and
         // Usage columns and nothing is added after the cut.
         Put(d, "ShowDetailsColumns", ColumnSet(65535));
         Put(d, "ShowComputerColumns", ColumnSet(300));
     },
     [] {
         EXPECT_EQ(Vek_GenericListCount(ShowDetailsColumnsList), 25);
         EXPECT_EQ(Vek_GenericListCount(ShowComputerColumnsList), 6);
     }},
    {"flags read from numbers, filmstrip options keep 16 bits",
     [](PrefsObject* d) {
         Put(d, "IconifyAppIcon", Num(0));
         Put(d, "IconifyAppDocky", Num(1));
         Put(d, "VerifyQuit", Bool(true));
         // 65537 is 0x10001, whose low 16 bits are 1. The -2 of the next line fits a signed 16-bit
         // field and comes back unchanged.
         Put(d, "FilmstripNoUpscale", Num(65537));
         Put(d, "FilmstripOnlyDrawersAndImages", Num(-2));
     },
     [] {
         EXPECT_EQ(Prefs->IconifyAppIcon, FALSE);
         EXPECT_EQ(Prefs->IconifyAppDocky, TRUE);
         EXPECT_EQ(Prefs->VerifyQuit, TRUE);
         EXPECT_EQ(Prefs->FilmstripNoUpscale, 1);
         EXPECT_EQ(Prefs->FilmstripOnlyDrawersAndImages, -2);
     }},
    {"a list whose key is missing or holds no array keeps its records",
     [](PrefsObject* d) { Put(d, "ShowComputerColumns", Str("not a list")); },
     [] {
         // Favorites is the missing key and ShowComputerColumns the one without an array. The one
         // record in each is what the test put there before the load; no Usage column is added,
         // since no set was read.
         EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), 1);
         EXPECT_EQ(Vek_GenericListCount(ShowComputerColumnsList), 1);
     }},
    {"an empty array empties its list",
     [](PrefsObject* d) {
         // An empty array counts as a stored list, unlike a missing key, so the records from
         // before the load have to go.
         Put(d, "Favorites", Arr({}));
         Put(d, "ShowComputerColumns", Arr({}));
     },
     [] {
         EXPECT_EQ(Vek_GenericListCount(MasterFavoritesList), 0);
         EXPECT_EQ(Vek_GenericListCount(ShowComputerColumnsList), 1) << "the Usage column is added to a stored set";
     }},
    {"computer set without the Usage column gains it at its end",
     [](PrefsObject* d) {
         Put(d, "ShowComputerColumns", Arr({Arr({Num(0), Num(1), Num(26)}), Arr({Num(2), Num(0), Num(90)})}));
     },
     [] {
         // Only Usage (id 5, shown, 150 wide) is added. The set also lacks ids 1, 3 and 4, and
         // these stay absent.
         EXPECT_EQ(Columns(ShowComputerColumnsList), (std::vector<Column>{{0, 1, 26}, {2, 0, 90}, {5, 1, 150}}));
     }},
    {"details set of 24 gains the Version column; one of 25 stays",
     [](PrefsObject* d) {
         // Ids 0 to 23, so the Version column with id 24 is due.
         Put(d, "ShowDetailsColumns", ColumnSet(24));
         Put(d, "ShowArchiveColumns", ColumnSet(25));  // no rule for the archive set
     },
     [] {
         auto details = Columns(ShowDetailsColumnsList);
         ASSERT_EQ(details.size(), 25u);
         EXPECT_EQ(details.back(), (Column{24, 1, 100}));
         EXPECT_EQ(Columns(ShowArchiveColumnsList).size(), 8u) << "no Version rule; cut to the set's 8 columns";
     }},
    {"details set of 25 stays as it is",
     [](PrefsObject* d) { Put(d, "ShowDetailsColumns", ColumnSet(25)); },
     [] { EXPECT_EQ(Columns(ShowDetailsColumnsList).size(), 25u); }},
    {"details set of 24 that has the Version column gets no second one",
     [](PrefsObject* d) {
         // Ids 0 to 22 and then 24 make 24 entries, the length that gains a Version column in the
         // case above. The id has to be looked for as well, or the column would appear twice.
         PrefsObject* set = ColumnSet(23);
         PrefsObject* version = Arr({Num(24), Num(1), Num(100)});
         ArrayAppendObject(set, version);
         PrefsRelease(version);
         Put(d, "ShowDetailsColumns", set);
     },
     [] { EXPECT_EQ(Columns(ShowDetailsColumnsList).size(), 24u); }},
    {"icon and name columns are always shown; the icon column is 26 wide",
     [](PrefsObject* d) {
         // Id 0 is stored hidden and 300 wide and comes back shown and 26 wide. Id 1 is made
         // visible but keeps its width of 120, and id 3 shows that other columns may stay hidden.
         Put(d, "ShowArchiveColumns",
             Arr({Arr({Num(0), Num(0), Num(300)}), Arr({Num(1), Num(0), Num(120)}), Arr({Num(3), Num(0), Num(60)})}));
     },
     [] {
         EXPECT_EQ(Columns(ShowArchiveColumnsList), (std::vector<Column>{{0, 1, 26}, {1, 1, 120}, {3, 0, 60}}));
     }},
    {"FTP sites: port and time-out defaults, anonymous clears the login, an old password is kept in memory",
     [](PrefsObject* d) {
         // The elements go by position: name, host, user, port, time-out, anonymous flag,
         // password, remote drawer. An entry may stop early, as the first does after its name, and
         // the rest then take their defaults.
         Put(d, "FTPSites",
             Arr({Arr({Str("OnlyName")}),
                  Arr({Str("Anon"), Str("host"), Str("guest"), Num(2100), Num(60), Num(1), Str("pw"), Str("pub")}),
                  Arr({Str("Old"), Str("h"), Str("me"), Str("21"), Num(5), Num(0), Str("secret"), Str("")})}));
     },
     [] {
         auto sites = Records<FTPSitesNode>(FTPSitesList);
         ASSERT_EQ(sites.size(), 3u);
         EXPECT_STREQ(sites[0]->fs_Key, "[FTP]OnlyName");
         EXPECT_EQ(sites[0]->fs_Port, 21);
         EXPECT_EQ(sites[0]->fs_Timeout, 120);
         EXPECT_EQ(sites[1]->fs_Port, 2100);
         EXPECT_EQ(sites[1]->fs_Anonymous, TRUE);
         // The stored login guest and pw is dropped because the anonymous flag is 1; port and
         // drawer of the same entry are kept.
         EXPECT_STREQ(sites[1]->fs_User, "");
         EXPECT_STREQ(sites[1]->fs_Password, "");
         EXPECT_STREQ(sites[1]->fs_RemoteDrawer, "pub");
         EXPECT_EQ(sites[2]->fs_Port, 21);  // a text where a number belongs
         EXPECT_EQ(sites[2]->fs_Timeout, 5);
         EXPECT_STREQ(sites[2]->fs_Password, "secret");
     }},
    {"user-button flags other than 0 and 1 read as 1",
     [](PrefsObject* d) {
         // The flags start at the sixth element. 5 and -1 both read as 1 while 0 stays 0, and the
         // text after the last flag does not make the load refuse the entry.
         Put(d, "UserButtons", Arr({Arr({Num(3), Str("L"), Str("C"), Str("H"), Str("I"), Num(5), Num(0), Num(1),
                                         Num(-1), Num(0), Num(0), Str("ignored")})}));
     },
     [] {
         auto buttons = Records<UserButtonsNode>(UserButtonsList);
         ASSERT_EQ(buttons.size(), 1u);
         EXPECT_EQ(buttons[0]->ub_ID, 3);
         EXPECT_STREQ(buttons[0]->ub_Command, "C");
         EXPECT_EQ(buttons[0]->ub_AllSelected, 1);
         EXPECT_EQ(buttons[0]->ub_Asynchronous, 0);
         EXPECT_EQ(buttons[0]->ub_SetHome, 1);
         EXPECT_EQ(buttons[0]->ub_Quotes, 1);
     }},
    {"the Workbench favorite and its keys",
     [](PrefsObject* d) {
         // Four variants: kind 4 with a path, kind 3 with the same name and path, kind 4 without a
         // path, and an ordinary entry without one.
         Put(d, "Favorites",
             Arr({Arr({Num(4), Str("WORKBENCH"), Str("Elsewhere")}), Arr({Num(3), Str("WORKBENCH"), Str("Elsewhere")}),
                  Arr({Num(4), Str("Workbench")}), Arr({Num(13), Str("Work")})}));
         Put(d, "Bookmarks", Arr({Arr({Num(13), Str("Mine"), Str("Work:Mine")}), Arr({Num(13), Str("Named only")})}));
     },
     [] {
         auto favs = Records<FavoritesNode>(MasterFavoritesList);
         ASSERT_EQ(favs.size(), 4u);
         EXPECT_STREQ(favs[0]->fn_Path, "Elsewhere");
         // The plain key needs kind 4 and the name, whose case is ignored. The second entry has
         // the same name but kind 3, so it is keyed by its path like other favorites.
         EXPECT_STREQ(favs[0]->fn_Key, "Workbench");
         EXPECT_STREQ(favs[1]->fn_Key, "[Fav]Elsewhere");
         // A missing path is filled in for the Workbench entry alone; the fourth entry's path
         // stays empty.
         EXPECT_STREQ(favs[2]->fn_Path, "Workbench");
         EXPECT_STREQ(favs[2]->fn_Key, "Workbench");
         EXPECT_STREQ(favs[3]->fn_Path, "");
         auto marks = Records<BookmarksNode>(MasterBookmarksList);
         ASSERT_EQ(marks.size(), 2u);
         // Bookmarks are keyed by name, favorites by path.
         EXPECT_STREQ(marks[0]->bn_Key, "[Bkm]Mine");
         EXPECT_STREQ(marks[1]->bn_Key, "[Bkm]Named only");  // keyed by its name without a path
     }},
    {"empty and malformed entries are skipped; the toolbar takes numbers",
     [](PrefsObject* d) {
         // An empty array and a bare text are passed over without ending the list, so the third
         // entry is still read.
         Put(d, "Locations", Arr({Arr({}), Str("not an entry"), Arr({Str("Work:"), Num(2)})}));
         // The toolbar list holds bare numbers, not arrays. 0 is a valid id and must not be taken
         // for a missing one; only the text is dropped, and the order of the others stays.
         Put(d, "ToolbarList", Arr({Num(3), Num(0), Str("x"), Num(12)}));
         Put(d, "StartupTabs", Arr({Arr({Num(13), Str("Work:"), Str("extra")})}));
     },
     [] {
         auto locations = Records<LocationsNode>(LocationsList);
         ASSERT_EQ(locations.size(), 1u);
         EXPECT_STREQ(locations[0]->ln_Path, "Work:");
         std::vector<UWORD> ids;
         for (auto* t : Records<ToolbarNode>(ToolbarList)) ids.push_back(t->tn_ID);
         EXPECT_EQ(ids, (std::vector<UWORD>{3, 0, 12}));
         EXPECT_EQ(Vek_GenericListCount(StartupTabsList), 1);
     }},
};

class PrefsLoadFixups : public PrefsTest {};

TEST_F(PrefsLoadFixups, Cases) {
    // Declared outside the loop so that it covers the loads of all cases; no answers are queued
    // for the requesters they raise.
    testing_support::ExpectUnansweredRequests reports;
    for (const FixupCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Lists hold something beforehand, so that a load that leaves them
        // alone would be seen.
        ClearLists();
        // Both lists get a node of the favorites' size, also the column list. Where a case leaves
        // that node in place, its check may count the records but not read them as columns.
        for (GenericList* list : {MasterFavoritesList, ShowComputerColumnsList})
            Vek_AddGenericListNode(list, Vek_CreateGenericListNode(sizeof(FavoritesNode), ""), GL_ADD_TAIL);
        PrefsObject* dict = PrefsDictionary();
        c.store(dict);
        // The dictionary goes through the real file, so a case covers writing and parsing as well
        // as the mending.
        ASSERT_EQ(WritePrefs(dict, PREFS_DEFAULT_FILE), 0);
        PrefsRelease(dict);
        ASSERT_TRUE(LoadPrefs());
        c.check();
    }
    // Only the loads' reports of what they could not take.
    for (const std::string& body : RequesterBodies())
        EXPECT_EQ(body.rfind("Error loading prefs file.\n\nThese ", 0), 0u) << body;
}

// A value that cannot be taken gets its default and is named in the load's
// requester, since the next save replaces it; a reload that meets the same
// values does not tell them again.
TEST_F(PrefsTest, ValuesThatCannotBeTakenAreNamed) {
    // The stored value is raw XML, width is what Prefs must hold, and named is empty if the value
    // is taken. The bounds are those of a signed 32-bit number: 2147483647 passes, 2147483648
    // gives the default of 700. Fractions, words and arrays are refused too, while a true flag
    // reads as 1.
    struct Case {
        const char* stored;
        LONG width;
        const char* named;
    } cases[] = {
        {"<integer>900</integer>", 900, ""},
        {"<string>900</string>", 900, ""},
        {"<string>2147483647</string>", INT32_MAX, ""},
        {"<string>-2147483648</string>", INT32_MIN, ""},
        {"<integer>-0x10</integer>", -16, ""},
        {"<integer>812.5</integer>", 700, "WindowWidth"},
        {"<integer>99999999999</integer>", 700, "WindowWidth"},
        {"<integer>4294967295</integer>", 700, "WindowWidth"},
        {"<string>2147483648</string>", 700, "WindowWidth"},
        {"<string>wide</string>", 700, "WindowWidth"},
        {"<array><integer>900</integer></array>", 700, "WindowWidth"},
        {"<bool>true</bool>", 1, ""},
    };
    testing_support::ExpectUnansweredRequests reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The text is written by hand to control the exact spelling of the number. TextFont holds
        // a number in every row, so each load has something to report; the unknown key Missing
        // must not turn up among the names.
        WriteHostFile("Orvane.xml", std::string("<pobjects version=\"1.0\"><dict><key>WindowWidth</key>") + c.stored +
                                        "<key>TextFont</key><integer>5</integer><key>Missing</key><string/></dict>"
                                        "</pobjects>");
        doubles::Reset();
        // The texts pile up over the rows, so the count before the load is needed to tell whether
        // this load added one.
        const size_t shownBefore = RequesterBodies().size();
        ASSERT_TRUE(LoadPrefs());
        EXPECT_EQ(Prefs->WindowWidth, c.width);
        std::string named = *c.named ? std::string(c.named) + ", TextFont" : "TextFont";
        ASSERT_FALSE(RequesterBodies().empty());
        EXPECT_EQ(RequesterBodies().back(), std::string("Error loading prefs file.\n\n") + kDefaultedText + "\n" + named);
        // The test for zero keeps the index from wrapping on the first row. If the newest text
        // equals the one before the load, the load must have shown nothing.
        const bool sameAsBefore = shownBefore > 0 && RequesterBodies()[shownBefore - 1] == RequesterBodies().back();
        EXPECT_EQ(RequesterBodies().size(), shownBefore + (sameAsBefore ? 0 : 1));
        // The notice that the prefs are loaded is expected in every row, also where settings took
        // defaults or the requester was held back.
        EXPECT_EQ(doubles::LastArguments()["RinghioMessage"], "Orvane|Preferences loaded.|FRONT");
    }
    // Five rows name TextFont, six name WindowWidth and TextFont, and the last names TextFont
    // again. That text was shown before, but not directly before, so it counts as new: three in
    // all.
    EXPECT_EQ(RequesterBodies().size(), 3u) << "shown anew only when the values named differ";
}

// A long list of names is cut after twelve and counted, so the requester
// stays within the screen.
TEST_F(PrefsTest, ManySettingsDefaultedAreCountedAfterTheTwelfthName) {
    // Fourteen keys, two more than are listed by name.
    const char* keys[] = {"ArchiveDetailsCISortColumn", "ArchiveViewStyle", "AssignsViewStyle",
                          "BookmarksViewStyle", "ComputerDetailsCISortColumn", "ComputerViewStyle",
                          "ContentDetailsCISortColumn", "ContentHeight", "ContentViewStyle", "ContentWidth",
                          "CoverArtHeight", "CoverArtWidth", "NavigationWidth", "DetailsHeight"};
    std::string file = "<pobjects version=\"1.0\"><dict>";
    for (const char* key : keys) file += std::string("<key>") + key + "</key><string>wide</string>";
    WriteHostFile("Orvane.xml", file + "</dict></pobjects>");
    testing_support::ExpectUnansweredRequests reports;
    ASSERT_TRUE(LoadPrefs());
    ASSERT_FALSE(RequesterBodies().empty());
    const std::string body = RequesterBodies().back();
    const std::string head = std::string("Error loading prefs file.\n\n") + kDefaultedText + "\n";
    ASSERT_EQ(body.rfind(head, 0), 0u) << body;
    const std::string names = body.substr(head.size());
    const std::string counted = ", ... (14)";
    // Without this a short text would make the subtraction below wrap around.
    ASSERT_GE(names.size(), counted.size());
    EXPECT_EQ(names.substr(names.size() - counted.size()), counted) << names;
    // Twelve names are joined by eleven commas, and the one that leads the count makes twelve.
    EXPECT_EQ(std::count(names.begin(), names.end(), ','), 12) << names;
}

// A text longer than its field is refused whole and its key named: a cut
// user-button command once lost its {o} and ran with no entry.
TEST_F(PrefsTest, TextsLongerThanTheirFieldAreRefusedNeverCut) {
    // 1147 characters and the four of the ending make 1151, the longest command the field takes;
    // one more in front gives 1152. The {o} stands at the very end, where a cut would hit it
    // first.
    const std::string command1151 = std::string(1147, 'c') + " {o}", command1152 = "x" + command1151;
    auto button = [](LONG id, const std::string& command) {
        return Arr({Num(id), Str("L"), Str(command.c_str()), Str("H"), Str("I"), Num(1)});
    };
    // The strings in named are searched for in the last report. Each joins the end of a heading to
    // a key, so they also prove that the key stands first under the right heading.
    struct Case {
        const char* what;
        std::function<void(PrefsObject*)> store;
        std::vector<std::string> commands;
        std::string hotKey;
        std::vector<std::string> named;
    } cases[] = {
        {"each at its field's full length",
         [&](PrefsObject* d) {
             Put(d, "UserButtons", Arr({button(1, command1151)}));
             Put(d, "HotKey", Str(std::string(127, 'h').c_str()));
         },
         {command1151}, std::string(127, 'h'), {}},
        {"one character over",
         [&](PrefsObject* d) {
             // The button that is too long disappears as a whole and its neighbour stays. The hot
             // key of 128 characters, one over, falls back to its default, so the report has both
             // a defaults part and a lists part.
             Put(d, "UserButtons", Arr({button(1, command1152), button(2, "ok {o}")}));
             Put(d, "HotKey", Str(std::string(128, 'h').c_str()));
         },
         {"ok {o}"}, "-capslock lcommand e", {"defaults:\nHotKey", "others:\nUserButtons"}},
        {"a bookmark's path over its field leaves the others",
         [&](PrefsObject* d) {
             Put(d, "Bookmarks", Arr({Arr({Num(13), Str("Long"), Str(("Work:" + std::string(1100, 'p')).c_str())}),
                                      Arr({Num(13), Str("Short"), Str("Work:s")})}));
             // This test does not clear the lists between cases, and a missing key would leave the
             // button of the case before in place. The empty array removes it, which the empty
             // command list expects.
             Put(d, "UserButtons", Arr({}));
         },
         {}, "-capslock lcommand e", {"others:\nBookmarks"}},
    };
    testing_support::ExpectUnansweredRequests reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsObject* dict = PrefsDictionary();
        c.store(dict);
        ASSERT_EQ(WritePrefs(dict, PREFS_DEFAULT_FILE), 0);
        PrefsRelease(dict);
        doubles::Reset();
        ASSERT_TRUE(LoadPrefs());
        std::vector<std::string> commands;
        for (auto* b : Records<UserButtonsNode>(UserButtonsList)) commands.push_back(b->ub_Command);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(std::string(Prefs->HotKey), c.hotKey);
        const std::vector<std::string> bodies = RequesterBodies();
        const std::string report = bodies.empty() ? "" : bodies.back();
        // Requester texts are not cleared between cases, so a case that expects none has to come
        // before those that cause one.
        if (c.named.empty()) {
            EXPECT_TRUE(bodies.empty()) << report;
        }
        for (const std::string& named : c.named) EXPECT_NE(report.find(named), std::string::npos) << report;
    }
    // Still the list of the last load: the entry with the path of 1105 characters is gone and the
    // one after it was read.
    auto marks = Records<BookmarksNode>(MasterBookmarksList);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_STREQ(marks[0]->bn_Path, "Work:s");
}

}  // namespace
