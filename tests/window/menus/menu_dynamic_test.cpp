// The run-time items of the main menu (bookmarks, favorites, FTP sites,
// user buttons, ARexx scripts, devices and the Paste-to targets, also in the
// context menus), their id ranges at their limits, their removal, and the
// check marks set from the preferences.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/arexx_node.h"
#include "browse/bookmark_records.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/gadgets/menuclass.h"
#include "support/memory.h"
#include "window/context_menus.h"
#include "window/menu_dynamic.h"
#include "window/menu_strip.h"
#include "window/menus/menu_fixture.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::Object;

namespace {

// Allocates a node with the size of the whole Record, since the callers write into fields beyond
// the generic part, and adds it at the tail. The order of the calls is therefore the order in
// which the menu items get their ids. The list must exist already, which SetUp sees to.
template <typename Record>
Record* Append(GenericList* list, const char* name) {
    auto* r = reinterpret_cast<Record*>(Vek_CreateGenericListNode(sizeof(Record), name));
    Vek_AddGenericListNode(list, r, GL_ADD_TAIL);
    return r;
}

// Gives each test a fresh main menu strip and six empty lists. A test fills the lists with the
// short helpers, calls the update functions and reads the strip back.
class DynamicMenus : public MenuTest {
protected:
    // The memory pool comes before the lists made after it, and the strip is built last.
    // EntireMenuStripDone has to start as FALSE because the Remove functions do nothing until the
    // first complete update, and the strip of an earlier test may have set it.
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        for (GenericList** list : Lists()) *list = Vek_CreateGenericList();
        EntireMenuStripDone = FALSE;
        FoundFTPMount = TRUE;
        LBLocation = LBL_CONTENT;
        ASSERT_TRUE(CreateMainMenuStrip());
    }
    // Two of the context menus may have been made by a test with ContextMenu, so they are disposed
    // here and their slots cleared. The lists are not freed one by one: their pointers are cleared
    // and Vek_MemoryCleanup follows.
    void TearDown() override {
        FreeMainMenuStrip();
        intuition::DisposeObject(ContentContextMenuObj);
        intuition::DisposeObject(ArchiveContextMenuObj);
        ContentContextMenuObj = ArchiveContextMenuObj = nullptr;
        for (GenericList** list : Lists()) *list = nullptr;
        Vek_MemoryCleanup();
        MenuTest::TearDown();
    }
    // Returns the addresses of the list globals, so that SetUp can fill and TearDown can clear the
    // same six. A further list needs an entry here and a larger array size.
    static std::array<GenericList**, 6> Lists() {
        return {&MasterBookmarksList, &MasterFavoritesList, &FTPSitesList, &UserButtonsList, &ARexxList,
                &MasterDevicesList};
    }
    // The name is stored twice, in the generic node by Append and in the record's own field here.
    // The other helpers do the same with their fields.
    void Bookmark(const char* name) {
        std::strcpy(Append<struct BookmarksNode>(MasterBookmarksList, name)->bn_Name, name);
    }
    void Favorite(const char* name) {
        std::strcpy(Append<struct FavoritesNode>(MasterFavoritesList, name)->fn_Name, name);
    }
    void FTPSite(const char* name) { std::strcpy(Append<struct FTPSitesNode>(FTPSitesList, name)->fs_Name, name); }
    void Script(const char* name) { std::strcpy(Append<struct ARexxNode>(ARexxList, name)->an_Name, name); }
    // The picture is given as a path, of which the dump shows the last part:
    // "PROGDIR:Images/TBImages/cut" becomes pic=cut. An empty path gives pic=blank.
    void Button(const char* label, const char* picture) {
        auto* b = Append<struct UserButtonsNode>(UserButtonsList, label);
        std::strcpy(b->ub_Label, label);
        std::strcpy(b->ub_ImagePath, picture);
    }
    // A device without a medium is still added to the list; leaving it out of the menus is up to
    // the code under test.
    void Device(const char* volume, bool media) {
        auto* d = Append<struct DevicesNode>(MasterDevicesList, volume);
        std::strcpy(d->dn_Volume, volume);
        d->dn_HasMedia = media;
    }
    // A context menu of one menu whose items carry the ids first to last.
    static Object* ContextMenu(ULONG first, ULONG last) {
        // The update functions find items by id, so a plain tree with the right ids can take the
        // place of the real context menu.
        Object* root = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
        std::vector<utility::TagItem> tags = {{NM_Menu, reinterpret_cast<IPTR>("Context")}};
        // The last id is included, and each MA_ID directly follows the NM_Item it belongs to.
        // ContextMenu(1, 29) thus makes 29 items.
        for (ULONG id = first; id <= last; ++id) {
            tags.push_back({NM_Item, reinterpret_cast<IPTR>("item")});
            tags.push_back({MA_ID, id});
        }
        tags.push_back({utility::TAG_END, 0});
        // EXPECT and not ASSERT, because googletest's fatal checks return without a value and
        // cannot be used in a function that returns one.
        EXPECT_NE(DoNewMenu(root, tags.data()), 0);
        return root;
    }
    // Compares with exactly TRUE, so some other non-zero value does not count as a check mark.
    static bool Checked(Object* tree, ULONG id) { return Attr(tree, id, MA_Selected) == IPTR(TRUE); }
};

