// The editor of each datatype group (System to Movie, in DatatypeGroup
// order) and whether it is started as a command rather than through WBRun.
#pragma once

#include <array>

#include "prefs/prefs_record.h"

struct GroupEditor {
    char (PrefsRecord::*path)[1024];
    BOOL PrefsRecord::*script;
};

inline constexpr auto kGroupEditors = std::to_array<GroupEditor>({
    {&PrefsRecord::EditSystem, &PrefsRecord::EditSystemScript},
    {&PrefsRecord::EditText, &PrefsRecord::EditTextScript},
    {&PrefsRecord::EditDocument, &PrefsRecord::EditDocumentScript},
    {&PrefsRecord::EditSound, &PrefsRecord::EditSoundScript},
    {&PrefsRecord::EditInstrument, &PrefsRecord::EditInstrumentScript},
    {&PrefsRecord::EditMusic, &PrefsRecord::EditMusicScript},
    {&PrefsRecord::EditPicture, &PrefsRecord::EditPictureScript},
    {&PrefsRecord::EditAnimation, &PrefsRecord::EditAnimationScript},
    {&PrefsRecord::EditMovie, &PrefsRecord::EditMovieScript},
});
