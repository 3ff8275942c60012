// The Locations page's drawers with a view style of their own and the Tabs
// page's start-up tabs: their groups, the rows shown once the window is open,
// their handlers and enable states.
#pragma once

#include <span>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "prefswindow/pages.h"

intuition::Object* LocationsEditorGroup();
intuition::Object* StartupTabsEditorGroup();
// The rows of both lists made once the window is open; FALSE when a row
// could not be made.
BOOL FillListEditors();
// The rows taken off their gadgets and freed as the window goes.
void ReleaseListEditors();
GadgetChanges ListEditorStates();
std::span<const PageHandler> ListEditorHandlers();

// The common end of a run when an editor cannot make a record: the user is
// told and the run ends with result 1, the controls not copied.
void RecordAllocationFailure();
