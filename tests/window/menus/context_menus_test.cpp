// The context menus: their trees read back, the menu the hook picks for the
// list kind, selection and pointer, and the enable states the program gives
// each menu for every list kind, selection and clipboard.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "browse/cursors.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"
#include "window/context_menus.h"
#include "window/gadget_ids.h"
#include "window/menus/menu_fixture.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::Object;

namespace {

// Dump gives one line per item with its id and label, two spaces of indent for each level and ---
// for a bar. The whole text is compared, so the last line break, the double space in "19 1
// pic=blank" and the gaps in the ids (28 to 30, 32 to 35) are part of the expectation and must
// survive any reformatting.
constexpr const char* kContentItem = R"(1 Content
  2 Open pic=open
  ---
  3 Execute command... pic=shell
  ---
  4 Archive pic=archive
    5 Open archive pic=archiveopen
    ---
    6 Extract to default path pic=archiveextract
    7 Extract here pic=blank
    8 Extract archive... pic=blank
    ---
    9 Add to archive... pic=archiveadd
    10 Archive this item pic=blank
    11 Archive each item separately pic=blank
    ---
    12 Convert archive to LhA pic=blank
    13 Test archive pic=archivecheck
  ---
  14 Cut pic=cut
  15 Copy pic=copy
  16 Paste pic=paste
  17 Paste to pic=pastetodrawer
    18 Tabs pic=tabnew
      19 1  pic=blank
      20 2  pic=blank
      21 3  pic=blank
      22 4  pic=blank
      23 5  pic=blank
      24 6  pic=blank
      25 7  pic=blank
      26 8  pic=blank
      27 9  pic=blank
      28 10  pic=blank
  ---
  30 Delete... pic=delete
  31 New drawer... pic=newdrawer
  32 Rename... pic=rename
  ---
  35 Window pic=window
    36 Open in new tab pic=tabnew
    37 Open in new window pic=window
    38 Open Workbench window pic=blank
  ---
  39 Set as Workbench background pic=bgimage
  ---
  40 Information... pic=info
)";

// The one checked radio item is 13, Ascending, because SetUp calls SetSortByDirection after
// building the menus. The view style and drawers order groups are expected without a mark here.
constexpr const char* kArchiveBackground = R"(1 Archive
  ---
  3 View style pic=viewas_tiles
    4 List radio=0
    5 Details radio=1
    6 Tiles radio=2
    7 Content radio=3
  8 Drawers order pic=blank
    9 Drawers first radio=0
    10 Drawers and files mixed radio=1
    11 Drawers last radio=2
  12 Sort by pic=sort
    13 Ascending radio=0 checked
    14 Descending radio=1
    ---
    15 Customize... pic=blank
  ---
  16 Information... pic=info
)";

// The end of the search item menu (two bars in a row, the background item)
// and of the duplicate one (new tab and window built disabled).
constexpr const char* kSearchItemEnd = R"(  15 Paste to pic=pastetodrawer
    16 Tabs pic=tabnew
      17 1  pic=blank
      18 2  pic=blank
      19 3  pic=blank
      20 4  pic=blank
      21 5  pic=blank
      22 6  pic=blank
      23 7  pic=blank
      24 8  pic=blank
      25 9  pic=blank
      26 10  pic=blank
  ---
  ---
  28 Delete... pic=delete
  29 Rename... pic=rename
  ---
  32 Window pic=window
    33 Open in new tab pic=tabnew
    34 Open in new window pic=window
    35 Open Workbench window pic=blank
  ---
  36 Set as Workbench background pic=bgimage
  ---
  37 Information... pic=info
)";
// DumpOf starts at the item asked for, so 32 stands at the left edge here, while the same submenu
// inside kSearchItemEnd is indented by one level.
constexpr const char* kDuplicateWindow = R"(32 Window pic=window
  33 Open in new tab pic=tabnew disabled
  34 Open in new window pic=window disabled
  35 Open Workbench window pic=blank
)";

