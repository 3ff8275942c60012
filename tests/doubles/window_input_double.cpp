// Stand-ins for what the window offers its input handling: the boxes of the
// scrollable gadgets, the path field's buffers, the metadata panes and the
// View menu's switches.
#include "doubles/doubles.h"
#include "window/gadget_support.h"
#include "window/main_layout.h"
#include "window/panes.h"
#include "window/view_styles.h"
#include "window/window_services.h"

HitBox BkmGad, TBGad, UBGad, NavGad, PreComputerGad, PreDeviceGad, PreAssignGad, PreDrawerFileGad, PreTextGad,
    PreVolumeGad, PreMetadataGad, ConGad;
char PathBuffer[1024] = "";
char PathUndoBuffer[1024] = "";
BOOL MP3DataPaneOpen = FALSE;
BOOL EXIFDataPaneOpen = FALSE;

void GetScrollableGadgetCoords() { doubles::Record("GetScrollableGadgetCoords"); }
void ToggleMP3DataPane() { doubles::Record("ToggleMP3DataPane"); }
void ToggleEXIFDataPane() { doubles::Record("ToggleEXIFDataPane"); }
void ProcessInfoFiles() { doubles::Record("ProcessInfoFiles"); }
void ShowActualIcons() { doubles::Record("ShowActualIcons"); }
void ShowThumbnail() { doubles::Record("ShowThumbnail"); }
void DetailsPane1() { doubles::Record("DetailsPane1"); }