// Shows what is there before a list adds anything; the later tests build on these fixed items.
TEST_F(DynamicMenus, WithEmptyListsOnlyTheFixedItemsAndTheComputerEntriesAreThere) {
    UpdateEntireMenuStrip();
    EXPECT_TRUE(EntireMenuStripDone);
    // Without bookmarks the two "Open all" items are disabled and the menu ends with them: the bar
    // that sets off the bookmarks is not made either.
    EXPECT_EQ(DumpOf(MenuStripObj, MID_MENU_BOOKMARKS), R"(69 Bookmarks
  70 Add current location... pic=bookmarkadd
  71 Organize bookmarks... pic=blank
  ---
  72 Open all in new tabs pic=blank disabled
  73 Open all in new windows pic=blank disabled
)");
    EXPECT_EQ(DumpOf(MenuStripObj, MID_GO_COMPUTER), "17 Computer pic=computer\n  18 Computer pic=blank\n");
    // "Paste to": the tabs, then an empty Computer header.
    const std::string pasteTo = DumpOf(MenuStripObj, MID_PASTE_TO);
    // The Computer header 1299 is made even without devices. The second check, that the text ends
    // with it, shows that nothing hangs below it.
    EXPECT_NE(pasteTo.find("\n  1299 Computer pic=computer\n"), std::string::npos) << pasteTo;
    EXPECT_TRUE(pasteTo.ends_with("1299 Computer pic=computer\n")) << pasteTo;
    // Among these are the Paste-to headers of the bookmarks (1099) and favorites (1199), the bar
    // before the bookmarks (74) and the first ids for user buttons (400), bookmarks (500), scripts
    // (700), FTP sites (800) and devices (2000).
    for (ULONG id : {1099u, 1199u, 74u, 80u, 136u, 400u, 500u, 700u, 800u, 2000u}) EXPECT_FALSE(Exists(MenuStripObj, id)) << id;
    EXPECT_EQ(Attr(MenuStripObj, MID_MENU_USER, MA_Hidden), IPTR(TRUE));
    for (ULONG id : {10u, 11u, 12u, 13u}) EXPECT_EQ(Attr(MenuStripObj, id, MA_Disabled), IPTR(TRUE)) << id;
}