// Builds the real context menus for each test and puts the globals that steer the choice of a menu
// back afterwards, so that the tests do not depend on their order.
class ContextMenus : public MenuTest {
protected:
    // The base fixture comes first. A failed build ends SetUp and skips the test body, but
    // googletest still runs TearDown, which therefore has to cope with menus that were not all
    // made.
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(CreateContextMenus());
        SetSortByDirection();
    }
    // Several tests leave ContentNode or Objects pointing at variables of their own stack frame.
    // Those pointers are dead by now and have to be cleared before another test runs. The menus
    // are freed before the base fixture is taken down.
    void TearDown() override {
        FreeContextMenus();
        LBLocation = LBL_NONE;
        NumSelected = 0;
        ClipExists = FALSE;
        AtFTPMount = 0;
        ContentNode = nullptr;
        DevicesNode = nullptr;
        Objects[OID_CONTENTPAGE] = Objects[OID_CONTENT] = nullptr;
        MenuTest::TearDown();
    }
    // Collects the disabled items by asking for every id from 2 to 40, the highest one in the
    // content item menu. The ids have gaps that differ from menu to menu, so an id is looked up
    // with Exists before its state is read. Id 1 is the menu's own title and is left out.
    static std::set<ULONG> DisabledIds(Object* menu) {
        std::set<ULONG> ids;
        for (ULONG id = 2; id <= 40; ++id)
            if (Exists(menu, id) && Attr(menu, id, MA_Disabled)) ids.insert(id);
        return ids;
    }
};

// Two menus are compared whole, the others by the part that sets them apart.
TEST_F(ContextMenus, TreesAreTheFixedOnes) {
    EXPECT_EQ(Dump(ConContextMenuObj), kContentItem);
    EXPECT_EQ(Dump(ArchiveContextMenuObj), kArchiveBackground);
    const std::string search = Dump(SeaContextMenuObj);
    // Only the tail from "Paste to" on is compared. If that item were gone, find would return npos
    // and substr would throw, so the test fails instead of comparing an empty string.
    EXPECT_EQ(search.substr(search.find("  15 Paste to")), kSearchItemEnd);
    EXPECT_EQ(DumpOf(DupContextMenuObj, 32), kDuplicateWindow);
    // The last four characters are a bar and its line break, which shows that no item follows the
    // last bar of the duplicates' background menu.
    EXPECT_EQ(Dump(DuplicateContextMenuObj).substr(Dump(DuplicateContextMenuObj).size() - 4), "---\n");
    EXPECT_FALSE(Exists(DuplicateContextMenuObj, 15));  // no "Sort by" for duplicates
    EXPECT_FALSE(Exists(WorkbenchContextMenuObj, 12));  // "Information..." is the Computer's only
    EXPECT_TRUE(Exists(ComputerContextMenuObj, 12));
}

// A direction of 0 selects Ascending (31 in the content background menu) and 1 selects Descending
// (32). The test writes the preference first and then calls SetSortByDirection again to bring the
// marks in line.
TEST_F(ContextMenus, SortMarksFollowTheDirectionPreferences) {
    EXPECT_TRUE(Attr(ContentContextMenuObj, 31, MA_Selected));
    EXPECT_FALSE(Attr(ContentContextMenuObj, 32, MA_Selected));
    record_.ContentSortDirection = 1;
    record_.AssignsSortDirection = 1;
    SetSortByDirection();
    EXPECT_FALSE(Attr(ContentContextMenuObj, 31, MA_Selected));
    EXPECT_TRUE(Attr(ContentContextMenuObj, 32, MA_Selected));
    EXPECT_TRUE(Attr(AssignsContextMenuObj, 9, MA_Selected));
    EXPECT_TRUE(Attr(SearchContextMenuObj, 16, MA_Selected));
}

// TearDown calls FreeContextMenus once more after this body, so the slots have to be empty after
// the first call or the menus would be disposed again.
TEST_F(ContextMenus, FreeingEmptiesEverySlotAndIsSafeTwice) {
    FreeContextMenus();
    FreeContextMenus();
    EXPECT_EQ(ConContextMenuObj, nullptr);
    EXPECT_EQ(BookmarksContextMenuObj, nullptr);
}

