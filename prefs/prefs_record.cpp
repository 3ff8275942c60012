/*
 * Owns the one global settings record and the table describing its scalar fields. DefaultPrefs
 * must succeed before Prefs is used, and FreePrefs ends its life together with the entries kept
 * from the file. The table gives the key, kind, offset, size and default of each field, so code
 * that walks it can reach the record without naming members.
 */
#include "prefs/prefs_record.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/exec/exec.h"
#include "platform/locale/locale.h"
#include "prefs/kept_entries.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"

PrefsRecord* Prefs = nullptr;

BOOL DefaultPrefs() {
    Prefs = static_cast<PrefsRecord*>(exec::AllocVec(sizeof(PrefsRecord), exec::MEMF_SHARED | exec::MEMF_CLEAR));
    if (!Prefs) {
        ProgramRequest(Vek_LocaleString(25), Vek_LocaleString(31));
        return FALSE;
    }
    // The cleared memory leaves every other field at zero; the defaults in the field table are not
    // applied here.
    Prefs->DevicesPen = Prefs->AssignsPen = Prefs->DrawersPen = Prefs->FilesPen = Prefs->LinksPen = -1;
    return TRUE;
}

void FreePrefs() {
    // Done before the null test, so kept entries are dropped even when there is no record.
    ForgetAllKept();
    if (!Prefs) return;
    exec::FreeVec(Prefs);
    Prefs = nullptr;
}

// The text lives in a static string that the next call overwrites, so a caller that needs it
// longer must copy it.
const char* DefaultCustomDateFormat() {
    // The catalog and locale are opened after the first load, so the
    // user's locale is asked directly when none is open yet.
    static std::string format;
    if (Locale) {
        format = Locale->loc_ShortDateTimeFormat ? Locale->loc_ShortDateTimeFormat : "";
    } else if (locale::Locale* loc = locale::OpenLocale(nullptr)) {
        format = loc->loc_ShortDateTimeFormat ? loc->loc_ShortDateTimeFormat : "";
        // Closed only after the format was copied, since the text belongs to the locale.
        locale::CloseLocale(loc);
    } else {
        format.clear();
    }
    return format.c_str();
}

namespace {

// The member's name doubles as its dictionary key, so renaming a member changes the file format.
#define ORV_FIELD_NUMBER(name, def) \
    {#name, PrefsFieldKind::Number, offsetof(PrefsRecord, name), sizeof(LONG), def, nullptr},
#define ORV_FIELD_FLAG(name, def) \
    {#name, PrefsFieldKind::Flag, offsetof(PrefsRecord, name), sizeof(BOOL), def, nullptr},
#define ORV_FIELD_FLAGNUM(name, def) \
    {#name, PrefsFieldKind::FlagAsNumber, offsetof(PrefsRecord, name), sizeof(BOOL), def, nullptr},
#define ORV_FIELD_WORD16(name, def) \
    {#name, PrefsFieldKind::Word, offsetof(PrefsRecord, name), sizeof(WORD), def, nullptr},
// The default is wrapped in a function and evaluated when asked for, not when the table is built.
#define ORV_FIELD_TEXT(name, width, def)                                                              \
    {#name, PrefsFieldKind::Text, offsetof(PrefsRecord, name), sizeof(PrefsRecord::name), 0,          \
     []() -> const char* { return (def); }},
#define ORV_FIELD_COLOUR(name, pen, def)                                                              \
    {#name, PrefsFieldKind::Colour, offsetof(PrefsRecord, name), sizeof(PrefsRecord::name), 0,        \
     []() -> const char* { return (def); }},
// Expands to nothing: such members get no key and are not counted below.
#define ORV_FIELD_LOCAL(name, width)

const PrefsField kFields[] = {ORV_PREFS_FIELDS(ORV_FIELD_NUMBER, ORV_FIELD_FLAG, ORV_FIELD_FLAGNUM,
                                               ORV_FIELD_WORD16, ORV_FIELD_TEXT, ORV_FIELD_COLOUR,
                                               ORV_FIELD_LOCAL)};

static_assert(std::size(kFields) == 208, "the dictionary holds 208 scalar keys");

}  // namespace

std::span<const PrefsField> PrefsFields() { return kFields; }
