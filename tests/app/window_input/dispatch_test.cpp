// The window's gadgets, menu items and extra mouse buttons reaching their
// operations through the window's input, and the typed path.
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/app_services.h"
#include "app/libraries.h"
#include "app/main_loop.h"
#include "app/window_geometry.h"
#include "app/window_dispatch.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "doubles/online_answers.h"
#include "input_fixture.h"
#include "listing/assigns.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/inputevent.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "platform/gadgets/scroller.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "tandrel/tandrel.h"
#include "window/gadget_ids.h"
#include "window/view_styles.h"
#include "window/window_services.h"

// The stand-in's records of the filmstrip's pictures, by index.
extern std::map<LONG, struct ContentNode*> FilmstripRecords;

namespace {

class Dispatch : public WindowInputTest {
  protected:
    static void TypePath(const char* text) { TypeInPathField(text); }
};

// Menu items of the parts not built here reach their stand-ins with the
// arguments they expect (iconify, new copies and the window geometry are built
// and tested on their own).
TEST_F(Dispatch, MenuIdsReachTheOperationsOfOtherParts) {
    struct Case {
        ULONG id;
        const char* operation;
        const char* argument;  // nullptr: none recorded
    };
    const Case cases[] = {
        {2, "CheckLatestVersion", "0"},
        {44, "ExecuteCommand", "0"},
        {51, "OpenArchive", nullptr},      {55, "AddToArchive", nullptr},
        {52, "ExtractToDefaultPath", nullptr}, {53, "ExtractHere", nullptr},
        {54, "ExtractArchive", nullptr},   {56, "ArchiveThisItem", nullptr},
        {57, "ArchiveEachItemSeparately", nullptr}, {58, "ConvertArchiveToLhA", nullptr},
        {118, "AdvancedSearch", nullptr},
        {59, "TestArchive", nullptr},      {71, "Preferences", "13"},
        {77, "Preferences", "14"},         {82, "Preferences", "18"},
        {120, "DuplicateFileFinder", nullptr}, {121, "GetHash", nullptr},
        {123, "HexView", ""},              {125, "ConvertImage", nullptr},
        {126, "DownloadCoverArt", "data:Fix"}, {127, "ToolTypeEditor", nullptr},
        {130, "OpenNewShellWindow", nullptr}, {131, "Preferences", "0"},
    };
    for (const Case& c : cases) {
        doubles::Reset();
        CancelPrefs = TRUE;  // a Preferences window left with Cancel keeps this window
        PickMenu(c.id);
        EXPECT_EQ(doubles::CallCount(c.operation), 1) << "menu id " << c.id;
        if (c.argument) {
            EXPECT_EQ(doubles::LastArguments()[c.operation], c.argument) << "menu id " << c.id;
        }
    }
    CancelPrefs = FALSE;
}

// The Window menu's sizes are parts of the screen, centred; centring keeps
// the size; full screen goes back to the box before it when picked again
// (the box kept in the preferences, which keep it when told to).
TEST_F(Dispatch, WindowMenusPlaceAndSizeTheWindowOnTheScreen) {
    Prefs->AutosaveWindowPosition = TRUE;
    ScreenMetrics screen{};
    ASSERT_TRUE(ActiveScreenMetrics(&screen));
    auto shown = [] {
        WindowBox box{};
        EXPECT_TRUE(MainWindowBox(&box));
        return box;
    };
    struct Case {
        ULONG id;
        WindowBox box;
    };
    const Case cases[] = {{157, FractionBox(screen, 1, 2)},
                          {155, FractionBox(screen, 3, 4)},
                          {156, FractionBox(screen, 5, 8)},
                          {158, FullScreenBox(screen)},
                          {158, FractionBox(screen, 5, 8)}};
    for (const Case& c : cases) {
        PickMenu(c.id);
        EXPECT_EQ(shown(), c.box) << "menu id " << c.id;
    }
    const WindowBox before = shown();
    ChangeWindow(0, screen.titleBar, before.width, before.height);
    Pump();
    PickMenu(154);
    EXPECT_EQ(shown(), CenteredBox(screen, before.width, before.height));
}

TEST_F(Dispatch, TheAboutItemShowsTheAboutWindow) {
    intuition::QueueScriptedNumber(23);  // its OK button
    PickMenu(6);
    const auto requests = intuition::RecordedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().body.rfind("ARexx port:", 0), 0u) << requests.back().body;
}