// What the hook opens: the pair of the list kind, by selection only; the
// content list as context except for results and archives.
TEST_F(ContextMenus, HookChoosesByKindSelectionAndPointer) {
    // The gadget covers the columns 10 to 109 (10 + 100 - 1) and the rows 20 to 69 (20 + 50 - 1).
    // The cases at 109,69 are thus the last point inside, and 110, 70 and 9 each miss by a single
    // pixel on one side.
    intuition::Gadget page;
    page.LeftEdge = 10, page.TopEdge = 20, page.Width = 100, page.Height = 50;
    Objects[OID_CONTENTPAGE] = reinterpret_cast<Object*>(&page);
    Objects[OID_CONTENT] = reinterpret_cast<Object*>(&page);
    intuition::Window window;
    // The table keeps the address of the menu's slot and not the menu. A null slot address means
    // that the hook must open nothing, whereas a slot that holds null would point to a menu that
    // was not built.
    struct {
        LONG kind, selected;
        WORD x, y;
        Object** menu;
        bool context;
    } const cases[] = {
        {LBL_CONTENT, 0, 10, 20, &ContentContextMenuObj, true},
        {LBL_CONTENT, 2, 109, 69, &ConContextMenuObj, true},  // the last column and row
        {LBL_CONTENT, 2, 110, 69, nullptr, false},
        {LBL_CONTENT, 2, 109, 70, nullptr, false},
        {LBL_CONTENT, 2, 9, 30, nullptr, false},
        {LBL_NONE, 0, 50, 50, &ContentContextMenuObj, true},
        {LBL_SEARCH, 1, 50, 50, &SeaContextMenuObj, false},
        {LBL_DUPLICATES, 0, 50, 50, &DuplicateContextMenuObj, false},
        {LBL_ARCHIVE, 3, 50, 50, &ArcContextMenuObj, false},
        {LBL_COMPUTER, 1, 50, 50, &DevContextMenuObj, true},
        {LBL_BOOKMARKS, 0, 50, 50, &BookmarksContextMenuObj, true},
    };
    // Kind, selection and pointer are all set anew for each case, since the hook takes the first
    // two from globals and the pointer from the window.
    for (const auto& c : cases) {
        LBLocation = c.kind;
        NumSelected = c.selected;
        window.MouseX = c.x, window.MouseY = c.y;
        // Menu and Context start with the value 1 and not with null, so a null found afterwards
        // proves that the hook wrote it.
        intuition::ContextMenuMsg msg{0, reinterpret_cast<Object*>(1), reinterpret_cast<APTR>(1)};
        ContextMenuHandlerFunc(nullptr, &window, &msg);
        EXPECT_EQ(msg.Menu, c.menu ? *c.menu : nullptr) << c.kind << " " << c.x << "," << c.y;
        EXPECT_EQ(msg.Context, c.context ? Objects[OID_CONTENT] : nullptr) << c.kind;
    }
    // The window and the globals still hold the last case, the bookmarks at 50,50, for which a
    // message starting with 0 got a menu. The null result here therefore comes from the 1 in the
    // first field.
    intuition::ContextMenuMsg busy{1, nullptr, nullptr};
    ContextMenuHandlerFunc(nullptr, &window, &busy);
    EXPECT_EQ(busy.Menu, nullptr);
}