TEST_F(DynamicMenus, EachListGetsItsItemsInItsOwnIdRange) {
    Bookmark("Work");
    Bookmark("Games");
    Favorite("Home");
    FTPSite("Mirror");
    Script("Backup.rexx");
    Script("Clean.rexx");
    Button("Build", "PROGDIR:Images/TBImages/cut");
    Button("Plain", "");
    // Drives without a medium are placed before and between the others on purpose. They must not
    // use up an id: System:, Data: and Stick: get 2000, 2001 and 2002 although they are the
    // second, fourth and fifth nodes of the list.
    Device("Empty0:", false);
    Device("System:", true);
    Device("Empty1:", false);
    Device("Data:", true);
    Device("Stick:", true);
    UpdateEntireMenuStrip();
    EXPECT_EQ(DumpOf(MenuStripObj, MID_MENU_BOOKMARKS), R"(69 Bookmarks
  70 Add current location... pic=bookmarkadd
  71 Organize bookmarks... pic=blank
  ---
  72 Open all in new tabs pic=blank
  73 Open all in new windows pic=blank
  ---
  500 Work pic=blank
  501 Games pic=blank
)");
    // The dump shows a bar without its id, so the one between the fixed items and the bookmarks is
    // checked separately. RemoveBookmarksItems has to find it by this id.
    EXPECT_EQ(Attr(MenuStripObj, 74, MA_Separator), IPTR(TRUE));
    EXPECT_TRUE(DumpOf(MenuStripObj, MID_MENU_FAVORITES).ends_with("  78 Open all in new tabs pic=blank\n"
                                                                   "  79 Open all in new windows pic=blank\n"
                                                                   "  ---\n  600 Home pic=blank\n"));
    // Item 88 is indented one level deeper because it is the end of a submenu. The site itself
    // follows directly in the FTP menu, without a bar.
    EXPECT_TRUE(DumpOf(MenuStripObj, MID_MENU_FTP_SITES).ends_with("    88 Full index pic=blank\n  800 Mirror pic=blank\n"));
    EXPECT_EQ(DumpOf(MenuStripObj, MID_MENU_USER), "132 User\n  400 Build pic=cut\n  401 Plain pic=blank\n");
    EXPECT_EQ(DumpOf(MenuStripObj, MID_MENU_AREXX), R"(134 ARexx
  135 Execute script... pic=arexx
  ---
  700 Backup.rexx pic=blank
  701 Clean.rexx pic=blank
)");
    EXPECT_EQ(DumpOf(MenuStripObj, MID_GO_COMPUTER), R"(17 Computer pic=computer
  18 Computer pic=blank
  2000 System: pic=blank
  2001 Data: pic=blank
  2002 Stick: pic=blank
)");
    // The Paste-to groups have ranges of a hundred ids, with the header at the end: header 1099
    // has the targets from 1000, 1199 those from 1100 and 1299 those from 1200. The text before
    // the first header, the tabs, is cut off.
    const std::string pasteTo = DumpOf(MenuStripObj, MID_PASTE_TO);
    const size_t targets = pasteTo.find("  1099 ");
    ASSERT_NE(targets, std::string::npos) << pasteTo;
    EXPECT_EQ(pasteTo.substr(targets), R"(  1099 Bookmarks pic=bookmark
    1000 Work pic=blank
    1001 Games pic=blank
  1199 Favorites pic=favourites
    1100 Home pic=blank
  1299 Computer pic=computer
    1200 System: pic=blank
    1201 Data: pic=blank
    1202 Stick: pic=blank
)");
}

// Each range holds 100 ids, for example 400 to 499 for the user buttons. The 101st entry would get
// 500, which belongs to the first bookmark, so the filling has to stop one entry before the list
// does.
TEST_F(DynamicMenus, AListLongerThanItsRangeStopsAtTheRangesEnd) {
    for (int i = 0; i < 101; ++i) {
        const std::string n = "n" + std::to_string(i);
        Bookmark(n.c_str());
        Favorite(n.c_str());
        FTPSite(n.c_str());
        Script(n.c_str());
        Button(n.c_str(), "");
    }
    // The Go items for devices have 800 ids, 2000 to 2799, so 801 devices are needed to go one
    // past the end.
    for (int i = 0; i < 801; ++i) Device(("V" + std::to_string(i) + ":").c_str(), true);
    UpdateEntireMenuStrip();
    // The Paste-to groups end at 1098, 1198 and 1298, one short of a hundred targets, because the
    // last id of each is the header's own.
    struct Range {
        ULONG parent, last;
    } ranges[] = {{MID_MENU_USER, 499}, {MID_MENU_BOOKMARKS, 599}, {MID_MENU_FAVORITES, 699},
                  {MID_MENU_AREXX, 799},  {MID_MENU_FTP_SITES, 899}, {MID_GO_COMPUTER, 2799},
                  {1099, 1098},           {1199, 1198},              {1299, 1298}};
    // Finding the last id is not enough, as another list might have made that item. Its parent
    // must also be the menu that the range belongs to.
    for (const Range& r : ranges) {
        Object* item = reinterpret_cast<Object*>(intuition::DoMethod(MenuStripObj, MM_FINDID, 0, r.last));
        ASSERT_NE(item, nullptr) << r.last;
        IPTR parent = 0;
        intuition::GetAttr(MA_Parent, item, &parent);
        EXPECT_EQ(parent, intuition::DoMethod(MenuStripObj, MM_FINDID, 0, r.parent)) << r.last;
    }
    // The first id after each range is not taken by the list before it.
    const struct {
        ULONG id, previousMenu;
    } next[] = {{500, MID_MENU_USER}, {600, MID_MENU_BOOKMARKS}, {700, MID_MENU_FAVORITES},
                {800, MID_MENU_AREXX}, {900, MID_MENU_FTP_SITES}};
    // These ids do exist, so their absence cannot be the test. What matters is that the item is
    // not a child of the menu before: 500 has to be a bookmark and not the 101st user button.
    for (const auto& n : next) {
        Object* item = reinterpret_cast<Object*>(intuition::DoMethod(MenuStripObj, MM_FINDID, 0, n.id));
        ASSERT_NE(item, nullptr) << n.id;
        IPTR parent = 0;
        intuition::GetAttr(MA_Parent, item, &parent);
        EXPECT_NE(parent, intuition::DoMethod(MenuStripObj, MM_FINDID, 0, n.previousMenu)) << n.id;
    }
    EXPECT_FALSE(Exists(MenuStripObj, 2800));
    // Thirty characters are the header line of 27, its line break and the two spaces of an
    // indented line, which shows that at least one target follows.
    EXPECT_EQ(DumpOf(MenuStripObj, 1099).substr(0, 30), "1099 Bookmarks pic=bookmark\n  ");
}