TEST_F(Dispatch, PreferencesItemsGoOnToTheRebuildAfterThePreferencesWindow) {
    CancelPrefs = TRUE;  // left with Cancel: the window stays as it is
    PickMenu(131);
    EXPECT_EQ(doubles::CallCount("Preferences"), 1);
    EXPECT_FALSE(CancelPrefs) << "the return from the Preferences window was handled";
    EXPECT_NE(MainWindow, nullptr);
}

TEST_F(Dispatch, MenuIdsOfTheGoMenuShowTheirLists) {
    struct Case {
        ULONG id;
        LONG listKind;
    };
    for (const Case& c : {Case{15, LBL_FAVORITES}, Case{19, LBL_ASSIGNS}, Case{18, LBL_COMPUTER},
                          Case{14, LBL_BOOKMARKS}}) {
        PickMenu(c.id);
        EXPECT_EQ(LBLocation, c.listKind) << "menu id " << c.id;
    }
}

TEST_F(Dispatch, ParentReloadViewStyleAndTabItems) {
    PickMenu(12);
    EXPECT_STREQ(CurrentPath, "data:");
    PickMenu(10);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    PickMenu(97);
    EXPECT_EQ(*StoredViewStyle(LBL_CONTENT), VIEWSTYLE_FILMSTRIP);
    PickMenu(92);
    EXPECT_EQ(*StoredViewStyle(LBL_CONTENT), VIEWSTYLE_DETAILS);
    const LONG tabs = Tabs();
    PickMenu(138);
    EXPECT_EQ(Tabs(), tabs + 1);
    PickMenu(141);
    EXPECT_EQ(Tabs(), tabs);
}

TEST_F(Dispatch, SeveralPicksRunInTurnAndARangeEndsThem) {
    // Go > Computer, then Tools > Get hash: both, in menu order.
    PickAlone(18);
    PickAlone(121);
    Pump();
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    EXPECT_EQ(doubles::CallCount("GetHash"), 1);
    // A select-by-type pick ends the reading: Actions > Execute command does not run.
    PickAlone(900);
    PickAlone(44);
    Pump();
    EXPECT_EQ(doubles::CallCount("ExecuteCommand"), 0);
}

// A "Paste to" item pastes the clipboard into its drawer and leaves the
// shown drawer as it was.
TEST_F(Dispatch, APasteToItemPastesIntoItsDrawer) {
    const auto rows = Rows();
    SelectRow(static_cast<LONG>(std::find(rows.begin(), rows.end(), "alpha.txt") - rows.begin()));
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Key(Qt::Key_C, Qt::ControlModifier);
    // The Computer list's volumes follow the bookmarks and favourites.
    ULONG id = 1200;
    for (;; ++id) {
        auto* item = reinterpret_cast<intuition::Object*>(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
        ASSERT_NE(item, nullptr) << "no Paste to item of data:";
        IPTR label = 0;
        intuition::GetAttr(gadgets::MA_Label, item, &label);
        if (std::strcmp(reinterpret_cast<const char*>(label), "data:") == 0) break;
    }
    PickMenu(id);
    EXPECT_TRUE(std::filesystem::exists(Host("data/alpha.txt")));
    EXPECT_STREQ(CurrentPath, "data:Fix");
}

// The Bookmarks and Favorites menus' entries show the drawer kept, each
// by its place in its list.
TEST_F(Dispatch, KeptDrawersInTheMenusOpenByTheirPlace) {
    TypePath("data:Fix/Letters");
    AddCurrentLocationToBookmarks(FALSE);
    AddCurrentLocationToFavorites(FALSE);
    for (ULONG id : {500u, 600u}) {
        SCOPED_TRACE(id);
        TypePath("data:Fix");
        ASSERT_NE(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id), 0u) << "the menu lists the drawer";
        PickMenu(id);
        EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
        EXPECT_EQ(LBLocation, LBL_CONTENT);
    }
}