// The disabled items of the menu the hook opens, for every list kind with
// the selections of the edge cases and both clipboard states; a
// plain local drawer, not resident, no device medium, no LhA archive.
TEST_F(ContextMenus, EnableStatesByKindSelectionAndClipboard) {
    // The failure text prints these as numbers, from 0 for NONE to 4 for FILES_AND_DRAWERS.
    enum Selection { NONE, ONE_FILE, ONE_DRAWER, SEVERAL, FILES_AND_DRAWERS };
    // The clipboard sets are added to the first two and do not replace them. For an LBL_CONTENT
    // item with an empty clipboard, {39} and {16, 17} make {16, 17, 39}: the background picture
    // item, Paste and Paste to.
    struct Expect {
        LONG kind;
        std::set<ULONG> background, item;  // disabled with a full clipboard
        std::set<ULONG> backgroundClip, itemClip;  // further disabled with an empty one
    };
    // One row for each kind. Items 33 and 34 of the duplicates are already disabled when the menu
    // is built, as kDuplicateWindow shows, while 39 of the content menu is off because both
    // records below are of the text group.
    const Expect kinds[] = {
        {LBL_BOOKMARKS, {}, {}, {}, {}},
        {LBL_FAVORITES, {}, {}, {}, {}},
        {LBL_WORKBENCH, {}, {6, 8, 9, 10, 11, 19}, {}, {}},
        {LBL_COMPUTER, {}, {3, 4}, {}, {}},
        {LBL_ASSIGNS, {}, {}, {}, {}},
        {LBL_FTPSITES, {}, {}, {}, {}},
        {LBL_OS4DEPOT, {}, {}, {}, {}},
        {LBL_AMINET, {}, {}, {}, {}},
        {LBL_SEARCH, {}, {36}, {2}, {15}},
        {LBL_DUPLICATES, {}, {33, 34}, {2}, {15}},
        {LBL_ARCHIVE, {}, {8, 9, 10, 11, 12, 13}, {}, {}},
        {LBL_CONTENT, {}, {39}, {4, 5}, {16, 17}},
    };
    struct ContentNode file{}, drawer{};
    file.cn_EntryType = ET_FILE;
    drawer.cn_EntryType = ET_DRAWER;
    file.cn_DTGroup = drawer.cn_DTGroup = DTG_TEXT;
    for (const Expect& e : kinds) {
        for (Selection s : {NONE, ONE_FILE, ONE_DRAWER, SEVERAL, FILES_AND_DRAWERS}) {
            // The full clipboard comes first and the empty one second, on the same menu object.
            // When the next selection starts with a full clipboard again, the paste items disabled
            // just before have to be enabled once more, so a state that is set but not taken back
            // is caught.
            for (bool clip : {true, false}) {
                LBLocation = e.kind;
                // Gives 0 for NONE, 3 for the two multiple selections and 1 for the single ones.
                NumSelected = s == NONE ? 0 : s == SEVERAL || s == FILES_AND_DRAWERS ? 3 : 1;
                // A record is set even for NONE. The background menu must then be chosen because
                // the count is 0, not because there is no record.
                ContentNode = s == ONE_DRAWER || s == FILES_AND_DRAWERS ? &drawer : &file;
                ClipExists = clip;
                APTR context = nullptr;
                // The call both picks the menu and brings its enable states up to date, so
                // DisabledIds must be read after it.
                Object* menu = ChooseContextMenu(&context);
                const ContextMenuPair pair = ContextMenusOfKind(e.kind);
                // Fatal, because the disabled ids of a wrong menu would say nothing.
                ASSERT_EQ(menu, s == NONE ? *pair.background : *pair.item);
                std::set<ULONG> want = s == NONE ? e.background : e.item;
                if (!clip) {
                    const auto& more = s == NONE ? e.backgroundClip : e.itemClip;
                    want.insert(more.begin(), more.end());
                }
                EXPECT_EQ(DisabledIds(menu), want) << "kind " << e.kind << " selection " << s << " clip " << clip;
            }
        }
    }
}

// Relabel (3) and Format (4) of a device's menu follow the medium of the
// device under the pointer: an empty drive offers neither.
TEST_F(ContextMenus, DeviceItemsFollowTheDevicesMedium) {
    LBLocation = LBL_COMPUTER;
    NumSelected = 1;
    static struct ContentNode file{};  // the globals outlive the test's frame
    file.cn_EntryType = ET_FILE;
    ContentNode = &file;
    static struct DevicesNode device{};
    DevicesNode = &device;
    // The empty drive comes first, so the second pass has to enable items 3 and 4 again after the
    // first one disabled them.
    for (UWORD media : {0, 1}) {
        device.dn_HasMedia = media;
        APTR context = nullptr;
        Object* menu = ChooseContextMenu(&context);
        ASSERT_EQ(menu, *ContextMenusOfKind(LBL_COMPUTER).item);
        EXPECT_EQ(DisabledIds(menu), media ? std::set<ULONG>{} : (std::set<ULONG>{3, 4})) << media;
    }
}

