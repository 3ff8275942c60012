// The main loop's look at a screen this copy opened and left to other
// copies' windows (it runs on elsewhere): the screen closes once they have gone.
#pragma once

#include "platform/exec/ports.h"

extern exec::MsgPort* LeftScreenWatchPort;  // its signal is among the main loop's; nullptr when not watching

void StartLeftScreenWatch();
// On the port's signal: looks, and looks again later while the screen stays.
void ServeLeftScreenWatch();
void EndLeftScreenWatch();
