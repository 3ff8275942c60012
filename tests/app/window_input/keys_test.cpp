// The window's keys typed into a real window on the fixture drawer: moving
// the selection, type-ahead, the parent, opening entries, tabs, the
// clipboard, deleting and the function keys.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "app/main_loop.h"
#include "browse/browse_services.h"
#include "browse/bookmarks.h"
#include "browse/current_tab.h"
#include "browse/tabs.h"
#include "doubles/doubles.h"
#include "input_fixture.h"
#include "listing/assigns.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/intuition/view.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "window/gadget_ids.h"
#include "window/panes.h"
#include "window/window_services.h"

namespace {

namespace fs = std::filesystem;

class Keys : public WindowInputTest {
  protected:
    static LONG RowOf(const std::string& name) {
        auto rows = Rows();
        auto it = std::find(rows.begin(), rows.end(), name);
        return it == rows.end() ? -1 : static_cast<LONG>(it - rows.begin());
    }
    static LONG LastRow() { return static_cast<LONG>(Rows().size()) - 1; }
    // The row of the list showing that entry, or nullptr.
    static exec::Node* RowNamed(const std::string& name) {
        exec::Node* row = exec::GetHead(lblist2);
        for (LONG n = RowOf(name); row && n > 0; --n) row = exec::GetSucc(row);
        return RowOf(name) < 0 ? nullptr : row;
    }
    void TearDown() override {
        for (const char* name : {"ORVANE_DESKTOP_DIR", "ORVANE_DESKTOP_STATE", "ORVANE_COMMANDS"}) unsetenv(name);
        WindowInputTest::TearDown();
    }
    // Files are run by a stand-in WBRun that records its arguments.
    void RecordRuns() {
        const std::string commands = Host("commands");
        fs::create_directories(commands);
        std::ofstream(commands + "/WBRun") << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << Host("wbrun-record") << "'\n";
        fs::permissions(commands + "/WBRun", fs::perms::owner_all);
        setenv("ORVANE_COMMANDS", commands.c_str(), 1);
    }
    // The host paths run, sorted (the runs may end in any order); waits for
    // `expected` of them (a started program may take seconds on a loaded machine).
    std::vector<std::string> Runs(size_t expected) const {
        std::vector<std::string> started;
        for (const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             std::chrono::steady_clock::now() < guard;) {
            started.clear();
            std::ifstream in(Host("wbrun-record"), std::ios::binary);
            for (std::string a; std::getline(in, a, '\0');) started.push_back(a);
            if (started.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::sort(started.begin(), started.end());
        return started;
    }
    // The named rows of a list of drawer entries or desktop items added to
    // the selection, as Shift-clicks add them.
    static void AddToSelection(const std::vector<std::string>& names) {
        for (exec::Node* row = exec::GetHead(lblist2); row; row = exec::GetSucc(row)) {
            auto* item = static_cast<struct ContentNode*>(RowRecord(row));
            if (std::find(names.begin(), names.end(), item->cn_Name) == names.end()) continue;
            item->cn_Selected = TRUE;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
        }
    }
    // F2 on the named row of the details view, as the window is built with
    // inline rename on: the editor on that row, or nullptr.
    QLineEdit* EditName(const std::string& name) {
        Prefs->EnableInlineRename = TRUE;
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]), nullptr, nullptr,
                                  gadgets::LISTBROWSER_Editable, TRUE, utility::TAG_END);
        Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
        SelectRow(RowOf(name));
        Key(Qt::Key_F2);
        EXPECT_EQ(static_cast<LONG>(ContentAttr(gadgets::LISTBROWSER_EditNode)), RowOf(name));
        QLineEdit* editor = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QLineEdit* e : top->findChildren<QLineEdit*>())
                if (e->isVisible() && e->text() == QString::fromStdString(name)) editor = e;
        return editor;
    }
    // Types text into the editor and ends the edit with Return.
    void EndEdit(QLineEdit* editor, const char* text) {
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
        Pump();
    }
};

