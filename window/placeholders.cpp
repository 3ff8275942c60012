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
char Details1Buffer[128], Details2Buffer[128], Details3Buffer[128], Details4Buffer[128], Details5Buffer[128],
    Details6Buffer[128], Details7Buffer[128], Details8Buffer[128], Details9Buffer[128];
char StatusBarBuffer1[128], StatusBarBuffer2[128];
BOOL GoFullScreen = FALSE;
BOOL NewOpenOnOwnScreen = FALSE;

void ChangeViewStyle() {}
void UpdateGadgets_LocationsViewStyle() {}
void CheckLocations() {}
void RestoreDefaultToolbar() {}
void DrawersOrder() {}
void SetSortByDirection() {}
void SetCurrentPath(CONST_STRPTR) {}
void PopulateContent2(CONST_STRPTR, CONST_STRPTR) {}
void SetContentImage(CONST_STRPTR) {}
void SetAssignsImage() {}
void SetDevicesImage(CONST_STRPTR, LONG) {}
void SetFTPSitesImage() {}
void SetFuelGaugeImage(LONG) {}
void DetailsPane2() {}
void SetDetailsGadBufferAll() {}
void SetStatusBar(CONST_STRPTR, CONST_STRPTR) {}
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