// The strip is already built when the flag goes down, so the update itself has to look at it. The
// site is in the list and still gets no item.
TEST_F(DynamicMenus, FTPSitesNeedTheFTPMountHandler) {
    FTPSite("Mirror");
    FoundFTPMount = FALSE;
    UpdateEntireMenuStrip();
    EXPECT_FALSE(Exists(MenuStripObj, 800));
}

TEST_F(DynamicMenus, RemovingTakesBackTheItemsOnlyAfterTheFirstCompleteUpdate) {
    Bookmark("Work");
    // Fills the bookmarks alone. EntireMenuStripDone is still FALSE from SetUp, so the removal
    // that follows must leave item 500 in place.
    FillInBookmarksItems();
    RemoveBookmarksItems();  // before the first complete update: nothing
    EXPECT_TRUE(Exists(MenuStripObj, 500));
    // Item 500 could not be removed, so the strip is built anew. Otherwise the complete update
    // would start from a menu that already has its bookmarks.
    FreeMainMenuStrip();
    ASSERT_TRUE(CreateMainMenuStrip());

    UpdateEntireMenuStrip();
    // Bookmarks appear in two places with ids of their own, and each has its own function: this
    // one takes 74 and 500, the next one 1000 and the header 1099. It also disables 72 and 73
    // again.
    RemoveBookmarksItems();
    RemovePasteToItemsBookmarks();
    for (ULONG id : {74u, 500u, 1000u, 1099u}) EXPECT_FALSE(Exists(MenuStripObj, id)) << id;
    EXPECT_EQ(Attr(MenuStripObj, 72, MA_Disabled), IPTR(TRUE));
    EXPECT_EQ(Attr(MenuStripObj, 73, MA_Disabled), IPTR(TRUE));
    // The list changes and its items are made again.
    Bookmark("Games");
    // The first bookmark is still in the list, because the Remove functions take away items and
    // not nodes. Filling again therefore gives 500 for Work and 501 for Games.
    FillInBookmarksItems();
    CreatePasteToSubItems();
    EXPECT_EQ(DumpOf(MenuStripObj, 1099), "1099 Bookmarks pic=bookmark\n  1000 Work pic=blank\n  1001 Games pic=blank\n");
    EXPECT_STREQ(reinterpret_cast<const char*>(Attr(MenuStripObj, 501, MA_Label)), "Games");
    // Devices re-read: the Go and Paste-to items follow.
    Device("Data:", true);
    // The device is already in the list when the old items are removed, so the removal cannot
    // count on the list matching the menu. The old items must go before new ones are made, as both
    // use the ids from 2000 and 1200 on.
    RemoveGoItemsComputer();
    RemovePasteToItemsComputer();
    CreateGoSubItems();
    CreatePasteToSubItems();
    EXPECT_EQ(DumpOf(MenuStripObj, MID_GO_COMPUTER), "17 Computer pic=computer\n  18 Computer pic=blank\n  2000 Data: pic=blank\n");
    EXPECT_EQ(DumpOf(MenuStripObj, 1299), "1299 Computer pic=computer\n  1200 Data: pic=blank\n");
}