TEST_F(Keys, TheFixtureDrawerIsShown) {
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(Keys, CursorKeysHomeAndEndMoveTheSelection) {
    const LONG last = LastRow();
    struct Case {
        LONG from;
        int key;
        Qt::KeyboardModifiers modifiers;
        LONG to;
    };
    const Case cases[] = {
        {-1, Qt::Key_Down, Qt::NoModifier, 0},    {-1, Qt::Key_Up, Qt::NoModifier, 0},
        {0, Qt::Key_Down, Qt::NoModifier, 1},     {2, Qt::Key_Up, Qt::NoModifier, 1},
        {0, Qt::Key_Up, Qt::NoModifier, 0},       {last, Qt::Key_Down, Qt::NoModifier, last},
        {1, Qt::Key_Down, Qt::ControlModifier, last}, {3, Qt::Key_Up, Qt::ControlModifier, 0},
        {3, Qt::Key_Home, Qt::NoModifier, 0},     {1, Qt::Key_End, Qt::NoModifier, last},
        {1, Qt::Key_PageDown, Qt::NoModifier, last}, {4, Qt::Key_PageUp, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        SelectRow(c.from);
        Key(c.key, c.modifiers);
        EXPECT_EQ(SelectedRow(), c.to) << "from " << c.from << " key " << std::hex << c.key;
    }
}

// In the filmstrip view the strip shows the picture of the row a key chose
// (each row has its picture, in the same order). The strip went one picture
// on from where its count had stopped, so after the view was switched on
// Down showed the last picture whatever row it selected.
TEST_F(Keys, InTheFilmstripAKeyShowsThePictureOfTheRowItSelects) {
    PickMenu(97);  // View style: Filmstrip
    ASSERT_EQ(Prefs->ContentViewStyle, VIEWSTYLE_FILMSTRIP);
    ASSERT_GT(FilmstripTotalNodes, 3u);
    struct Case {
        LONG from;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{0, Qt::Key_Down, Qt::NoModifier},      {-1, Qt::Key_Down, Qt::NoModifier},
                          {3, Qt::Key_Up, Qt::NoModifier},        {1, Qt::Key_Down, Qt::ControlModifier},
                          {3, Qt::Key_Up, Qt::ControlModifier},   {2, Qt::Key_End, Qt::NoModifier},
                          {2, Qt::Key_Home, Qt::NoModifier},      {1, Qt::Key_Down, Qt::NoModifier}};
    for (const Case& c : cases) {
        SelectRow(c.from);
        Key(c.key, c.modifiers);
        EXPECT_EQ(FilmstripOffset, SelectedRow()) << "from " << c.from << " key " << std::hex << c.key;
    }
    // The strip has no pages: the page keys leave the row.
    const Case pageKeys[] = {{1, Qt::Key_PageDown, Qt::NoModifier},
                             {2, Qt::Key_PageUp, Qt::NoModifier},
                             {1, Qt::Key_Down, Qt::ShiftModifier},
                             {2, Qt::Key_Up, Qt::ShiftModifier}};
    for (const Case& c : pageKeys) {
        SelectRow(c.from);
        Key(c.key, c.modifiers);
        EXPECT_EQ(SelectedRow(), c.from) << "key " << std::hex << c.key;
    }
    PickMenu(92);  // back to Details
}

TEST_F(Keys, AMoveHandlesTheNewRowAsAClickAndAStuckKeyDoesNothing) {
    SelectRow(0);
    Key(Qt::Key_Down);
    ASSERT_NE(ContentNode, nullptr);
    EXPECT_EQ(RowOf(ContentNode->cn_Name), 1);
    // Up on the first row: no list event, so the current record stays.
    SelectRow(0);
    struct ContentNode* before = ContentNode;
    Key(Qt::Key_Up);
    EXPECT_EQ(ContentNode, before);
}

TEST_F(Keys, TypeAheadSelectsTheFirstEntryOfTheLetter) {
    Key(Qt::Key_D);
    EXPECT_EQ(SelectedRow(), RowOf("delta.txt"));
}

// The letters whose Ctrl form is an action (select all, copy, paste...)
// still type ahead when typed alone.
TEST_F(Keys, ALetterWithACtrlActionTypedAloneTypesAhead) {
    for (const char* name : {"quebec.txt", "tango.txt", "whiskey.txt", "xray.txt", "victor.txt", "zulu.txt", "1st.txt"})
        std::ofstream(Host(std::string("data/Fix/") + name)) << name;
    Key(Qt::Key_F5);
    const struct {
        int key;
        const char* row;
    } cases[] = {{Qt::Key_A, "alpha.txt"}, {Qt::Key_C, "charlie.txt"}, {Qt::Key_Q, "quebec.txt"},
                 {Qt::Key_T, "tango.txt"}, {Qt::Key_W, "whiskey.txt"},  {Qt::Key_L, "Letters"},
                 {Qt::Key_X, "xray.txt"},  {Qt::Key_V, "victor.txt"},   {Qt::Key_Z, "zulu.txt"},
                 {Qt::Key_1, "1st.txt"}};
    const LONG tabs = Tabs();
    for (const auto& c : cases) {
        SameJumpTo = FALSE;  // each letter begins a type-ahead of its own
        SelectRow(RowOf("echo.txt"));
        Key(c.key);
        EXPECT_EQ(SelectedRow(), RowOf(c.row)) << c.row;
    }
    EXPECT_EQ(Tabs(), tabs);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_FALSE(done);
    // Alt+T opens a new window: nothing is typed ahead here.
    SameJumpTo = FALSE;
    SelectRow(RowOf("echo.txt"));
    Key(Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(SelectedRow(), RowOf("echo.txt"));
}

TEST_F(Keys, BackspaceGoesUpToTheVolumeThenToTheComputerList) {
    Key(Qt::Key_Backspace);
    EXPECT_STREQ(CurrentPath, "data:");
    EXPECT_NE(RowOf("Fix"), -1);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    Key(Qt::Key_Backspace);  // nothing above the Computer list
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
}

TEST_F(Keys, BackspaceInENVShowsTheAssigns) {
    BoundedCopy(CurrentPath, "ENV:", sizeof CurrentPath);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(LBLocation, LBL_ASSIGNS);
}

TEST_F(Keys, AltLeftAndRightWalkTheHistory) {
    Key(Qt::Key_Backspace);
    ASSERT_STREQ(CurrentPath, "data:");
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_STREQ(CurrentPath, "data:");
}

TEST_F(Keys, ReturnOpensADrawerHereInANewTabOrInANewWindow) {
    const LONG tabs = Tabs();
    SelectRow(RowOf("Letters"));
    Key(Qt::Key_Return, Qt::AltModifier);
    EXPECT_STREQ(CurrentPath, "data:Fix");

    SelectRow(RowOf("Letters"));
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Tabs(), tabs + 1);
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");

    Key(Qt::Key_Backspace);
    SelectRow(RowOf("Letters"));
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
    EXPECT_EQ(Tabs(), tabs + 1);
}

// Return on a bookmark or favorite shows its drawer here, Ctrl+Return in a
// new tab.
TEST_F(Keys, ReturnInTheBookmarksOrFavoritesOpensTheirDrawer) {
    // Letters kept as both, as the menu items keep the drawer shown.
    SelectRow(RowOf("Letters"));
    Key(Qt::Key_Return);
    ASSERT_STREQ(CurrentPath, "data:Fix/Letters");
    AddCurrentLocationToBookmarks(FALSE);
    AddCurrentLocationToFavorites(FALSE);
    Key(Qt::Key_Backspace);
    const struct {
        const char* list;
        LONG kind;
    } lists[] = {{"Favorites", LBL_FAVORITES}, {"Bookmarks", LBL_BOOKMARKS}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            Qualifier = 0;  // shown as by a plain click in the navigation pane
            HandleNavigationListBrowser(l.list);
            ASSERT_EQ(LBLocation, l.kind);
            const LONG tabs = Tabs();
            ASSERT_GE(LastRow(), 0);
            SelectRow(LastRow());
            Key(Qt::Key_Return, held);
            EXPECT_STREQ(CurrentPath, "data:Fix/Letters");
            EXPECT_EQ(LBLocation, LBL_CONTENT);
            EXPECT_EQ(Tabs(), held == Qt::NoModifier ? tabs : tabs + 1);
        }
    }
}

// With several drawers selected, Return alone opens none of them; Ctrl
// opens each in a tab of its own.
TEST_F(Keys, CtrlReturnOnSeveralDrawersOpensEachInANewTab) {
    fs::create_directory(Host("data/Fix/More"));
    Key(Qt::Key_F5);
    const LONG tabs = Tabs();
    auto selectBoth = [] {
        SelectRow(RowOf("Letters"));
        exec::Node* more = exec::GetHead(lblist2);
        for (LONG row = RowOf("More"); row > 0; --row) more = exec::GetSucc(more);
        gadgets::SetListBrowserNodeAttrs(more, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
        ASSERT_EQ(ContentAttr(gadgets::LISTBROWSER_NumSelected), 2u);
    };
    selectBoth();
    Key(Qt::Key_Return);
    EXPECT_EQ(Tabs(), tabs);
    EXPECT_STREQ(CurrentPath, "data:Fix");

    selectBoth();
    Key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Tabs(), tabs + 2);
}

// Return on several desktop items, a tool's row the current one, runs each
// selected tool and project and passes the drawer over.
TEST_F(Keys, ReturnOnSeveralDesktopItemsRunsTheirToolsAndProjects) {
    const std::string desktop = Host("data/Desk");
    fs::create_directories(desktop + "/Projects");
    std::ofstream(desktop + "/notes.txt") << "notes";
    std::ofstream(desktop + "/tool") << "#!/bin/sh\n";
    fs::permissions(desktop + "/tool", fs::perms::owner_all);
    setenv("ORVANE_DESKTOP_DIR", desktop.c_str(), 1);
    setenv("ORVANE_DESKTOP_STATE", Host("desktop.state").c_str(), 1);
    RecordRuns();
    HandleNavigationListBrowser("Workbench");
    ASSERT_EQ(LBLocation, LBL_WORKBENCH);
    SelectRow(RowOf("tool"));
    AddToSelection({"tool", "Projects", "notes.txt"});
    ASSERT_EQ(ContentAttr(gadgets::LISTBROWSER_NumSelected), 3u);
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs(2), (std::vector<std::string>{desktop + "/notes.txt", desktop + "/tool"}));
    EXPECT_EQ(LBLocation, LBL_WORKBENCH) << "no drawer shown";
}

