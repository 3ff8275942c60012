/*
 * Makes the tree, lists, classes and one tab that a main window needs, opens the window over them
 * and undoes it all afterwards. The lists and the tab live in program globals, so one machine can
 * stand at a time. SetUp has to run before Open, and TearDown closes the window before it frees
 * the lists that were attached to it.
 */
#include "window/layout/window_fixture.h"

#include <QImage>
#include <fstream>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "prefs/prefs_record.h"
#include "platform/intuition/windowclass.h"
#include "preview/filmstrip_list.h"
#include "support/gui/gui_env.h"
#include "doubles/doubles.h"
#include "window/gadget_ids.h"
#include "window/layout/window_machine_parts.h"

// The one path given creates Fix as well as Letters, so the files have a drawer to go into. Each
// text stream is a temporary, closed and written out at the end of its statement.
void WindowMachine::MakeTree() {
    MakeMachineTree("window", {"data/Fix/Letters"}, tree_);
    std::ofstream(Host("Fix/notes.txt")) << "Shopping list\n";
    std::ofstream(Host("Fix/readme.txt")) << "A small fixture drawer.\n";
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(70, 130, 180));
    picture.save(QString::fromStdString(Host("Fix/sky.png")));
}

void WindowMachine::MakeLists() {
    MakeMachineLists();
    ContentList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    HistoryChooserList = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    LBLocation = LBL_CONTENT;
}

// The row holds "Fix" as number 0 and "+" as number 1. currTab points at a node that tabslist
// owns, so TearDown frees it with the list and merely clears the pointer.
void WindowMachine::MakeTab() {
    tabslist = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, nullptr));
    currTab = gadgets::AllocClickTabNode(gadgets::TNA_Text, "Fix", gadgets::TNA_Number, 0, utility::TAG_END);
    exec::AddTail(tabslist, currTab);
    exec::AddTail(tabslist, gadgets::AllocClickTabNode(gadgets::TNA_Text, "+", gadgets::TNA_Number, 1,
                                                       utility::TAG_END));
    FirstTabID = 0;
    TabsNode = static_cast<struct TabsNode*>(
        static_cast<void*>(Vek_CreateGenericListNode(sizeof(struct TabsNode), "tab")));
}

// The tree comes first because it sets up the file namespace, and the lists next because they
// bring the memory setup and the preferences.
void WindowMachine::SetUp() {
    MakeTree();
    MakeLists();
    OpenMachineClasses();
    MakeTab();
    doubles::Reset();
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
}

BOOL WindowMachine::Open() {
    if (!CreateMainLayout()) return FALSE;
    MainWindow = Objects[OID_WINDOW];
    if (!intuition::DoMethod(MainWindow, intuition::WM_OPEN)) return FALSE;
    Settle();
    return TRUE;
}

void WindowMachine::Settle() {
    // Handling one event may post others, so several rounds are run.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

void ShowPreviewWithKnownShares(LONG previewStyle) {
    Prefs->PreviewPane = TRUE;
    Prefs->PreviewStyle = previewStyle;
    Prefs->NavigationWidth = 28;
    Prefs->ContentHeight = Prefs->ContentWidth = 40;
    Prefs->ThumbnailPreviewWidth = 20;
    Prefs->DetailsHeight = 20;
}

// With slots 12 and 40 unshown the result is "12 40 ", a space after each number. Empty slots are
// skipped.
std::string WindowMachine::UnshownGadgets() {
    Settle();
    std::string unshown;
    for (LONG slot = 0; slot < OBJECTS_COUNT; ++slot) {
        const bool popup = slot >= OID_HISTORY_POPUP && slot <= OID_LAYOUT_POPUP;
        if (Objects[slot] && slot != OID_WINDOW && !popup && !intuition::ObjectView(Objects[slot]))
            unshown += std::to_string(slot) + " ";
    }
    return unshown;
}

void WindowMachine::Close() {
    if (!Objects[OID_WINDOW]) return;
    // Lists come off their gadgets first, since disposing the window disposes the gadgets in it
    // too.
    DetachAllLists();
    DisposeHiddenChoosers();
    intuition::DisposeObject(Objects[OID_WINDOW]);
    NullAllGadgets();
    MainWindow = nullptr;
}

void WindowMachine::TearDown() {
    Close();
    FreeContentList(TRUE);
    FreeNavigationList();
    FreeFilmstripList();
    CloseMachineClasses();
    while (exec::Node* n = exec::RemHead(tabslist)) gadgets::FreeClickTabNode(n);
    exec::FreeSysObject(exec::ASOT_LIST, tabslist);
    tabslist = nullptr;
    currTab = nullptr;
    // Has to come before FreeMachineLists, which ends with the memory cleanup.
    Vek_FreeNode(TabsNode);
    TabsNode = nullptr;
    gadgets::FreeListBrowserList(lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, HistoryChooserList);
    lblist2 = nullptr;
    HistoryChooserList = nullptr;
    Vek_DeleteGenericList(ContentList);
    ContentList = nullptr;
    FreeMachineLists();
    ReleaseMachine(tree_);
}
