// The small services around Objects that other parts rely on: clearing the
// slots, detaching every list before the window goes, gadget boxes for hit
// tests, the preview's MP3 and EXIF list toggles, and the blank content list.
#pragma once

#include "platform/exec/types.h"
#include "window/window_services.h"

// A gadget box for hit tests, in window coordinates.
struct HitBox {
    LONG Left, Top, Width, Height;
};
extern HitBox BkmGad, TBGad, UBGad, NavGad, PreComputerGad, PreDeviceGad, PreAssignGad, PreDrawerFileGad,
    PreTextGad, PreVolumeGad, PreMetadataGad, ConGad;
// The content page's box into ConGad.
void GetListbrowserGadgetCoords();
// Every box of a gadget that is shown.
void GetScrollableGadgetCoords();

void ToggleMP3DataPane();
void ToggleEXIFDataPane();


void UpdateGadgets_Navigation();
void UpdateGadgets_Actions();
