// Damaged dictionaries and failed saves: nothing the user had is lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "app/app_services.h"
#include "doubles/doubles.h"
#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "platform/application/application.h"
#include "platform/exec/lists.h"
#include "platform/intuition/scripted.h"
#include "platform/exec/semaphores.h"
#include "support/memory.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "prefswindow/prefs_window_services.h"
#include "window/window_services.h"

using namespace application;

namespace {

class PrefsFailures : public PrefsTest {};

const char kDamaged[] = "<pobjects version=\"1.0\"><dict><key>WindowWidth</key><integer>912</integer>";

TEST_F(PrefsFailures, EachDamagedDictionaryIsMovedAsideAndReported) {
    WriteHostFile("Orvane.xml", kDamaged);
    Prefs->WindowWidth = 5;
    intuition::QueueScriptedNumber(0);

    ASSERT_TRUE(LoadPrefs());

    EXPECT_EQ(Prefs->WindowWidth, 700);  // defaults, not half a file
    EXPECT_EQ(ReadHostFile("Orvane.xml.bad"), kDamaged);
    EXPECT_FALSE(HostFileExists("Orvane.xml"));
    auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].rfind("Error loading prefs file.\n\n", 0), 0u) << bodies[0];
    // Where the file went is told.
    EXPECT_NE(bodies[0].find("\n\nThe damaged file was kept as ENVARC:Orvane/Orvane.xml.bad."), std::string::npos)
        << bodies[0];

    // The start-up then treats it as a first run; the kept copy stays.
    ASSERT_TRUE(SavePrefs(TRUE));
    EXPECT_EQ(ReadHostFile("Orvane.xml.bad"), kDamaged);

    // Damaged again: an earlier kept copy is not written over.
    WriteHostFile("Orvane.xml", "not xml at all");
    intuition::QueueScriptedNumber(0);
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(ReadHostFile("Orvane.xml.bad"), kDamaged);
    EXPECT_EQ(ReadHostFile("Orvane.xml.bad.2"), "not xml at all");
    ASSERT_EQ(RequesterBodies().size(), 2u);
    EXPECT_NE(RequesterBodies()[1].find("kept as ENVARC:Orvane/Orvane.xml.bad.2."), std::string::npos);
}

// When no name is left to move it to, the file stays and must be told only
// once however often it is reloaded.
TEST_F(PrefsFailures, DamagedFileThatCannotBeMovedIsToldOnce) {
    WriteHostFile("Orvane.xml", kDamaged);
    WriteHostFile("Orvane.xml.bad", "old");
    for (int n = 2; n <= 99; ++n) WriteHostFile("Orvane.xml.bad." + std::to_string(n), "old");
    intuition::QueueScriptedNumber(0);
    ASSERT_TRUE(LoadPrefs());
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(ReadHostFile("Orvane.xml"), kDamaged);
    ASSERT_EQ(RequesterBodies().size(), 1u);
    const std::string told = RequesterBodies()[0];
    EXPECT_TRUE(told.starts_with("Error loading prefs file.\n")) << told;
    EXPECT_TRUE(told.ends_with("\n\nThe damaged file could not be moved aside: the next save replaces it.")) << told;

    // Mended, then damaged again later: that is told anew.
    ASSERT_TRUE(SavePrefs(TRUE));
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(RequesterBodies().size(), 1u);
    WriteHostFile("Orvane.xml", kDamaged);
    intuition::QueueScriptedNumber(0);
    ASSERT_TRUE(LoadPrefs());
    EXPECT_EQ(RequesterBodies().size(), 2u);
}

TEST_F(PrefsFailures, SaveWithoutRegistrationReportsAndRecordsNothing) {
    WriteHostFile("prefs", "Orvane.xml");
    SetProgramPrefsFile("Other.xml");
    UnregisterApplication(appID);
    appID = 0;
    intuition::QueueScriptedNumber(0);

    EXPECT_FALSE(SavePrefs(TRUE));

    auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].rfind("Error saving prefs file.\n\n", 0), 0u) << bodies[0];
    EXPECT_EQ(ReadHostFile("prefs"), "Orvane.xml");
    EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
}

// A disk that fills up in the middle of the write: the old dictionary stays
// whole and no temporary file is left behind.
TEST_F(PrefsFailures, WriteThatRunsOutOfRoomLeavesTheOldFileWhole) {
    Prefs->WindowWidth = 640;
    ASSERT_TRUE(SavePrefs(TRUE));
    const std::string before = ReadHostFile("Orvane.xml");
    const auto entriesBefore = DrawerEntries();
    ASSERT_GT(before.size(), 4096u);

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Prefs->WindowWidth = 1024;
    intuition::QueueScriptedNumber(0);
    BOOL saved = SavePrefs(TRUE);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadHostFile("Orvane.xml"), before);
    EXPECT_EQ(DrawerEntries(), entriesBefore);
    auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].rfind("Error saving prefs file.", 0), 0u);
}