// Return on several drawer entries, a file's row the current one, runs
// each selected file and opens none of the drawers.
TEST_F(Keys, ReturnOnSeveralFilesRunsEachAndOpensNoDrawer) {
    RecordRuns();
    SelectRow(RowOf("alpha.txt"));
    AddToSelection({"alpha.txt", "bravo.txt", "Letters"});
    ASSERT_EQ(ContentAttr(gadgets::LISTBROWSER_NumSelected), 3u);
    Key(Qt::Key_Return);
    EXPECT_EQ(Runs(2), (std::vector<std::string>{Host("data/Fix/alpha.txt"), Host("data/Fix/bravo.txt")}));
    EXPECT_STREQ(CurrentPath, "data:Fix");
}

// In the Computer list Return shows the selected volume here.
TEST_F(Keys, ReturnOpensAVolumeOfTheComputerList) {
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    ASSERT_EQ(LBLocation, LBL_COMPUTER);
    const LONG data = RowOf("data:");  // the fixture's volume
    ASSERT_NE(data, -1);
    SelectRow(data);
    Key(Qt::Key_Return);
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, "data:");
}

TEST_F(Keys, ReturnWithNothingSelectedDoesNothing) {
    SelectRow(-1);
    Key(Qt::Key_Return);
    EXPECT_STREQ(CurrentPath, "data:Fix");
}