// Quit, and Quit all windows, end this copy unless it is the resident one.
TEST_F(Dispatch, QuitSetsDoneOrClosesTheWindowInResidentMode) {
    for (ULONG id : {7u, 8u}) {
        Prefs->UseCommodity = FALSE;
        PickMenu(id);
        EXPECT_TRUE(done) << id;
        done = FALSE;
        Prefs->UseCommodity = TRUE;
        PickMenu(id);
        EXPECT_FALSE(done) << id;
    }
}

// Advanced search from the menu also empties the quick search field.
TEST_F(Dispatch, AdvancedSearchFromTheMenuEmptiesTheSearchField) {
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_SEARCH]), MainIntuitionWindow(),
                              nullptr, gadgets::STRINGA_TextVal, "letters", utility::TAG_END);
    PickMenu(118);
    IPTR text = 0;
    intuition::GetAttr(gadgets::STRINGA_TextVal, Objects[OID_SEARCH], &text);
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "");
    EXPECT_EQ(doubles::CallCount("AdvancedSearch"), 1);
}

TEST_F(Dispatch, GadgetsRunTheirOperations) {
    GadgetUp(OID_PARENT);
    EXPECT_STREQ(CurrentPath, "data:");
    GadgetUp(OID_BACK);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    GadgetUp(OID_FORWARD);
    EXPECT_STREQ(CurrentPath, "data:");
    // A search started empties the field for the next one.
    const auto searchField = [] {
        IPTR text = 0;
        intuition::GetAttr(gadgets::STRINGA_TextVal, Objects[OID_SEARCH], &text);
        return std::string(reinterpret_cast<const char*>(text));
    };
    for (LONG slot : {LONG(OID_SEARCH), LONG(OID_ADVANCEDSEARCH)}) {
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_SEARCH]), MainIntuitionWindow(),
                                  nullptr, gadgets::STRINGA_TextVal, "letters", utility::TAG_END);
        ASSERT_EQ(searchField(), "letters");
        GadgetUp(slot);
        EXPECT_EQ(searchField(), "") << slot;
    }
    EXPECT_EQ(doubles::CallCount("Search"), 1);
    EXPECT_EQ(doubles::CallCount("AdvancedSearch"), 1);
    GadgetUp(OID_VIEWSTYLE);
    EXPECT_TRUE(ActualChooser);
}

// Reload reads the drawer again; History and Layout pop up their choosers;
// the filmstrip's scroller moves the strip to the picture it stands at.
TEST_F(Dispatch, ReloadChooserButtonsAndTheFilmstripScrollerAct) {
    std::ofstream(Host("data/Fix/late.txt")) << "late\n";
    GadgetUp(OID_RELOAD);
    const auto rows = Rows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "late.txt"), rows.end());
    for (LONG slot : {LONG(OID_HISTORY), LONG(OID_LAYOUT)}) {
        ActualChooser = FALSE;
        GadgetUp(slot);
        EXPECT_TRUE(ActualChooser) << slot;
    }
    PickMenu(97);
    ASSERT_NE(Objects[OID_FILMSTRIPSCROLLER], nullptr);
    intuition::SetAttrs(Objects[OID_FILMSTRIPSCROLLER], gadgets::SCROLLER_Total, 5, gadgets::SCROLLER_Visible, 1,
                        gadgets::SCROLLER_Top, 3, utility::TAG_END);
    FilmstripOffset = 0;
    GadgetUp(OID_FILMSTRIPSCROLLER);
    EXPECT_EQ(FilmstripOffset, 3);
}

