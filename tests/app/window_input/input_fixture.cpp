#include "input_fixture.h"

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "app/app_services.h"
#include "app/hooks.h"
#include "app/window_dispatch.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs.h"
#include "common/prefs_defaults.h"
#include "doubles/doubles.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/list_refresh.h"
#include "listing/lists_setup.h"
#include "listing/navigation_tree.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/exec/class_library.h"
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
#include "support/infodata_class.h"
#include "support/memory.h"
#include "support/preview_image_class.h"
#include "support/progress_bar_class.h"
#include "window/gadget_ids.h"
#include "window/image_table.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace fs = std::filesystem;

namespace {

std::string FromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}
std::string ProgramDrawer() { return FromEnvironment("ORVANE_DRAWER", "Orvane"); }

exec::Library* tandrelLibrary = nullptr;

intuition::Window* Win() {
    IPTR win = 0;
    intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &win);
    return reinterpret_cast<intuition::Window*>(win);
}

}  // namespace

void WindowInputTest::WriteMounts(bool extra) const {
    std::ofstream(tmp_ + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
                                          "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n"
                                       << (extra ? "52 28 8:5 / /extra rw - ext4 /dev/sda5 rw\n" : "");
}

void WindowInputTest::SetUp() {
    char pattern[] = "/tmp/orvane-input-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = fs::canonical(pattern).string();
    root_ = tmp_ + "/root";
    for (const char* d : {"home/user", "data/Fix/Letters", "extra/Photos", "run/user", "prog/Docs"})
        fs::create_directories(root_ + "/" + d);
    for (const char* f : {"alpha.txt", "bravo.txt", "charlie.txt", "delta.txt", "echo.txt"})
        std::ofstream(Host(std::string("data/Fix/") + f)) << f << "\n";
    WriteMounts(false);
    for (const char* d : {"sysblock", "labels"}) fs::create_directories(tmp_ + "/" + d);
    dos::HostConfig config;
    config.systemDir = root_ + "/home/user/System";
    config.skeletonDir = FromEnvironment("ORVANE_BUILD_DIR", ".") + "/system";
    config.runtimeDir = root_ + "/run/user/orvane";
    config.homeDir = root_ + "/home/user";
    config.progDir = ProgramDrawer();
    config.mountInfo = tmp_ + "/mountinfo";
    config.mountRoot = root_;
    config.sysBlockDir = tmp_ + "/sysblock";
    config.labelDir = tmp_ + "/labels";
    ASSERT_TRUE(dos::InitNamespace(config));
    dos::UnLock(dos::CurrentDir(ZERO));

    ActiveScreen = intuition::LockPubScreen(nullptr);
    ASSERT_NE(ActiveScreen, nullptr);
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    ApplyPrefsDefaults();
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    Prefs->DefaultOpenAt = LBL_CONTENT;
    BoundedCopy(Prefs->DefaultOpenAtName, "Fix", sizeof Prefs->DefaultOpenAtName);
    BoundedCopy(Prefs->DefaultOpenAtPath, FIXTURE_DRAWER, sizeof Prefs->DefaultOpenAtPath);
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    ASSERT_TRUE(SetUpChooserLists());
    RestoreDefaultColumnInfos();
    ASSERT_TRUE(CreateColumnInfoAll());
    LinksList = Vek_CreateGenericList();
    ASSERT_TRUE(InfoData_Init());
    ASSERT_TRUE(Vek_PreviewImage_Init());
    ASSERT_TRUE(Vek_ProgressBar_Init());
    LabelClass = gadgets::LabelClass();
    ASSERT_TRUE(LoadBitMapImages());
    tandrelLibrary = exec::OpenClassLibrary((ProgramDrawer() + "/Tools/tandrel.gadget").c_str(), 1);
    TandrelClass = static_cast<intuition::Class*>(exec::ClassOfLibrary(tandrelLibrary));
    ASSERT_TRUE(SetUpHooks());
    doubles::Reset();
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
    doubles::Reset();
}

void WindowInputTest::TearDown() {
    if (Objects[OID_WINDOW]) {
        DetachAllLists();
        DisposeHiddenChoosers();
        intuition::DisposeObject(Objects[OID_WINDOW]);
        NullAllGadgets();
    }
    MainWindow = nullptr;
    FreeMainMenuStrip();
    FreeAllTabs(TRUE);
    FreeNavigationList();
    FreeFilmstripList();
    FreeHooks();
    exec::CloseLibrary(tandrelLibrary);
    tandrelLibrary = nullptr;
    TandrelClass = nullptr;
    DisposeBitMapImages();
    LabelClass = nullptr;
    Vek_ProgressBar_ShutDown();
    Vek_PreviewImage_ShutDown();
    InfoData_ShutDown();
    Vek_DeleteGenericList(LinksList);
    LinksList = nullptr;
    FreeColumnInfoAll();
    FreeChooserLists();
    FreeOtherLists();
    FreeGenericLists();
    FreePrefs();
    Vek_MemoryCleanup();
    intuition::UnlockPubScreen(nullptr, ActiveScreen);
    ActiveScreen = nullptr;
    intuition::EnableScriptedAnswers(false);
    fs::remove_all(tmp_);
}

void WindowInputTest::Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void WindowInputTest::Pump() {
    Settle();
    UWORD code = 0;
    for (int guard = 0; guard < 1000 && MainWindow; ++guard) {
        const ULONG result = static_cast<ULONG>(intuition::DoMethod(MainWindow, intuition::WM_HANDLEINPUT, &code));
        if (result == intuition::WMHI_LASTMSG) break;
        Code = code;
        DispatchWindowResult(result);
    }
}

void WindowInputTest::Key(int qtKey, Qt::KeyboardModifiers modifiers) {
    QWidget* window = intuition::WindowWidget(Win());
    ASSERT_NE(window, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
    Pump();
}

void WindowInputTest::PickAlone(ULONG id) {
    auto* item = reinterpret_cast<intuition::Object*>(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
    ASSERT_NE(item, nullptr) << "menu id " << id;
    // The enable state is not what is tested here.
    intuition::SetAttrs(item, gadgets::MA_Disabled, FALSE, utility::TAG_END);
    gadgets::menu::Pick(item, Win());
}

void WindowInputTest::PickMenu(ULONG id) {
    PickAlone(id);
    Pump();
}

void WindowInputTest::QueueInput(ULONG cls, UWORD code) {
    intuition::IntuiMessage msg;
    msg.Class = cls;
    msg.Code = code;
    intuition::QueueIntuiMessage(Win(), msg);
    Pump();
}

void WindowInputTest::QueueChooserPick(LONG slot, LONG pick) {
    intuition::IntuiMessage msg;
    msg.Class = intuition::IDCMP_IDCMPUPDATE;
    intuition::detail::QueueIdcmpUpdate(Win(), msg,
                                        {{intuition::GA_ID, IPTR(slot)},
                                         {gadgets::CHOOSER_Selected, IPTR(pick)},
                                         {utility::TAG_END, 0}});
    Pump();
}

void WindowInputTest::QueueWheelStep(LONG x, LONG y, WORD step) {
    intuition::IntuiMessage msg;
    msg.Class = intuition::IDCMP_EXTENDEDMOUSE;
    msg.Code = intuition::IMSGCODE_INTUIWHEELDATA;
    msg.MouseX = static_cast<WORD>(x);
    msg.MouseY = static_cast<WORD>(y);
    intuition::IntuiWheelData wheel;
    wheel.WheelY = step;
    intuition::detail::QueueWheel(Win(), msg, wheel);
    Pump();
}

void WindowInputTest::TypeInPathField(const char* text) {
    intuition::SetAttrs(Objects[OID_PATH], gadgets::STRINGA_TextVal, text, utility::TAG_END);
    GadgetUp(OID_PATH);
}

void WindowInputTest::GadgetUp(LONG slot, UWORD code) {
    intuition::QueueGadgetUp(Win(), reinterpret_cast<intuition::Gadget*>(Objects[slot]), code);
    Pump();
}

LONG WindowInputTest::SelectedRow() {
    IPTR row = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_Selected, Objects[OID_CONTENT], &row);
    return static_cast<LONG>(static_cast<SIPTR>(row));
}

void WindowInputTest::SelectRow(LONG row) {
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]), Win(), nullptr,
                              gadgets::LISTBROWSER_Selected, row, utility::TAG_END);
}

IPTR WindowInputTest::ContentAttr(ULONG attr) {
    IPTR value = 0;
    intuition::GetAttr(attr, Objects[OID_CONTENT], &value);
    return value;
}

std::vector<std::string> WindowInputTest::Rows() {
    std::vector<std::string> names;
    for (exec::Node* row = exec::GetHead(lblist2); row; row = exec::GetSucc(row)) {
        GenericNode* record = RowRecord(row);
        if (record && LBLocation == LBL_CONTENT) names.push_back(static_cast<struct ContentNode*>(record)->cn_Name);
        else if (record && LBLocation == LBL_ASSIGNS) names.push_back(static_cast<struct AssignsNode*>(record)->an_Name);
        else names.push_back("?");
    }
    return names;
}

std::vector<std::string> WindowInputTest::RequesterBodies() {
    std::vector<std::string> bodies;
    for (const auto& r : intuition::RecordedRequests()) bodies.push_back(r.body);
    return bodies;
}

LONG WindowInputTest::Tabs() { return Vek_GenericListCount(TabsList) - 1; }