// Lists made outside the memory pool, so that the pool can go and every
// record creation fails while the lists stay usable.
TEST_F(PrefsFailures, RecordThatCannotBeMadeStopsTheLoadAndKeepsLaterLists) {
    PrefsObject* dict = PrefsDictionary();
    po::Put(dict, "Locations", po::Arr({}));
    po::Put(dict, "Bookmarks", po::Arr({po::Arr({po::Num(13), po::Str("Mark"), po::Str("Work:")})}));
    ASSERT_EQ(WritePrefs(dict, PREFS_DEFAULT_FILE), 0);
    PrefsRelease(dict);

    GenericList lists[10];
    GenericList** globals[] = {&LocationsList,       &StartupTabsList,         &MasterBookmarksList,
                               &MasterFavoritesList, &ToolbarList,             &UserButtonsList,
                               &ShowComputerColumnsList, &ShowArchiveColumnsList, &ShowDetailsColumnsList,
                               &FTPSitesList};
    for (int i = 0; i < 10; ++i) {
        exec::NewMinList(&lists[i].gl_List);
        exec::InitSemaphore(&lists[i].gl_Lock);
        *globals[i] = &lists[i];
    }
    FTPSitesNode kept{};
    exec::AddTail(&FTPSitesList->gl_List, reinterpret_cast<exec::MinNode*>(&kept));
    FTPSitesList->gl_Count = 1;
    Vek_MemoryCleanup();
    intuition::QueueScriptedNumber(0);
    intuition::QueueScriptedNumber(0);

    EXPECT_FALSE(LoadPrefs());

    auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "Could not create Exec list node.");
    EXPECT_EQ(bodies[1].rfind("Error loading prefs file.", 0), 0u);
    EXPECT_EQ(Vek_GenericListCount(FTPSitesList), 1);
    EXPECT_EQ(myPrefsDict, nullptr);
    for (GenericList** global : globals) *global = nullptr;
}

// A stand-in main window: only its pointer is looked at while the window
// box is not collected.
struct FakeWindow {
    FakeWindow() { MainWindow = reinterpret_cast<intuition::Object*>(this); }
    ~FakeWindow() { MainWindow = nullptr; }
    char storage[16] = {};
};

TEST_F(PrefsFailures, SaveWithoutWriteOnlyCollects) {
    FakeWindow window;
    Prefs->NavigationWidth = 33;
    EXPECT_TRUE(SavePrefs(FALSE));
    EXPECT_FALSE(HostFileExists("Orvane.xml"));
    EXPECT_FALSE(HostFileExists("prefs"));
    EXPECT_EQ(doubles::CallCount("SaveApplicationPrefs"), 0);
    EXPECT_EQ(doubles::CallCount("GetNavigationWidth"), 1);
    EXPECT_EQ(doubles::CallCount("GetColumnInfoWidths"), 1);
    EXPECT_EQ(Prefs->NavigationWidth, 0);  // what the stand-in window reports

    // With the Preferences window up nothing is collected.
    AtPreferences = TRUE;
    EXPECT_TRUE(SavePrefs(FALSE));
    AtPreferences = FALSE;
    EXPECT_EQ(doubles::CallCount("GetNavigationWidth"), 1);
}

// The content pane is measured along the preview pane: its height with the
// preview above it, its width with the preview beside it.
TEST_F(PrefsFailures, CollectMeasuresTheContentAlongThePreview) {
    FakeWindow window;
    for (const LONG style : {0, 1}) {
        SCOPED_TRACE(style);
        Prefs->PreviewStyle = style;
        Prefs->ContentHeight = Prefs->ContentWidth = 33;
        CollectPrefs();
        EXPECT_EQ(Prefs->ContentHeight, style == 0 ? 0 : 33);  // 0: what the stand-in window reports
        EXPECT_EQ(Prefs->ContentWidth, style == 0 ? 33 : 0);
    }
}

TEST_F(PrefsFailures, CollectLeavesSettingsAloneWhenItMustNotMeasure) {
    Prefs->NavigationWidth = 33;
    CollectPrefs();  // no window
    EXPECT_EQ(Prefs->NavigationWidth, 33);
    FakeWindow window;
    GoFullScreen = TRUE;
    CollectPrefs();
    GoFullScreen = FALSE;
    ReloadPrefs = TRUE;
    CollectPrefs();
    ReloadPrefs = FALSE;
    EXPECT_EQ(Prefs->NavigationWidth, 33);
    EXPECT_EQ(doubles::CallCount("GetNavigationWidth"), 0);
}

}  // namespace
