// MyProgram, as far as the program is built: the set-up, the arguments, the
// preferences and the screen, then the ordered shutdown. The window, its
// open block and the main loop are not built yet, so the copy ends after
// its start-up and says so.
#include <cctype>
#include <cstdio>

#include "app/app_services.h"
#include "app/arguments.h"
#include "app/program_paths.h"
#include "app/copy_identity.h"
#include "app/screens.h"
#include "app/setup.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"

namespace {

void MakePreferencesDrawer() {
    BPTR lock = dos::Lock("ENVARC:Orvane", dos::SHARED_LOCK);
    if (!lock) lock = dos::CreateDir("ENVARC:Orvane");
    dos::UnLock(lock);
}

void LowerCaseLanguage() {
    for (char* c = Vek_PreferredLanguage; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
}

BOOL StartUp() {
    GetSYSDevice();
    GetPROGDIR();
    if (!MPS_SetUp()) return FALSE;
    if (!ArgumentParser()) return FALSE;
    LowerCaseLanguage();
    if (Vek_PreferredLanguage[0]) SetupLocale();
    if (!DefaultPrefs() || !LoadPrefs()) return FALSE;
    return OpenMainScreen() && SetActiveScreen();
}

}  // namespace

LONG MyProgram() {
    MakePreferencesDrawer();
    if (StartUp()) {
        std::printf("Orvane %s: started as copy %s; the main window is not built yet, so it ends here.\n",
                    VERSION_STRING, ARexxPortBuffer);
        std::fflush(stdout);
    }
    MPS_ShutDown();
    return 0;
}
