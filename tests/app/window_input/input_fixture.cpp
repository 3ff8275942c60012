/*
 * Builds a real main window over a private file tree for each test and feeds it input the way a
 * user would. SetUp creates the tree, preferences, classes, hooks, tabs and window in dependency
 * order, and TearDown takes them apart again. The helpers either send Qt events or queue Intuition
 * messages; most then run Pump, which reads the window's input and hands each result to the
 * application's dispatcher. Results show up in application globals such as CurrentPath, LBLocation
 * and lblist2, which the query helpers and the tests read.
 */
#include "input_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <fstream>

#include "app/app_services.h"
#include "app/hooks.h"
#include "app/window_dispatch.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs.h"
#include "doubles/doubles.h"
#include "fileops/progress_window.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/list_refresh.h"
#include "listing/lists_setup.h"
#include "listing/navigation_tree.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/menuclass_internal.h"
#include "platform/gadgets/string.h"
#include "platform/gadgets/chooser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/window_internal.h"
#include "platform/intuition/windowclass.h"
#include "preview/filmstrip_list.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/gui/gui_env.h"
#include "window/gadget_ids.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

// The pointer is asked of the window object at each call, so no helper keeps one from an earlier
// window.
intuition::Window* MainIntuitionWindow() {
    IPTR win = 0;
    intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &win);
    return reinterpret_cast<intuition::Window*>(win);
}

void WindowInputTest::WriteMounts(bool extra) const { WriteMachineMounts(tree_, extra); }

// A failed ASSERT ends SetUp at once; googletest then skips the test body but still runs TearDown,
// which therefore has to cope with a window that was never made.
void WindowInputTest::SetUp() {
    MakeMachineTree("input", {"data/Fix/Letters", "extra/Photos", "prog/Docs"}, tree_);
    root_ = tree_.root;
    // Five files and the drawer "Letters" give the six rows that tests count on.
    for (const char* f : {"alpha.txt", "bravo.txt", "charlie.txt", "delta.txt", "echo.txt"})
        std::ofstream(Host(std::string("data/Fix/") + f)) << f << "\n";
    MakeMachineLists();
    // These three settings make the first tab open on the fixture drawer, so they must be in place
    // before OpenFirstTabs.
    Prefs->DefaultOpenAt = LBL_CONTENT;
    BoundedCopy(Prefs->DefaultOpenAtName, "Fix", sizeof Prefs->DefaultOpenAtName);
    BoundedCopy(Prefs->DefaultOpenAtPath, FIXTURE_DRAWER, sizeof Prefs->DefaultOpenAtPath);
    OpenMachineClasses();
    ASSERT_TRUE(SetUpHooks());
    doubles::Reset();
    // Neither a letter nor a qualifier typed by the test before carries over.
    SameJumpTo = FALSE;
    Qualifier = 0;
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);

    ASSERT_TRUE(SetUpTabs());
    ASSERT_TRUE(CreateMainMenuStrip());
    ASSERT_TRUE(CreateMainLayout());
    MainWindow = Objects[OID_WINDOW];
    ASSERT_TRUE(intuition::DoMethod(MainWindow, intuition::WM_OPEN));
    intuition::SetAttrs(MainWindow, intuition::WINDOW_MenuStrip, MenuStripObj, utility::TAG_END);
    CoupleFilmstripAndScroller();
    Settle();
    SetFirstTab();
    UpdateDevicesList();
    UpdateAllLists();
    BuildNavigationList();
    OpenFirstTabs();
    Pump();
    // Calls recorded while the window was starting up are dropped, so a test sees just those it
    // causes itself.
    doubles::Reset();
}

void WindowInputTest::TearDown() {
    // A finished operation's window stays on show a while; it must not
    // outlive the classes it was made of.
    ProgressWindowClose();
    if (Objects[OID_WINDOW]) {
        // The gadgets let go of their lists before they are disposed of; the lists themselves are
        // freed further down.
        DetachAllLists();
        DisposeHiddenChoosers();
        intuition::DisposeObject(Objects[OID_WINDOW]);
        NullAllGadgets();
    }
    MainWindow = nullptr;
    // The strip was attached to the window in SetUp, so it is freed after the window has gone.
    FreeMainMenuStrip();
    FreeAllTabs(TRUE);
    FreeNavigationList();
    FreeFilmstripList();
    FreeHooks();
    CloseMachineClasses();
    FreeMachineLists();
    ReleaseMachine(tree_);
}

// One pass may post further events, as a layout request leads to a repaint, hence several passes.
void WindowInputTest::Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void WindowInputTest::Pump() {
    Settle();
    UWORD code = 0;
    // Ends when the window has no more input, when a dispatched input has cleared MainWindow, or
    // after 1000 results, so that input which keeps producing input cannot hang the test.
    for (int guard = 0; guard < 1000 && MainWindow; ++guard) {
        const ULONG result = static_cast<ULONG>(intuition::DoMethod(MainWindow, intuition::WM_HANDLEINPUT, &code));
        if (result == intuition::WMHI_LASTMSG) break;
        // The dispatcher is passed the result alone; the code that came with it travels in this
        // global, which must be set first.
        Code = code;
        DispatchWindowResult(result);
    }
}

