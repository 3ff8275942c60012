// The start of a copy, in its fixed order, up to the window open block.
#include "app/startup.h"

#include <cctype>
#include <cstdio>

#include "app/app_services.h"
#include "app/arguments.h"
#include "app/copy_identity.h"
#include "app/main_loop.h"
#include "app/program_paths.h"
#include "app/setup.h"
#include "browse/browse_services.h"
#include "listing/assigns.h"
#include "listing/column_sets.h"
#include "listing/devices.h"
#include "listing/sorting.h"
#include "platform/dos/dos.h"
#include "platform/expansion/machine.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/rename_journal.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_COMMODITY = 7;
constexpr LONG MSG_APPMENU = 8;
constexpr LONG MSG_EXEC_LIST = 42;
constexpr const char* kPrefsDrawer = "ENVARC:Orvane";
constexpr const char* kPrefsDictionary = "ENVARC:Orvane/Orvane.xml";
constexpr const char* kFirstCopyHost = "ORVANE.1";

void MakePreferencesDrawer() {
    BPTR lock = dos::Lock(kPrefsDrawer, dos::SHARED_LOCK);
    if (!lock) lock = dos::CreateDir(kPrefsDrawer);
    dos::UnLock(lock);
}

void LowerCaseLanguage() {
    for (char* c = Vek_PreferredLanguage; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
}

// The default toolbar, favorites and column sets stand until the
// dictionary names its own: a list it lacks keeps them.
BOOL ReadPreferences() {
    if (!DefaultPrefs()) return FALSE;
    RestoreDefaultToolbar();
    RestoreDefaultFavorites();
    RestoreDefaultColumnInfos();
    LoadPrefs();
    return TRUE;
}

// A first run writes the defaults to a new dictionary.
void FirstRunDefaults() {
    if (Vek_FileExists(kPrefsDictionary)) return;
    SavePrefs(TRUE);
}

void ChooseLanguage() {
    if (!Vek_PreferredLanguage[0]) BoundedCopy(Vek_PreferredLanguage, Prefs->PreferredLanguage, 50);
    SetupLocale();
}

// Resident mode: the first copy takes the hot key and the Tools-menu item;
// a later copy brings the first one forward and ends.
BOOL ResidentMode() {
    if (!Prefs->UseCommodity) return TRUE;
    if (PortNumber != 1) {
        for (const char* command : {"ACTIVATE", "WINDOWTOFRONT", "ACTIVATEWINDOW"}) {
            SendARexxMessage(kFirstCopyHost, command, TRUE);
        }
        return FALSE;
    }
    if (!SetUpCommodity()) {
        ShowStartUpFailure(MSG_COMMODITY);
        return FALSE;
    }
    if (!SetUpAppMenuItem()) {
        ShowStartUpFailure(MSG_APPMENU);
        return FALSE;
    }
    return TRUE;
}

BOOL DevicesAndAssigns() {
    bool made = GetDevices();
    if (made) CopyDevicesToNavDevices();
    made = GetAssigns() && made;
    if (!made) {
        ShowStartUpFailure(MSG_EXEC_LIST);
        return FALSE;
    }
    SortMasterAssignsList();
    return TRUE;
}

}  // namespace

void ApplyStartPreferences() {
    if (!Prefs->UseCommodity) Prefs->IconifyAppDocky = TRUE;
    SetWorkingDateFormat();
    if (Prefs->StartIconified) StartIconified = TRUE;
    if (Win_X >= 0) Prefs->WindowX = Win_X;
    if (Win_Y >= 0) Prefs->WindowY = Win_Y;
    if (Win_W >= 0) Prefs->WindowWidth = Win_W;
    if (Win_H >= 0) Prefs->WindowHeight = Win_H;
}

void (*StartUpMarkHook)(CONST_STRPTR part) = nullptr;

void StartUpMark(CONST_STRPTR part) {
    if (StartUpMarkHook) StartUpMarkHook(part);
}

BOOL StartOfCopy() {
    StartUpMark("libraries");
    MakePreferencesDrawer();
    GetPROGDIR();
    MakeRinghioImageName();
    ReadMachineFacts();
    expansion::SetSystemVersionVariables();
    if (!MPS_SetUp()) return FALSE;
    GetSYSDevice();
    if (!ArgumentParser()) return FALSE;
    LowerCaseLanguage();
    if (!ReadPreferences()) return FALSE;
    FirstRunDefaults();
    SetPreviewTextFonts();
    ChooseLanguage();
    DiscoverARexxScripts();
    ApplyStartPreferences();
    if (!ResidentMode()) return FALSE;
    MakeTemporaryFileNames(static_cast<ULONG>(PortNumber));
    if (!DevicesAndAssigns()) return FALSE;
    RecoverRenameJournals(nullptr);  // renames a killed copy left half-way
    StartUpMark("preferences");
    return TRUE;
}
