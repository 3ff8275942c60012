// Running the Preferences window: its results and what each asks of the
// copy afterwards.
#pragma once

#include "platform/exec/types.h"

enum PrefsResult : LONG {
    PREFS_RESULT_NOT_BUILT = -1,
    PREFS_RESULT_CANCEL = 0,  // Cancel, Esc, Exit, the close gadget
    PREFS_RESULT_OK = 1,      // after the copy of the controls
    PREFS_RESULT_LOAD = 98,   // ProgramPrefsFile names the file chosen
    PREFS_RESULT_SAVE_AS = 99,
};

// Builds, runs and takes down the window at the page; the result above.
LONG PreferencesReq(LONG page);

// What a result asks of the copy once the window is gone.
struct PrefsOutcome {
    bool menusOnly;        // nothing changed: the main loop only refreshes its menus
    bool reloadFile;       // the file in use is read again, undoing every edit
    bool loadChosenFile;   // the file chosen with Load... is read
    bool apply;            // registration, resident mode, devices list
    bool saveAndTellCopies;  // saved after the rebuild; the other copies read it then
    bool operator==(const PrefsOutcome&) const = default;
};
PrefsOutcome OutcomeOfResult(LONG result);
