// The main menu strip read back as a table (id, label, shortcut, picture,
// toggle and radio items, disabled items) and compared with the fixed tree;
// picture sizes, the own-screen rule, missing pictures and releasing.
#include <gtest/gtest.h>

#include "platform/gadgets/menuclass.h"
#include "platform/intuition/windowclass.h"
#include "window/menu_strip.h"
#include "window/menus/menu_fixture.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// The fixed tree: every menu, item and bar, top to bottom.
constexpr const char* kFixedStrip = R"(1 Project
  2 Check latest version... pic=update
  ---
  3 Load preferences key=L pic=open
  4 Save preferences key=S pic=save
  ---
  5 Iconify key=H pic=iconify
  6 About... key=? pic=info
  ---
  7 Quit key=Q pic=reset
  8 Quit all key=Alt+Q pic=reset_all
9 Go
  10 Back pic=nav_west
  11 Forward pic=nav_east
  12 Parent key=Backspace pic=parent
  13 Reload key=F5 pic=refresh
  ---
  14 Bookmarks pic=bookmark
  15 Favorites pic=favourites
  16 Workbench pic=boing
  17 Computer pic=computer
  19 Assigns pic=assign
  20 FTP Sites pic=ftp
21 Selection
  22 Select all key=A pic=file_selectall
  23 Select none key=Z pic=file_unselectall
  24 Toggle selection key=T pic=selecttoggle
  25 Select by type pic=select
    900 System pic=filterbyall
    901 Text pic=filterbytext
    902 Document pic=filterbydocument
    903 Sound pic=filterbysound
    904 Instrument pic=filterbyinstrument
    905 Music pic=filterbymusic
    906 Picture pic=filterbypicture
    907 Animation pic=filterbyanim
    908 Movie pic=filterbyvideo
  26 Pattern... key=* pic=filepattern
  ---
  27 Cut key=X pic=cut
  28 Copy key=C pic=copy
  29 Paste key=V pic=paste
  30 Paste to pic=pastetodrawer
    31 Tabs pic=tabnew
      32 1  pic=blank
      33 2  pic=blank
      34 3  pic=blank
      35 4  pic=blank
      36 5  pic=blank
      37 6  pic=blank
      38 7  pic=blank
      39 8  pic=blank
      40 9  pic=blank
      41 10  pic=blank
43 Actions
  44 Execute command... key=E pic=shell
  ---
  45 Delete... key=Delete pic=delete
  ---
  46 New drawer... key=N pic=newdrawer
  ---
  47 Rename... key=R pic=rename
  48 Protect... key=P pic=protect
  49 Filenote... key=F pic=filecomments
  ---
  50 Archive pic=archive
    51 Open archive key=1 pic=archiveopen
    ---
    52 Extract to default path key=2 pic=archiveextract
    53 Extract here key=3 pic=blank
    54 Extract archive... key=4 pic=blank
    ---
    55 Add to archive... key=5 pic=archiveadd
    56 Archive this item key=6 pic=blank
    57 Archive each item separately key=7 pic=blank
    ---
    58 Convert archive to LhA key=9 pic=blank
    59 Test archive key=0 pic=archivecheck
  ---
  60 Edit pic=editor
  ---
  61 Get drawer size key=D pic=filesize
  ---
  62 Add icon key=+ pic=addicon
  63 Remove icon key=- pic=removeicon
  ---
  64 Download key=O pic=download
  ---
  65 Leave out pic=iconleaveout
  66 Put away pic=iconputaway
  ---
  67 Get version key=$ pic=version
  68 Information... key=I pic=info
69 Bookmarks
  70 Add current location... pic=bookmarkadd
  71 Organize bookmarks... pic=blank
  ---
  72 Open all in new tabs pic=blank disabled
  73 Open all in new windows pic=blank disabled
75 Favorites
  76 Add current location... pic=favouritesadd
  77 Organize favorites... pic=blank
  ---
  78 Open all in new tabs pic=blank disabled
  79 Open all in new windows pic=blank disabled
