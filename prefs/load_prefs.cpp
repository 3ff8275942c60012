#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "platform/dos/errors.h"
#include "platform/dos/objects.h"
#include "prefs/kept_entries.h"
#include "prefs/load_report.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "prefs/prefs_scalars.h"
#include "preview/sound_volume.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/own_screen.h"

using namespace application;

PrefsObject* myPrefsDict = nullptr;

namespace {

// Moves a dictionary that is not readable XML out of the way, so that no
// save can write over it: "<name>.bad", or "<name>.bad.2" and on when an
// earlier one is kept already. The name it was moved to; empty when it
// could not be moved.
std::string MoveAside(const char* path) {
    for (int n = 1; n <= 99; ++n) {
        std::string target = std::string(path) + ".bad";
        if (n > 1) target += '.' + std::to_string(n);
        if (dos::Rename(path, target.c_str())) return target;
        if (dos::IoErr() != dos::ERROR_OBJECT_EXISTS) return "";
    }
    return "";
}

// Damaged files that could not be moved aside and were told already.
std::set<std::string> keptInPlace;

// Each damaged file is told once: a moved one is gone, and one that could
// not be moved is met again by every reload without a second requester.
void ReportDamagedFile(const char* path) {
    const std::string keptAs = MoveAside(path);
    if (keptAs.empty() && !keptInPlace.insert(path).second) return;
    ShowDamagedFile(PREFS_ERROR_MALFORMED, keptAs);
}

// A file read without damage has been mended, so damage found there later
// is news and is told again.
void ForgetDamagedFile(const char* path) {
    keptInPlace.erase(path);
}

BOOL LoadError() {
    Vek_IOErr = dos::IoErr();
    ProgramIOError(Vek_IOErr, Vek_LocaleString(20), Vek_LocaleString(32));
    return FALSE;
}

}  // namespace

BOOL LoadPrefs() {
    if (!Prefs) return FALSE;
    myPrefsDict = PrefsDictionary();
    if (!myPrefsDict) return LoadError();
    LONG result = ReadPrefs(myPrefsDict, ProgramPrefsFile);
    if (result == PREFS_ERROR_MALFORMED) ReportDamagedFile(ProgramPrefsFile);
    else ForgetDamagedFile(ProgramPrefsFile);
    BeginLoadReport();
    BeginKeeping(ProgramPrefsFile);
    LoadScalars(myPrefsDict);
    NewOpenOnOwnScreen = Prefs->OpenOnOwnScreen;
    SoundVolume = Prefs->SoundVolume;
    if (result == 0) {
        KeepUnknownKeys(myPrefsDict);
        for (const PrefsListKey& key : PrefsListKeys()) {
            bool leftOut = false;
            if (!LoadPrefsList(key, myPrefsDict, &leftOut)) {
                PrefsRelease(myPrefsDict);
                myPrefsDict = nullptr;
                return LoadError();
            }
            if (leftOut) NameLeftOut(key.key);
        }
    }
    PrefsRelease(myPrefsDict);
    myPrefsDict = nullptr;
    // Values that could not be taken are named, as the next save replaces them.
    if (KeptPastBound()) NameLeftAsItIs();
    ShowLoadReport(ProgramPrefsFile);
    RinghioMessage(RequesterTitle, Vek_LocaleString(1072), "FRONT", RinghioImageBuffer, nullptr);
    return TRUE;
}