TEST_F(DynamicMenus, TheUserMenuIsShownExactlyWhileThereAreUserButtons) {
    UpdateEntireMenuStrip();
    EXPECT_EQ(Attr(MenuStripObj, MID_MENU_USER, MA_Hidden), IPTR(TRUE));
    // Called with no buttons at all, which must do no harm to the items added next.
    RemoveUserButtonsItems();
    Button("Build", "");
    FillInUserButtonsItems();
    EXPECT_EQ(Attr(MenuStripObj, MID_MENU_USER, MA_Hidden), IPTR(FALSE));
    RemoveUserButtonsItems();
    Vek_ClearGenericList(UserButtonsList);
    // The first removal ran with the button still in the list, this one runs with the list empty
    // and the items gone. Hidden is checked after this second call.
    RemoveUserButtonsItems();
    EXPECT_FALSE(Exists(MenuStripObj, 400));
    EXPECT_EQ(Attr(MenuStripObj, MID_MENU_USER, MA_Hidden), IPTR(TRUE));
}

// Item 5 is where the content background menu has its "Paste to". The ids of the targets can be
// the same as in the main strip because the two are separate trees, each searched on its own.
TEST_F(DynamicMenus, PasteToTargetsGoIntoTheContextMenusWithTheSameIds) {
    ContentContextMenuObj = ContextMenu(1, 29);
    Bookmark("Work");
    Device("Data:", true);
    UpdateEntireMenuStrip();
    EXPECT_EQ(DumpOf(ContentContextMenuObj, 5), R"(5 item
  1099 Bookmarks pic=bookmark
    1000 Work pic=blank
  1299 Computer pic=computer
    1200 Data: pic=blank
)");
    // There are no favorites here, so no 1199 group was made and these two calls are enough to
    // leave item 5 without children.
    RemovePasteToItemsBookmarks();
    RemovePasteToItemsComputer();
    EXPECT_EQ(DumpOf(ContentContextMenuObj, 5), "5 item\n");
}

TEST_F(DynamicMenus, ViewStyleMarksFollowTheListKindShown) {
    ArchiveContextMenuObj = ContextMenu(1, 11);
    ContentContextMenuObj = ContextMenu(1, 29);
    record_.ArchiveViewStyle = VIEWSTYLE_LIST;
    record_.ContentViewStyle = VIEWSTYLE_FILMSTRIP;
    record_.FTPSitesViewStyle = VIEWSTYLE_TILES;
    record_.ComputerViewStyle = VIEWSTYLE_CONTENT;
    // The styles count up from List at 91, so the FILMSTRIP preference gives 97. LBL_AMINET and
    // LBL_OS4DEPOT expect 93, the style set for the FTP sites, and the search and duplicates lists
    // expect 92, Details, which none of the four preferences asks for.
    const struct {
        LONG kind;
        ULONG checked;  // main strip item; 91 List to 97 Filmstrip
    } rows[] = {{LBL_ARCHIVE, 91}, {LBL_CONTENT, 97}, {LBL_AMINET, 93}, {LBL_OS4DEPOT, 93},
                {LBL_COMPUTER, 94}, {LBL_SEARCH, 92}, {LBL_DUPLICATES, 92}};
    for (const auto& row : rows) {
        LBLocation = row.kind;
        UpdateMenus_ViewStyle();
        // All seven items are read for each kind, so a mark left over from the row before is found
        // as well as a missing one.
        for (ULONG id = 91; id <= 97; ++id) EXPECT_EQ(Checked(MenuStripObj, id), id == row.checked) << row.kind << " " << id;
        // The archive background menu has List to Content at 4 to 7, the content one all seven at 19 to 25.
        for (ULONG k = 0; k < 4; ++k) EXPECT_EQ(Checked(ArchiveContextMenuObj, 4 + k), 91 + k == row.checked) << row.kind;
        for (ULONG k = 0; k < 7; ++k) EXPECT_EQ(Checked(ContentContextMenuObj, 19 + k), 91 + k == row.checked) << row.kind;
    }
}