// A busy copy reads a quickly typed key after its Ctrl is up again: the key
// still counts as typed with Ctrl, as the window system delivered it.
TEST_F(Keys, ACtrlKeyReadAfterCtrlWentUpKeepsItsCtrl) {
    const LONG tabs = Tabs();
    KeyEvent(true, Qt::Key_Control, Qt::NoModifier);
    KeyEvent(true, Qt::Key_T, Qt::ControlModifier);
    KeyEvent(false, Qt::Key_Control, Qt::ControlModifier);
    KeyEvent(false, Qt::Key_T, Qt::NoModifier);
    Pump();
    EXPECT_EQ(Tabs(), tabs + 1) << "Ctrl+T opened a tab";
    EXPECT_EQ(Rows().size(), 6u) << "the list is as it was: no type-ahead";
}

TEST_F(Keys, CtrlKeysOpenSwitchAndCloseTabs) {
    const LONG tabs = Tabs();
    struct TabsNode* first = TabsNode;
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Tabs(), tabs + 1);
    struct TabsNode* second = TabsNode;
    EXPECT_NE(second, first);
    Key(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(TabsNode, first);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(TabsNode, second);
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TabsNode, first);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Tabs(), tabs);
    Key(Qt::Key_T, Qt::AltModifier);
}

// Ctrl with a digit shows that tab; 0 the tenth.
TEST_F(Keys, CtrlAndADigitSwitchToThatTab) {
    std::vector<struct TabsNode*> tabs;
    while (Tabs() < 10) Key(Qt::Key_T, Qt::ControlModifier);
    for (LONG n = 1; n <= 10; ++n) {
        Key(n == 1 ? Qt::Key_1 : Qt::Key_Tab, Qt::ControlModifier);
        tabs.push_back(TabsNode);
    }
    const struct {
        int key;
        size_t tab;
    } cases[] = {{Qt::Key_9, 8}, {Qt::Key_0, 9}, {Qt::Key_1, 0}, {Qt::Key_5, 4}};
    for (const auto& c : cases) {
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(TabsNode, tabs[c.tab]) << "tab " << c.tab + 1;
    }
}

