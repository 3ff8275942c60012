#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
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
#include "preview/sound_volume.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/own_screen.h"

using namespace application;

PrefsObject* myPrefsDict = nullptr;

namespace {

// A stored number that reads cleanly as a LONG: a number within the signed
// range, a truth value (0 or 1), or a string of decimal digits.
bool CleanNumber(const PrefsObject* obj, LONG* out) {
    LONG err = ALPOERR_NONE;
    switch (PrefsKindOf(obj)) {
        case PREFS_NUMBER:
            if (PrefsNumberIsUnsigned(obj)) return false;
            [[fallthrough]];
        case PREFS_BOOL:
            *out = PrefsNumberValue(obj, &err);
            return true;
        case PREFS_STRING: {
            const char* text = PrefsStringText(obj, &err);
            const char* digits = *text == '-' ? text + 1 : text;
            if (!*digits || std::strspn(digits, "0123456789") != std::strlen(digits)) return false;
            errno = 0;
            long long value = std::strtoll(text, nullptr, 10);
            if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
            *out = LONG(value);
            return true;
        }
        default: return false;
    }
}

// A stored truth value: a boolean, a number, or one of the texts the file
// format reads as a truth value.
bool CleanFlag(const PrefsObject* obj, BOOL* out) {
    LONG err = ALPOERR_NONE;
    if (PrefsKindOf(obj) == PREFS_BOOL || PrefsKindOf(obj) == PREFS_NUMBER) {
        *out = PrefsBoolValue(obj, &err) ? TRUE : FALSE;
        return true;
    }
    if (PrefsKindOf(obj) != PREFS_STRING) return false;
    const char* text = PrefsStringText(obj, &err);
    for (const char* yes : {"true", "yes", "1"})
        if (strcasecmp(text, yes) == 0) return *out = TRUE, true;
    for (const char* no : {"false", "no", "0"})
        if (strcasecmp(text, no) == 0) return *out = FALSE, true;
    return false;
}

// Fills one field from its stored value; false when a value is stored but
// cannot be taken, so the field got its default.
bool LoadField(const PrefsField& f, const PrefsObject* dict) {
    char* field = reinterpret_cast<char*>(Prefs) + f.offset;
    const PrefsObject* obj = DictGetObjectForKey(dict, f.key);
    LONG err = ALPOERR_NONE;
    switch (f.kind) {
        case PrefsFieldKind::Number:
        case PrefsFieldKind::Word: {
            LONG value = f.defaultNumber;
            bool taken = obj && CleanNumber(obj, &value);
            if (!taken) value = f.defaultNumber;
            if (f.kind == PrefsFieldKind::Number) {
                std::memcpy(field, &value, sizeof value);
            } else {
                WORD word = WORD(value);  // the low 16 bits, as the table says
                std::memcpy(field, &word, sizeof word);
            }
            return taken || !obj;
        }
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: {
            // The boolean read takes the numbers 0 and 1 the save writes for
            // the iconify flags.
            BOOL value = f.defaultNumber ? TRUE : FALSE;
            bool taken = obj && CleanFlag(obj, &value);
            if (!taken) value = f.defaultNumber ? TRUE : FALSE;
            std::memcpy(field, &value, sizeof value);
            return taken || !obj;
        }
        case PrefsFieldKind::Text: {
            // A text longer than its field is refused, never cut.
            bool taken = PrefsKindOf(obj) == PREFS_STRING && std::strlen(PrefsStringText(obj, &err)) < f.size;
            BoundedCopy(field, taken ? PrefsStringText(obj, &err) : f.defaultText(), f.size);
            return taken || !obj;
        }
        case PrefsFieldKind::Colour: {
            const char* text = PrefsKindOf(obj) == PREFS_STRING ? PrefsStringText(obj, &err) : nullptr;
            bool taken = text && std::strlen(text) == 6;
            BoundedCopy(field, taken ? text : f.defaultText(), f.size);
            return taken || !obj;
        }
    }
    return true;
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
    for (const PrefsField& f : PrefsFields())
        if (!LoadField(f, dict)) NameDefaulted(f.key);
    NewOpenOnOwnScreen = Prefs->OpenOnOwnScreen;
    SoundVolume = Prefs->SoundVolume;
    ForceFirstColumnWidths();
}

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
    LoadScalars(myPrefsDict);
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
    ShowLoadReport(ProgramPrefsFile);
    RinghioMessage(RequesterTitle, Vek_LocaleString(1072), "FRONT", RinghioImageBuffer, nullptr);
    return TRUE;
}
