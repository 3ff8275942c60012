// Iconify with its presences on the host's desktop layer, the AppIcon's
// label and drops, the Tools-menu item, and icons dropped on the window.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/app_registration.h"
#include "app/app_services.h"
#include "app/arguments.h"
#include "app/copy_identity.h"
#include "app/iconify.h"
#include "app/setup.h"
#include "app_fixture.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/dos/dos.h"
#include "platform/exec/exec.h"
#include "platform/workbench/appobjects_internal.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/lock_names.h"
#include "support/memory.h"

namespace app_test {
namespace {

// Runs Iconify and Uniconify against the host's desktop layer and checks what they leave in
// globals such as AppIcon, AppMenuItem and Iconified. SetUp builds the preferences, the memory
// pool, the lists and the AppIcon's port, and TearDown takes them down in the reverse order. A
// test first sets the shown place with Show and queues the answers to the requesters it expects,
// then acts. Drops arrive either as messages on AppIconPort, which AppIconMsg takes, or by a
// direct call of AppMsgFunc. Their outcome is read from the recorded CCP_PasteList text and the
// requester bodies.
class IconifyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(DefaultPrefs());
        Prefs->IconifyAppIcon = TRUE;  // the default
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(SetUpGenericLists());
        AppIconPort = exec::CreateMsgPort();
        BoundedCopy(AppIconName, "ORVANE.1", sizeof AppIconName);
        std::filesystem::create_directories(paths_.home + "/dest");
        std::filesystem::create_directories(paths_.home + "/src/Pictures");
        std::ofstream(paths_.home + "/src/a.txt") << "a";
        Show(LBL_CONTENT, "Home:dest/");
    }
    void TearDown() override {
        // Comes first because a test may end while still iconified, as the drop tests do; the
        // AppIcon has to go while its port still exists.
        Uniconify();
        // A global, so it would carry over into the next test, where an Iconify could then take
        // the copy for an iconified one.
        Iconified = FALSE;
        ShutDownAppMenuItem();
        exec::DeleteMsgPort(AppIconPort);
        AppIconPort = nullptr;
        // Back to "not given", so that the next test's AppIcon takes its place from the
        // preferences again.
        Icon_X = Icon_Y = -2;
        FreeGenericLists();
        Vek_MemoryCleanup();
        FreePrefs();
        AppTest::TearDown();
    }
    // Sets only the two globals that say what the copy shows; no list is read. A path is given
    // with its closing slash or colon.
    static void Show(LONG kind, const char* path) {
        LBLocation = kind;
        BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    }
    // The attribute is written through the pointer passed as its value. The variable starts at 0,
    // so a query that writes nothing counts as not hidden.
    static bool Hidden() {
        LONG hidden = 0;
        application::GetApplicationAttrs(appID, {{application::APPATTR_Hidden, reinterpret_cast<IPTR>(&hidden)}});
        return hidden != 0;
    }
    // The list last handed to CCP_PasteList, one line for each object: 1 to move or 0 to copy, the
    // name, then the source drawer and the name again with [:] between them.
    static std::string Pasted() { return doubles::LastArguments()["CCP_PasteList"]; }
};