TEST_F(DynamicMenus, LayoutAndViewMarksFollowThePreferences) {
    ArchiveContextMenuObj = ContextMenu(1, 11);
    record_.PreviewPane = TRUE;
    record_.PreviewStyle = 1;
    record_.Toolbar = TRUE;
    record_.StatusBar = FALSE;
    // The order counts from 0, so 2 is the third item of each group: 113 of 111 to 113 in the
    // strip and 11 of 9 to 11 in the archive menu.
    record_.DrawersOrder = 2;
    record_.ProcessInfoFiles = FALSE;
    record_.ShowActualIcons = TRUE;
    UpdateMenus_Layout();
    UpdateMenus_ViewMisc();
    EXPECT_TRUE(Checked(MenuStripObj, 104));
    EXPECT_FALSE(Checked(MenuStripObj, 103));
    EXPECT_TRUE(Checked(MenuStripObj, 100));
    EXPECT_FALSE(Checked(MenuStripObj, 107));
    EXPECT_TRUE(Checked(MenuStripObj, 113));
    EXPECT_FALSE(Checked(MenuStripObj, 111));
    EXPECT_TRUE(Checked(ArchiveContextMenuObj, 11));
    EXPECT_FALSE(Checked(ArchiveContextMenuObj, 9));
    EXPECT_FALSE(Checked(MenuStripObj, 114));
    EXPECT_TRUE(Checked(MenuStripObj, 115));
    // The style stays at 1 while the pane is switched off, and then neither 103 nor 104 may be
    // marked: the style counts only as long as the pane is on.
    record_.PreviewPane = FALSE;
    UpdateMenus_Layout();
    EXPECT_FALSE(Checked(MenuStripObj, 103));
    EXPECT_FALSE(Checked(MenuStripObj, 104));
}

}  // namespace