81 FTP Sites
  82 Organize FTP sites... pic=blank
  ---
  83 OS4Depot pic=os4depot
    84 Recent index pic=blank
    85 Full index pic=blank
  86 Aminet pic=aminet
    87 Recent index pic=blank
    88 Full index pic=blank
89 View
  90 View style pic=viewas_tiles
    91 List radio=0
    92 Details radio=1
    93 Tiles radio=2
    94 Content radio=3
    95 Thumbnail radio=4
    96 Thumbnail + Details radio=5
    97 Filmstrip radio=6
  98 Layout pic=PROGDIR:Images/Img_Layout.png
    99 Bookmarks toggle
    100 Toolbar toggle
    101 User buttons toggle
    102 Navigation toggle
    103 Preview horizontal toggle
    104 Preview vertical toggle
    105 Details toggle
    106 Thumbnail toggle
    107 Status bar toggle
  ---
  108 Toggle Preview pane key=F6 pic=blank
  109 Toggle metadata pane key=F7 pic=blank disabled
  ---
  110 Drawers order pic=blank
    111 Drawers first radio=0
    112 Drawers and files mixed radio=1
    113 Drawers last radio=2
  114 Process .info files automatically key=. toggle
  115 Show actual icons toggle
  116 Show thumbnail for images toggle
117 Tools
  118 Advanced Search... pic=search
  119 Smart Rename... pic=renamemulti
  120 Duplicate File Finder... pic=duplicate
  ---
  121 Get hash pic=hashcheck
  122 Set file date... pic=date
  123 Hex view pic=hexview
  124 Make link... pic=link-file-drawer
  ---
  125 Convert image... pic=convertimage
  126 Download cover art... pic=download
  ---
  127 Tool type editor... pic=info
  ---
  128 Relabel disk... pic=relabel
  129 Format disk... pic=format
  ---
  130 Open Shell window key=W pic=shell
  ---
  131 Preferences... pic=prefs
132 User
134 ARexx
  135 Execute script... pic=arexx
137 Window
  138 New tab key=Ctrl+T pic=tabnew
  139 Clone tab pic=blank
  140 Open in new tab key=Ctrl+Enter pic=blank
  141 Close tab key=Ctrl+W pic=tabremove
  142 Close all but this tab pic=blank
  ---
  143 New window key=Alt+T pic=window
  144 Clone window pic=blank
  145 Open in new window key=Alt+Enter pic=blank
  146 Close all but this window pic=blank
  ---
  147 Open Workbench window pic=blank
  ---
  148 Arrange pic=blank
    149 Cascade pic=blank
    150 Tile vertically pic=blank
    151 Tile horizontally pic=blank
    152 Four corners pic=blank
  153 Position pic=blank
    154 Center pic=blank
    155 3/4 screen size pic=blank
    156 5/8 screen size pic=blank
    157 1/2 screen size pic=blank
  158 Full screen key=F11 pic=fullscreen
)";

// Each test builds its own strip with CreateMainMenuStrip, which leaves it in the global
// MenuStripObj. The settings a test wants must be in record_ before that call, since Prefs points
// there.
class MenuStrip : public MenuTest {
protected:
    void TearDown() override {
        // The strip goes first, while Prefs still points at the record; the base TearDown then
        // clears Prefs. Tests that have already released their strip end here too, so this call
        // must also work with none.
        FreeMainMenuStrip();
        MenuTest::TearDown();
    }
};

// The whole text is compared, so order, indentation and ids all count, including gaps such as the
// one between 17 and 19. A new item needs its own row in the table. Rows 32 to 41 have two spaces
// before "pic" because their labels end in a space and Dump adds another.
TEST_F(MenuStrip, TheFixedTreeIsBuiltAsTheTableSays) {
    ASSERT_TRUE(CreateMainMenuStrip());
    // Dump reads the root's data straight away, so a null strip has to stop the test here.
    ASSERT_NE(MenuStripObj, nullptr);
    // The table starts right after its opening bracket and ends with a line break, just as Dump
    // ends each line with one.
    EXPECT_EQ(Dump(MenuStripObj), kFixedStrip);
}