// The inputs that change single items, each against its neighbour state.
TEST_F(ContextMenus, EnableStatesFollowTheirInputs) {
    // Asks ContextMenuEnableState directly with hand-made inputs, so a single input can be changed
    // without touching the globals.
    ContextMenuInputs local;
    ContextMenuInputs ftp;
    ftp.atFTPMount = true;
    // The vector is compared whole, so the order of the pairs and the absence of further ones
    // count too. The second member of a pair is the disabled state: TRUE means that the item
    // cannot be chosen.
    EXPECT_EQ(ContextMenuEnableState(&ContentContextMenuObj, ftp),
              (std::vector<std::pair<ULONG, BOOL>>{{4, TRUE}, {5, TRUE}, {23, TRUE}, {24, TRUE}, {25, TRUE},
                                                    {33, TRUE}, {34, TRUE}, {36, TRUE}}));
    // Returns 0 for enabled, 1 for disabled and -1 when the list does not name the item. The -1
    // keeps an item that is left alone from passing as an enabled one.
    auto state = [](Object** menu, const ContextMenuInputs& in, ULONG id) {
        for (const auto& [item, disabled] : ContextMenuEnableState(menu, in))
            if (item == id) return int(disabled);
        return -1;
    };
    EXPECT_EQ(state(&ContentContextMenuObj, local, 23), FALSE);
    // On FTPMount a file cannot be opened (item 2) but a drawer can, so the same inputs are asked
    // twice with nothing but the entry type changed.
    ftp.contentEntryType = ET_FILE;
    EXPECT_EQ(state(&ConContextMenuObj, ftp, 2), TRUE);
    ftp.contentEntryType = ET_DRAWER;
    EXPECT_EQ(state(&ConContextMenuObj, ftp, 2), FALSE);
    ftp.contentGroup = DTG_PICTURE;
    EXPECT_EQ(state(&ConContextMenuObj, ftp, 39), TRUE);  // never on FTPMount
    EXPECT_EQ(state(&ConContextMenuObj, ftp, 4), TRUE);
    // The counterpart to the FTPMount case above: a picture in a local drawer enables item 39.
    local.contentGroup = DTG_PICTURE;
    EXPECT_EQ(state(&ConContextMenuObj, local, 39), FALSE);
    ContextMenuInputs never;
    never.determineDatatype = 2;  // any record counts as a picture
    EXPECT_EQ(state(&ConContextMenuObj, never, 39), FALSE);
    EXPECT_EQ(state(&SeaContextMenuObj, never, 36), FALSE);
    EXPECT_EQ(state(&WBContextMenuObj, never, 19), FALSE);
    ContextMenuInputs media;
    media.deviceHasMedia = true;
    EXPECT_EQ(state(&DevContextMenuObj, media, 3), FALSE);
    EXPECT_EQ(state(&DevContextMenuObj, media, 4), FALSE);
    ContextMenuInputs lha;
    // With an LhA archive item 13, Test archive, becomes available. For other archives it is
    // disabled, as the LBL_ARCHIVE row of the table test expects.
    lha.isLhAArchive = true;
    EXPECT_EQ(state(&ArcContextMenuObj, lha, 13), FALSE);
    ContextMenuInputs repositoryFiles;
    repositoryFiles.os4DepotFile = repositoryFiles.aminetFile = true;
    EXPECT_EQ(state(&OS4ContextMenuObj, repositoryFiles, 2), TRUE);
    EXPECT_EQ(state(&AmiContextMenuObj, local, 2), FALSE);
    ContextMenuInputs resident;
    resident.useCommodity = true;
    // Maps each item menu to its "Open in new window" id, which differs because the menus number
    // their items separately. Resident mode must disable that item, and the default inputs must
    // leave it enabled.
    const std::map<Object**, ULONG> newWindow = {{&BkmContextMenuObj, 9}, {&FavContextMenuObj, 9},
                                                  {&FTPContextMenuObj, 7}, {&AssContextMenuObj, 5},
                                                  {&DevContextMenuObj, 7}, {&WBContextMenuObj, 17},
                                                  {&SeaContextMenuObj, 34}, {&ConContextMenuObj, 37}};
    for (const auto& [menu, id] : newWindow) {
        EXPECT_EQ(state(menu, resident, id), TRUE) << id;
        EXPECT_EQ(state(menu, local, id), FALSE) << id;
    }
    // The nine background menus of lists without a clipboard keep their states.
    EXPECT_TRUE(ContextMenuEnableState(&ArchiveContextMenuObj, ftp).empty());
    EXPECT_TRUE(ContextMenuEnableState(&BookmarksContextMenuObj, ftp).empty());
}

}  // namespace

