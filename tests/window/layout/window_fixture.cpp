#include "window/layout/window_fixture.h"

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/exec/class_library.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/allclasses.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "preview/filmstrip_list.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/images.h"
#include "support/infodata_class.h"
#include "support/memory.h"
#include "support/preview_image_class.h"
#include "support/progress_bar_class.h"
#include "doubles/doubles.h"
#include "window/gadget_ids.h"
#include "window/image_table.h"

namespace fs = std::filesystem;

namespace {

class GuiEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_window_layout";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        intuition::RegisterQtPump();
    }
    void TearDown() override { delete app_; }

  private:
    QApplication* app_ = nullptr;
};
const auto* const kGuiEnvironment = testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::string FromEnvironment(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}
std::string ProgramDrawer() { return FromEnvironment("ORVANE_DRAWER", "Orvane"); }

void ApplyPrefsDefaults() {
    auto* base = reinterpret_cast<char*>(Prefs);
    for (const PrefsField& f : PrefsFields()) {
        char* at = base + f.offset;
        switch (f.kind) {
        case PrefsFieldKind::Number: *reinterpret_cast<LONG*>(at) = f.defaultNumber; break;
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: *reinterpret_cast<BOOL*>(at) = BOOL(f.defaultNumber); break;
        case PrefsFieldKind::Word: *reinterpret_cast<WORD*>(at) = WORD(f.defaultNumber); break;
        case PrefsFieldKind::Text:
        case PrefsFieldKind::Colour:
            if (f.defaultText) BoundedCopy(at, f.defaultText(), f.kind == PrefsFieldKind::Text ? f.size : 10);
            break;
        }
    }
}

exec::Library* tandrelLibrary = nullptr;

}  // namespace

void WindowMachine::MakeTree() {
    char pattern[] = "/tmp/orvane-window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = fs::canonical(pattern).string();
    root_ = tmp_ + "/root";
    for (const char* d : {"home/user", "data/Fix/Letters", "run/user"}) fs::create_directories(root_ + "/" + d);
    std::ofstream(Host("Fix/notes.txt")) << "Shopping list\n";
    std::ofstream(Host("Fix/readme.txt")) << "A small fixture drawer.\n";
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(70, 130, 180));
    picture.save(QString::fromStdString(Host("Fix/sky.png")));
    std::ofstream(tmp_ + "/mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
                                          "47 28 8:3 / /data rw - ext4 /dev/sda3 rw\n";
    for (const char* d : {"sysblock", "labels"}) fs::create_directories(tmp_ + "/" + d);
    dos::HostConfig config;
    config.systemDir = root_ + "/home/user/System";
    config.skeletonDir = FromEnvironment("ORVANE_BUILD_DIR", ".") + "/system";  // the default icons
    config.runtimeDir = root_ + "/run/user/orvane";
    config.homeDir = root_ + "/home/user";
    config.progDir = ProgramDrawer();
    config.mountInfo = tmp_ + "/mountinfo";
    config.mountRoot = root_;
    config.sysBlockDir = tmp_ + "/sysblock";
    config.labelDir = tmp_ + "/labels";
    ASSERT_TRUE(dos::InitNamespace(config));
    dos::UnLock(dos::CurrentDir(ZERO));
}

void WindowMachine::MakeLists() {
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    ApplyPrefsDefaults();
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    ASSERT_TRUE(SetUpChooserLists());
    RestoreDefaultColumnInfos();
    ASSERT_TRUE(CreateColumnInfoAll());
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    HistoryChooserList = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    LBLocation = LBL_CONTENT;
}

void WindowMachine::FillImageTable() {
    LabelClass = gadgets::LabelClass();
    ASSERT_TRUE(LoadBitMapImages());
}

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

void WindowMachine::SetUp() {
    MakeTree();
    ActiveScreen = intuition::LockPubScreen(nullptr);
    ASSERT_NE(ActiveScreen, nullptr);
    MakeLists();
    ASSERT_TRUE(InfoData_Init());
    ASSERT_TRUE(Vek_PreviewImage_Init());
    ASSERT_TRUE(Vek_ProgressBar_Init());
    FillImageTable();
    MakeTab();
    tandrelLibrary = exec::OpenClassLibrary((ProgramDrawer() + "/Tools/tandrel.gadget").c_str(), 1);
    TandrelClass = static_cast<intuition::Class*>(exec::ClassOfLibrary(tandrelLibrary));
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
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
}

void WindowMachine::Close() {
    if (!Objects[OID_WINDOW]) return;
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
    exec::CloseLibrary(tandrelLibrary);
    tandrelLibrary = nullptr;
    TandrelClass = nullptr;
    DisposeBitMapImages();
    LabelClass = nullptr;
    while (exec::Node* n = exec::RemHead(tabslist)) gadgets::FreeClickTabNode(n);
    exec::FreeSysObject(exec::ASOT_LIST, tabslist);
    tabslist = nullptr;
    currTab = nullptr;
    Vek_FreeNode(TabsNode);
    TabsNode = nullptr;
    Vek_ProgressBar_ShutDown();
    Vek_PreviewImage_ShutDown();
    InfoData_ShutDown();
    gadgets::FreeListBrowserList(lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, lblist2);
    exec::FreeSysObject(exec::ASOT_LIST, HistoryChooserList);
    lblist2 = nullptr;
    HistoryChooserList = nullptr;
    Vek_DeleteGenericList(ContentList);
    Vek_DeleteGenericList(LinksList);
    ContentList = LinksList = nullptr;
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