TEST_F(MenuStrip, PicturesAreSquaresOfTheMenuImageSize) {
    // Setting 0 asks for 16 pixels, while 1 and 2 both give 24.
    for (LONG setting : {0, 1, 2}) {
        record_.MenuImageSize = setting;
        ASSERT_TRUE(CreateMainMenuStrip());
        // SetUp painted the squares at 24 by 24, so the 16x16 result shows that a picture was
        // scaled down and not just passed through.
        const std::string size = setting == 0 ? "16x16" : "24x24";
        // The ids cover the kinds of picture in the table: 2 and 158 have one from TBImages, 98
        // has the layout picture with its full path, and 71 and 32 have transparent ones. A blank
        // picture must have the same size as a real one.
        for (ULONG id : {2u, 71u, 98u, 158u, 32u}) EXPECT_EQ(PictureSize(MenuStripObj, id), size) << id;
        // A radio item has no picture at all, unlike a blank one: Attr gives 0 and PictureSize
        // turns that into 0x0.
        EXPECT_EQ(PictureSize(MenuStripObj, 91), "0x0");
        // The size is chosen while the strip is built, so each setting needs a new strip.
        FreeMainMenuStrip();
    }
}

TEST_F(MenuStrip, IconifyIsDisabledOnTheOwnScreen) {
    record_.OpenOnOwnScreen = TRUE;
    ASSERT_TRUE(CreateMainMenuStrip());
    // If the item were missing, Attr would give 0xDEAD, which equals neither TRUE nor FALSE, so
    // both checks also prove that Iconify is in the strip.
    EXPECT_EQ(Attr(MenuStripObj, MID_ICONIFY, MA_Disabled), IPTR(TRUE));
    // The first strip is released before the setting changes, and the second half then reads a
    // strip built for the other case.
    FreeMainMenuStrip();
    record_.OpenOnOwnScreen = FALSE;
    ASSERT_TRUE(CreateMainMenuStrip());
    EXPECT_EQ(Attr(MenuStripObj, MID_ICONIFY, MA_Disabled), IPTR(FALSE));
}

TEST_F(MenuStrip, AnItemWhosePictureIsMissingHasNone) {
    // The file has to go after SetUp has painted it and before the strip is built, since building
    // is when the picture is looked for.
    Remove("Images/TBImages/update");
    ASSERT_TRUE(CreateMainMenuStrip());
    // Zero means that item 2 is still in the strip but holds no image, as a missing item would
    // give 0xDEAD. This is not the "blank" of the table, where an image exists and is transparent.
    EXPECT_EQ(Attr(MenuStripObj, 2, MA_Image), 0u);
    // Item 3 takes its picture from another file, so one missing file must not cost its neighbours
    // theirs.
    EXPECT_NE(Attr(MenuStripObj, 3, MA_Image), 0u);
}

// Covers both ends of a release: with no strip it leaves MenuStripObj null, and with a strip in
// use it also clears the window's WINDOW_MenuStrip.
TEST_F(MenuStrip, ReleasingDetachesFromTheOpenWindowAndIsSafeWithoutAStrip) {
    FreeMainMenuStrip();  // nothing to release
    EXPECT_EQ(MenuStripObj, nullptr);
    ASSERT_TRUE(CreateMainMenuStrip());
    // The window goes into the global MainWindow because FreeMainMenuStrip takes no argument and
    // has to find the window by itself.
    MainWindow = intuition::NewObject(nullptr, "window.class", intuition::WINDOW_MenuStrip, MenuStripObj,
                                      utility::TAG_END);
    ASSERT_NE(MainWindow, nullptr);
    FreeMainMenuStrip();
    EXPECT_EQ(MenuStripObj, nullptr);
    // Starts at 1 so that a GetAttr that writes nothing can't pass for a cleared strip.
    IPTR strip = 1;
    intuition::GetAttr(intuition::WINDOW_MenuStrip, MainWindow, &strip);
    EXPECT_EQ(strip, 0u);
    // The test made this window and so disposes of it. MainWindow is then cleared, because
    // TearDown calls FreeMainMenuStrip again and must not meet a window that is gone.
    intuition::DisposeObject(MainWindow);
    MainWindow = nullptr;
}

}  // namespace