void WindowInputTest::Key(int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* window = intuition::WindowWidget(MainIntuitionWindow());
    ASSERT_NE(window, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    // sendEvent delivers before it returns, so events on the stack will do. Both are delivered
    // before Pump reads anything.
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    Pump();
}

void WindowInputTest::KeyEvent(bool press, int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* window = intuition::WindowWidget(MainIntuitionWindow());
    ASSERT_NE(window, nullptr);
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers);
    QCoreApplication::sendEvent(window, &event);
}

// A failed ASSERT leaves this helper only: the test is marked failed, but PickMenu still pumps and
// the test body goes on.
void WindowInputTest::PickAlone(ULONG id) {
    auto* item = reinterpret_cast<intuition::Object*>(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
    ASSERT_NE(item, nullptr) << "menu id " << id;
    // The enable state is not what is tested here.
    intuition::SetAttrs(item, gadgets::MA_Disabled, FALSE, utility::TAG_END);
    gadgets::menu::Pick(item, MainIntuitionWindow());
}

void WindowInputTest::PickMenu(ULONG id) {
    PickAlone(id);
    Pump();
}

void WindowInputTest::QueueInput(ULONG cls, UWORD code) {
    intuition::IntuiMessage msg;
    msg.Class = cls;
    msg.Code = code;
    intuition::QueueIntuiMessage(MainIntuitionWindow(), msg);
    Pump();
}

void WindowInputTest::QueueChooserPick(LONG slot, LONG pick) {
    intuition::IntuiMessage msg;
    msg.Class = intuition::IDCMP_IDCMPUPDATE;
    // The slot number doubles as the gadget id by which the update names its chooser.
    intuition::detail::QueueIdcmpUpdate(MainIntuitionWindow(), msg,
                                        {{intuition::GA_ID, IPTR(slot)},
                                         {gadgets::CHOOSER_Selected, IPTR(pick)},
                                         {utility::TAG_END, 0}});
    Pump();
}

void WindowInputTest::QueueWheelStep(LONG x, LONG y, WORD step, UWORD qualifier) {
    intuition::IntuiMessage msg;
    msg.Class = intuition::IDCMP_EXTENDEDMOUSE;
    msg.Code = intuition::IMSGCODE_INTUIWHEELDATA;
    msg.MouseX = static_cast<WORD>(x);
    msg.MouseY = static_cast<WORD>(y);
    msg.Qualifier = qualifier;
    intuition::IntuiWheelData wheel;
    wheel.WheelY = step;
    intuition::detail::QueueWheel(MainIntuitionWindow(), msg, wheel);
    Pump();
}

void WindowInputTest::TypeInPathField(const char* text) {
    intuition::SetAttrs(Objects[OID_PATH], gadgets::STRINGA_TextVal, text, utility::TAG_END);
    // Setting the text queues no input by itself here; the gadget-up reports the entry as
    // finished.
    GadgetUp(OID_PATH);
}

void WindowInputTest::GadgetUp(LONG slot, UWORD code) {
    intuition::QueueGadgetUp(MainIntuitionWindow(), reinterpret_cast<intuition::Gadget*>(Objects[slot]), code);
    Pump();
}

LONG WindowInputTest::SelectedRow() {
    IPTR row = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_Selected, Objects[OID_CONTENT], &row);
    // The cast goes through the signed type so that "no row" comes out as -1.
    return static_cast<LONG>(static_cast<SIPTR>(row));
}

// Does not pump. Tests that need the row's record made current as well move off it and back with
// Down and Up.
void WindowInputTest::SelectRow(LONG row) {
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]), MainIntuitionWindow(), nullptr,
                              gadgets::LISTBROWSER_Selected, row, utility::TAG_END);
}

// Returns the raw unsigned value; for an attribute that can be -1, such as LISTBROWSER_EditNode,
// the caller casts to LONG.
IPTR WindowInputTest::ContentAttr(ULONG attr) {
    IPTR value = 0;
    intuition::GetAttr(attr, Objects[OID_CONTENT], &value);
    return value;
}

std::vector<std::string> WindowInputTest::Rows() {
    std::vector<std::string> names;
    for (exec::Node* row = exec::GetHead(lblist2); row; row = exec::GetSucc(row)) {
        GenericNode* record = RowRecord(row);
        // LBLocation tells which record type the rows carry, so it has to match the list now in
        // lblist2 for the casts to hold.
        if (record && (LBLocation == LBL_CONTENT || LBLocation == LBL_WORKBENCH))
            names.push_back(static_cast<struct ContentNode*>(record)->cn_Name);
        else if (record && LBLocation == LBL_ASSIGNS) names.push_back(static_cast<struct AssignsNode*>(record)->an_Name);
        else if (record && LBLocation == LBL_COMPUTER) names.push_back(static_cast<struct DevicesNode*>(record)->dn_Volume);
        else names.push_back("?");
    }
    return names;
}

// The record starts over at ResetScriptedAnswers, which a test may call midway to count from
// there.
std::vector<std::string> WindowInputTest::RequesterBodies() {
    std::vector<std::string> bodies;
    for (const auto& r : intuition::RecordedRequests()) bodies.push_back(r.body);
    return bodies;
}

LONG WindowInputTest::Tabs() { return Vek_GenericListCount(TabsList) - 1; }
