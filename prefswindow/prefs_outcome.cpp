// What each result of the Preferences window asks of the copy (prefs_run.h).
#include "prefswindow/prefs_run.h"

PrefsOutcome OutcomeOfResult(LONG result) {
    if (result < 0) return {.menusOnly = true};
    // Cancel rebuilds the window too, so that pens, bars and the collected
    // geometry are those of the settings read again; what was read is not
    // written back, so the file stays as it was.
    if (result == PREFS_RESULT_CANCEL) return {.reloadFile = true};
    return {.loadChosenFile = result == PREFS_RESULT_LOAD, .apply = true, .saveAndTellCopies = true};
}
