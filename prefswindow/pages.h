// The pages of the Preferences window: each page's builder, its starting
// enable states and the handlers of its controls.
#pragma once

#include <array>
#include <span>

#include "platform/exec/types.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "prefs/prefs_record.h"
#include "prefswindow/enable_rules.h"

intuition::Object* OperationPage();
intuition::Object* WindowPage();
intuition::Object* DevicesPage();
intuition::Object* ViewStylePage();
intuition::Object* LocationsPage();
intuition::Object* IconsPage();
intuition::Object* DatatypesPage();
intuition::Object* TabsPage();
intuition::Object* PreviewPrefsPage();
// The Preview page's working fonts and their field texts.
void TakePreviewCopies();
intuition::Object* AppearancePage();
intuition::Object* ColumnsPage();
intuition::Object* ToolbarPage();
intuition::Object* FtpSitesPage();
intuition::Object* UserButtonsPage();
// The User Buttons page's rows, columns and tag labels, made before the window.
bool MakeUserButtonsParts();
void FreeUserButtonsParts();
intuition::Object* LanguagePage();
intuition::Object* InstalledPage();
// The rows of the Language and Installed lists, made before the window.
bool MakeLanguageAndInstalledRows();
// The language of the selected Language row; "" for the default.
CONST_STRPTR SelectedLanguage();
// The two-column descriptions of the toolbar lists; false when one cannot be made.
bool MakeToolbarColumns(std::array<gadgets::ColumnInfo*, 2>& columns);
// The OK copy's step that moves each view's sort column off a hidden column.
void KeepSortColumnsShown(PrefsRecord& prefs);
intuition::Object* SearchPage();
intuition::Object* ArchivesPage();
intuition::Object* EditPage();
// The Edit page's working copies of the nine program paths.
void TakeEditorCopies();
intuition::Object* FtpPage();
intuition::Object* OutputPage();
intuition::Object* UpdatePage();

struct PageHandler {
    UWORD gadgetId;
    void (*run)();
};
// The enable states the pages start with (from the settings) and the
// handlers of their controls, by the files that build them.
GadgetChanges OperationWindowStates();
GadgetChanges ViewStyleStates();
GadgetChanges LocationsIconsTabsStates();
GadgetChanges UpdateStates();
GadgetChanges PreviewStates();
GadgetChanges ColumnsStates();
GadgetChanges ToolbarStates();
GadgetChanges FtpSitesStates();
GadgetChanges UserButtonsStates();
std::span<const PageHandler> OperationWindowHandlers();
std::span<const PageHandler> ViewStyleHandlers();
std::span<const PageHandler> LocationsIconsTabsHandlers();
std::span<const PageHandler> ArchivesHandlers();
std::span<const PageHandler> EditHandlers();
std::span<const PageHandler> FtpHandlers();
std::span<const PageHandler> UpdateHandlers();
std::span<const PageHandler> PreviewHandlers();
std::span<const PageHandler> ColumnsHandlers();
std::span<const PageHandler> ToolbarHandlers();
std::span<const PageHandler> FtpSitesHandlers();
std::span<const PageHandler> UserButtonsHandlers();

// The shared file requester over the Preferences window choosing a drawer;
// false when cancelled. The chosen drawer goes to out (size bytes).
bool PickPrefsDrawer(LONG titleMessage, bool saveMode, CONST_STRPTR start, STRPTR out, size_t size);
// The same requester choosing a program: it starts where path points and
// puts the chosen file's path, unquoted, into path (size bytes); false when
// cancelled.
bool PickPrefsProgram(LONG titleMessage, STRPTR path, size_t size);
