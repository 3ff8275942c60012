// The pages of the Preferences window: each page's builder, its starting
// enable states and the handlers of its controls.
#pragma once

#include <span>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "prefswindow/enable_rules.h"

intuition::Object* OperationPage();
intuition::Object* WindowPage();
intuition::Object* DevicesPage();
intuition::Object* ViewStylePage();
intuition::Object* LocationsPage();
intuition::Object* IconsPage();
intuition::Object* DatatypesPage();
intuition::Object* TabsPage();

struct PageHandler {
    UWORD gadgetId;
    void (*run)();
};
// The enable states the pages start with (from the settings) and the
// handlers of their controls, by the files that build them.
GadgetChanges OperationWindowStates();
GadgetChanges ViewStyleStates();
GadgetChanges LocationsIconsTabsStates();
std::span<const PageHandler> OperationWindowHandlers();
std::span<const PageHandler> ViewStyleHandlers();
std::span<const PageHandler> LocationsIconsTabsHandlers();

// The shared file requester over the Preferences window choosing a drawer;
// false when cancelled. The chosen drawer goes to out (size bytes).
bool PickPrefsDrawer(LONG titleMessage, bool saveMode, CONST_STRPTR start, STRPTR out, size_t size);
