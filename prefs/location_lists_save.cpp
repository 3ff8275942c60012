#include "prefs/location_lists_save.h"

#include "app/app_services.h"
#include "listing/global_lists.h"
#include "platform/application/application.h"
#include "platform/dos/errors.h"
#include "prefs/kept_entries.h"
#include "prefs/load_report.h"
#include "prefs/prefs_lists.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/requesters.h"

using namespace application;

namespace {

bool IsLocationList(const PrefsListKey& key) {
    return key.list == &MasterBookmarksList || key.list == &MasterFavoritesList;
}

// FALSE when an array could not be made: nothing is written then.
bool PutLocationLists(PrefsObject* dict) {
    for (const PrefsListKey& key : PrefsListKeys()) {
        if (!IsLocationList(key)) continue;
        PrefsObject* array = MakePrefsListArray(key);
        if (!array) return false;
        DictSetObjectForKey(dict, array, key.key);
        PrefsRelease(array);
    }
    return true;
}

// The DOS error of the write, 0 after it; left is set when the stored file
// could not be read. A damaged file the start-up could not move aside keeps
// the user's settings to mend by hand: two keys do not replace it.
LONG WriteLocationLists(CONST_STRPTR file, bool* left) {
    PrefsObject* dict = PrefsDictionary();
    if (!dict) return dos::ERROR_NO_FREE_STORE;
    const LONG read = ReadPrefs(dict, file);
    *left = read != 0 && read != PREFS_ERROR_NOT_FOUND;
    LONG err = 0;
    if (!*left) err = PutLocationLists(dict) ? WritePrefs(dict, file, TRUE) : dos::ERROR_NO_FREE_STORE;
    PrefsRelease(dict);
    return err;
}

}  // namespace

BOOL SaveBookmarksAndFavorites() {
    CONST_STRPTR file = nullptr;
    if (appID) GetApplicationAttrs(appID, {{APPATTR_PrefsFileName, reinterpret_cast<IPTR>(&file)}});
    if (!file) return FALSE;
    // Its lists were read without the entries past their caps.
    if (FileLeftAsItIs(file)) {
        ShowLeftAsItIs(file);
        return FALSE;
    }
    bool left = false;
    const LONG err = WriteLocationLists(file, &left);
    if (err == 0) return left ? FALSE : TRUE;
    Vek_IOErr = err;
    ProgramIOError(Vek_IOErr, Vek_LocaleString(22), Vek_LocaleString(32));
    return FALSE;
}
