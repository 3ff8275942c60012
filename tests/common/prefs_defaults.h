// Fills the preferences record with the defaults a first run starts from
// (DefaultPrefs only clears it).
#pragma once

#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"

// Walks the field table and writes each default at its byte offset in Prefs, through a pointer of
// the type its kind selects, so Prefs must already point at a record.
inline void ApplyPrefsDefaults() {
    auto* base = reinterpret_cast<char*>(Prefs);
    for (const PrefsField& f : PrefsFields()) {
        char* at = base + f.offset;
        switch (f.kind) {
        case PrefsFieldKind::Number: *reinterpret_cast<LONG*>(at) = f.defaultNumber; break;
        case PrefsFieldKind::Flag:
        case PrefsFieldKind::FlagAsNumber: *reinterpret_cast<BOOL*>(at) = BOOL(f.defaultNumber); break;
        case PrefsFieldKind::Word: *reinterpret_cast<WORD*>(at) = WORD(f.defaultNumber); break;
        case PrefsFieldKind::Text:
        case PrefsFieldKind::Colour:
            // A field with no default text keeps what it held, so clear the record first if it
            // must end up empty. A colour's copy is bounded by 10, whatever its f.size says.
            if (f.defaultText) BoundedCopy(at, f.defaultText(), f.kind == PrefsFieldKind::Text ? f.size : 10);
            break;
        }
    }
}