namespace {

// The menu the hook opens reads the program's state of the moment: the
// record under the pointer, the archive's kind, resident mode, FTPMount
// and how file kinds are told.
TEST_F(ContextMenus, TheOpenedMenuFollowsTheStateOfTheMoment) {
    // The functions in the table capture nothing, and they can name these records only because
    // they are static. It also keeps the records alive for globals that still point at them.
    static struct ContentNode file{}, picture{};
    file.cn_EntryType = ET_FILE;
    file.cn_DTGroup = DTG_TEXT;
    picture.cn_EntryType = ET_FILE;
    picture.cn_DTGroup = DTG_PICTURE;
    static struct OS4DepotNode depotFile{}, depotDrawer{};
    // The depotDrawer and aminetDrawer records keep their zero entry type. The 1 marks a file, for
    // which item 2 is expected to be disabled.
    depotFile.rn_EntryType = 1;
    static struct AminetNode aminetFile{}, aminetDrawer{};
    aminetFile.rn_EntryType = 1;
    // Each row changes one thing against the common start of a single selected text file and a
    // full clipboard. In the resident LBL_CONTENT row 37 is off because of the mode and 39 because
    // the record is still the text file. An LhA archive takes 13 out of the usual 8 to 13, and a
    // Workbench picture takes out 19.
    const struct {
        const char* name;
        LONG kind;
        std::function<void()> state;
        std::set<ULONG> disabled;
    } cases[] = {
        {"an OS4Depot file", LBL_OS4DEPOT, [] { OS4DepotNode = &depotFile; }, {2}},
        {"an OS4Depot drawer", LBL_OS4DEPOT, [] { OS4DepotNode = &depotDrawer; }, {}},
        {"an Aminet file", LBL_AMINET, [] { AminetNode = &aminetFile; }, {2}},
        {"an Aminet drawer", LBL_AMINET, [] { AminetNode = &aminetDrawer; }, {}},
        {"an LhA archive", LBL_ARCHIVE, [] { IsLhAArchive = TRUE; }, {8, 9, 10, 11, 12}},
        {"a bookmark in resident mode", LBL_BOOKMARKS, [] { Prefs->UseCommodity = TRUE; }, {9}},
        {"a drawer entry in resident mode", LBL_CONTENT, [] { Prefs->UseCommodity = TRUE; }, {37, 39}},
        {"a picture", LBL_CONTENT, [] { ContentNode = &picture; }, {}},
        {"a file on FTPMount", LBL_CONTENT, [] { AtFTPMount = TRUE; }, {2, 4, 39}},
        {"kinds never told", LBL_CONTENT, [] { Prefs->DetermineDatatype = 2; }, {}},
        {"a Workbench picture", LBL_WORKBENCH, [] { WorkbenchNode = &picture; }, {6, 8, 9, 10, 11}},
        {"a found picture", LBL_SEARCH, [] { SearchNode = &picture; }, {}},
    };
    for (const auto& c : cases) {
        LBLocation = c.kind;
        NumSelected = 1;
        ClipExists = TRUE;
        ContentNode = &file;
        // Runs after the common values are set, because the picture row replaces ContentNode. The
        // other way round its choice would be overwritten, and without the common values the
        // picture would stay for the rows after it.
        c.state();
        APTR context = nullptr;
        Object* menu = ChooseContextMenu(&context);
        ASSERT_EQ(menu, *ContextMenusOfKind(c.kind).item) << c.name;
        EXPECT_EQ(DisabledIds(menu), c.disabled) << c.name;
        // These pointers and switches are not among those that ContextMenus::TearDown resets. They
        // are put back after each case so that the next row starts from the same state.
        OS4DepotNode = nullptr;
        AminetNode = nullptr;
        WorkbenchNode = nullptr;
        SearchNode = nullptr;
        IsLhAArchive = FALSE;
        AtFTPMount = FALSE;
        Prefs->UseCommodity = FALSE;
        Prefs->DetermineDatatype = 0;
    }
    ContentNode = nullptr;
}

}  // namespace