// The label is the last part of the path without its slash, so Work:Projects/ gives Projects,
// while a volume's root keeps its colon. A place that is no drawer has no such name: the AppIcon
// then takes AppIconName, set in SetUp, and AcceptDD is off.
TEST_F(IconifyTest, TheAppIconStandsForTheShownDrawerOrForTheCopy) {
    struct Case {
        LONG kind;
        const char* path;
        const char* label;
        BOOL acceptsDrops;
    };
    const Case cases[] = {
        {LBL_CONTENT, "Work:Projects/", "Projects", TRUE},
        {LBL_CONTENT, "Work:", "Work:", TRUE},
        {LBL_COMPUTER, "", "ORVANE.1", FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Show(c.kind, c.path);
        Iconify();
        ASSERT_TRUE(Iconified);
        ASSERT_NE(AppIcon, nullptr);
        EXPECT_EQ(AppIcon->text, c.label);
        EXPECT_EQ(AcceptDD, c.acceptsDrops);
        // Without this the next case would keep the present AppIcon with its old label, since a
        // second Iconify makes no new one.
        Uniconify();
        Iconified = FALSE;
        EXPECT_EQ(AppIcon, nullptr);
    }
}

// -2: the argument not given; -1 given leaves the place to the desktop.
TEST_F(IconifyTest, TheAppIconTakesThePlaceFromTheArgumentsElseFromThePreferences) {
    // Each axis is decided by itself: with 100 and -2 the x comes from the argument and the y from
    // the 40 here, giving (100, 40). A given -1 passes through and does not fall back to 30 or 40.
    Prefs->Icon_X = 30;
    Prefs->Icon_Y = 40;
    const struct {
        LONG x, y;
        QPoint place;
    } cases[] = {{100, -2, QPoint(100, 40)}, {-2, 7, QPoint(30, 7)}, {-1, -1, QPoint(-1, -1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Icon_X = c.x;
        Icon_Y = c.y;
        Iconify();
        ASSERT_NE(AppIcon, nullptr);
        EXPECT_EQ(AppIcon->place, c.place);
        Uniconify();
        Iconified = FALSE;
    }
}

// IconifyAppIcon is still on from SetUp, so the own screen alone is what stops the AppIcon.
TEST_F(IconifyTest, OnTheOwnScreenNothingHappens) {
    Prefs->OpenOnOwnScreen = TRUE;
    Iconify();
    EXPECT_FALSE(Iconified);
    EXPECT_EQ(AppIcon, nullptr);
}

// The desktop's hide reaches an iconified copy too: it must not leave a
// second AppIcon behind that no uniconify removes.
TEST_F(IconifyTest, IconifyingAnIconifiedCopyKeepsItsOneAppIcon) {
    Iconify();
    workbench::AppIcon* first = AppIcon;
    ASSERT_NE(first, nullptr);
    Iconify();
    EXPECT_EQ(AppIcon, first);
    Uniconify();
    // Had the second Iconify replaced the AppIcon, Uniconify would have removed the newer one and
    // the first would still open here.
    EXPECT_FALSE(workbench::OpenAppIcon(first)) << "no AppIcon is left on the desktop";
}

TEST_F(IconifyTest, OpeningTheAppIconUniconifies) {
    Iconify();
    // Stands for the user's double click: it only queues a message, and nothing changes until
    // AppIconMsg takes it from the port.
    ASSERT_TRUE(workbench::OpenAppIcon(AppIcon));
    // TRUE tells that the copy was uniconified; a drop, which leaves it iconified, gives FALSE.
    EXPECT_TRUE(AppIconMsg());
    EXPECT_EQ(AppIcon, nullptr);
    EXPECT_EQ(workbench::PendingAppMessages(), 0u);
}

TEST_F(IconifyTest, IconsDroppedOnTheAppIconArePastedIntoItsDrawer) {
    Iconify();
    // The drop names host paths, but the pasted list must hold volume paths: src/a.txt under the
    // home directory becomes Root:home/src/ and a.txt.
    ASSERT_TRUE(workbench::DropOnAppIcon(AppIcon, {paths_.home + "/src/a.txt", paths_.home + "/src/Pictures"}));
    EXPECT_FALSE(AppIconMsg());
    // The same volume: moved; a drawer comes whole, from its parent.
    EXPECT_EQ(Pasted(), "1 a.txt Root:home/src/[:]a.txt\n1 Pictures Root:home/src/[:]Pictures\n");
    EXPECT_NE(AppIcon, nullptr);
}

TEST_F(IconifyTest, AnAppIconThatIsNoDrawerRefusesDrops) {
    Show(LBL_COMPUTER, "");
    Iconify();
    // The desktop accepts the drop all the same; the refusal comes inside AppIconMsg, whose
    // requester needs its answer queued beforehand.
    intuition::QueueScriptedNumber(0);
    ASSERT_TRUE(workbench::DropOnAppIcon(AppIcon, {paths_.home + "/src/a.txt"}));
    EXPECT_FALSE(AppIconMsg());
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Can not copy to current location."});
    EXPECT_EQ(doubles::CallCount("CCP_PasteList"), 0);
}

TEST_F(IconifyTest, TheToolsMenuItemComesOnceAndGoesWithItsPort) {
    Prefs->IconifyAppIcon = FALSE;
    Prefs->IconifyAppMenu = TRUE;
    Iconify();
    ASSERT_NE(AppMenuItem, nullptr);
    EXPECT_EQ(AppMenuItem->text, "Orvane");
    // The signal is a mask and not a bit number: a port with bit 20 gives 0x100000.
    EXPECT_EQ(AppMenuSignal, 1UL << AppMenuPort->mp_SigBit);
    workbench::AppMenuItem* item = AppMenuItem;
    EXPECT_TRUE(Iconify_AppMenu());  // an item made before serves
    EXPECT_EQ(AppMenuItem, item);
    ASSERT_TRUE(workbench::PickAppMenuItem(AppMenuItem));
    // Taken from the port by hand, so this test must also reply to it below.
    auto* pick = reinterpret_cast<workbench::AppMessage*>(exec::GetMsg(AppMenuPort));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->am_Type, workbench::AMTYPE_APPMENUITEM);
    EXPECT_EQ(pick->am_ID, 0u);
    exec::ReplyMsg(&pick->am_Message);
    ASSERT_TRUE(workbench::PickAppMenuItem(AppMenuItem));  // left queued: answered at removal
    ShutDownAppMenuItem();
    EXPECT_EQ(AppMenuItem, nullptr);
    EXPECT_EQ(AppMenuPort, nullptr);
    EXPECT_EQ(AppMenuSignal, 0u);
    EXPECT_EQ(workbench::PendingAppMessages(), 0u);
}

// With no signal left for its port the Tools-menu item cannot come: the
// copy says so and keeps no half-made item.
TEST_F(IconifyTest, WithoutAFreeSignalTheToolsMenuItemIsRefusedAndSaidSo) {
    Prefs->IconifyAppIcon = FALSE;
    Prefs->IconifyAppMenu = TRUE;
    std::vector<BYTE> taken;
    // AllocSignal(-1) hands out any free bit and returns -1 once none is left. The bits are kept
    // so that exactly these can be freed again.
    for (BYTE bit; (bit = exec::AllocSignal(-1)) != -1;) taken.push_back(bit);
    // Two answers, as two requesters follow: one for the menu item, then one for the iconify that
    // has no presence left.
    intuition::QueueScriptedNumber(0);
    intuition::QueueScriptedNumber(0);
    Iconify();
    // Given back right after the call, since the ports of later tests need signals too.
    // AppIconPort has had its own since SetUp.
    for (BYTE bit : taken) exec::FreeSignal(bit);
    EXPECT_EQ(AppMenuItem, nullptr);
    EXPECT_EQ(AppMenuPort, nullptr);
    EXPECT_EQ(AppMenuSignal, 0u);
    EXPECT_EQ(RequesterBodies(), (std::vector<std::string>{"Failed to set up AppMenu.", "Could not iconify (2)."}));
}

TEST_F(IconifyTest, TheDockIconComesWithIconifyAndGoesWithUniconify) {
    // Both settings go off before RegisterApp, so that the copy registers without a dock icon and
    // the one seen later can come only from Iconify.
    appShowInAmiDock = FALSE;
    Prefs->ShowInAmiDock = FALSE;
    Prefs->IconifyAppIcon = FALSE;
    Prefs->IconifyAppDocky = TRUE;
    ASSERT_TRUE(RegisterApp());
    EXPECT_FALSE(application::ApplicationHasDockIcon(appID));
    Iconify();
    EXPECT_TRUE(application::ApplicationHasDockIcon(appID));
    // Hidden, so that a click on the dock icon unhides the copy.
    EXPECT_TRUE(Hidden());
    Uniconify();
    EXPECT_FALSE(application::ApplicationHasDockIcon(appID));
    EXPECT_FALSE(Hidden());
    UnregisterApp();
    // TearDown does not restore this global, so the test does.
    appShowInAmiDock = TRUE;
}

TEST_F(IconifyTest, IconsDroppedOnTheWindowAreMovedOnTheirVolumeAndCopiedFromAnother) {
    // RAM: serves as the second volume, so that one drop holds both a move and a copy.
    BPTR file = dos::Open("RAM:b.txt", dos::MODE_NEWFILE);
    ASSERT_TRUE(file);
    dos::Close(file);
    BPTR src = dos::Lock("Home:src", dos::SHARED_LOCK), ram = dos::Lock("RAM:", dos::SHARED_LOCK);
    ASSERT_TRUE(src && ram);
    char a[] = "a.txt", b[] = "b.txt";
    // Each argument is a lock on the drawer and a name within it, as Workbench passes dropped
    // icons.
    workbench::WBArg args[] = {{src, a}, {ram, b}};
    workbench::AppMessage message;
    message.am_Type = workbench::AMTYPE_APPWINDOW;
    message.am_NumArgs = 2;
    message.am_ArgList = args;
    AppMsgFunc(nullptr, nullptr, &message);
    EXPECT_EQ(Pasted(), "1 a.txt Root:home/src/[:]a.txt\n0 b.txt RAM Disk:[:]b.txt\n");

    // Only a drawer's contents take drops.
    Show(LBL_BOOKMARKS, "");
    intuition::QueueScriptedNumber(0);
    AppMsgFunc(nullptr, nullptr, &message);
    // Still the one call from the first drop; the second ended at the requester.
    EXPECT_EQ(doubles::CallCount("CCP_PasteList"), 1);
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Can not copy to current location."});
    dos::UnLock(src);
    dos::UnLock(ram);
    dos::DeleteFile("RAM:b.txt");
}

// A drop with an object that cannot be named (its name does not fit a
// path) is refused whole and said so: none of the others is pasted.
TEST_F(IconifyTest, ADropWithAnObjectThatCannotBeNamedPastesNothing) {
    BPTR src = dos::Lock("Home:src", dos::SHARED_LOCK);
    ASSERT_TRUE(src);
    char a[] = "a.txt";
    // As long as the whole path buffer, so it cannot fit even without a drawer in front, the
    // closing zero needing a place too.
    std::string tooLong(sizeof AppIconSourcePath, 'n');
    // The good object stands first: it is already named when the second fails, and still must not
    // be pasted.
    workbench::WBArg args[] = {{src, a}, {src, tooLong.data()}};
    workbench::AppMessage message;
    message.am_Type = workbench::AMTYPE_APPWINDOW;
    message.am_NumArgs = 2;
    message.am_ArgList = args;
    intuition::QueueScriptedNumber(0);
    AppMsgFunc(nullptr, nullptr, &message);
    EXPECT_EQ(doubles::CallCount("CCP_PasteList"), 0);
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Error writing to clipboard."});
    dos::UnLock(src);
}

// With icons handled together with their objects, a dropped file's icon
// goes along, also when the drop names the icon itself.
TEST_F(IconifyTest, AnIconGoesAlongWithItsDroppedObject) {
    Prefs->ProcessInfoFiles = TRUE;
    std::ofstream(paths_.home + "/src/a.txt.info") << "icon";
    BPTR src = dos::Lock("Home:src", dos::SHARED_LOCK);
    ASSERT_TRUE(src);
    char a[] = "a.txt", icon[] = "a.txt.info";
    workbench::WBArg args[] = {{src, a}, {src, icon}};
    workbench::AppMessage message;
    message.am_Type = workbench::AMTYPE_APPWINDOW;
    message.am_ArgList = args;
    const std::string both = "1 a.txt Root:home/src/[:]a.txt\n1 a.txt.info Root:home/src/[:]a.txt.info\n";
    // With 1 the drop names the file alone and its icon is added; with 2 it names the icon as
    // well, which must not then be listed twice.
    for (LONG dropped : {1, 2}) {
        SCOPED_TRACE(dropped);
        message.am_NumArgs = dropped;
        AppMsgFunc(nullptr, nullptr, &message);
        EXPECT_EQ(Pasted(), both);
    }
    // The icon still lies beside the file on disk, so its absence from the list comes from this
    // setting alone.
    Prefs->ProcessInfoFiles = FALSE;
    message.am_NumArgs = 1;
    AppMsgFunc(nullptr, nullptr, &message);
    EXPECT_EQ(Pasted(), "1 a.txt Root:home/src/[:]a.txt\n");
    dos::UnLock(src);
}

// A path so long that its icon's name no longer fits takes no icon along,
// not even the other file its cut name would stand for.
TEST_F(IconifyTest, AnObjectWhoseIconNameDoesNotFitGoesAlone) {
    Prefs->ProcessInfoFiles = TRUE;
    std::string drawer = paths_.home + "/src";
    // Four levels add 804 characters to the path. They are split up because a single host file
    // name may not be that long.
    for (int i = 0; i < 4; ++i) drawer += "/" + std::string(200, 'd');
    std::filesystem::create_directories(drawer);
    // Cuts the home directory and the 4 characters of "/src" off the host path, leaving the part
    // below to be joined to Home:src.
    BPTR lock = dos::Lock((std::string("Home:src") + (drawer.c_str() + paths_.home.size() + 4)).c_str(),
                          dos::SHARED_LOCK);
    ASSERT_TRUE(lock);
    char amigaDrawer[1024];
    ASSERT_TRUE(Vek_SaferNameFromLockVolumeFromDevice(lock, amigaDrawer, sizeof amigaDrawer));
    // The object's path one short of what its icon's name needs.
    std::string name(sizeof AppIconSourcePath - 5 - std::strlen(amigaDrawer) - 1, 'f');
    // With its slash the object's path is 5 short of the buffer size and fits; ".info" fills the
    // buffer and leaves no place for the closing zero. Cut by one character that name ends in
    // ".inf", so this file exists as well to catch a cut name being looked up.
    for (const std::string& file : {name, name + ".inf", name + ".info"})
        std::ofstream(drawer + "/" + file) << "x";
    workbench::WBArg args[] = {{lock, name.data()}};
    workbench::AppMessage message;
    message.am_Type = workbench::AMTYPE_APPWINDOW;
    message.am_NumArgs = 1;
    message.am_ArgList = args;
    AppMsgFunc(nullptr, nullptr, &message);
    const std::string pasted = Pasted();
    EXPECT_EQ(std::count(pasted.begin(), pasted.end(), '\n'), 1) << pasted;
    // Finds ".info" too, since it begins with the same letters.
    EXPECT_EQ(pasted.find(".inf"), std::string::npos);
    dos::UnLock(lock);
}

}  // namespace
}  // namespace app_test
