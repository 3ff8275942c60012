#include <string>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "platform/application/application.h"
#include "platform/dos/errors.h"
#include "prefs/kept_entries.h"
#include "prefs/load_report.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "prefs/prefs_scalars.h"
#include "prefswindow/prefs_window_services.h"
#include "support/catalog.h"
#include "support/program_error.h"
#include "support/requesters.h"

using namespace application;

namespace {

// Sets obj under key and drops the maker's reference.
void Put(PrefsObject* dict, PrefsObject* obj, const char* key) {
    if (!obj) return;
    DictSetObjectForKey(dict, obj, key);
    PrefsRelease(obj);
}

void StoreAll(PrefsObject* dict) {
    StoreScalars(dict);
    for (const PrefsListKey& key : PrefsListKeys()) {
        PrefsObject* array = MakePrefsListArray(key);
        error = array ? 0 : dos::ERROR_NO_FREE_STORE;
        Put(dict, array, key.key);  // a list whose array cannot be made is left out
    }
    StoreUnknownKeys(dict);
}

BOOL SaveError(LONG code) {
    Vek_IOErr = code;
    ProgramIOError(Vek_IOErr, Vek_LocaleString(22), Vek_LocaleString(32));
    return FALSE;
}

}  // namespace

BOOL SavePrefs(BOOL write) {
    if (write) SaveApplicationPrefs();
    if (!AtPreferences) CollectPrefs();
    if (!write) return TRUE;
    if (!Prefs) return FALSE;
    // What the file holds beyond the bound was not kept: written over, it would be lost.
    if (FileLeftAsItIs(ProgramPrefsFile)) {
        ShowLeftAsItIs(ProgramPrefsFile);
        return FALSE;
    }
    myPrefsDict = nullptr;
    GetApplicationAttrs(appID, {{APPATTR_MainPrefsDict, reinterpret_cast<IPTR>(&myPrefsDict)}});
    if (!myPrefsDict) return SaveError(dos::ERROR_OBJECT_NOT_FOUND);
    DictReset(myPrefsDict);
    StoreAll(myPrefsDict);
    LONG result = WriteApplicationPrefs(appID);
    myPrefsDict = nullptr;  // the dictionary stays the application's
    if (result != 0) return SaveError(result);
    SaveWhichPrefs();
    RinghioMessage(RequesterTitle, Vek_LocaleString(1073), "FRONT", RinghioImageBuffer, nullptr);
    return TRUE;
}