// The sound page's gadgets reach the player; an MP3 plays only with the
// decoder library there.
TEST_F(Dispatch, TheSoundPageGadgetsReachThePlayer) {
    const struct {
        LONG slot;
        const char* operation;
    } gadgets[] = {{OID_PRE_SOUND_VOLUME, "PreviewSoundVolumeMoved"},
                   {OID_PRE_SOUND_MUTE, "PreviewSoundMuteToggled"},
                   {OID_PRE_SOUND_LOOP, "PreviewSoundLoopToggled"},
                   {OID_PRE_SOUND_PLAY, "PreviewSoundPlay"},
                   {OID_PRE_PLAY_BUTTON, "PreviewSoundPlay"}};
    if (!Prefs->PreviewPane) Key(Qt::Key_F6);
    for (const auto& g : gadgets) {
        ASSERT_NE(Objects[g.slot], nullptr) << g.operation;
        doubles::Reset();
        GadgetUp(g.slot);
        EXPECT_EQ(doubles::CallCount(g.operation), 1) << g.operation;
    }
    struct ContentNode song{};
    std::strcpy(song.cn_TypeText, "MP3 audio");
    struct ContentNode* shown = ContentNode;
    ContentNode = &song;
    const BOOL decoder = FoundMPEGALibrary;
    for (BOOL found : {FALSE, TRUE}) {
        FoundMPEGALibrary = found;
        doubles::Reset();
        GadgetUp(OID_PRE_SOUND_PLAY);
        EXPECT_EQ(doubles::CallCount("PreviewSoundPlay"), found ? 1 : 0);
    }
    FoundMPEGALibrary = decoder;
    ContentNode = shown;
}

// The filmstrip view with its one picture standing for the drawer
// "Letters" (the first row), taken away again at the end. Two clicks at a
// picture make a double click however busy the machine is.
class Filmstrip : public WindowInputTest {
  protected:
    void SetUp() override {
        WindowInputTest::SetUp();
        interval_ = QApplication::doubleClickInterval();
        QApplication::setDoubleClickInterval(600000);
        picture_.tn_Path = const_cast<STRPTR>("data:Fix/Letters.info");
        picture_.tn_UserData1 = 0;
    }
    void TearDown() override {
        if (shown_) {
            intuition::SetGadgetAttrs(Flow(), MainIntuitionWindow(), nullptr, tandrel::TANDREL_Nodes, 0,
                                      utility::TAG_END);
            exec::Remove(reinterpret_cast<exec::Node*>(&picture_.tn_Node));
            FilmstripRecords.clear();
        }
        QApplication::setDoubleClickInterval(interval_);
        WindowInputTest::TearDown();
    }
    static intuition::Gadget* Flow() { return reinterpret_cast<intuition::Gadget*>(Objects[OID_PICTUREFLOW]); }
    void ShowPicture() {
        PickMenu(97);
        ASSERT_EQ(*StoredViewStyle(LBL_CONTENT), VIEWSTYLE_FILMSTRIP);
        ASSERT_EQ(Rows().front(), "Letters");
        FilmstripRecords[0] = static_cast<struct ContentNode*>(RowRecord(exec::GetHead(lblist2)));
        exec::AddTail(FilmstripList, reinterpret_cast<exec::Node*>(&picture_.tn_Node));
        shown_ = true;
        intuition::SetGadgetAttrs(Flow(), MainIntuitionWindow(), nullptr, tandrel::TANDREL_Nodes, FilmstripList,
                                  tandrel::TANDREL_CurrentPosition, tandrel::TANDREL_POS_CENTRE,
                                  tandrel::TANDREL_Current, 0, utility::TAG_END);
        Settle();
    }
    // A click (press or double click, then release) at the strip's centre,
    // or just left of its centre picture (the strip's cells are about as
    // wide as it is high).
    static void ClickPicture(QEvent::Type type, bool leftOfCentre = false) {
        QWidget* strip = intuition::ObjectView(Objects[OID_PICTUREFLOW])->widget();
        const QPoint at(strip->width() / 2 - (leftOfCentre ? strip->height() / 2 + 2 : 0), strip->height() / 2);
        QMouseEvent press(type, at, strip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, strip->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &release);
        Pump();
    }