namespace {

// Each list kind reads its own view style preference; the main strip and
// every background menu that repeats the styles mark that one style.
TEST_F(DynamicMenus, EachListKindMarksItsOwnViewStyleEverywhere) {
    // Names the slot of a background menu, the id of its List item and how many styles follow from
    // there. Most have the four from List to Content, the content menu all seven.
    struct Group {
        Object** tree;
        ULONG first, count;
    };
    const Group groups[] = {
        {&BookmarksContextMenuObj, 3, 4}, {&FavoritesContextMenuObj, 3, 4}, {&AssignsContextMenuObj, 3, 4},
        {&FTPSitesContextMenuObj, 3, 4},  {&OS4DepotContextMenuObj, 3, 4},  {&AminetContextMenuObj, 3, 4},
        {&WorkbenchContextMenuObj, 4, 4}, {&ComputerContextMenuObj, 4, 4},  {&ArchiveContextMenuObj, 4, 4},
        {&ContentContextMenuObj, 19, 7},
    };
    // The ids 1 to 29 cover the highest one needed, 19 + 7 - 1 = 25.
    for (const Group& g : groups) *g.tree = ContextMenu(1, 29);
    // Each row ties a list kind to the preference it must read. None of the shown styles is
    // DETAILS, because that value stands for a wrong preference in the loop below.
    const struct {
        LONG kind;
        LONG PrefsRecord::*style;
        LONG shown;
    } rows[] = {
        {LBL_BOOKMARKS, &PrefsRecord::BookmarksViewStyle, VIEWSTYLE_TILES},
        {LBL_FAVORITES, &PrefsRecord::FavoritesViewStyle, VIEWSTYLE_CONTENT},
        {LBL_WORKBENCH, &PrefsRecord::WorkbenchViewStyle, VIEWSTYLE_LIST},
        {LBL_COMPUTER, &PrefsRecord::ComputerViewStyle, VIEWSTYLE_TILES},
        {LBL_ASSIGNS, &PrefsRecord::AssignsViewStyle, VIEWSTYLE_CONTENT},
        {LBL_FTPSITES, &PrefsRecord::FTPSitesViewStyle, VIEWSTYLE_LIST},
        {LBL_ARCHIVE, &PrefsRecord::ArchiveViewStyle, VIEWSTYLE_TILES},
        {LBL_CONTENT, &PrefsRecord::ContentViewStyle, VIEWSTYLE_THUMBNAIL_DETAILS},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // All preferences are set to DETAILS first and the row's own one after that. If a kind
        // read the preference of another, the Details item would be marked in place of the
        // expected one.
        for (const auto& other : rows) record_.*other.style = VIEWSTYLE_DETAILS;
        record_.*row.style = row.shown;
        LBLocation = row.kind;
        UpdateMenus_ViewStyle();
        // The style value is used as the offset from the first item, so the VIEWSTYLE values must
        // stay in the order of the menu items.
        for (ULONG k = 0; k < 7; ++k) EXPECT_EQ(Checked(MenuStripObj, 91 + k), LONG(k) == row.shown) << 91 + k;
        // Menus with four styles must show no mark at all when the style lies beyond them, as with
        // the thumbnail details of LBL_CONTENT, since k ends at 3 there.
        for (const Group& g : groups)
            for (ULONG k = 0; k < g.count; ++k)
                EXPECT_EQ(Checked(*g.tree, g.first + k), LONG(k) == row.shown) << g.first + k;
    }
    for (const Group& g : groups) {
        // TearDown disposes of the archive and content menus. The other eight are known to this
        // test alone, so it has to dispose of them and clear their slots itself.
        if (g.tree == &ArchiveContextMenuObj || g.tree == &ContentContextMenuObj) continue;  // the fixture's
        intuition::DisposeObject(*g.tree);
        *g.tree = nullptr;
    }
}

// Each layout and view switch marks its own item and no other.
TEST_F(DynamicMenus, EachLayoutAndViewSwitchMarksItsOwnItem) {
    // Has to name every preference that a row switches on. One that was left out would stay TRUE
    // after its row and mark its item in all the rows that follow.
    BOOL PrefsRecord::*const switches[] = {
        &PrefsRecord::BookmarksBar, &PrefsRecord::Toolbar,       &PrefsRecord::UserButtonsBar,
        &PrefsRecord::NavigationPane, &PrefsRecord::PreviewPane, &PrefsRecord::DetailsPane,
        &PrefsRecord::ThumbnailPane, &PrefsRecord::StatusBar,    &PrefsRecord::ProcessInfoFiles,
        &PrefsRecord::ShowActualIcons, &PrefsRecord::ShowThumbnail,
    };
    // The preview pane has two rows, since PreviewStyle decides which item stands for it: 0 marks
    // 103 and 1 marks 104. For the other rows the style has no effect on the expected mark.
    const struct {
        BOOL PrefsRecord::*on;
        LONG previewStyle;
        ULONG item;
    } rows[] = {
        {&PrefsRecord::BookmarksBar, 0, 99},      {&PrefsRecord::Toolbar, 0, 100},
        {&PrefsRecord::UserButtonsBar, 0, 101},   {&PrefsRecord::NavigationPane, 0, 102},
        {&PrefsRecord::PreviewPane, 0, 103},      {&PrefsRecord::PreviewPane, 1, 104},
        {&PrefsRecord::DetailsPane, 0, 105},      {&PrefsRecord::ThumbnailPane, 0, 106},
        {&PrefsRecord::StatusBar, 0, 107},        {&PrefsRecord::ProcessInfoFiles, 0, 114},
        {&PrefsRecord::ShowActualIcons, 0, 115},  {&PrefsRecord::ShowThumbnail, 0, 116},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        for (auto s : switches) record_.*s = FALSE;
        record_.*row.on = TRUE;
        record_.PreviewStyle = row.previewStyle;
        // Both functions are called for each row because the items are divided between them, and a
        // mark set by one must not appear for a switch of the other.
        UpdateMenus_Layout();
        UpdateMenus_ViewMisc();
        // Items 111 to 113 are not in this list: they follow DrawersOrder, which is a choice of
        // three and not a switch.
        for (ULONG id : {99u, 100u, 101u, 102u, 103u, 104u, 105u, 106u, 107u, 114u, 115u, 116u})
            EXPECT_EQ(Checked(MenuStripObj, id), id == row.item) << id;
    }
}

}  // namespace