// Ctrl+C then Ctrl+V in another drawer copies the file; Ctrl+X moves it.
TEST_F(Keys, CopyOrCutAndPasteWithTheKeys) {
    const struct {
        int key;
        const char* file;
        bool stays;
    } cases[] = {{Qt::Key_C, "alpha.txt", true}, {Qt::Key_X, "bravo.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (std::strcmp(CurrentPath, "data:Fix") != 0) Key(Qt::Key_Backspace);  // back from the last paste
        ASSERT_STREQ(CurrentPath, "data:Fix");
        SelectRow(RowOf(c.file));
        Key(Qt::Key_Down);
        Key(Qt::Key_Up);
        Key(c.key, Qt::ControlModifier);
        SelectRow(RowOf("Letters"));
        Key(Qt::Key_Return);
        ASSERT_STREQ(CurrentPath, "data:Fix/Letters");
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(fs::exists(Host(std::string("data/Fix/Letters/") + c.file)));
        EXPECT_EQ(fs::exists(Host(std::string("data/Fix/") + c.file)), c.stays);
    }
}

// Ctrl+A selects every row and Ctrl+Z none; Alt+Q ends the copy.
TEST_F(Keys, SelectionKeysAndAltQ) {
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ContentAttr(gadgets::LISTBROWSER_NumSelected), Rows().size());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ContentAttr(gadgets::LISTBROWSER_NumSelected), 0u);
    EXPECT_FALSE(done);
    Key(Qt::Key_Q, Qt::AltModifier);
    EXPECT_TRUE(done);
    done = FALSE;
}

TEST_F(Keys, DelAsksAndShiftDelDeletesWithoutAsking) {
    SelectRow(RowOf("bravo.txt"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{0, "", true});  // closed: nothing deleted
    Key(Qt::Key_Delete);
    EXPECT_EQ(RequesterBodies().size(), 1u);
    EXPECT_TRUE(fs::exists(Host("data/Fix/bravo.txt")));

    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    SelectRow(RowOf("bravo.txt"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(RequesterBodies().empty());
    EXPECT_FALSE(fs::exists(Host("data/Fix/bravo.txt")));
}

TEST_F(Keys, EscapeQuitsOnlyWhenThePreferenceSaysSo) {
    Key(Qt::Key_Escape);
    EXPECT_FALSE(done);
    Prefs->EscapeToQuit = TRUE;
    Prefs->UseCommodity = TRUE;
    Key(Qt::Key_Escape);
    EXPECT_FALSE(done);
    Prefs->UseCommodity = FALSE;
    Key(Qt::Key_Escape);
    EXPECT_TRUE(done);
    done = FALSE;
}

TEST_F(Keys, F5ReadsTheDrawerAgainAndF6TogglesThePreview) {
    std::ofstream(Host("data/Fix/foxtrot.txt")) << "new\n";
    Key(Qt::Key_F5);
    EXPECT_NE(RowOf("foxtrot.txt"), -1);
    const BOOL preview = Prefs->PreviewPane;
    Key(Qt::Key_F6);
    EXPECT_NE(Prefs->PreviewPane, preview);
}

// Left and Right scroll the details sideways by a step, a page with Shift,
// to the edge with Ctrl; the selection stays where it was.
TEST_F(Keys, LeftAndRightScrollTheListSideways) {
    PickMenu(92);  // the details view, its columns wider than the narrowed window
    ChangeWindow(0, 0, 160, 300);
    Pump();
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : intuition::ObjectView(Objects[OID_CONTENT])->widget()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Horizontal) bar = b;
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), bar->pageStep() + 2 * bar->singleStep()) << "the columns are wider than the list";
    SelectRow(RowOf("alpha.txt"));
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int position;  // -1: the right edge
    } moves[] = {{Qt::Key_Right, Qt::NoModifier, bar->singleStep()},
                 {Qt::Key_Right, Qt::ShiftModifier, bar->singleStep() + bar->pageStep()},
                 {Qt::Key_Left, Qt::NoModifier, bar->pageStep()},
                 {Qt::Key_Right, Qt::ControlModifier, -1},
                 {Qt::Key_Left, Qt::ShiftModifier, bar->maximum() - bar->pageStep()},
                 {Qt::Key_Left, Qt::ControlModifier, 0}};
    for (const auto& m : moves) {
        Key(m.key, m.modifiers);
        EXPECT_EQ(bar->value(), m.position < 0 ? bar->maximum() : m.position) << m.key << " " << m.modifiers;
        EXPECT_EQ(SelectedRow(), RowOf("alpha.txt"));
    }
}