    tandrel::TandrelNode picture_{};
    bool shown_ = false;
    int interval_ = 0;
};

// A click at the picture selects the drawer's row, a double click opens the drawer.
TEST_F(Filmstrip, AClickSelectsThePicturesRowAndADoubleClickOpensIt) {
    ShowPicture();
    SelectRow(-1);
    ClickPicture(QEvent::MouseButtonPress);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    ClickPicture(QEvent::MouseButtonDblClick);
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
}

// The second click of a double click at the picture opens the picture's
// entry, also when Down made the next entry current (and moved the strip
// on) between the two clicks.
TEST_F(Filmstrip, ADoubleClickOpensThePicturesEntryAfterAKeyMovedOn) {
    ShowPicture();
    ClickPicture(QEvent::MouseButtonPress);
    ASSERT_EQ(SelectedRow(), 0);
    Key(Qt::Key_Down);
    ASSERT_STRNE(ContentNode->cn_Name, "Letters");
    ClickPicture(QEvent::MouseButtonPress, true);
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
}

TEST_F(Dispatch, TypedPathsShowDrawersAndListsOrPutThePathBack) {
    TypePath("data:Fix/Letters");
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
    EXPECT_EQ(TotalNodes, 0);
    TypePath("fAvOrItEs");
    EXPECT_EQ(LBLocation, LBL_FAVORITES);
    TypePath("data:Fix");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    TypePath("DH1:Fix/Letters");  // a device's name: the drawer shows under its volume's
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
    TypePath("data:Fix");
    intuition::QueueScriptedNumber(1);
    intuition::QueueScriptedNumber(1);
    TypePath("nosuch:drawer");
    EXPECT_EQ(RequesterBodies(), (std::vector<std::string>{"Drawer does not exist."}));
    EXPECT_STREQ(CurrentPath, "data:Fix");
    TypePath("data:Fix/missing");
    EXPECT_EQ(RequesterBodies().size(), 2u);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    TypePath("no colon");
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_EQ(RequesterBodies().size(), 2u);
}

