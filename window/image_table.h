// The table of every picture of the window, its bars, lists and requesters
// (ImgObjects, declared in window_services.h), made for ActiveScreen when
// the window is built and freed with it, and the three objects made beside
// it: the device-usage gauge, the sound progress bar and HalfAlphaBM.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

extern intuition::Object* FuelGaugeObject;     // the details pane's device-usage gauge
extern intuition::Object* SoundProgressImage;  // the sound preview's play progress

// Makes the gauge, the sound progress bar and HalfAlphaBM, and every slot
// for ActiveScreen as it is first asked for; FALSE only when one of the first
// three cannot be made (what was made stays for DisposeBitMapImages). A
// missing picture file leaves its slot nullptr.
BOOL LoadBitMapImages();
// Frees all of it; each pointer is cleared, so a second call frees nothing.
void DisposeBitMapImages();

// The image when it holds a picture; else disposes of it and gives nullptr
// (bitmap images are made even for files that cannot be read).
intuition::Object* ImageWithPicture(intuition::Object* image);
