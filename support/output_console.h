// The console window that shows the output of commands the program runs for
// the user: user buttons and archive tools open the same one.
#pragma once

#include <string>

#include "platform/exec/types.h"

// "CON:left/top/width/height/Orvane/AUTO": a console with the program's title
// that opens at its first output.
std::string OutputConsoleName(LONG left, LONG top, LONG width, LONG height);