// A typed assign shows the drawer it stands for; one of several drawers
// shows the drawer picked, and a cancel puts the path shown before back.
TEST_F(Dispatch, ATypedAssignShowsItsDrawerAndAMultiAssignTheOnePicked) {
    ASSERT_TRUE(dos::AssignLock("Only", dos::Lock("data:Fix", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignLock("Both", dos::Lock("data:Fix/Letters", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignAdd("Both", dos::Lock("data:Fix", dos::SHARED_LOCK)));
    GetAssigns();
    SortMasterAssignsList();
    // data:Fix holds the drawer Letters; Letters itself is empty.
    const auto showsFix = [] {
        const std::vector<std::string> rows = Rows();
        return std::find(rows.begin(), rows.end(), "Letters") != rows.end();
    };
    TypePath("data:Fix/Letters");
    ASSERT_FALSE(showsFix());
    TypePath("Only:");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_TRUE(showsFix());

    TypePath("data:Fix/Letters");
    intuition::QueueScriptedAnswer({1, "return", false});
    TypePath("Both:");
    EXPECT_TRUE(showsFix()) << "the second drawer";
    TypePath("data:Fix/Letters");
    intuition::QueueScriptedAnswer({0, "", true});
    TypePath("Both:");
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
    EXPECT_FALSE(showsFix());
    dos::AssignLock("Only", ZERO);
    dos::AssignLock("Both", ZERO);
}

// A path changed by a script reaches the window with the field still
// showing the old one: the field must follow to the drawer browsed.
TEST_F(Dispatch, AChangedPathIntoTheShownArchiveShowsTheDrawerBrowsed) {
    LBLocation = LBL_ARCHIVE;
    std::strcpy(ArchiveCompletePath, "data:Fix/t.zip");
    OnlineDoubleAnswers.knownArchive = TRUE;
    struct Case {
        const char *changed, *browsed, *shown;
    };
    const Case cases[] = {{"data:Fix/t.zip/manual", "manual/", "data:Fix/t.zip/manual"},
                          {"DATA:fix/T.zip/manual/en/", "manual/en/", "data:Fix/t.zip/manual/en"},
                          {"data:Fix/t.zip", "", "data:Fix/t.zip"}};
    for (const Case& c : cases) {
        intuition::SetAttrs(Objects[OID_PATH], gadgets::STRINGA_TextVal, "data:Fix/t.zip", utility::TAG_END);
        std::strcpy(CurrentPath, c.changed);
        GoToCurrentPath();
        IPTR field = 0;
        intuition::GetAttr(gadgets::STRINGA_TextVal, Objects[OID_PATH], &field);
        EXPECT_EQ(doubles::LastArguments()["ArchiveBrowser"], c.browsed) << c.changed;
        EXPECT_STREQ(reinterpret_cast<const char*>(field), c.shown) << c.changed;
        EXPECT_STREQ(CurrentPath, c.shown);
    }
    OnlineDoubleAnswers.knownArchive = FALSE;
    ArchiveCompletePath[0] = '\0';
    LBLocation = LBL_CONTENT;
}

// In an index, a path typed after the index's title browses that level of
// it; a path typed in the other index is not a level of this one.
TEST_F(Dispatch, ATypedPathInAnIndexBrowsesItsLevel) {
    struct Case {
        LONG shown;
        const char* typed;
        const char* browser;  // nullptr: no index is browsed
        const char* level;
    };
    const Case cases[] = {
        {LBL_OS4DEPOT, "OS4Depot Full/game/demo", "OS4DepotBrowser", "game/demo/"},
        {LBL_OS4DEPOT, "OS4Depot Full/", "OS4DepotBrowser", ""},
        {LBL_AMINET, "Aminet Full/util/", "AminetBrowser", "util/"},
        {LBL_AMINET, "OS4Depot Full/game", nullptr, nullptr},
        {LBL_OS4DEPOT, "Aminet Full/util", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        doubles::Reset();
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        intuition::QueueScriptedNumber(1);  // the requester saying no such drawer
        LBLocation = c.shown;
        std::strcpy(CurrentPath, c.typed);
        GoToCurrentPathFrom("data:Fix");
        EXPECT_EQ(doubles::CallCount("OS4DepotBrowser") + doubles::CallCount("AminetBrowser"), c.browser ? 1 : 0);
        if (c.browser) {
            EXPECT_EQ(doubles::LastArguments()[c.browser], c.level);
        } else {
            EXPECT_STREQ(CurrentPath, "data:Fix") << "the path shown before is put back";
        }
    }
    LBLocation = LBL_CONTENT;
}

// Only the archive's own path and the drawers below it are levels of the
// shown archive: a file whose name begins alike, or an archive the readers
// do not know, is looked for as a drawer.
TEST_F(Dispatch, APathOnlyLikeTheShownArchiveIsNoLevelOfIt) {
    LBLocation = LBL_ARCHIVE;
    std::strcpy(ArchiveCompletePath, "data:Fix/t.zip");
    struct Case {
        const char* typed;
        BOOL known;
    };
    for (const Case& c : {Case{"data:Fix/t.zipper", TRUE}, Case{"data:Fix/t.zip/manual", FALSE}}) {
        SCOPED_TRACE(c.typed);
        doubles::Reset();
        OnlineDoubleAnswers.knownArchive = c.known;
        intuition::QueueScriptedNumber(1);
        std::strcpy(CurrentPath, c.typed);
        GoToCurrentPathFrom("data:Fix");
        EXPECT_EQ(doubles::CallCount("ArchiveBrowser"), 0);
        EXPECT_STREQ(CurrentPath, "data:Fix");
        EXPECT_EQ(RequesterBodies().back(), "Drawer does not exist.");
    }
    EXPECT_EQ(doubles::LastArguments()["CheckIfKnownArchive"], "data:fix/t.zip") << "asked in lower case";
    OnlineDoubleAnswers.knownArchive = FALSE;
    ArchiveCompletePath[0] = '\0';
    LBLocation = LBL_CONTENT;
}

// A window moved or sized keeps its new box in the preferences and scales
// the filmstrip's pictures for it; a tick of the window counts on.
TEST_F(Dispatch, AChangedWindowBoxIsKeptAndTicksAreCounted) {
    Prefs->AutosaveWindowPosition = TRUE;
    intuition::Window* window = MainIntuitionWindow();
    for (ULONG cls : {intuition::IDCMP_CHANGEWINDOW, intuition::IDCMP_NEWSIZE}) {
        SCOPED_TRACE(cls);
        intuition::ChangeWindowBox(window, 20, 30, cls == intuition::IDCMP_NEWSIZE ? 420 : 400, 300);
        Pump();
        Prefs->WindowX = Prefs->WindowY = Prefs->WindowWidth = Prefs->WindowHeight = -1;
        Prefs->FilmstripStyle = Prefs->FilmstripStyle == 1 ? 2 : 1;
        QueueInput(cls, 0);
        EXPECT_EQ(Prefs->WindowX, window->LeftEdge);
        EXPECT_EQ(Prefs->WindowY, window->TopEdge);
        EXPECT_EQ(Prefs->WindowWidth, window->Width);
        EXPECT_EQ(Prefs->WindowHeight, window->Height);
        IPTR style = 0;
        intuition::GetAttr(tandrel::TANDREL_Style, Objects[OID_PICTUREFLOW], &style);
        EXPECT_EQ(static_cast<LONG>(style), Prefs->FilmstripStyle);
    }
    JumpToCount = 0;
    QueueInput(intuition::IDCMP_INTUITICKS, 0);
    EXPECT_EQ(JumpToCount, 1);
}

TEST_F(Dispatch, ExtraMouseButtonsActAsTheirPreferenceSays) {
    Prefs->MiddleButtonAction = 2;  // parent
    Prefs->FourthButtonAction = 3;  // back
    Prefs->FifthButtonAction = 4;   // forward
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::MIDDLEUP);
    EXPECT_STREQ(CurrentPath, "data:");
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::FOURTHUP);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::FIFTHUP);
    EXPECT_STREQ(CurrentPath, "data:");
    Prefs->FifthButtonAction = 0;  // nothing
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::FIFTHUP);
    EXPECT_STREQ(CurrentPath, "data:");
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::MIDDLEDOWN);
    EXPECT_STREQ(CurrentPath, "data:");
    // Open, as Return does: the selected drawer in this tab.
    Prefs->MiddleButtonAction = 1;
    const LONG tabs = Tabs();
    ASSERT_EQ(Rows().front(), "Fix");
    SelectRow(0);
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::MIDDLEUP);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_EQ(Tabs(), tabs);
}

TEST_F(Dispatch, MiddleButtonWithActionFiveOpensTheDrawerInANewTab) {
    Prefs->MiddleButtonAction = 5;
    const LONG tabs = Tabs();
    SelectRow(0);  // the drawer "Letters" sorts first
    QueueInput(intuition::IDCMP_MOUSEBUTTONS, intuition::MIDDLEUP);
    EXPECT_EQ(Tabs(), tabs + 1);
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
}

TEST_F(Dispatch, TheCloseGadgetQuitsOrClosesInResidentMode) {
    QueueInput(intuition::IDCMP_CLOSEWINDOW, 0);
    EXPECT_TRUE(done);
    done = FALSE;
    Prefs->UseCommodity = TRUE;
    QueueInput(intuition::IDCMP_CLOSEWINDOW, 0);
    EXPECT_FALSE(done);
}

}  // namespace