// F3 puts the cursor in the search field, F4 and Ctrl+L in the path field,
// ready to be typed into; the letter L is not typed ahead.
TEST_F(Keys, F3F4AndCtrlLPutTheCursorInTheirField) {
    const auto cursorIn = [](LONG slot) {
        intuition::GadgetView* view = intuition::ObjectView(Objects[slot]);
        QWidget* field = view ? view->widget() : nullptr;
        if (field && !qobject_cast<QLineEdit*>(field)) field = field->findChild<QLineEdit*>();
        return field && field->window()->focusWidget() == field;
    };
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        LONG slot, other;
    } cases[] = {{Qt::Key_F3, Qt::NoModifier, OID_SEARCH, OID_PATH},
                 {Qt::Key_F4, Qt::NoModifier, OID_PATH, OID_SEARCH},
                 {Qt::Key_L, Qt::ControlModifier, OID_PATH, OID_SEARCH}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        intuition::ObjectView(Objects[OID_CONTENT])->widget()->setFocus();
        ASSERT_FALSE(cursorIn(c.slot));
        SelectRow(RowOf("alpha.txt"));
        Key(c.key, c.modifiers);
        EXPECT_TRUE(cursorIn(c.slot));
        EXPECT_FALSE(cursorIn(c.other));
        EXPECT_EQ(SelectedRow(), RowOf("alpha.txt")) << "nothing was typed ahead";
    }
}

// F7 shows or hides the tag list of the sound or the EXIF list of the
// picture the preview shows; on another page it does nothing.
TEST_F(Keys, F7TogglesTheDataListOfTheSoundOrPictureShown) {
    if (!Prefs->PreviewPane) Key(Qt::Key_F6);
    ASSERT_TRUE(Prefs->PreviewPane);
    const auto showPage = [](LONG page) {
        intuition::SetAttrs(Objects[OID_PREVIEWPAGES], gadgets::PAGE_Current, page, utility::TAG_END);
        PreviewPage = page;
    };
    const BOOL sound = MP3DataPaneOpen, picture = EXIFDataPaneOpen;
    showPage(PREVIEWPAGE_TEXT);
    Key(Qt::Key_F7);
    EXPECT_EQ(MP3DataPaneOpen, sound);
    EXPECT_EQ(EXIFDataPaneOpen, picture);
    showPage(PREVIEWPAGE_SOUND);
    Key(Qt::Key_F7);
    EXPECT_NE(MP3DataPaneOpen, sound);
    EXPECT_EQ(EXIFDataPaneOpen, picture);
    showPage(PREVIEWPAGE_PICTURE);
    Key(Qt::Key_F7);
    EXPECT_NE(EXIFDataPaneOpen, picture);
    EXPECT_NE(MP3DataPaneOpen, sound) << "the sound's list is left as it was";
}

// F6 brings the pane back empty: it then shows the page of what is
// selected, or of the Computer list itself, as a click would.
TEST_F(Keys, F6ShowsThePageOfWhatIsSelectedOrShown) {
    // The page was shown, and no reset of the pane came after it.
    auto shownLast = [](const std::string& page) {
        const std::vector<std::string>& calls = doubles::Sequence();
        auto shown = std::find(calls.rbegin(), calls.rend(), page);
        return shown != calls.rend() && std::find(calls.rbegin(), shown, "SetPreviewPaneNone") == shown;
    };
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(Host("data/Fix/photo.png")), "PNG");
    Key(Qt::Key_F5);
    if (Prefs->PreviewPane) Key(Qt::Key_F6);
    ASSERT_FALSE(Prefs->PreviewPane);
    SelectRow(RowOf("photo.png"));
    doubles::Reset();
    Key(Qt::Key_F6);
    ASSERT_TRUE(Prefs->PreviewPane);
    EXPECT_TRUE(shownLast("SetPreviewImage"));
    EXPECT_EQ(doubles::LastArguments()["SetPreviewImage"], "data:Fix/photo.png");

    Key(Qt::Key_F6);
    HandleNavigationListBrowser("Computer");
    doubles::Reset();
    Key(Qt::Key_F6);
    EXPECT_TRUE(shownLast("PreviewComputer"));
}

