// The parts of the main window not built yet, as the program links them:
// their globals, and every call doing nothing. Built into the window's
// library; each goes when it is built.
#include "window/own_screen.h"
#include "window/window_services.h"

intuition::Object* MainWindow = nullptr;
intuition::Object* Objects[OBJECTS_COUNT] = {};
intuition::Class* LabelClass = nullptr;
LONG ChooserSelected = 0;
LONG LocationsViewStyle = VIEWSTYLE_NONE;
LONG OriginalViewStyle = 0;
BOOL GoFullScreen = FALSE;
char SearchBuffer[128] = "";
BOOL NewOpenOnOwnScreen = FALSE;

void ChangeViewStyle() {}
void UpdateGadgets_LocationsViewStyle() {}
void CheckLocations() {}
void RestoreDefaultToolbar() {}
void DrawersOrder() {}
void SetSortByDirection() {}
void SetCurrentPath(CONST_STRPTR) {}
void PopulateContent2(CONST_STRPTR, CONST_STRPTR) {}
void SetMenuState() {}
void SetToolbarState() {}
LONG GetNavigationWidth() { return 0; }
LONG GetContentSize() { return 0; }
LONG GetThumbnailWidth() { return 0; }
LONG GetDetailsHeight() { return 0; }
void DetachAllLists() {}
void DisposeHiddenChoosers() {}
void FreeContextMenus() {}
IPTR ContextMenuHandlerFunc(utility::Hook*, APTR, APTR) { return 0; }
