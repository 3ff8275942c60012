#include "prefs/prefs_scalars.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "prefs/load_report.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"

using namespace application;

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


PrefsObject* FieldObject(const PrefsField& f) {
    const char* field = reinterpret_cast<const char*>(Prefs) + f.offset;
    switch (f.kind) {
        case PrefsFieldKind::Number: {
            LONG value;
            std::memcpy(&value, field, sizeof value);
            return PrefsNumber(value);
        }
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: {
            BOOL value;
            std::memcpy(&value, field, sizeof value);
            return f.kind == PrefsFieldKind::Flag ? PrefsBool(value) : PrefsNumber(value);
        }
        case PrefsFieldKind::Word: {
            WORD value;
            std::memcpy(&value, field, sizeof value);
            return PrefsNumber(value);
        }
        case PrefsFieldKind::Text:
        case PrefsFieldKind::Colour: return PrefsString(std::string(field, strnlen(field, f.size)).c_str());
    }
    return nullptr;
}

}  // namespace

void LoadScalars(const PrefsObject* dict) {
    for (const PrefsField& f : PrefsFields())
        if (!LoadField(f, dict)) NameDefaulted(f.key);
    ForceFirstColumnWidths();
}

void StoreScalars(PrefsObject* dict) {
    for (const PrefsField& f : PrefsFields()) {
        PrefsObject* obj = FieldObject(f);
        if (!obj) continue;
        DictSetObjectForKey(dict, obj, f.key);
        PrefsRelease(obj);
    }
}