TEST_F(Keys, F2EditsTheSelectedNameInPlaceAndTheEditRenamesTheFile) {
    QLineEdit* editor = EditName("bravo.txt");
    ASSERT_NE(editor, nullptr) << "no editor on the row";
    EndEdit(editor, "zulu.txt");
    EXPECT_TRUE(fs::exists(Host("data/Fix/zulu.txt")));
    EXPECT_FALSE(fs::exists(Host("data/Fix/bravo.txt")));
    // The entry is known by its new name from now on: its path, and the key
    // the tab keeps for the row last clicked.
    ASSERT_NE(RowNamed("zulu.txt"), nullptr);
    auto* record = static_cast<struct ContentNode*>(RowRecord(RowNamed("zulu.txt")));
    EXPECT_STREQ(ContentPath(record), "data:Fix/zulu.txt");
    EXPECT_STREQ(UserData, "zulu.txt");
}

// The renamed row takes its place in the name order and stays selected.
TEST_F(Keys, F2SortsTheRenamedRowIntoItsPlace) {
    struct Case {
        const char* from;
        const char* to;
        LONG row;  // drawers first: "Letters" stays row 0
    } cases[] = {{"bravo.txt", "zulu.txt", 5}, {"echo.txt", "able.txt", 1}};
    for (const Case& c : cases) {
        QLineEdit* editor = EditName(c.from);
        ASSERT_NE(editor, nullptr) << "no editor on " << c.from;
        EndEdit(editor, c.to);
        EXPECT_EQ(RowOf(c.to), c.row) << c.to;
        EXPECT_EQ(SelectedRow(), c.row) << c.to;
    }
}

// A name another file of the drawer has is refused with a message: neither
// file changes and the row keeps its name; a free name then renames the
// file and the details pane tells the new name.
TEST_F(Keys, F2ToANameTakenSaysSoAndRenamesNothing) {
    QLineEdit* editor = EditName("bravo.txt");
    ASSERT_NE(editor, nullptr) << "no editor on the row";
    intuition::QueueScriptedNumber(0);
    EndEdit(editor, "charlie.txt");
    EXPECT_EQ(RequesterBodies(), (std::vector<std::string>{"File already exists."}));
    EXPECT_TRUE(fs::exists(Host("data/Fix/bravo.txt")));
    std::string kept;
    std::ifstream other(Host("data/Fix/charlie.txt"));
    std::getline(other, kept);
    EXPECT_EQ(kept, "charlie.txt") << "the other file is left as it was";
    EXPECT_GE(RowOf("bravo.txt"), 0);
    editor = EditName("bravo.txt");
    ASSERT_NE(editor, nullptr);
    EndEdit(editor, "yankee.txt");
    EXPECT_TRUE(fs::exists(Host("data/Fix/yankee.txt")));
    EXPECT_STREQ(Details1Buffer, "yankee.txt");
}

// A change of case alone is a rename on the disk too, and the row shows
// what the disk holds.
TEST_F(Keys, F2WithAChangeOfCaseAloneRenamesOnTheDisk) {
    QLineEdit* editor = EditName("bravo.txt");
    ASSERT_NE(editor, nullptr) << "no editor on the row";
    EndEdit(editor, "BRAVO.txt");
    EXPECT_TRUE(fs::exists(Host("data/Fix/BRAVO.txt")));
    EXPECT_FALSE(fs::exists(Host("data/Fix/bravo.txt")));
    EXPECT_GE(RowOf("BRAVO.txt"), 0);
}

// The Return that ends the edit is no Return of the list: the renamed drawer
// is not entered, with its name changed or left as it was.
TEST_F(Keys, TheReturnThatEndsAnF2EditOpensNothing) {
    for (const char* name : {"Letters", "Mail"}) {
        QLineEdit* editor = EditName("Letters");  // left as it was first, then renamed
        ASSERT_NE(editor, nullptr) << name;
        EndEdit(editor, name);
        EXPECT_STREQ(CurrentPath, "data:Fix") << name;
        EXPECT_TRUE(fs::is_directory(Host(std::string("data/Fix/") + name))) << name;
    }
}

