#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "platform/dos/errors.h"
#include "platform/dos/objects.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/sound_volume.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/own_screen.h"

using namespace application;

PrefsObject* myPrefsDict = nullptr;

namespace {

void LoadField(const PrefsField& f, const PrefsObject* dict) {
    char* field = reinterpret_cast<char*>(Prefs) + f.offset;
    switch (f.kind) {
        case PrefsFieldKind::Number: {
            LONG value = DictGetIntegerForKey(dict, f.key, f.defaultNumber);
            std::memcpy(field, &value, sizeof value);
            break;
        }
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: {
            // The boolean read takes the numbers 0 and 1 the save writes for
            // the iconify flags.
            BOOL value = DictGetBoolForKey(dict, f.key, BOOL(f.defaultNumber)) ? TRUE : FALSE;
            std::memcpy(field, &value, sizeof value);
            break;
        }
        case PrefsFieldKind::Word: {
            WORD value = WORD(DictGetIntegerForKey(dict, f.key, f.defaultNumber));
            std::memcpy(field, &value, sizeof value);
            break;
        }
        case PrefsFieldKind::Text:
            BoundedCopy(field, DictGetStringForKey(dict, f.key, f.defaultText()), f.size);
            break;
        case PrefsFieldKind::Colour: {
            const char* text = DictGetStringForKey(dict, f.key, nullptr);
            BoundedCopy(field, text && std::strlen(text) == 6 ? text : f.defaultText(), f.size);
            break;
        }
    }
}

// The first column of every fixed column set holds the icon and keeps its
// width whatever the file says.
void ForceFirstColumnWidths() {
    Prefs->Bookmarks_0Width = 26;
    Prefs->Favorites_0Width = 26;
    Prefs->FTPSites_0Width = 26;
    Prefs->FTPSitesRecent_0Width = 26;
    Prefs->FTPSitesFull_0Width = 26;
    Prefs->Content_0Width = 40;
}

void LoadScalars(const PrefsObject* dict) {
    for (const PrefsField& f : PrefsFields()) LoadField(f, dict);
    NewOpenOnOwnScreen = Prefs->OpenOnOwnScreen;
    SoundVolume = Prefs->SoundVolume;
    ForceFirstColumnWidths();
}

// Moves a dictionary that is not readable XML out of the way, so that no
// save can write over it: "<name>.bad", or "<name>.bad.2" and on when an
// earlier one is kept already. FALSE when it could not be moved.
bool MoveAside(const char* path) {
    for (int n = 1; n <= 99; ++n) {
        std::string target = std::string(path) + ".bad";
        if (n > 1) target += '.' + std::to_string(n);
        if (dos::Rename(path, target.c_str())) return true;
        if (dos::IoErr() != dos::ERROR_OBJECT_EXISTS) return false;
    }
    return false;
}

// Damaged files that could not be moved aside and were told already.
std::set<std::string> keptInPlace;

// Each damaged file is told once: a moved one is gone, and one that could
// not be moved is met again by every reload without a second requester.
void ReportDamagedFile(const char* path) {
    if (!MoveAside(path) && !keptInPlace.insert(path).second) return;
    ProgramIOError(PREFS_ERROR_MALFORMED, Vek_LocaleString(20), Vek_LocaleString(32));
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
    LoadScalars(myPrefsDict);
    if (result == 0) {
        for (const PrefsListKey& key : PrefsListKeys()) {
            if (!LoadPrefsList(key, myPrefsDict)) {
                PrefsRelease(myPrefsDict);
                myPrefsDict = nullptr;
                return LoadError();
            }
        }
    }
    PrefsRelease(myPrefsDict);
    myPrefsDict = nullptr;
    RinghioMessage(RequesterTitle, Vek_LocaleString(1072), "FRONT", RinghioImageBuffer, nullptr);
    return TRUE;
}
