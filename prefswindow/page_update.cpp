// The Update page: whether the program looks for updates by itself, and how
// often.
#include "prefs/prefs_record.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"

namespace {

// Feeds one rule, UpdateCheckRule, from two sources: UpdateStates takes the setting stored in
// Prefs, and the handler takes the check box's present state.
void UpdateCheckSwitched() { ApplyChanges(UpdateCheckRule(ControlNumber(PGID_CHECK_FOR_UPDATES) != 0)); }

const PageHandler kUpdateHandlers[] = {{PGID_CHECK_FOR_UPDATES, UpdateCheckSwitched}};

}  // namespace

Object* UpdatePage() {
    BeginPage(PAGE_UPDATE);
    const PrefsRecord& p = *Prefs;
    // Made first but nested below the check box, inside the same outer group, so the whole page is
    // a single group for PageColumn.
    Object* frequency = Group(1445, {Radio(PGID_UPDATE_FREQUENCY, PrefsLists.updateFrequency, p.UpdateFrequency)});
    return PageColumn({Group(1443, {CheckBox(PGID_CHECK_FOR_UPDATES, 1444, p.CheckForUpdates), Spacer(4), frequency})});
}

GadgetChanges UpdateStates() { return UpdateCheckRule(Prefs->CheckForUpdates != 0); }

std::span<const PageHandler> UpdateHandlers() { return kUpdateHandlers; }