// A name taken by a drawer or by a file is refused with the requester
// naming that kind, and the edited cell shows the entry's own name again.
TEST_F(Keys, F2ToATakenNameTellsWhatKindHasItAndTheCellShowsTheOldName) {
    fs::create_directories(Host("data/Fix/Mail"));
    struct Case {
        const char* name;
        const char* typed;
        LONG refusal;
    } cases[] = {{"Letters", "Mail", 451}, {"charlie.txt", "alpha.txt", 453}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t asked = RequesterBodies().size();
        QLineEdit* editor = EditName(c.name);
        ASSERT_NE(editor, nullptr);
        intuition::QueueScriptedNumber(0);
        EndEdit(editor, c.typed);
        const std::vector<std::string> bodies = RequesterBodies();
        ASSERT_EQ(bodies.size(), asked + 1);
        EXPECT_EQ(bodies.back(), Vek_LocaleString(c.refusal));
        EXPECT_TRUE(fs::exists(Host(std::string("data/Fix/") + c.name)));
        exec::Node* row = RowNamed(c.name);
        ASSERT_NE(row, nullptr);
        IPTR cell = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Column, DetailsNameColumnNum, gadgets::LBNCA_Text, &cell,
                                         utility::TAG_END);
        ASSERT_NE(cell, 0u);
        EXPECT_STREQ(reinterpret_cast<const char*>(cell), c.name);
    }
}

TEST_F(Keys, F2DoesNothingWithoutThePreferenceASelectionOrANameColumn) {
    struct Case {
        const char* name;
        BOOL enabled;
        LONG viewStyle;
        bool selected;
    };
    const Case cases[] = {
        {"preference off", FALSE, VIEWSTYLE_DETAILS, true},
        {"tiles", TRUE, VIEWSTYLE_TILES, true},
        {"nothing selected", TRUE, VIEWSTYLE_LIST, false},
    };
    for (const Case& c : cases) {
        Prefs->EnableInlineRename = c.enabled;
        Prefs->ContentViewStyle = c.viewStyle;
        SelectRow(c.selected ? RowOf("bravo.txt") : -1);
        Key(Qt::Key_F2);
        EXPECT_EQ(static_cast<LONG>(ContentAttr(gadgets::LISTBROWSER_EditNode)), -1) << c.name;
    }
}

TEST_F(Keys, AMultiDirectoryAssignOpensTheDrawerPickedHereOrInATabAndCancelOpensNothing) {
    ASSERT_TRUE(dos::AssignLock("Both", dos::Lock("data:Fix/Letters", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignAdd("Both", dos::Lock("data:Fix", dos::SHARED_LOCK)));
    GetAssigns();
    SortMasterAssignsList();
    struct Case {
        const char* name;
        intuition::ScriptedAnswer answer;
        const char* path;  // nullptr: the Assigns list stays
    };
    const Case cases[] = {
        {"first drawer", {0, "return", false}, "data:Fix/Letters"},
        {"second drawer", {1, "return", false}, "data:Fix"},
        {"cancelled", {0, "", true}, nullptr},
    };
    // Return and a double-click on the row open it alike; opened in a tab,
    // the drawer picked has a tab of its own.
    enum class Way { Return, DoubleClick, InATab };
    for (Way way : {Way::Return, Way::DoubleClick, Way::InATab}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " way " + std::to_string(int(way)));
            HandleNavigationListBrowser("Assigns");
            ASSERT_EQ(LBLocation, LBL_ASSIGNS);
            SelectRow(RowOf("Both:"));
            const LONG tabs = Tabs();
            intuition::QueueScriptedAnswer(c.answer);
            if (way == Way::DoubleClick) {
                ForceRelEvent = gadgets::LBRE_DOUBLECLICK;
                GadgetUp(OID_CONTENT);
            } else if (way == Way::Return) {
                Key(Qt::Key_Return);
            } else {
                OpenMultipleNewTabs();
            }
            EXPECT_EQ(Tabs(), tabs + (way == Way::InATab && c.path ? 1 : 0));
            if (c.path) {
                EXPECT_EQ(LBLocation, LBL_CONTENT);
                EXPECT_STREQ(CurrentPath, c.path);
            } else {
                EXPECT_EQ(LBLocation, LBL_ASSIGNS);
            }
        }
    }
    dos::AssignLock("Both", ZERO);
}

}  // namespace
