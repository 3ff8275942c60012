// Stand-ins for the window's operations that ARexx commands run: the view
// switches and the information window on a named path.
#include "doubles/doubles.h"
#include "window/view_styles.h"
#include "window/window_services.h"

void ShowThumbnail() { doubles::Record("ShowThumbnail"); }
void ShowActualIcons() { doubles::Record("ShowActualIcons"); }
void ProcessInfoFiles() { doubles::Record("ProcessInfoFiles"); }
LONG ShowInformation_ARexx(CONST_STRPTR path) {
    doubles::Record("ShowInformation_ARexx");
    doubles::LastArguments()["ShowInformation_ARexx"] = path;
    return 0;
}
